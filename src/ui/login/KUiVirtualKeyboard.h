// An on-screen keyboard with a strip that shows what has been typed. The window that owns it hears of each key that
// changes the text by WND_N_EDIT_CHANGE. Engine thread only.
#pragma once

#include "host/app/Events.h"
#include "host/scene/DrawNode.h"
#include "host/widget/EditBox.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/window/KWndForm.h"
#include "widgets/window/KWndRequester.h"

class KUiVirtualKeyboard : public KWndForm<KWndShowAnimate> {
public:
    static constexpr int kKeyCount = 65;

    explicit KUiVirtualKeyboard(KWndWindow* pNotifyWnd);

    void Open();
    void Close();
    bool IsOpen() const { return m_InputText && IsVisible(); }
    /// UTF-8.
    std::string GetText() const { return m_InputText ? m_InputText->GetText() : ""; }

    /// 0 for a key that types nothing.
    static char KeyCodeToChar(host::Key key, bool isShift);
    /// Keeps the hardware keys from the listeners after this one, until Close.
    void SetupKeyboardBlocking();

private:
    void Initialize();
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnDestroy() override;
    void OnKeyPress(int nKey);
    void OnCharInput(char c);
    void OnBackspace();
    void SetText(std::string_view text);
    char GetKeyChar(int nKey) const;
    char GetKeyLabel(int nKey) const;
    void UpdateKeyLabels();
    void PlaceCursor();

    std::array<KWndLabeledButton, kKeyCount> m_Keys;
    KWndRequester m_NotifyWnd;
    host::RefPtr<host::EditBox> m_InputText; ///< Null until the first opening.
    host::RefPtr<host::DrawNode> m_Cursor;
    host::Subscription m_KeyboardListener;
    bool m_bShifDown = false;
    bool m_bCapsLock = false;
};
