// The small dialog in which the player types map coordinates as "x/y". It knows nothing of maps: it hands the two
// numbers to the window that opened it, as WND_N_DIALOG_RESULT with uParam y and nParam x, or 0 and -1 for a cancel.
// Engine thread only.
//
// "GetPosition.ini" of the scheme folder: [Main], [Title], [PosInPut], [OkBtn], [CancelBtn].
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"
#include "widgets/window/KWndRequester.h"

class KUiGetPos : public KGameWindow<KUiGetPos, KWndImage> {
public:
    KUiGetPos();

    /// Shows the pair last confirmed in this dialog, or else (nPosX, nPosY); stays hidden for a place below 1.
    static KUiGetPos* OpenWindow(int nPosX, int nPosY, KWndWindow* pRequester, uintptr_t uParam,
                                 KWndWindow* pScenePosWnd);
    static void CloseWindow(bool bDestroy);

    void Show() override;
    void Hide() override;

    void OnOk();
    void OnCancel();

    KWndEdit32 m_ScenePos;
    KWndText m_Title;
    KWndButton m_OkBtn;
    KWndButton m_CancelBtn;

private:
    void Finish();

    KWndRequester m_Requester;
    /// The pair confirmed last in this dialog. OK and Cancel destroy it, so that each new dialog starts from 0 and
    /// offers the place it is opened with.
    int16_t m_TempX = 0;
    int16_t m_TempY = 0;
};
