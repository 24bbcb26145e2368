// A window that lists its controls once, each with its scheme section and its handler. Engine thread only.
// Pages, panels and global boxes derive from it directly; game windows get it through KGameWindow.
#pragma once

#include "base/settings/KIniFile.h"
#include "widgets/window/KWndWindow.h"

#include <functional>

/// Opens `file` of a scheme folder. A name that starts with a backslash, or any name with an empty folder, is opened
/// as it stands. Null when the file is missing.
std::unique_ptr<KIniFile> Wnd_OpenScheme(std::string_view folder, std::string_view file);

/// What KWndForm does whatever its base class.
class KWndControlList {
public:
    using Handler = std::function<void(uintptr_t uParam, intptr_t nParam, int nExtra)>;

    void AddControl(KWndWindow& control, std::string_view section);
    /// Null for the sender takes the message from anyone.
    void AddHandler(uint32_t uMsg, const KWndWindow* pSender, Handler handler);
    void InitControls(const KIniFile& ini) const;
    /// Runs the first handler that fits; false when none does.
    bool Dispatch(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) const;

private:
    struct Control {
        KWndWindow* pWnd;
        std::string section;
    };
    struct Route {
        uint32_t uMsg;
        const KWndWindow* pSender;
        Handler handler;
    };

    std::vector<Control> m_Controls;
    std::vector<Route> m_Routes;
};

template <class Base>
class KWndForm : public Base {
public:
    /// Reads the window's own section, then those of its controls in the order of their adding.
    bool Init(const KIniFile& ini, std::string_view section) override
    {
        if (!Base::Init(ini, section))
            return false;
        m_ControlList.InitControls(ini);
        OnSchemeLoaded(ini);
        return true;
    }

    /// A message that has a handler ends there.
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override
    {
        if (!this->IsDestroying() && m_ControlList.Dispatch(uMsg, uParam, nParam, nExtra))
            return 1;
        return Base::WndProc(uMsg, uParam, nParam, nExtra);
    }

protected:
    /// Makes a member a child window that reads this section.
    void AddControl(KWndWindow& control, std::string_view section)
    {
        this->AddChild(&control);
        m_ControlList.AddControl(control, section);
    }
    void AddButton(KWndWindow& button, std::string_view section, std::function<void()> onClick)
    {
        AddControl(button, section);
        On(WND_N_BUTTON_CLICK, button, [onClick = std::move(onClick)](intptr_t) { onClick(); });
    }
    /// For a message whose uParam is this control, at any depth. The handler gets nParam.
    void On(uint32_t uMsg, const KWndWindow& sender, std::function<void(intptr_t)> handler)
    {
        m_ControlList.AddHandler(uMsg, &sender,
                                 [handler = std::move(handler)](uintptr_t, intptr_t nParam, int) { handler(nParam); });
    }
    /// For a message from one control, with all that it carries.
    void On(uint32_t uMsg, const KWndWindow& sender, KWndControlList::Handler handler)
    {
        m_ControlList.AddHandler(uMsg, &sender, std::move(handler));
    }
    /// For a message from anyone.
    void On(uint32_t uMsg, KWndControlList::Handler handler)
    {
        m_ControlList.AddHandler(uMsg, nullptr, std::move(handler));
    }

    /// The place for the window's own keys. The controls have been laid out.
    virtual void OnSchemeLoaded(const KIniFile& /*ini*/) {}

private:
    KWndControlList m_ControlList;
};
