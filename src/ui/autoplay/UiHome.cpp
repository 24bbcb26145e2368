/*
 * Runs the player's errands in town while no fight is on, and keeps the page's controls, settings
 * file and sync values in step. SBreathe sets the step number to 0 during a fight and otherwise
 * calls TownStep, which finds the town, waits, and then calls RunStep every twelfth tick. The
 * steps hand over through GoTo: selling and storing, money, potions, shop, money again, mover,
 * training place. Walk and the talk methods repeat over many cycles and share the counters
 * m_nGoTime and m_FindDialogCount. The town table comes from the scheme, so it must be read before
 * a town can be recognised.
 */
#include "ui/autoplay/UiHome.h"

#include "base/text/FixedField.h"
#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/autoplay/AutoTexts.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/autoplay/StoragePassword.h"
#include "ui/dialog/KUiInformation2.h"

#include <fmt/format.h>

#include <charconv>

using namespace autoplay;

namespace {

constexpr int kSyncGroup = 4;
// The three buying menus use the ids 1 to 3, their row plus one, so this id must stay apart from
// them for the select handler to tell the menus from each other.
constexpr int kStationMenu = 4;
constexpr int kMoneyTextBytes = 15;
// Counted in calls of Walk, which come once per cycle: 81 cycles of 12 ticks make 972 ticks before
// a walk is given up.
constexpr int kWalkCycles = 81;
constexpr int kTalkTries = 3;
constexpr int kCycleTicks = 12;
constexpr int kTownPotionSellers = 6; ///< The town with two more potion sellers.

/// The training places of the place list, by index.
constexpr std::array<int, kGotoPlaces> g_nMap9xID = {322, 321, 75, 225, 226, 227, 336, 340, 144, 93, 124, 152, 875};

// Reads the number at the start of the text and stops at the first character that does not belong
// to it: "  2500 x" gives 2500, and text without a number gives 0. Cut to 15 bytes, the digits
// always fit 64 bits.
int64_t ParseNumber(std::string_view text)
{
    text = text.substr(0, kMoneyTextBytes);
    const size_t nStart = text.find_first_not_of(' ');
    if (nStart == std::string_view::npos)
        return 0;
    text.remove_prefix(nStart);
    int64_t nValue = 0;
    std::from_chars(text.data(), text.data() + text.size(), nValue);
    return nValue;
}

} // namespace

