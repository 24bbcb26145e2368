// The life of a game window that exists at most once: made on first use, laid out from its scheme file, shown,
// hidden and destroyed. Engine thread only. docs/windows.md shows a whole window.
//
// `Self` is the window's class. It has a public default constructor, which lists its controls (see KWndForm), and
// may hide any of the static calls with its own, built on Create and GetSelf.
#pragma once

#include "widgets/window/KWndForm.h"
#include "widgets/window/WndShell.h"
#include "widgets/window/WndStation.h"

struct KGameWindowSpec {
    /// In the scheme folder, or a whole path that starts with a backslash. Empty: the window has no scheme file.
    std::string_view file;
    WND_LAYER_LIST layer = WL_NORMAL;
    std::string_view section = "Main";
    /// Whether OpenWindow plays the sound of a window that opens.
    bool bSound = false;
    /// Reads the scheme before the window joins its layer, where the y mode 1 of "AssignPos" means the bottom edge.
    bool bSchemeFirst = false;
};

template <class Self, class Base>
class KGameWindow : public KWndForm<Base> {
public:
    /// Makes the window if need be, refreshes it and shows it on top. Null when it closed itself on the way.
    static Self* OpenWindow()
    {
        if (KGameWindow* pWnd = Create())
            pWnd->Present();
        return m_pSelf;
    }

    static void CloseWindow(bool bDestroy = false)
    {
        KWndWindow* pWnd = m_pSelf;
        if (pWnd)
            bDestroy ? pWnd->Destroy() : pWnd->Hide();
    }

    static Self* GetIfVisible() { return m_pSelf && m_pSelf->IsVisible() ? m_pSelf : nullptr; }
    /// The window while it exists, shown or not.
    static Self* GetSelf() { return m_pSelf; }

    /// Lays the window out again, if it exists. A missing file changes nothing.
    static void LoadScheme(std::string_view folder)
    {
        if (KGameWindow* pWnd = m_pSelf)
            pWnd->ApplyScheme(folder);
    }

    /// Lays the window out again for a screen of a new size, if it exists; it stays shown or hidden as it was.
    static void FollowScreenSize()
    {
        KGameWindow* pWnd = m_pSelf;
        if (!pWnd)
            return;
        const bool bShown = pWnd->IsVisible();
        pWnd->LayOutForScreen();
        if (!pWnd->IsDestroying() && pWnd->IsVisible() != bShown)
            pWnd->SetShown(bShown);
    }

    /// For every window, shown or hidden, after the screen changed its size: a window opened later is placed as if
    /// it had been made on the new screen. Laying it all out again would lose what the window shows.
    void FollowScreenResize() override
    {
        if (this != m_pSelf)
            return;
        const std::string section = this->m_szWndName;
        if (const auto pIni = OpenScheme(Wnd_Shell().GetSchemeFolder()); pIni && pIni->IsSectionExist(section))
            this->FollowScreenPlacement(*pIni, section);
    }

protected:
    explicit KGameWindow(const KGameWindowSpec& spec) : m_Spec(spec) {}

    /// A window whose place is not all in its scheme's file overrides this.
    virtual void LayOutForScreen() { ApplyScheme(Wnd_Shell().GetSchemeFolder()); }

    /// The window, made and laid out if need be. A new one shows as its scheme says, which is usually visible.
    static Self* Create()
    {
        if (m_pSelf)
            return m_pSelf;
        const host::RefPtr<Self> pCreated = host::MakeRef<Self>();
        m_pSelf = pCreated;
        static_cast<KGameWindow&>(*pCreated).JoinStation();
        return m_pSelf;
    }

    /// Runs once, when the window is in its layer and laid out.
    virtual void Initialize() {}
    /// Override it to choose the file at run time.
    virtual std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const
    {
        return m_Spec.file.empty() ? nullptr : Wnd_OpenScheme(folder, m_Spec.file);
    }

    /// An override calls this one.
    void OnDestroy() override
    {
        Base::OnDestroy();
        if (m_pSelf == this)
            m_pSelf = nullptr;
        m_pLife = nullptr;
    }

    /// Null from the moment of Destroy, whoever calls it.
    static inline Self* m_pSelf = nullptr;

private:
    void JoinStation()
    {
        m_pLife = this;
        if (!m_Spec.bSchemeFirst)
            Wnd_AddWindow(this, m_Spec.layer);
        ApplyScheme(Wnd_Shell().GetSchemeFolder());
        if (this->IsDestroying())
            return;
        if (m_Spec.bSchemeFirst)
            Wnd_AddWindow(this, m_Spec.layer);
        Initialize();
    }

    void ApplyScheme(std::string_view folder)
    {
        if (const auto pIni = OpenScheme(folder))
            this->Init(*pIni, m_Spec.section);
    }

    void Present()
    {
        // Through the base, as a dialog may hide these names with calls of its own.
        KWndWindow& wnd = *this;
        if (m_Spec.bSound)
            Wnd_Shell().PlayWindowSound();
        wnd.UpdateData();
        if (wnd.IsDestroying())
            return;
        wnd.Show();
        wnd.BringToTop();
    }

    const KGameWindowSpec m_Spec;
    host::RefPtr<host::Node> m_pLife; ///< The window itself, until Destroy hands it to the station.
};
