/*
 * Runs the smelting window between the player, the core and two pages of one base class. A tab
 * sets the core's crafting status and shows its page; the action button only starts an effect, and
 * the window's heartbeat counts it out and then sends the craft request. Dragging an item sends a
 * request too and leaves the boxes alone: they fill when the core reports a change of the crafting
 * room. Such reports and the server's warnings go to the page of the core's current status, not to
 * the page on view, so the status has to be set before they arrive.
 */
#include "ui/craft/KUiSmelt.h"

#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/craft/CraftProtocol.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiSound.h"

namespace {

constexpr std::string_view kWindowFile = R"(\Ui\Ui3\Smelt.ini)";
/// The rule texts are at most 511 bytes.
constexpr size_t kRuleSize = 512;

/// The core's crafting status while smelting: which page the crafting room belongs to.
enum SmeltStatus { kSmeltClosed, kSmeltSteel, kSmeltStone };
/// The columns of the crafting room that the two boxes show.
constexpr int kBigBoxColumn = 0;
constexpr int kSmallBoxColumn = 2;

void SetSmeltStatus(int nStatus)
{
    craft::SetStatus(nStatus, STATUS_SMELT);
}

} // namespace

// ---- A page

KUiSmeltPage::KUiSmeltPage(std::string_view file, std::string_view actionSection, std::string_view ruleKey)
    : m_File(file), m_RuleKey(ruleKey)
{
    AddControl(m_EquipText, "EquipText");
    AddControl(m_StoneText, "StoneText");
    AddControl(m_BigBox, "BigBox");
    AddControl(m_SmallBox, "SmallBox");
    AddControl(m_Effect, "EquipEffect");
    AddControl(m_GuideList, "GuideList");
    AddButton(m_ForgeBtn, actionSection, [this] { OnAction(); });
    AddButton(m_CancelBtn, "CancelBtn", [this] { OnCancel(); });
    // HoldObject(0, 0) is the empty state of a box, here as in Clear() and UpdateItem().
    for (KWndObjectBox* pBox : {&m_BigBox, &m_SmallBox}) {
        pBox->SetObjectGenre(CGOG_ITEM);
        pBox->HoldObject(0, 0);
        pBox->SetContainerId(UOC_COMPOUND);
    }
    On(WND_N_OBJECT_MOVE, [this](uintptr_t uParam, intptr_t nParam, int) {
        OnItemPickDrop(FromParam<const ITEM_PICKDROP_PLACE>(uParam), FromParam<const ITEM_PICKDROP_PLACE>(nParam));
    });
}

void KUiSmeltPage::LoadScheme()
{
    // A missing file skips only Init(): the effect is hidden and its counter zeroed either way, so
    // a reload during an effect ends it without a request.
    if (const auto pIni = Wnd_OpenScheme({}, m_File))
        Init(*pIni, "Main");
    m_Effect.Hide();
    m_EffectTime = 0;
}

void KUiSmeltPage::Clear()
{
    m_BigBox.HoldObject(0, 0);
    m_SmallBox.HoldObject(0, 0);
}

// Column 1 of the room has no box, so null is a normal result that the caller must test.
KWndObjectBox* KUiSmeltPage::BoxAt(int nRegionH)
{
    switch (nRegionH) {
    case kBigBoxColumn: return &m_BigBox;
    case kSmallBoxColumn: return &m_SmallBox;
    default: return nullptr;
    }
}

void KUiSmeltPage::UpdateItem(int nRegionH, unsigned uGenre, unsigned uId, bool bAdd)
{
    // The cast turns a negative column into a huge number, so one test covers both ends: -1
    // returns at once, while column 1 passes, plays the sound and then finds no box.
    if (static_cast<unsigned>(nRegionH) > kSmallBoxColumn)
        return;
    UiSoundPlay(UI_SI_PICKPUT_ITEM);
    if (KWndObjectBox* pBox = BoxAt(nRegionH))
        bAdd ? pBox->HoldObject(uGenre, uId) : pBox->HoldObject(0, 0);
}