UiHome::UiHome()
{
    LoadAutoTables();
    for (int i = 0; i < 3; ++i) {
        AddControl(m_BuyCK[i], fmt::format("{}_BuyCK", i));
        AddControl(m_BuySdw[i], fmt::format("{}_BuySdw", i));
        AddControl(m_BuyEdit[i], fmt::format("{}_BuyEdit", i));
        AddButton(m_BuyPopBtn[i], fmt::format("{}_BuyPopBtn", i), [this, i] { PopUpBuy(i); });
        AddControl(m_BuyNum[i], fmt::format("{}_BuyNum", i));
    }
    AddControl(m_GoStationChecker, "GoStationCK");
    AddControl(m_GoStationShadow, "GoStationSdw");
    AddControl(m_GoStationEdit, "GoStationEdit");
    AddButton(m_GoStationPopupBtn, "GoStationBtn", [this] { PopUp_GotoStation(); });
    AddControl(m_GoChecker, "GoChecker");
    AddControl(m_GoShadow, "GoShadow");
    AddControl(m_GoEdit, "GoEdit");
    AddButton(m_GoPopupBtn, "GoPopupBtn", [this] {
        m_GoIndex.Show();
        m_GoIndex.BringToTop();
    });
    AddControl(m_BuyTDPChecker, "BuyTDPChecker");
    AddControl(m_SellItemCK, "SellItemCK");
    AddControl(m_ReturnCK, "ReturnCK");
    AddControl(m_HoldMoneyCK, "HoldMCK");
    AddControl(m_GetMoneyCK, "GetMoneyCK");
    AddControl(m_GetMoneyEdit, "GetMoneyEdit");
    AddControl(m_PassEdit, "PassEdit");
    // A password is a number that fits 32 bits: anything else typed is refused.
    On(WND_N_EDIT_CHANGE, m_PassEdit, [this](intptr_t) {
        // An empty field is accepted so that the password can be removed. Each accepted text is
        // remembered, because a refused one is replaced by it.
        const std::string& text = m_PassEdit.GetText();
        if (text.empty() || PasswordNumber(text))
            m_LastPassword = text;
        else
            m_PassEdit.SetText(m_LastPassword);
    });
    for (KWndEdit32* pMoney : {&m_GetMoneyEdit, &m_HoldMoneyEdit}) {
        On(WND_N_EDIT_CHANGE, *pMoney, [pMoney](intptr_t) {
            // Written back only when MoneyText changes something, so a text already in its form is
            // left alone.
            if (const std::string text = MoneyText(pMoney->GetText()); text != pMoney->GetText())
                pMoney->SetText(text);
        });
    }
    AddControl(m_HoldMoneyEdit, "HoldMEdit");
    AddControl(m_TurnBackOldCK, "TurnBackOldCK");
    AddControl(m_GoIndex, "GoIndex");

    // A chosen line names its place by its tag. Its label is a button of its own, whose tap reports the tag alone.
    const auto choose = [this](intptr_t nTag) {
        // A tag outside the place list selects nothing, but the list is closed all the same.
        if (nTag >= 0 && nTag < kGotoPlaces)
            SelectPlace(static_cast<int>(nTag));
        m_GoIndex.Hide();
    };
    On(WND_N_LIST_SELECT, m_GoIndex, [choose](uintptr_t, intptr_t, int nTag) { choose(nTag); });
    On(WND_N_MSGLIST_CLICK, m_GoIndex, choose);
    On(WND_N_POPUPMENU_SELECT, *this, [this](intptr_t nParam) {
        const std::array<int, 3> sizes = {kLifePotions, kManaPotions, kPoisonPotions};
        for (int i = 0; i < 3; ++i) {
            // The upper bound differs per menu, and SelectBuy indexes its table without a test of
            // its own, so the range has to be checked here.
            if (const int nItem = MenuItem(nParam, i + 1); nItem >= 0 && nItem < sizes[i])
                SelectBuy(i, nItem);
        }
        if (const int nItem = MenuItem(nParam, kStationMenu); nItem >= 0 && nItem < kStationEntries)
            SelectStation(nItem);
    });
}

void UiHome::OnSchemeLoaded(const KIniFile& ini)
{
    LoadAutoTables();
    // Emptied first, since a scheme can be loaded again and the labels would otherwise be added
    // twice. The selections are then applied once more to put their texts back into the edits.
    m_GoIndex.Clear();
    for (int i = 0; i < kGotoPlaces; ++i)
        m_GoIndex.AddLabelBtn(g_MenuGoto[i].View(), i);
    m_GoIndex.Hide();
    ReadTowns(ini);
    for (int i = 0; i < 3; ++i)
        SelectBuy(i, m_BuySel[i]);
    SelectStation(m_GoStationSel);
    SelectPlace(m_GoSel);
}

void UiHome::ReadTowns(const KIniFile& ini)
{
    const auto point = [&](std::string_view section, std::string_view key) {
        VAuto_Coord coord;
        ini.GetInteger2(section, key, coord.nX, coord.nY);
        return coord;
    };
    for (int n = 0; n < kTowns; ++n) {
        const std::string section = fmt::format("map{}", n);
        VAuto_ShopPos& town = m_sBuyPos[n];
        // Reset before reading, so that nothing of the scheme loaded before survives in an entry.
        town = {};
        town.mapidx = ini.GetInteger(section, "idx");
        town.Potion = point(section, "Potion");
        town.Shop = point(section, "Shop");
        ini.GetString(section, "PName", {}, town.szPotion);
        ini.GetString(section, "SName", {}, town.szShop);
        ini.GetString(section, "MName", {}, town.szMove);
        // The count later bounds the loops and spans over Move, so it is limited here once: a
        // MoveCount of 7 reads Move0 to Move3.
        town.nMoveCount = std::clamp(ini.GetInteger(section, "MoveCount"), 0, 4);
        for (int i = 0; i < town.nMoveCount; ++i)
            town.Move[i] = point(section, fmt::format("Move{}", i));
    }
    // The section number must agree with kTownPotionSellers, since step 6 of RunStep uses these
    // two points for that town index alone.
    m_PotionEx1 = point("map6", "PotionEx1");
    m_PotionEx2 = point("map6", "PotionEx2");
}

