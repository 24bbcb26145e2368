#include "ui/dialog/KUiButtonDesc.h"

#include "core/player/KPlayer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/dialog/UiGive.h"
#include "ui/shell/KUiBase.h"

namespace {

constexpr size_t kPictureLength = 127;
constexpr int kSendToBag = 3;

bool IsStorageRoom(int nContainer)
{
    return nContainer >= UOC_STORE_BOX && nContainer <= UOC_EQUIPEX;
}

} // namespace

KUiButtonDesc::KUiButtonDesc() : KGameWindow({.file = "UiButtonDesc.ini"})
{
    for (int i = 0; i < kNumButtons; ++i)
        AddControl(m_pDescBtn[i], fmt::format("ExtraBtn_{}", i));
    On(WND_N_BUTTON_CLICK, m_pDescBtn[kMain], [this](intptr_t) { OnMain(); });
    On(WND_N_BUTTON_CLICK, m_pDescBtn[kThrow], [this](intptr_t) { OnThrow(); });
    // The chat input, the split dialog and the quick slots that the other buttons serve are not in this client yet.
}

void KUiButtonDesc::Initialize()
{
    Hide();
}

void KUiButtonDesc::OnSchemeLoaded(const KIniFile& ini)
{
    const int nPosX = ini.GetInteger("Main", "PosX", 0);
    const int nPosY = ini.GetInteger("Main", "PosY", 0);
    for (int i = 1; i < kNumButtons; ++i)
        m_pDescBtn[i].SetPosition(nPosX, i * nPosY);
}

KUiButtonDesc::Pictures KUiButtonDesc::ReadPictures() const
{
    Pictures pictures;
    const auto pIni = Wnd_OpenScheme(Wnd_Shell().GetSchemeFolder(), "UiButtonDesc.ini");
    if (!pIni)
        return pictures;
    pictures.nPosX = pIni->GetInteger("Main", "PosX", 0);
    pictures.nPosY = pIni->GetInteger("Main", "PosY", 0);
    pictures.main = pIni->GetString("ExtraBtn_0", "Image", {}, kPictureLength);
    const int nCount = std::min<int>(pIni->GetInteger("ListPathImg", "Count", 0), pictures.alternatives.size());
    for (int n = 0; n < nCount; ++n)
        pictures.alternatives[n] = pIni->GetString("ListPathImg", fmt::format("Image_{}", n), {}, kPictureLength);
    return pictures;
}

void KUiButtonDesc::OpenWindow(KWndWindow* pCaller, const KUiDraggedObject& object, int nContainer)
{
    KUiButtonDesc* pSelf = Create();
    if (!pSelf)
        return;
    pSelf->BringToTop();
    pSelf->Hide();
    pSelf->m_Caller = pCaller;
    pSelf->m_pObjects = object;
    pSelf->m_Container = nContainer;
}

void KUiButtonDesc::DragPostion(host::Node* pPanel, int x, int y, bool isShow)
{
    if (m_pSelf)
        m_pSelf->Layout(pPanel, x, y, isShow);
}

bool KUiButtonDesc::IsLooseBagItem() const
{
    // Nor a trade, an own shop, a storage or the extra equipment, none of which this client has yet.
    return m_Container == UOC_ITEM_TAKE_WITH && !UiGive::GetIfVisible();
}

void KUiButtonDesc::Layout(host::Node* pPanel, int x, int y, bool isShow)
{
    if (m_Container == UOC_SKILL_LIST || m_Container == UOC_NPC_SHOP)
        return;
    const Pictures pictures = ReadPictures();
    if (pPanel) {
        SetSize(m_Width, static_cast<int>(pPanel->GetContentSize().height));
        for (KWndButton& button : m_pDescBtn)
            button.Hide();
        m_PickItem.Obj = {m_pObjects.uGenre, m_pObjects.uId};
        m_PickItem.Region = {m_pObjects.DataX, m_pObjects.DataY, m_pObjects.DataW, m_pObjects.DataH};
        m_PickItem.nContainer = UOC_ITEM_TAKE_WITH;

        // The main button's picture by where the item lies.
        std::string_view picture = pictures.main;
        bool bHasMain = true;
        if (m_Container == UOC_ITEM_TAKE_WITH)
            picture =
                UiGive::GetIfVisible() && !pictures.alternatives[3].empty() ? pictures.alternatives[3] : pictures.main;
        else if (m_Container == UOC_TO_BE_TRADE || m_Container == UOC_PUT_ITEM || m_Container == UOC_EQUIPTMENT ||
                 IsStorageRoom(m_Container))
            picture = !pictures.alternatives[0].empty() ? pictures.alternatives[0] : pictures.main;
        else if (m_Container == UOC_OTHER_TO_BE_TRADE || m_Container == UOC_MAIL)
            picture = !pictures.alternatives[3].empty() ? pictures.alternatives[3] : pictures.main;
        else
            bHasMain = false;

        int nTop = 0;
        const UISYS_STATUS eStatus = g_UiBase.GetStatus();
        if (bHasMain && eStatus != UIS_S_TRADE_NPC && eStatus != UIS_S_TRADE_SALE) {
            m_pDescBtn[kMain].SetImage(picture);
            m_pDescBtn[kMain].SetPosition(pictures.nPosX, 0, true);
            m_pDescBtn[kMain].Show();
            nTop += pictures.nPosY;
        }
        const auto place = [&](int nButton) {
            m_pDescBtn[nButton].SetPosition(pictures.nPosX, nTop, true);
            m_pDescBtn[nButton].Show();
            nTop += pictures.nPosY;
        };
        place(kChat);
        if (IsLooseBagItem() && g_pCoreShell) {
            place(kThrow);
            KUiItemBuySelInfo info;
            if (g_pCoreShell->GetGameData(GDI_CAN_SPLIT_ITEM, ParamOf(m_PickItem), ParamOf(info)))
                place(kSplit);
            if (g_pCoreShell->GetGameData(GDI_IMMEDIATEITEM_NUM, m_PickItem.Obj.uId, 1))
                for (int nSlot = kFirstSlot; nSlot < kNumButtons; ++nSlot)
                    place(nSlot);
        }
    }
    SetPosition(x, y);
    isShow ? Show() : Hide();

    if (pPanel && isShow && IsLooseBagItem() && m_PickItem.Obj.uId >= 1 && m_PickItem.Obj.uId < MAX_ITEM) {
        if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_SetUsingItem)) {
            guide->SetupTutorialSpotlightRect(&m_pDescBtn[kMain], true, nullptr, 0, &m_pDescBtn[kMain]);
            guide->BringToTop();
        }
    } else if (!isShow) {
        if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_SetUsingItem))
            guide->SetExclusiveTutorialClickTarget(nullptr);
    }
}

void KUiButtonDesc::OnMain()
{
    if (!g_pCoreShell)
        return;
    if (m_Container != UOC_ITEM_TAKE_WITH) {
        const V2ValueInfo move{static_cast<int32_t>(m_pObjects.uId), kSendToBag};
        g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, SOME_COMMAND_MOVE_ITEM, ParamOf(move));
    } else {
        // With the give window open and idle the item is used all the same.
        g_pCoreShell->OperationRequest(GOI_USE_ITEM, ParamOf(m_PickItem), UOC_ITEM_TAKE_WITH);
    }
    Hide();
}

void KUiButtonDesc::OnThrow()
{
    LocalPlayer().ThrowAwayItem(m_pObjects.DataX, m_pObjects.DataY);
}