void KUiSmeltPage::OnItemPickDrop(const ITEM_PICKDROP_PLACE* pPickPos, const ITEM_PICKDROP_PLACE* pDropPos)
{
    // While the effect runs, the player may not change what the coming craft request will use.
    // With neither record there is no box to name.
    if (g_UiBase.GetStatus() != UIS_S_OTHER || m_EffectTime != 0 || (!pPickPos && !pDropPos))
        return;
    const KWndWindow* pPlace = pPickPos ? pPickPos->pWnd : pDropPos->pWnd;
    // The window picked from decides the column when there is one, else the window dropped on.
    // Whatever is not the small box counts as the big one, column 0.
    const int nColumn = pPlace == &m_SmallBox ? kSmallBoxColumn : kBigBoxColumn;

    // Both records name the picked object; the drop record keeps its size.
    const KUiObjAtContRegion pick = craft::RoomRecord(pPickPos ? pPickPos->pWnd : nullptr, nColumn, 0);
    const KUiObjAtContRegion drop = pick;
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SWITCH_OBJECT, pPickPos ? uintptr_t{ParamOf(pick)} : 0,
                                       pDropPos ? intptr_t{ParamOf(drop)} : 0);
}

// The list is cleared before the rule is looked up, so a missing rule leaves it empty. The text
// comes from the window's file, not the page's.
void KUiSmeltPage::ViewGuide()
{
    KWndMessageListBox& list = m_GuideList.m_MsgList;
    list.Clear();
    if (const std::string rule = craft::RuleText(m_RuleKey, kRuleSize, kWindowFile); !rule.empty())
        list.AddOneMessage(rule);
    list.JumpTop();
}

void KUiSmeltPage::AddInfoMessage(unsigned short usWarning)
{
    // Any number has a key; one that the file does not name shows nothing.
    if (const std::string result = craft::ReturnText(usWarning, kWindowFile); !result.empty())
        m_GuideList.m_MsgList.AddOneMessage(result);
}

// Zeroing the counter is what cancels the request: at 0 BreatheEffect() returns before it can
// reach Craft().
void KUiSmeltPage::StopEffect()
{
    m_Effect.Hide();
    m_EffectTime = 0;
}

void KUiSmeltPage::OnAction()
{
    if (m_EffectTime != 0)
        return;
    // Starting at -1 makes the first NextFrame() of BreatheEffect() land on frame 0.
    m_Effect.SetFrame(-1);
    m_EffectTime = 1;
    m_Effect.Show();
}

void KUiSmeltPage::OnCancel()
{
    if (m_EffectTime != 0)
        return;
    // The boxes empty as the server moves the items out of the crafting room.
    craft::ReturnItems();
}

void KUiSmeltPage::BreatheEffect()
{
    if (m_Effect.IsVisible())
        m_Effect.NextFrame();
    if (m_EffectTime == 0)
        return;
    // The animation runs through twice before the request.
    const auto uLast = static_cast<unsigned>(2 * m_Effect.GetMaxFrame() + 3);
    // With GetMaxFrame() at 10, uLast is 23; the counter starts at 1, so the 22nd heartbeat gets
    // past this line.
    if (++m_EffectTime != uLast)
        return;
    // The page is idle again before the request goes out, so whatever the request sets off already
    // finds IsEffect() false.
    m_Effect.Hide();
    m_EffectTime = 0;
    craft::Craft();
}

// The base keeps these names as string_view, so they must outlive the page; literals do.
KUiSteel::KUiSteel() : KUiSmeltPage(R"(\Ui\Ui3\SmeltSteel.ini)", "SmeltBtn", "Smelt") {}

KUiStone::KUiStone() : KUiSmeltPage(R"(\Ui\Ui3\SmeltStone.ini)", "UnSmeltBtn", "UnSmelt") {}

// ---- The window