// nSel must be a valid index of the row's own table: row 0 life, row 1 mana, row 2 poison. The
// menu handler and LoadConfig check it before they call.
void UiHome::SelectBuy(int nEntry, int nSel)
{
    m_BuySel[nEntry] = static_cast<int16_t>(nSel);
    const TESK_POTION& potion = nEntry == 0   ? g_MenuBuyLife[nSel]
                                : nEntry == 1 ? g_MenuBuyMana[nSel]
                                              : g_MenuBuyPoison[nSel];
    m_BuyEdit[nEntry].SetText(potion.szName);
}

void UiHome::SelectStation(int nSel)
{
    m_GoStationSel = static_cast<int16_t>(nSel);
    m_GoStationEdit.SetText(g_MenuStationGoto[nSel].View());
}

void UiHome::SelectPlace(int nSel)
{
    m_GoSel = static_cast<int16_t>(nSel);
    m_GoEdit.SetText(g_MenuGoto[nSel].View());
}

void UiHome::PopUpBuy(int nEntry)
{
    constexpr int kRight = 150;
    std::vector<std::string_view> names;
    const int nCount = nEntry == 0 ? kLifePotions : nEntry == 1 ? kManaPotions : kPoisonPotions;
    for (int i = 0; i < nCount; ++i)
        names.push_back(nEntry == 0   ? g_MenuBuyLife[i].szName
                        : nEntry == 1 ? g_MenuBuyMana[i].szName
                                      : g_MenuBuyPoison[i].szName);
    PopupTexts(names, this, nEntry + 1, MenuX(m_BuySdw[nEntry], kRight), MenuY(m_BuySdw[nEntry]));
}

void UiHome::PopUp_GotoStation()
{
    constexpr int kRight = 170;
    constexpr int kDown = 130;
    std::array<std::string_view, kStationEntries> texts;
    for (int i = 0; i < kStationEntries; ++i)
        texts[i] = g_MenuStationGoto[i].View();
    PopupTexts(texts, this, kStationMenu, MenuX(m_GoStationShadow, kRight), MenuY(m_GoStationShadow, kDown));
}

// Limits the amount to what a signed 32-bit value holds: -5 becomes 0 and 3000000000 becomes
// 2147483647.
int64_t UiHome::EditNumber(const KWndEdit& edit) const
{
    return std::clamp<int64_t>(ParseNumber(edit.GetText()), 0, INT32_MAX);
}

// Gives 0 for an empty field as well as for text that is no password number.
int64_t UiHome::Password() const
{
    return PasswordNumber(m_PassEdit.GetText()).value_or(0);
}

// The span must not be empty, as its first point is read before the loop. A distance of -1 marks
// that nothing has been measured yet, and of two equally near points the earlier one is kept.
VAuto_Coord UiHome::NearestOf(std::span<const VAuto_Coord> points) const
{
    tagPOINT player{};
    Data(GDI_PLAYER_POSITION, 0, ParamOf(player));
    VAuto_Coord best = points.front();
    int nBest = -1;
    for (const VAuto_Coord& point : points) {
        tagPOINT at{point.nX, point.nY};
        const int nDistance = static_cast<int>(Data(GDI_GETDISTANCE, ParamOf(player), ParamOf(at)));
        if (nBest < 0 || nDistance < nBest) {
            nBest = nDistance;
            best = point;
        }
    }
    return best;
}

