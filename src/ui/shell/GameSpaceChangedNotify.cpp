#include "ui/shell/GameSpaceChangedNotify.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/GameDataDef.h"
#include "host/device/Log.h"
#include "net/login/KLoginLogic.h"
#include "scene/draw/SceneView.h"
#include "scene/draw/W9Client.h"
#include "ui/dialog/DialogText.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/dialog/KUiMsgSel.h"
#include "ui/dialog/KUiMsgSel2.h"
#include "ui/dialog/KUiObjectPick.h"
#include "ui/dialog/KUiProcess.h"
#include "ui/dialog/KUiSaveItemInHand.h"
#include "ui/dialog/UiGive.h"
#include "ui/dialog/UiShowPrize.h"
#include "ui/dialog/VUiMsgSelItem.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/login/KUiAutoTrainOff.h"
#include "ui/login/KUiInit.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "ui/social/FaceText.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/social/KUiNotify.h"
#include "ui/social/KUiTeamManage.h"
#include "widgets/window/WndStation.h"

namespace {

void ShowKillNotifyCenter(std::string_view text)
{
    constexpr int kFontSize = 32;
    constexpr float kHeightShare = 0.35f;
    constexpr uint32_t kGold = 0xFFFFD700;
    if (!text.empty())
        g_W9Client->OutputNotifyAnimated(kFontSize, text, static_cast<int>(g_cVisibleSize.height * kHeightShare), kGold,
                                         0);
}

/// `nParam` points to the message's parameter, when it has one.
void OnSystemMessage(const KSystemMessage* pMessage, intptr_t nParam)
{
    constexpr std::string_view kKillNotify = "#KillNotify#";
    if (!pMessage)
        return;
    const std::string_view text = FieldText(pMessage->szMessage);
    if (text.starts_with(kKillNotify))
        ShowKillNotifyCenter(text.substr(kKillNotify.size()));
    else if (!text.starts_with("#KillNum#") && !text.starts_with("#7CITY#"))
        KUiNotify::OnSystemMessageArrival(pMessage, ParamAs<const void>(static_cast<uintptr_t>(nParam)));
}

void OnTeam(const KUiPlayerTeam* pInfo)
{
    if (KUiTeamManage* pTeam = KUiTeamManage::GetIfVisible())
        pTeam->UpdateData(pInfo);
}

void OnGameStart()
{
    g_LoginLogic.NotifyToStartGame();
    Wnd_GameSpaceHandleInput(true);
    KUiSkillControl::OpenWindow();
    if (!KUiSkillControl::ConsumeJustInitialized())
        KUiSkillControl::ReloadConfig();
}

void OnImmediateSkill(const KUiGameObject* pSkill, intptr_t nSlot)
{
    if (KUiSkillControl* pPanel = KUiSkillControl::GetIfVisible())
        pPanel->AssignSkill(pSkill, static_cast<int>(nSlot));
}

void AskForServer(std::string_view title)
{
    constexpr int kMaxLength = 31;
    KUiGetString::OpenWindow(title.empty() ? "Nhập vào"_tcvn : title, {}, nullptr, 0, 1, kMaxLength, false);
}

void OnQuestion(uintptr_t uParam, intptr_t nStyle)
{
    const auto* pContent = ParamAs<const KUiQuestionAndAnswer>(uParam);
    switch (nStyle) {
    case QUESTION_DIALOG: KUiMsgSel::OpenWindow(pContent); break;
    case QUESTION_PRIZE: UiShowPrize::OpenWindow(pContent); break;
    case QUESTION_GIVE: UiGive::OpenWindow(pContent); break;
    case QUESTION_GETSTRING: AskForServer(ParamText(uParam)); break;
    }
}

void OnIllustratedQuestion(const KUiQuestionAndAnswer* pContent, const KUiNpcSpr* pPortrait)
{
    if (pPortrait)
        KUiMsgSel2::OpenWindow(pContent, pPortrait);
    else
        VUiMsgSelItem::OpenWindow(pContent);
}

void OnProcessBar(uintptr_t uDuration, intptr_t nTitle)
{
    if (nTitle)
        KUiProcess::OpenWindow(ParamText(nTitle), static_cast<uint32_t>(uDuration));
    else if (KUiProcess::GetIfVisible())
        KUiProcess::CloseWindow(false);
}

void OnHandChanged()
{
    KUiSaveItemInHand::UpdateHandItemState();
    if (KUiSaveItemInHand* pHand = KUiSaveItemInHand::GetIfVisible())
        pHand->RefreshHandItem();
}

void OnObjectChanged(const KUiObjAtContRegion* pObject, bool bAdded)
{
    if (!pObject)
        return;
    switch (pObject->nContainer) {
    case UOC_IN_HAND: OnHandChanged(); break;
    case UOC_COMPOUND:
    case UOC_PUT_ITEM:
        if (UiGive* pGive = UiGive::GetIfVisible())
            pGive->UpdateItem(*pObject, bAdded);
        break;
    }
}

/// Without a list the pick window keeps the rows it shows; an empty list empties it.
void OnObjectList(uintptr_t uObjects, intptr_t nCount)
{
    if (uObjects)
        KUiObjectPick::SetObjectList(ParamArray<const LISTPICKOBJECT>(uObjects, nCount));
}

void OnSpeakWords(std::span<const KUiInformationParam> pages)
{
    if (!pages.empty())
        g_UiInformation2.SpeakWords(pages);
}

void OnInformation(const KUiInformationParam* pInfo)
{
    if (!pInfo)
        return;
    const std::string_view text = CountedText(pInfo->sInformation, pInfo->nInforLen);
    if (pInfo->bNeedConfirmNotify)
        g_UiInformation2.ShowForCore(text);
    else
        UIMessageBox2(text);
}

intptr_t OnUiStatus(uintptr_t uRequest, bool bQuery)
{
    constexpr intptr_t kNoErrand = -1;
    if (bQuery)
        return g_UiBase.GetStatus();
    switch (uRequest) {
    case UI_STATUS_SET_IDLE: g_UiBase.SetStatus(UIS_S_IDLE); break;
    case UI_STATUS_SET_SITDOWN_SALE: g_UiBase.SetStatus(UIS_S_SITDOWN_SALE); break;
    case UI_STATUS_GET_ERRAND_TOWN: return kNoErrand;
    case UI_STATUS_PLAYER_REVIVED: KUiNotify::CloseReviveBox(); break;
    }
    return 0;
}

} // namespace

