// What the message box and the invitation box share: a text, one or two captioned buttons, and a caller that waits for
// the choice. Engine thread only.
#pragma once

#include "ui/shell/UiSound.h"
#include "widgets/control/KWndPureTextBtn.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KWndForm.h"
#include "widgets/window/KWndRequester.h"
#include "widgets/window/WndStation.h"

template <class Base>
class KUiChoiceBox : public KWndForm<Base> {
public:
    /// Puts the box on its layer, hidden and without a caller. May be called again.
    void Initialize()
    {
        // Not in the constructor: the boxes are globals, and adding a child touches the station.
        if (!this->GetFirstChild())
            AddControls();
        m_Caller.Forget();
        Wnd_AddWindow(this, WL_TOPMOST);
        this->SetStyle(WND_S_VISIBLE, false);
        this->SetVisible(false);
    }

    const std::string& GetInformation() const { return m_Information.GetText(); }

    KWndPureTextBtn m_FirstBtn;
    KWndPureTextBtn m_SecondBtn;

protected:
    virtual void AddControls()
    {
        this->AddControl(m_Information, "Info");
        this->AddButton(m_FirstBtn, "FirstBtn", [this] { OnChoice(0); });
        this->AddButton(m_SecondBtn, "SecondBtn", [this] { OnChoice(1); });
    }
    virtual void OnChoice(int nButton) = 0;

    void OnSchemeLoaded(const KIniFile&) override
    {
        m_nOrigFirstBtnXPos = m_FirstBtn.m_Left;
        m_nCentreBtnXPos = (this->m_Width - m_FirstBtn.m_Width) / 2;
    }

    void Present(std::string_view text, std::string_view first, std::string_view second, KWndRequester caller)
    {
        m_Caller = std::move(caller);
        m_Information.SetText(text);

        const bool bBoth = !first.empty() && !second.empty();
        const std::string_view caption = first.empty() ? second : first;
        m_FirstBtn.SetText(caption);
        m_FirstBtn.SetPosition(bBoth ? m_nOrigFirstBtnXPos : m_nCentreBtnXPos, m_FirstBtn.m_Top);
        m_FirstBtn.SetShown(!caption.empty());
        m_SecondBtn.SetText(second);
        m_SecondBtn.SetShown(bBoth);

        UiSoundPlay(UI_SI_WND_OPENCLOSE);
        this->BringToTop();
        Base::Show();
    }

    KWndText256 m_Information;
    KWndRequester m_Caller;

private:
    int m_nOrigFirstBtnXPos = 0;
    int m_nCentreBtnXPos = 0;
};