// Leaves 0, 0 when the current map is not in the town table or its entry has no mover.
void UiHome::FindNearestMover(int& x, int& y) const
{
    x = y = 0;
    const int nMap = CurrentMap();
    for (const VAuto_ShopPos& town : m_sBuyPos) {
        if (town.mapidx != nMap || town.nMoveCount < 1)
            continue;
        const VAuto_Coord mover = NearestOf(std::span(town.Move).first(town.nMoveCount));
        x = mover.nX;
        y = mover.nY;
        return;
    }
}

void UiHome::UnLockRole() const
{
    if (Data(GDI_PLAYER_LOCK_ITEM, 0) != 0)
        g_pCoreShell->OperationRequest(GOI_LOCK_STOREBOX, 1, static_cast<intptr_t>(Password()));
}

// ---- The step machine

void UiHome::GoTo(int nStep, bool bReset)
{
    // m_nGoTime is cleared only on request. Walk and step 15 count in it, so the step before them
    // has to ask for the reset.
    m_StepNo = static_cast<int16_t>(nStep);
    if (bReset)
        m_nGoTime = 0;
}

// Called again each cycle until the core reports arrival, and only then is the next step set.
// Clearing m_FindDialogCount on the way gives the talk that follows its full number of tries.
bool UiHome::Walk(VAuto_Coord target, int nNext)
{
    m_FindDialogCount = 0;
    if (StepWith(AUTO_GO_TO_POINT, &target) != 0) {
        CloseDialogs();
        GoTo(nNext);
        Step(AUTO_CANCEL_WAY);
        return true;
    }
    // The first 80 calls without arrival just wait, and the 81st gives up.
    if (++m_nGoTime < kWalkCycles)
        return false;
    // The NPC cannot be reached: the server puts the player back on the town's map and the errands start over.
    m_StepNo = 0;
    Step(AUTO_CANCEL_WAY);
    Step(AUTO_GO_TO_MAP, m_nMapNo < kTowns ? m_sBuyPos[m_nMapNo].mapidx : CurrentMap());
    return false;
}

// Works over several cycles: up to three calls ask for the NPC, and a later one that still finds
// no dialog goes back to the walking step. Once a dialog is open, the wanted answer is chosen and
// nNext follows.
void UiHome::TalkTo(const std::array<char, 32>& name, int nWalkStep, int nUnlistedStep, int nNext,
                    std::string_view answer)
{
    if (!IsDialogOpen()) {
        if (m_nMapNo >= kTowns)
            GoTo(nUnlistedStep, true);
        else if (m_FindDialogCount < kTalkTries) {
            StepWith(AUTO_FIND_DIALOG_NPC, FieldText(name).data());
            ++m_FindDialogCount;
        } else {
            Step(AUTO_CANCEL_WAY);
            GoTo(nWalkStep, true);
        }
        return;
    }
    // The answer is looked up while the dialog is still open, and its index is kept for the
    // request sent after closing. A dialog without that answer leads back to the walk.
    const int nAnswer = FindAnswer(answer);
    CloseDialogs();
    if (nAnswer < 0)
        return GoTo(nWalkStep, true);
    g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 0, nAnswer);
    GoTo(nNext);
}

// Follows the pattern of TalkTo, but the answer depends on two boxes. Going back is preferred when
// both are ticked, and step 18 then deals with the station afterwards.
void UiHome::TalkToMover()
{
    if (!IsDialogOpen()) {
        if (m_nMapNo >= kTowns)
            GoTo(20);
        else if (m_FindDialogCount >= kTalkTries) {
            Step(AUTO_CANCEL_WAY);
            GoTo(13, true);
        } else {
            StepWith(AUTO_FIND_DIALOG_NPC, FieldText(m_sBuyPos[m_nMapNo].szMove).data());
            ++m_FindDialogCount;
        }
        return;
    }
    const bool bBack = m_TurnBackOldCK.IsButtonChecked();
    const bool bStation = m_GoStationChecker.IsButtonChecked();
    const int nAnswer = bBack ? FindAnswer(AutoStr("GoBack")) : bStation ? FindAnswer(AutoStr("PlacesBeen")) : -1;
    CloseDialogs();
    // Both boxes are tested again because the user may have cleared them since step 13.
    if (!bBack && !bStation)
        return GoTo(20);
    if (nAnswer < 0)
        return GoTo(13, true);
    g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 0, nAnswer);
    // Step 15 counts in m_nGoTime and needs it at 0. Step 16 does not count and takes it as it is.
    bBack ? GoTo(15, true) : GoTo(16);
}