KUiSmelt::KUiSmelt() : KGameWindow({.file = kWindowFile})
{
    AddButton(m_Close, "CloseBtn", [] { CloseWindow(true); });
    AddControl(m_SteelBtn, "SmeltBtn");
    AddControl(m_StoneBtn, "UnSmeltBtn");
    On(WND_N_BUTTON_CLICK, m_SteelBtn, [this](intptr_t) { OnTab(kSmeltSteel, m_SteelPad, m_SteelBtn); });
    On(WND_N_BUTTON_CLICK, m_StoneBtn, [this](intptr_t) { OnTab(kSmeltStone, m_StonePad, m_StoneBtn); });
}

void KUiSmelt::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    m_SteelPad.LoadScheme();
    m_StonePad.LoadScheme();
}

void KUiSmelt::Initialize()
{
    // The order gives the page numbers: the steel page is 0, which OpenWindow() activates. The
    // close button is raised last so that the pages do not cover it.
    AddPage(&m_SteelPad, &m_SteelBtn);
    AddPage(&m_StonePad, &m_StoneBtn);
    m_Close.BringToTop();
}

KUiSmelt* KUiSmelt::OpenWindow()
{
    KUiSmelt* pSelf = Create();
    if (!pSelf)
        return nullptr;
    craft::TakeOverBag();
    pSelf->BringToTop();
    pSelf->Show();
    pSelf->ActivePage(0);
    // The page that shows on opening shows its rule, as it does under its tab.
    pSelf->m_SteelPad.ViewGuide();
    return pSelf;
}

void KUiSmelt::CloseWindow(bool bDestroy)
{
    craft::CloseWindow(m_pSelf, bDestroy, STATUS_SMELT);
}

bool KUiSmelt::IsEffect()
{
    return m_pSelf && (m_pSelf->m_SteelPad.IsEffect() || m_pSelf->m_StonePad.IsEffect());
}

void KUiSmelt::OnOpenRequest()
{
    if (!GetIfVisible())
        OpenWindow();
}

void KUiSmelt::OnObjectChanged(const KUiObjAtRegion& item, bool bAdd)
{
    if (KUiSmelt* pSelf = GetIfVisible())
        pSelf->UpdateAllBoard(&item, bAdd);
}

void KUiSmelt::OnWarning(unsigned short usWarning)
{
    if (KUiSmelt* pSelf = GetIfVisible())
        pSelf->UpdateWarning(usWarning);
}

void KUiSmelt::OnTab(int nStatus, KUiSmeltPage& page, const KWndButton& tab)
{
    // From here on the core's reports find the new page. Only that page is emptied, but both
    // effects are stopped, since the page being left may have a request still counting down.
    SetSmeltStatus(nStatus);
    page.Clear();
    page.ViewGuide();
    m_SteelPad.StopEffect();
    m_StonePad.StopEffect();
    OnPageBtnClick(&tab);
}

// With status 2, for instance, a change at column 0 lands in the stone page's big box; with 0 it
// is dropped.
KUiSmeltPage* KUiSmelt::PageOfStatus()
{
    switch (craft::CurrentStatus()) {
    case kSmeltSteel: return &m_SteelPad;
    case kSmeltStone: return &m_StonePad;
    default: return nullptr;
    }
}

void KUiSmelt::UpdateAllBoard(const KUiObjAtRegion* pItem, bool bAdd)
{
    if (KUiSmeltPage* pPage = pItem ? PageOfStatus() : nullptr)
        pPage->UpdateItem(pItem->Region.h, pItem->Obj.uGenre, pItem->Obj.uId, bAdd);
}

void KUiSmelt::UpdateWarning(unsigned short usWarning)
{
    if (KUiSmeltPage* pPage = PageOfStatus())
        pPage->AddInfoMessage(usWarning);
}

void KUiSmelt::Breathe()
{
    // Both pages get the heartbeat, whichever is shown; an idle page has a counter of 0 and sends
    // nothing.
    m_SteelPad.BreatheEffect();
    m_StonePad.BreatheEffect();
}