intptr_t CoreDataChangedCallback(unsigned uDataId, uintptr_t uParam, intptr_t nParam)
{
    if (!g_W9Client || !g_bIsGetAppInfo)
        return 0;

    // By id. Each case is one call.
    switch (uDataId) {
    case GDCNI_OBJECT_CHANGED: OnObjectChanged(ParamAs<const KUiObjAtContRegion>(uParam), nParam != 0); break;
    case GDCNI_PLAYER_IMMED_ITEMSKILL: OnImmediateSkill(ParamAs<const KUiGameObject>(uParam), nParam); break;
    case GDCNI_SKILL_CHANGE: KUiSkillControl::ClearAllSkills(uParam != 0); break;
    case GDCNI_GAME_START: OnGameStart(); break;
    case GDCNI_QUESTION_CHOOSE: OnQuestion(uParam, nParam); break;
    case GDCNI_SAYNEW_CHOOSE:
        OnIllustratedQuestion(ParamAs<const KUiQuestionAndAnswer>(uParam), ParamAs<const KUiNpcSpr>(nParam));
        break;
    case GDCNI_SPEAK_WORDS: OnSpeakWords(ParamArray<const KUiInformationParam>(uParam, nParam)); break;
    case GDCNI_INFORMATION: OnInformation(ParamAs<const KUiInformationParam>(uParam)); break;
    case GDCNI_SYSTEM_MESSAGE: OnSystemMessage(ParamAs<const KSystemMessage>(uParam), nParam); break;
    case GDCNI_TEAM: OnTeam(ParamAs<const KUiPlayerTeam>(uParam)); break;
    case GDCNI_SWITCH_CURSOR: host::ShowMessageBox("Call", "GDCNI_SWITCH_CURSOR"); break;
    case GDCNI_SET_UI_STATUS: return OnUiStatus(uParam, nParam != 0);
    case GDCNI_PROCESSBAR: OnProcessBar(uParam, nParam); break;
    case GDCNI_SYNC_OBJECTLIST: OnObjectList(uParam, nParam); break;
    case GDCNI_PLAYER_OFFLINE: UiReturnToLogin(); break;
    case GDCNI_SAYSPEC_SYNC: host::ShowMessageBox("Call", "GDCNI_SAYSPEC_SYNC"); break;
    case GDCNI_PLAYER_RT_ATTRIBUTE: KUiMsgCentrePad::CloseSelfChannel(ParamText(static_cast<uintptr_t>(nParam))); break;
    case GDCNI_CONVERT_FACE: FaceText::ConvertCoreText(ParamAs<std::string>(uParam), nParam); break;
    case GNID_START_TRAINOFF: KUiAutoTrainOff::StartTrain(static_cast<int>(nParam)); break;
    }
    return 0;
}