void UiHome::Buy()
{
    for (int i = 0; i < 3; ++i) {
        if (!m_BuyCK[i].IsButtonChecked())
            continue;
        const TESK_POTION& potion = i == 0   ? g_MenuBuyLife[m_BuySel[i]]
                                    : i == 1 ? g_MenuBuyMana[m_BuySel[i]]
                                             : g_MenuBuyPoison[m_BuySel[i]];
        KAutoItemSample sample{1, potion.nDetail, 0, potion.nLevel, m_BuyNum[i].GetIntNumber()};
        StepWith(AUTO_BUY_UP_TO, &sample);
    }
}

// A case that returns without calling GoTo keeps its step number and runs again in the next cycle.
// That is how the steps wait.
void UiHome::RunStep(int nStep)
{
    const bool bListed = m_nMapNo < kTowns;
    // Null outside the listed towns, so every use below has to stand behind a test of bListed.
    const VAuto_ShopPos* pTown = bListed ? &m_sBuyPos[m_nMapNo] : nullptr;
    const UiRecover* pRecover = KUiAutoPlay::GetSelf() ? &KUiAutoPlay::GetSelf()->m_RecoverPad : nullptr;
    const bool bRepair = pRecover && pRecover->m_RepairChecker.IsButtonChecked();
    switch (nStep) {
    case 2:
        // Stays set through the errands, until SBreathe takes it back in the first tick of the
        // next fight.
        Step(AUTO_SET_GOTO, 1);
        if (m_SellItemCK.IsButtonChecked() && IsCityMap(CurrentMap()) && KUiAutoPlay::SellItem() != 0)
            return;
        return GoTo(3);
    case 3:
        // With a lock on, the password is sent and the step moves on in the same cycle. Without
        // one, the step repeats while the game time value is below 17.
        if (Data(GDI_PLAYER_LOCK_ITEM, 0) != 0)
            g_pCoreShell->OperationRequest(GOI_LOCK_STOREBOX, 1, static_cast<intptr_t>(Password()));
        else if (Data(GDI_GET_GAMETIME, 2) < 17)
            return;
        return GoTo(4);
    case 4:
        if (KUiAutoPlay::SaveItem() != 0)
            return;
        return m_GetMoneyCK.IsButtonChecked() ? GoTo(5) : GoTo(6, true);
    case 5:
        // Tested again although step 4 has just done so, since a cycle lies between them and the
        // box may have been cleared.
        if (m_GetMoneyCK.IsButtonChecked())
            Step(AUTO_TAKE_MONEY, static_cast<intptr_t>(EditNumber(m_GetMoneyEdit)));
        return GoTo(6, true);
    case 6: {
        if (!bListed || std::ranges::none_of(m_BuyCK, &KWndButton::IsButtonChecked))
            return GoTo(9, true);
        // This town has three potion sellers, and the nearest to the player is chosen anew in each
        // cycle of the walk.
        const VAuto_Coord target = m_nMapNo == kTownPotionSellers
                                       ? NearestOf(std::array{pTown->Potion, m_PotionEx1, m_PotionEx2})
                                       : pTown->Potion;
        Walk(target, 7);
        return;
    }
    // The empty name is never looked for: without a listed town TalkTo goes straight to step 9. A
    // failed talk returns to the walk in step 6.
    case 7: return TalkTo(bListed ? pTown->szPotion : std::array<char, 32>{}, 6, 9, 8, AutoStr("Trade"));
    case 8:
        Buy();
        CloseShopWindows();
        return GoTo(9, true);
    case 9:
        // The same shop serves the scroll and the repair, so either wish is reason enough to go
        // there.
        if ((!m_BuyTDPChecker.IsButtonChecked() && !bRepair) || !bListed)
            return GoTo(12);
        Walk(pTown->Shop, 10);
        return;
    case 10: return TalkTo(bListed ? pTown->szShop : std::array<char, 32>{}, 9, 12, 11, AutoStr("Trade"));
    case 11:
        if (m_BuyTDPChecker.IsButtonChecked()) {
            KAutoItemSample scroll{6, 0, 0, 0, 1};
            StepWith(AUTO_BUY_UP_TO, &scroll);
        }
        if (bRepair)
            Step(AUTO_REPAIR_EQUIPMENT);
        CloseShopWindows();
        return GoTo(12);
    case 12:
        // The typed amount wins when both boxes are ticked. With only the box for taking money
        // ticked, 0 is passed instead.
        if (m_HoldMoneyCK.IsButtonChecked())
            Step(AUTO_STORE_MONEY, static_cast<intptr_t>(EditNumber(m_HoldMoneyEdit)));
        else if (m_GetMoneyCK.IsButtonChecked())
            Step(AUTO_STORE_MONEY, 0);
        return GoTo(13, true);
    case 13:
        if ((!m_TurnBackOldCK.IsButtonChecked() && !m_GoStationChecker.IsButtonChecked()) || !bListed ||
            pTown->nMoveCount < 1)
            return GoTo(20);
        // TownStep sets m_nMoveNo to -1, so the nearest mover is picked on the first run and kept
        // while the walk and talk repeat.
        if (m_nMoveNo < 0 || m_nMoveNo >= pTown->nMoveCount) {
            const VAuto_Coord nearest = NearestOf(std::span(pTown->Move).first(pTown->nMoveCount));
            m_nMoveNo = 0;
            // NearestOf returns a point and not its index, so the index is found by comparing
            // coordinates: with movers at 10, 20 and 30, 40 and the second nearest, m_nMoveNo
            // becomes 1.
            for (int i = 0; i < pTown->nMoveCount; ++i) {
                if (pTown->Move[i].nX == nearest.nX && pTown->Move[i].nY == nearest.nY) {
                    m_nMoveNo = static_cast<int16_t>(i);
                    break;
                }
            }
        }
        Walk(pTown->Move[m_nMoveNo], 14);
        return;
    case 14: return TalkToMover();
    case 15:
        // Entered with m_nGoTime at 0, the first run only counts to 1. The second goes on, which
        // leaves one cycle between the answer and the closing of the dialogs.
        if (++m_nGoTime < 2)
            return;
        CloseDialogs();
        return m_GoStationChecker.IsButtonChecked() ? GoTo(18) : GoTo(20);
    case 16:
    case 17:
        // Both steps look for the dialog with the stations, so it gets two cycles to appear: 16
        // passes to 17, and 17 gives up and goes to 20.
        if (IsDialogOpen()) {
            CloseDialogs();
            // The menu index is sent as the answer's number, so the station texts must stand in
            // the order of the dialog's answers.
            g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 0, m_GoStationSel);
            // From here to step 19 m_nGoTime holds the map being left and is no counter. It must
            // not be reset on the way.
            m_nGoTime = static_cast<int16_t>(CurrentMap());
            m_FindDialogCount = 0;
            return GoTo(19);
        }
        if (g_UiInformation2.IsVisible()) {
            g_UiInformation2.Hide();
            return GoTo(20);
        }
        return GoTo(nStep == 16 ? 17 : 20);
    case 18: {
        if (!IsDialogOpen()) {
            if (!bListed)
                return GoTo(20);
            StepWith(AUTO_FIND_DIALOG_NPC, FieldText(pTown->szMove).data());
            return;
        }
        const int nAnswer = FindAnswer(AutoStr("PlacesBeen"));
        CloseDialogs();
        // The dialog has been closed, so the next cycle asks the mover for a new one.
        if (nAnswer < 0)
            return;
        g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 0, nAnswer);
        return GoTo(16);
    }
    case 19:
        // A changed map means the station trip worked, and the training place of step 20 is left
        // out. If the map is still the same at the second look, step 20 is tried instead.
        if (CurrentMap() != m_nGoTime)
            return GoTo(21);
        if (++m_FindDialogCount >= 2)
            GoTo(20);
        return;
    case 20:
        // A result of 0 repeats the request in the next cycle.
        if (m_GoChecker.IsButtonChecked() && Step(AUTO_GO_TO_MAP, g_nMap9xID[m_GoSel]) == 0)
            return;
        // No case handles 21, so the errands rest here until a fight sets the step number back to
        // 0.
        return GoTo(21);
    }
}

