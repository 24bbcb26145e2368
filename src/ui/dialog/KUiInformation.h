// The common message box: a text with up to two buttons, modal. Engine thread only.
//
// The caller gets WND_N_DIALOG_RESULT with its own value and 0 for the first button, 1 for the second, or -1 when a box
// without buttons is closed by Enter. One that has been destroyed by then gets nothing.
#pragma once

#include "ui/dialog/KUiChoiceBox.h"
#include "widgets/control/KWndMovingImage.h"

class KUiInformation : public KUiChoiceBox<KWndShowAnimate> {
public:
    void LoadScheme(std::string_view folder);

    using KWndShowAnimate::Hide;
    using KWndShowAnimate::Show;
    /// An empty caption is no button. Replaces what is shown, whose caller is not told.
    void Show(std::string_view text, std::string_view first, std::string_view second = {},
              KWndWindow* pCaller = nullptr, uintptr_t uParam = 0);
    /// Closes the box with this result.
    void Hide(int nResult);
    /// The caller is not told.
    void Close();
    /// Answers the box, unless it offers two choices.
    void EnterWndProc();

private:
    void OnChoice(int nButton) override { Hide(nButton); }
};

/// Never destroyed, like the other two boxes: they may outlive the engine.
extern KUiInformation& g_UiInformation;

void UIMessageBox(std::string_view text, KWndWindow* pCaller, std::string_view first, std::string_view second = {},
                  uintptr_t uParam = 0);
/// Without a caller, and with the one button "Xác nhận".
void UIMessageBox(std::string_view text);
void UiEnterMessageBox();
void UiCloseMessageBox();
const std::string& UIMessageBox_GetString();
