// The dialog that asks for a short text or a number. Engine thread only.
//
// On OK the requester gets WND_N_DIALOG_RESULT with its own value and the number, or the terminated text, which lives
// only for that call. It hears nothing of a cancel. Without a requester both go to the core, which asked for the
// server.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/window/KGameWindow.h"
#include "widgets/window/KWndRequester.h"

class KUiGetString : public KGameWindow<KUiGetString, KWndMovingImage> {
public:
    KUiGetString();

    /// The lengths are in bytes. A `nMaxNumber` above 0 bounds what can be typed.
    static KUiGetString* OpenWindow(std::string_view title, std::string_view initial, KWndWindow* pRequester,
                                    uintptr_t uParam, int nMinLen, int nMaxLen, bool bGetString = true,
                                    int nMaxNumber = 0, bool bNumeric = false);
    static void CloseWindow(bool bDestroy = false);
    /// Fills a role's name in, if the dialog is open.
    static void InputName(std::string_view name);

    void ShowInfo();
    void OnOk();
    void OnCancel();

    KWndEdit64 m_StringEdit;
    KWndButton m_OkBtn;
    KWndButton m_CancelBtn;

private:
    void LimitNumber();
    void Finish();

    KWndText m_Title;
    int16_t m_nMinLen = 0;
    int16_t m_nMaxLen = 0;
    KWndRequester m_Requester;
    bool m_bForCore = false; ///< Not the same as having no requester, which may have been destroyed since.
    bool m_bGetString = true;
    int m_MaxIntValue = 0;
};