// Steps 0 and 1 run in consecutive ticks whether or not m_ReturnCK is ticked. The later steps need
// the box and run every twelfth tick; clearing it halts them where they are.
void UiHome::TownStep()
{
    if (m_StepNo == 0) {
        AnswerDeathBox();
        const KUiAutoPlay* pWnd = KUiAutoPlay::GetSelf();
        if (pWnd && pWnd->m_PickPad.m_ArangeBoxCK.IsButtonChecked())
            g_pCoreShell->OperationRequest(GOI_SEND_WORD, 6, 1);
        m_TDPLoop = 0;
        // Stays in place when no entry matches the map, and the steps then skip whatever needs a
        // town.
        m_nMapNo = kUnlisted;
        const int nMap = CurrentMap();
        for (int i = 0; i < kTowns; ++i) {
            if (m_sBuyPos[i].mapidx == nMap) {
                m_nMapNo = static_cast<int16_t>(i);
                break;
            }
        }
        m_StepNo = 1;
        return;
    }
    if (m_StepNo == 1) {
        // The first 20 ticks only wait; the 21st stops fighting and moving and opens the errands.
        if (++m_TDPLoop < 21)
            return;
        m_nMoveNo = -1;
        Step(AUTO_STOP, AUTO_STOP_FIGHT);
        Step(AUTO_STOP, AUTO_STOP_MOVE);
        m_StepNo = 2;
        return;
    }
    if (m_ReturnCK.IsButtonChecked() && m_uLoop % kCycleTicks == 0)
        RunStep(m_StepNo);
}

