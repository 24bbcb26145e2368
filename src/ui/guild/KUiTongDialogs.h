// The small dialogs that collect one answer for a guild action: the position of a member, three payouts, one text or
// amount, and the two tax rates that answer the server. The first three answer their requester with
// WND_N_DIALOG_RESULT, and forget a requester that is destroyed while they are open. Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"
#include "widgets/window/KWndRequester.h"

/// Picks the new figure of a member, then has the requester confirm it: it answers RESULT_T_SET_ASSIGNFIGURE with the
/// figure, and the confirmation box RESULT_T_ASSIGN.
class KUiTongAssignBox : public KGameWindow<KUiTongAssignBox, KWndImage> {
public:
    KUiTongAssignBox();

    static void OpenWindow(std::string_view playerName, uint8_t btCurrentFigure, KWndWindow* pRequester);
    static void CloseWindow(bool bDestroy = false);

    void ShowFor(std::string_view playerName, uint8_t btFigure);
    void HideBox();
    void OnConfirm();
    void Select(int nFigure);

    KWndLabeledButton m_BtnElder, m_BtnCaptain, m_BtnPilgarlic;
    KWndButton m_BtnConfirm, m_BtnCancel;
    KWndText32 m_TargetName;
    KWndText80 m_TextError;
    KWndText32 m_TitlePlayerName, m_TitlePositionName;
    int m_nCurrentFigure = 0;
    int m_nSelectFigure = 0;
    std::string m_szTargetPlayerName;

private:
    void OnCancel();

    KWndRequester m_pMain;
};

/// A modal dialog that answers its requester once and is then destroyed; cancelling tells nobody.
template <class Self>
class KTongAnswerDialog : public KGameWindow<Self, KWndImage> {
public:
    static void CloseWindow(bool bDestroy = false)
    {
        if (Self* pSelf = Self::GetSelf()) {
            pSelf->m_pRequester.Forget();
            Wnd_SetFocusWnd(nullptr);
            Wnd_ReleaseExclusive(pSelf);
            pSelf->Hide();
            if (bDestroy)
                pSelf->Destroy();
        }
    }

    void OnCancel() { CloseWindow(true); }

protected:
    using KGameWindow<Self, KWndImage>::KGameWindow;

    void OnDestroy() override
    {
        Wnd_ReleaseExclusive(this);
        KGameWindow<Self, KWndImage>::OnDestroy();
    }

    /// The answer lives only for the call.
    void Answer(const void* pAnswer)
    {
        KWndRequester requester = std::exchange(m_pRequester, {});
        CloseWindow(true);
        requester.Notify(reinterpret_cast<intptr_t>(pAnswer));
    }

    KWndRequester m_pRequester;
};

/// Three amounts: for each director, manager and member.
class UiTongDistribute : public KTongAnswerDialog<UiTongDistribute> {
public:
    UiTongDistribute();

    static void OpenWindow(bool bOffer, std::string_view description, KWndWindow* pRequester, uintptr_t uParam);
    void OnOk();

    KWndImage ImgTitle;
    KWndText32 TxtDirector, TxtManager, TxtMember;
    KWndEdit32 EditDirector, EditManager, EditMember;
    KWndText128 TextDescription;
    KWndButton m_OkBtn, m_CancelBtn;
    bool m_bOffer = false;
    std::string m_szImageMoney, m_szImageOffer;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
};

/// One text, whose length in bytes must lie within the limits.
class KUiTongGetString : public KTongAnswerDialog<KUiTongGetString> {
public:
    KUiTongGetString();

    static void OpenWindow(std::string_view title, std::string_view initialText, KWndWindow* pRequester,
                           uintptr_t uParam, std::string_view targetName, int nMinLen, int nMaxLen);
    void OnOk();

    KWndText m_Title, m_TargetName;
    KWndEdit32 m_StringEdit;
    KWndButton m_OkBtn, m_CancelBtn;
    int16_t m_nMinLen = 0;
    int16_t m_nMaxLen = 0;
};

/// The tax rates of a city that the guild holds, 0 to 20 each, asked for by the server.
class KUiTongRate : public KGameWindow<KUiTongRate, KWndMovingImage> {
public:
    KUiTongRate();

    static KUiTongRate* OpenWindow();
    void UpdateData() override;
    void Breathe() override;
    void OnOK();
    void OnCancel();

    KWndText32 m_TongName, m_MasterName;
    KWndEdit32 m_NpcRate, m_PlayerRate;
    KWndButton m_OkBtn, m_CancelBtn, m_NIncBtn, m_NDecBtn, m_PIncBtn, m_PDecBtn;

private:
    std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const override;
    static void Step(KWndEdit32& rate, int nStep);
};