void UiHome::SBreathe()
{
    if (!g_pCoreShell)
        return;
    ++m_uLoop;
    if (IsFighting()) {
        // The flag lets the request go out once per fight and not in each of its ticks.
        if (!m_bDoneClearAntiGL) {
            Step(AUTO_SET_GOTO, 0);
            m_bDoneClearAntiGL = 1;
        }
        // Whatever step was reached is given up, so the errands after this fight begin with a new
        // search for the town.
        m_StepNo = 0;
        return;
    }
    m_bDoneClearAntiGL = 0;
    TownStep();
}

// ---- Settings

void UiHome::LoadConfig(const KIniFile* pFile)
{
    if (!pFile)
        return;
    const auto read = [&](int n, int nDefault) { return pFile->GetInteger(kSection, fmt::format("H{}", n), nDefault); };
    const auto readSel = [&](int n, int nCount) {
        // The cast turns a negative value into a large one, so one comparison covers both ends: -1
        // becomes 65535 and falls back to 0.
        const int nValue = static_cast<uint16_t>(read(n, 0));
        return nValue < nCount ? nValue : 0;
    };
    const std::array<int, 3> sizes = {kLifePotions, kManaPotions, kPoisonPotions};
    const std::array<int, 3> numbers = {10, 10, 5};
    for (int i = 0; i < 3; ++i) {
        // Each row takes three keys in turn, so row 1 uses H3, H4 and H5.
        m_BuyCK[i].CheckButton(read(3 * i, 0) != 0);
        SelectBuy(i, readSel(3 * i + 1, sizes[i]));
        m_BuyNum[i].SetIntText(read(3 * i + 2, numbers[i]));
    }
    m_GoStationChecker.CheckButton(read(9, 0) != 0);
    SelectStation(readSel(10, kStationEntries));
    m_GoChecker.CheckButton(read(11, 0) != 0);
    SelectPlace(readSel(12, kGotoPlaces));
    m_BuyTDPChecker.CheckButton(read(13, 0) != 0);
    m_SellItemCK.CheckButton(read(14, 0) != 0);
    // The one box that is ticked when its key is absent.
    m_ReturnCK.CheckButton(read(15, 1) != 0);
    m_HoldMoneyCK.CheckButton(read(16, 0) != 0);
    m_GetMoneyCK.CheckButton(read(17, 0) != 0);
    m_GetMoneyEdit.SetText(MoneyText(pFile->GetString(kSection, "H18", {}, kMoneyTextBytes + 1)));
    m_HoldMoneyEdit.SetText(MoneyText(pFile->GetString(kSection, "H20", {}, kMoneyTextBytes + 1)));
    m_TurnBackOldCK.CheckButton(read(21, 0) != 0);

    // An older file kept the password here in the clear: it moves to the sealed store, and the file forgets it.
    const std::string oldPassword = pFile->GetString(kSection, "H19", {}, kMoneyTextBytes + 1);
    if (!oldPassword.empty()) {
        // Text that is no password number is blanked without being stored.
        if (const auto nPassword = PasswordNumber(oldPassword))
            StoragePassword::Store(*nPassword);
        StoragePassword::BlankInSettings();
    }
    // Read after the move above, so a password just taken over from the settings is shown at once.
    const std::optional<uint32_t> stored = StoragePassword::Load();
    m_LastPassword = stored ? std::to_string(*stored) : std::string();
    m_PassEdit.SetText(m_LastPassword);
}

// Shared by SaveSetting and SyncSetting, so that a setting has the same number in both. The
// numbers 18 to 21 are left to the callers, which treat them differently.
std::vector<std::pair<int, int64_t>> UiHome::NumberedValues() const
{
    std::vector<std::pair<int, int64_t>> values;
    for (int i = 0; i < 3; ++i) {
        values.emplace_back(3 * i, Checked(m_BuyCK[i]));
        values.emplace_back(3 * i + 1, m_BuySel[i]);
        values.emplace_back(3 * i + 2, m_BuyNum[i].GetIntNumber());
    }
    values.insert(values.end(), {{11, Checked(m_GoChecker)},
                                 {12, m_GoSel},
                                 {9, Checked(m_GoStationChecker)},
                                 {10, m_GoStationSel},
                                 {13, Checked(m_BuyTDPChecker)},
                                 {14, Checked(m_SellItemCK)},
                                 {15, Checked(m_ReturnCK)},
                                 {17, Checked(m_GetMoneyCK)},
                                 {16, Checked(m_HoldMoneyCK)}});
    return values;
}

void UiHome::SaveSetting(KIniFile* pFile) const
{
    if (!pFile)
        return;
    for (const auto& [n, nValue] : NumberedValues())
        pFile->WriteInteger(kSection, fmt::format("H{}", n), static_cast<int>(nValue));
    // Cut to the length LoadConfig reads back.
    pFile->WriteString(kSection, "H18", std::string_view(m_GetMoneyEdit.GetText()).substr(0, kMoneyTextBytes));
    // Written blank on each save, so the settings file carries no password; the number itself goes
    // to StoragePassword below.
    pFile->WriteString(kSection, "H19", "");
    pFile->WriteString(kSection, "H20", std::string_view(m_HoldMoneyEdit.GetText()).substr(0, kMoneyTextBytes));
    pFile->WriteInteger(kSection, "H21", Checked(m_TurnBackOldCK));
    // A valid number replaces the stored one and an empty field removes it. Any other text leaves
    // the store as it was.
    if (const auto nPassword = PasswordNumber(m_PassEdit.GetText()))
        StoragePassword::Store(*nPassword);
    else if (m_PassEdit.GetText().empty())
        StoragePassword::Forget();
}

void UiHome::SyncSetting() const
{
    const auto sync = [](int n, int64_t nValue) { Sync(kSyncGroup, n, static_cast<uint32_t>(nValue)); };
    for (const auto& [n, nValue] : NumberedValues())
        sync(n, nValue);
    // The file keeps the money fields as text, while here they go out as numbers already limited
    // to 0 through 2147483647, so the cast loses nothing.
    sync(18, EditNumber(m_GetMoneyEdit));
    sync(19, Password());
    sync(20, EditNumber(m_HoldMoneyEdit));
    sync(21, Checked(m_TurnBackOldCK));
}
