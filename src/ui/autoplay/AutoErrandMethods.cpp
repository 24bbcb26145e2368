// The errand-quest methods: step 7 looks whether the goal is met and otherwise takes the next method the player
// enabled for the quest's type; steps 11 to 14 run it. Also the shop trip of type 1 and the wander points of a hunt.
#include "base/math/KRandom.h"
#include "base/settings/KTabFile.h"
#include "core/shell/GameRecords.h"
#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/autoplay/AutoTexts.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/autoplay/UiAutoDTask.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/dialog/KUiMsgSel2.h"
#include "ui/dialog/UiGive.h"
#include "ui/trade/KUiShop.h"

#include <fmt/format.h>

using namespace autoplay;

namespace {

constexpr int kGenreScript = 6;

/// Type-2 items that must be handed in as a stack of exactly the count asked.
bool IsExactStackItem(int nGenre, int nDetail, int nParticular)
{
    // A match makes FindQuestItem try the stack finder first, and lets Dispatch split a larger
    // stack down to the count asked.
    if (nGenre == 6 && nDetail == 1)
        return nParticular == 147 || nParticular == 196 || nParticular == 18 || nParticular == 72 || nParticular == 73;
    if (nGenre == 6 && nDetail == 0)
        return nParticular == 11 || nParticular == 20;
    return nGenre == 4 && (nDetail == 118 || nDetail == 121 || nDetail == 138);
}

/// The expansion boxes in the order they are searched, each with its check box of the errand settings.
constexpr std::array<int, 4> kBoxOrder = {4, 1, 2, 3};

// Boxes are numbered from 1 and their check boxes from 0. Without a settings page no box may be
// searched.
bool BoxAllowed(int nBox)
{
    const UiAutoDTask* pTask = UiAutoDTask::GetSelf();
    return pTask && pTask->m_ItemBoxCK[nBox - 1].IsButtonChecked();
}

void MoveToBag(int nSlot)
{
    V2ValueInfo move{nSlot, 3};
    g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, SOME_COMMAND_MOVE_ITEM, ParamOf(move));
}

/// Moves into the bag what a finder that takes only a place (token, gem, crystal) sees first in an allowed box;
/// false when no box has one.
bool FetchFromBoxes(unsigned uFind)
{
    // At most one item is moved per call. A caller that needs several comes back on later ticks.
    for (const int nBox : kBoxOrder) {
        if (!BoxAllowed(nBox))
            continue;
        if (const int nSlot = static_cast<int>(Step(uFind, nBox))) {
            MoveToBag(nSlot);
            return true;
        }
    }
    return false;
}

struct ProgressItem {
    int nDetail;
    int nParticular;
};

/// The progress item of type 5 for level and experience at this position, or nothing when it is skipped.
std::optional<ProgressItem> ExperienceItem(int nPosition, int nLevel)
{
    switch (nPosition) {
    case 0: return ProgressItem{1, 1398};
    // The highest threshold is tested first: level 95 gets 905, level 50 gets 904, and below 20
    // the position is skipped.
    case 1:
        if (nLevel >= 120)
            return ProgressItem{1, 906};
        if (nLevel >= 90)
            return ProgressItem{1, 905};
        if (nLevel >= 20)
            return ProgressItem{1, 904};
        return std::nullopt;
    case 2: return ProgressItem{1, 23};
    case 3: return ProgressItem{1, 1399};
    case 4: return nLevel >= 120 ? std::optional(ProgressItem{1, 907}) : std::nullopt;
    }
    // Positions 5 to 9 map to five consecutive numbers: position 7 gives 2213 + 7 - 5 = 2215.
    if (nPosition <= 9 && nLevel >= 100)
        return ProgressItem{1, 2213 + nPosition - 5};
    return std::nullopt;
}

} // namespace

// Reads a type-2 record. Values 8 and 9 come from message -1 and values 1 to 7 from message -2, so
// both must have arrived.
KAutoItemSearch KUiAutoPlay::WantedItem() const
{
    KAutoItemSearch search;
    search.nGenre = m_sDTInfo.m_nValue1;
    search.nDetail = m_sDTInfo.m_nValue2;
    search.nParticular = m_sDTInfo.m_nValue3;
    search.nLevel = m_sDTInfo.m_nValue4;
    search.nSeries = m_sDTInfo.m_nValue5;
    search.nCount = m_sDTInfo.m_nValue6;
    search.nMagic = m_sDTInfo.m_nValue7;
    search.nMagicMin = m_sDTInfo.m_nValue8;
    search.nMagicMax = m_sDTInfo.m_nValue9;
    return search;
}

// Reads a type-3 record, which names an attribute and its range instead of a particular item.
KAutoItemSearch KUiAutoPlay::MagicItem() const
{
    KAutoItemSearch search;
    search.nMagic = m_sDTInfo.m_nValue1;
    search.nMagicMin = m_sDTInfo.m_nValue2;
    search.nMagicMax = m_sDTInfo.m_nValue3;
    return search;
}

/// The item of a type-2 or type-3 quest in the place the search names: its slot, or 0.
int KUiAutoPlay::FindQuestItem(KAutoItemSearch& search) const
{
    // The search is taken by reference because the finder writes what it found into search.Found,
    // where callers read the item's id.
    if (m_sDTInfo.m_nType == 3)
        return static_cast<int>(StepWith(AUTO_FIND_BY_ATTRIBUTE, &search));
    // An exact stack is preferred. If there is none the general search still runs, so a result
    // does not prove that the count is exact.
    if (IsExactStackItem(search.nGenre, search.nDetail, search.nParticular)) {
        if (const int nSlot = static_cast<int>(StepWith(AUTO_FIND_BAG_STACK, &search)))
            return nSlot;
    }
    return static_cast<int>(StepWith(AUTO_FIND_WANTED_ITEM, &search));
}

int64_t KUiAutoPlay::ProgressValue() const
{
    // The record's kind selects what is measured. Any kind but 2, 3 and 4 counts experience, which
    // comes back through the pointer and not as the return value.
    switch (m_sDTInfo.m_nValue3) {
    case 2: return Data(GDI_GET_NPC_LEVEL, 2);
    case 3: return Data(GDI_PLAYER_HOLD_MONEY, 0, 1);
    case 4: return Data(GDI_PLAYER_HOLD_MONEY, 0, 2);
    }
    int64_t nExp = 0;
    Data(GDI_GET_NPC_LEVEL, 1, ParamOf(nExp));
    return nExp;
}

bool KUiAutoPlay::GoalMet()
{
    const VAuto_DTStruct& q = m_sDTInfo;
    switch (q.m_nType) {
    case 4: return q.m_nValue4 >= q.m_nValue2;
    // Type 6 compares the gain with the amount asked: from 5 to 9 with 4 asked gives 9 - 5 >= 4,
    // which is met.
    case 6: return q.m_nValue5 - q.m_nValue4 >= q.m_nValue2;
    case 5:
        if (q.m_nValue3 == 1) {
            // The low half may arrive as a negative int. Passing it through uint32_t keeps its
            // sign out of the high half: a high half of 1 with a low half of -1 gives 8589934591.
            int64_t nExp = 0;
            const int nLevel = static_cast<int>(Data(GDI_GET_NPC_LEVEL, 1, ParamOf(nExp)));
            // The server splits the start experience into its low and high halves.
            const int64_t nTarget = static_cast<int64_t>(
                static_cast<uint64_t>(static_cast<uint32_t>(q.m_nValue5)) << 32 | static_cast<uint32_t>(q.m_nValue4));
            return nLevel < q.m_nValue1 || (nLevel == q.m_nValue2 && nExp >= nTarget);
        }
        // Value 4 is the measure at the start, so this asks whether the gain has reached value 2.
        return ProgressValue() - q.m_nValue4 >= q.m_nValue2;
    }
    return false;
}

/// The option list of the quest's type, or -1 outside the types that have one.
int KUiAutoPlay::CurrentList() const
{
    switch (m_sDTInfo.m_nType) {
    case 1:
    case 2:
    case 3: return 1;
    case 4: return 0;
    // Kinds 1 to 4 use lists 2 to 5.
    case 5: return m_sDTInfo.m_nValue3 + 1;
    case 6: return 6;
    }
    return -1;
}

int KUiAutoPlay::LastPosition() const
{
    // The result is inclusive: WalkTheList still tries this position and stops after it.
    switch (m_sDTInfo.m_nType) {
    case 1: return 3;
    case 2:
    case 3:
    case 6: return 5;
    case 4: return 3;
    case 5: return m_sDTInfo.m_nValue3 == 4 ? 2 : 4;
    }
    return -1;
}

// ---- Step 7

KUiAutoPlay::Ending KUiAutoPlay::StartMethod(int nOption, int nNow)
{
    const int nType = m_sDTInfo.m_nType;
    const int v3 = m_sDTInfo.m_nValue3;
    // One row of the tables below, which are indexed by the option the player set. The method goes
    // to m_nDCheckVal, on which steps 11 to 14 branch.
    struct Method {
        int nMethod;
        int nTimer; ///< From now; -1 for a timer of 0.
    };
    // A type without a table keeps -1 and falls through to NextMethod.
    Method method{-1, 0};
    const auto wander = [&] { LoadDTMapPos(m_sDTInfo.m_nValue5); };
    if (nType == 2 || nType == 3) {
        // Options and methods are numbered differently: option 3 here starts method 5, and option
        // 5 starts method 3.
        constexpr std::array<Method, 6> table = {{{0, 10}, {1, 8}, {2, 900}, {5, -1}, {4, 120}, {3, 900}}};
        method = table[nOption];
    } else if (nType == 4) {
        constexpr std::array<Method, 5> table = {{{0, 900}, {1, 8}, {2, 900}, {3, 900}, {4, 120}}};
        method = table[nOption];
        // The hunt needs the wander points of the quest's map, so they are loaded before the
        // journey begins.
        if (nOption == 0)
            wander();
    } else if (nType == 5 && v3 == 4) {
        constexpr std::array<Method, 3> table = {{{1, 8}, {2, 900}, {3, 900}}};
        method = table[nOption];
    } else if (nType == 5) {
        constexpr std::array<Method, 5> table = {{{0, 10}, {1, 8}, {2, 900}, {5, -1}, {3, 900}}};
        method = table[nOption];
        // For an experience quest option 3 is not the stall method but method 4, which checks the
        // goal every 120 loops.
        if (nOption == 3 && v3 == 1)
            method = {4, 120};
    } else if (nType == 6) {
        constexpr std::array<Method, 6> table = {{{0, 10}, {1, 8}, {2, 900}, {4, 120}, {5, -1}, {3, 900}}};
        method = table[nOption];
    }
    if (method.nMethod < 0)
        return NextMethod();
    m_nDCheckVal = method.nMethod;
    // Method 5 counts from 0, while the others get a point in time measured from now.
    m_nNextDTime = method.nTimer < 0 ? 0 : nNow + method.nTimer;
    // m_nTempSelect is the index of the progress item for method 0 and the number of pieces needed
    // for method 2, so neither may inherit an old value.
    if ((method.nMethod == 0 && (nType == 5 || nType == 6)) || method.nMethod == 2)
        m_nTempSelect = 0;
    if (method.nMethod == 0 && nType == 5)
        m_nOldExp = ProgressValue() + 1;
    if (method.nMethod == 0 && nType == 6)
        m_nOldExp = m_sDTInfo.m_nValue5 + 1;
    m_nDTStep = 11;
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::WalkTheList(int nNow)
{
    // A position outside the list means that every method has been tried or passed over.
    if (m_nDCheckType > LastPosition() || m_nDCheckType < 0)
        return StopErrands();
    const UiAutoDTask* pTask = UiAutoDTask::GetSelf();
    const int nOption = pTask ? pTask->Pri_IsSettingActive(CurrentList(), m_nDCheckType) : -1;
    // One inactive position is passed per call. Going past the last one stops the errands at once.
    if (nOption < 0) {
        ++m_nDCheckType;
        return m_nDCheckType > LastPosition() ? StopErrands() : Ending::Wait;
    }
    // Dispatch has already released the role for the other types that come here. Type 4 is
    // released only once there is work left to do.
    if (m_sDTInfo.m_nType == 4)
        m_HomePad.UnLockRole();
    return StartMethod(nOption, nNow);
}

KUiAutoPlay::Ending KUiAutoPlay::Dispatch(int nNow)
{
    const VAuto_DTStruct& q = m_sDTInfo;
    switch (q.m_nType) {
    case 1: {
        // For type 1 m_nDCheckType is a phase of the shop trip and not a list position: 0 reads
        // the shop, 1 checks the bag and the money, 2 buys, and 3 gives the purchase up.
        if (m_nDCheckType >= 0 && m_nDCheckType <= 2) {
            m_HomePad.UnLockRole();
            m_nDTStep = 16;
            m_nNextDTime = 0;
            return Ending::Wait;
        }
        const UiAutoDTask* pTask = UiAutoDTask::GetSelf();
        bool bCancel = false;
        // Cancelling is allowed when option 5 is active at any of positions 0 to 5 of list 1.
        for (int p = 0; pTask && p <= 5; ++p)
            bCancel = bCancel || pTask->Pri_IsSettingActive(1, p) == 5;
        if (m_nDCheckType != 3 || !bCancel)
            return StopErrands();
        m_HomePad.UnLockRole();
        m_nDTStep = 11;
        // Method 3 walks to the giver and asks to cancel the quest, just as it does for the other
        // types.
        m_nDCheckVal = 3;
        m_nNextDTime = nNow + kWalkDeadline;
        return Ending::Wait;
    }
    case 2: {
        m_HomePad.UnLockRole();
        KAutoItemSearch search = WantedItem();
        if (IsExactStackItem(search.nGenre, search.nDetail, search.nParticular)) {
            // A stack of the exact count is ready to hand in as it is.
            if (StepWith(AUTO_FIND_BAG_STACK, &search) != 0) {
                m_nDTSaveID = static_cast<int>(search.Found.dwID);
                return Done(nNow);
            }
            // Cleared so that nothing from the failed search is mistaken for the result of the
            // next one.
            search.Found = {};
            if (const int nSlot = static_cast<int>(StepWith(AUTO_FIND_WANTED_ITEM, &search))) {
                // The split-off stack needs a free place as large as the item itself.
                if (!HasRoom(search.Found.nWidth, search.Found.nHeight))
                    return NeedRoom(search.Found.nWidth, search.Found.nHeight, nNow);
                m_nDNextActTime = nNow + 12;
                KUiObjAtRegion stack{{5, static_cast<uint32_t>(nSlot), 0}, {search.Found.nX, search.Found.nY, 0, 0}};
                KUiItemSplitInfo split{q.m_nValue6, 2};
                g_pCoreShell->OperationRequest(GOI_SPLIT_ITEM, ParamOf(stack), ParamOf(split));
                // The step stays at 7, so a later pass finds the new stack with the first search
                // and goes on to hand it in.
                return Ending::EndOfTick;
            }
        } else if (StepWith(AUTO_FIND_WANTED_ITEM, &search) != 0) {
            m_nDTSaveID = static_cast<int>(search.Found.dwID);
            return Done(nNow);
        }
        return WalkTheList(nNow);
    }
    case 3: {
        m_HomePad.UnLockRole();
        KAutoItemSearch search = MagicItem();
        if (StepWith(AUTO_FIND_BY_ATTRIBUTE, &search) != 0) {
            // Steps 8 to 10 carry this id on to StepPrize. The way through NeedRoom loses it in
            // Restart, but the next pass finds the item again.
            m_nDTSaveID = static_cast<int>(search.Found.dwID);
            if (!HasRoom(1, 1))
                return NeedRoom(2, 4, nNow);
            m_nDTStep = 8;
            m_nNextDTime = nNow + kWalkDeadline;
            return Ending::Wait;
        }
        return WalkTheList(nNow);
    }
    case 4: return GoalMet() ? Done(nNow) : WalkTheList(nNow);
    case 5:
        // Only kinds 1 to 4 have an option list and a measure of progress.
        if (q.m_nValue3 < 1 || q.m_nValue3 > 4) {
            Restart(0, 0, 0);
            return Ending::Wait;
        }
        m_HomePad.UnLockRole();
        return GoalMet() ? Done(nNow) : WalkTheList(nNow);
    case 6: m_HomePad.UnLockRole(); return GoalMet() ? Done(nNow) : WalkTheList(nNow);
    }
    Restart(0, 0, 0);
    return Ending::Wait;
}

// ---- Steps 11 to 14

KUiAutoPlay::Ending KUiAutoPlay::FindInBoxes(unsigned uStep, KAutoItemSearch search, int nNow)
{
    // The search is a copy, so place and result can be set anew for each box without changing the
    // caller's.
    for (const int nBox : kBoxOrder) {
        if (!BoxAllowed(nBox))
            continue;
        search.nPlace = nBox;
        search.Found = {};
        const int nSlot = static_cast<int>(StepWith(uStep, &search));
        if (nSlot == 0)
            continue;
        // Room is checked before the move. After making space the runner comes back to the same
        // method position.
        if (!HasRoom(search.Found.nWidth, search.Found.nHeight))
            return NeedRoom(search.Found.nWidth, search.Found.nHeight, nNow);
        MoveToBag(nSlot);
        // The step does not change: the next pass of step 11 finds the item in the bag.
        return Ending::Wait;
    }
    return NextMethod();
}

KUiAutoPlay::Ending KUiAutoPlay::UseProgressItems(int nNow)
{
    if (nNow < m_nNextDTime)
        return Ending::Wait;
    m_nNextDTime = nNow + 10;
    const int nType = m_sDTInfo.m_nType;
    if (nType == 5) {
        CloseDialogs();
        g_UiInformation2.Hide();
    }
    if (GoalMet())
        return Done(nNow);
    const int64_t nValue = nType == 6 ? m_sDTInfo.m_nValue5 : ProgressValue();
    // The value has not moved since the last item was used, so that item no longer helps and the
    // next kind is taken. Storing nValue + 1 keeps the following pass from skipping another one.
    if (nValue == m_nOldExp) {
        m_nOldExp = nValue + 1;
        ++m_nTempSelect;
    }
    std::optional<ProgressItem> item;
    bool bPastLast = false;
    if (nType == 6) {
        constexpr std::array<int, 2> kPieces = {440, 2514};
        bPastLast = m_nTempSelect >= std::ssize(kPieces);
        if (!bPastLast)
            item = ProgressItem{1, kPieces[m_nTempSelect]};
    } else if (m_sDTInfo.m_nValue3 == 3) {
        // Three kinds in turn: 122, 123 and 124.
        bPastLast = m_nTempSelect >= 3;
        if (!bPastLast)
            item = ProgressItem{1, 122 + m_nTempSelect};
    } else if (m_sDTInfo.m_nValue3 == 2) {
        bPastLast = m_nTempSelect >= 2;
        // Two kinds in turn: 123 and 124, under detail 2.
        if (!bPastLast)
            item = ProgressItem{2, 123 + m_nTempSelect};
    } else {
        const int nLevel = static_cast<int>(Data(GDI_GET_NPC_LEVEL));
        // Below level 100 the last five are passed over at once.
        if (m_nTempSelect == 5 && nLevel < 100)
            m_nTempSelect = 10;
        bPastLast = m_nTempSelect > 9;
        if (!bPastLast)
            item = ExperienceItem(m_nTempSelect, nLevel);
    }
    if (bPastLast) {
        // Unlike NextMethod this goes back through step 0. The next method position is handed to
        // Restart so that it survives the reset.
        const int nPosition = m_nDCheckType + 1;
        Restart(0, nPosition, 0);
        return Ending::Wait;
    }
    // This position does not apply at the player's level, so the next pass looks at the following
    // one.
    if (!item) {
        m_nOldExp = nValue + 1;
        ++m_nTempSelect;
        return Ending::EndOfTick;
    }
    KAutoItemSearch search;
    search.nGenre = kGenreScript;
    search.nDetail = item->nDetail;
    search.nParticular = item->nParticular;
    search.nCount = 1;
    if (const int nSlot = static_cast<int>(StepWith(AUTO_FIND_WANTED_ITEM, &search))) {
        // Remembers the value from before the use. The next pass compares it with the new one to
        // see whether the item did anything.
        m_nOldExp = nValue;
        Step(AUTO_USE_ITEM_IN_PLACE, nSlot);
        return Ending::Wait;
    }
    // The bag has none, and fetching one from a box needs a free cell.
    if (!HasRoom(1, 1))
        return NeedRoom(1, 1, nNow);
    for (const int nBox : kBoxOrder) {
        if (!BoxAllowed(nBox))
            continue;
        search.nPlace = nBox;
        if (const int nSlot = static_cast<int>(StepWith(AUTO_FIND_WANTED_ITEM, &search))) {
            MoveToBag(nSlot);
            return Ending::Wait;
        }
    }
    // Neither the bag nor an allowed box has this kind.
    m_nOldExp = nValue + 1;
    ++m_nTempSelect;
    return Ending::EndOfTick;
}

KUiAutoPlay::Ending KUiAutoPlay::MethodStep11(int nNow)
{
    const int nType = m_sDTInfo.m_nType;
    switch (m_nDCheckVal) {
    case 0:
        if (nType == 2 || nType == 3) {
            if (nNow < m_nNextDTime)
                return Ending::Wait;
            m_nNextDTime = nNow + 10;
            KAutoItemSearch search = nType == 3 ? MagicItem() : WantedItem();
            // The fetched item may have come into the bag since the last pass, so the bag is
            // searched before the boxes.
            if (FindQuestItem(search) != 0) {
                m_nDTSaveID = static_cast<int>(search.Found.dwID);
                if (nType == 3)
                    return Done(nNow);
                if (!HasRoom(1, 1))
                    return NeedRoom(2, 4, nNow);
                // Type 2 returns to step 7 because Dispatch may still have to split the stack.
                m_nDTStep = 7;
                return Ending::EndOfTick;
            }
            return FindInBoxes(nType == 3 ? AUTO_FIND_BY_ATTRIBUTE : AUTO_FIND_WANTED_ITEM,
                               nType == 3 ? MagicItem() : WantedItem(), nNow);
        }
        if (nType == 4) {
            constexpr int kHomeReturnSteps = 12;
            // Only in town: in a fighting map the home page keeps its step at 0, and the hunt would wait for ever.
            if (m_HomePad.m_StepNo <= kHomeReturnSteps && m_HomePad.m_ReturnCK.IsButtonChecked() && !IsFighting())
                return Ending::FreeNoFight;
            int x = 0;
            int y = 0;
            m_HomePad.FindNearestMover(x, y);
            // Both coordinates still at 0 mean that no mover was found, so the hunt cannot start
            // from here.
            if (x == 0 && y == 0) {
                NextMethod();
                return Ending::EndOfTick;
            }
            const tagPOINT mover{x, y};
            // Arrival leads to step 12, which talks to the mover. The deadline is the 900 loops
            // set in StartMethod.
            return WalkOrGiveUp(StepWith(AUTO_GO_TO_POINT, &mover) != 0, nNow, 12);
        }
        return UseProgressItems(nNow);
    case 1:
        if (nNow < m_nNextDTime)
            return Ending::Wait;
        m_nNextDTime = nNow + 10;
        // With the token in the bag the walk to the giver starts in step 12.
        if (Step(AUTO_FIND_ERRAND_TOKEN, AUTO_PLACE_BAG) != 0) {
            m_nDTStep = 12;
            m_nNextDTime = nNow + kWalkDeadline;
            return Ending::EndOfTick;
        }
        return FetchFromBoxes(AUTO_FIND_ERRAND_TOKEN) ? Ending::Wait : NextMethod();
    case 2:
    case 3: return WalkToErrandNpc(nNow, 12);
    case 4: {
        // The rest of the auto-play runs freely, and the goal is looked at about every 7 seconds:
        // 120 loops at 18 a second.
        if (nNow < m_nNextDTime)
            return Ending::Free;
        m_nNextDTime = nNow + 120;
        bool bMet = false;
        if (nType == 2 || nType == 3) {
            KAutoItemSearch search = nType == 3 ? MagicItem() : WantedItem();
            bMet = nType == 3 ? StepWith(AUTO_FIND_BY_ATTRIBUTE, &search) != 0
                              : StepWith(AUTO_FIND_WANTED_ITEM, &search) != 0;
        } else if (nType == 5) {
            bMet = m_sDTInfo.m_nValue3 == 1 && GoalMet();
        } else if (nType == 6) {
            bMet = GoalMet();
        }
        if (bMet) {
            Step(AUTO_CANCEL_WAY);
            // Keeps the method position; the next round through step 7 sees that the goal is met
            // and hands in.
            Restart(nNow + 15, m_nDCheckType, 0);
        }
        return Ending::Free;
    }
    case 5: return StallStep11(nNow);
    }
    return Ending::FreeNoFight;
}

KUiAutoPlay::Ending KUiAutoPlay::MethodStep12(int nNow)
{
    switch (m_nDCheckVal) {
    case 0:
        if (IsDialogOpen()) {
            // Without this answer the mover cannot take the player to the quest's map, so the next
            // method is tried.
            const int nAnswer = FindAnswer(AutoStr("QuestDaTau"));
            if (nAnswer < 0)
                return NextMethod();
            AnswerDialog(nAnswer);
            m_nDTStep = 13;
            m_nDNextActTime = nNow + 8;
            m_nNextDTime = nNow + kDialogueWait;
            return Ending::Wait;
        }
        if (m_nNextDTime % 8 == 0)
            FindNpc(AutoStr("NpcXaPhu"));
        // After 50 calls without a dialogue the runner walks to the mover again, with a new
        // deadline for step 11.
        if (++m_nNextDTime > 50) {
            Step(AUTO_CANCEL_WAY);
            m_nDTStep = 11;
            m_nNextDTime = nNow + kRetryWalk;
        }
        return Ending::Wait;
    case 1:
        // The prize needs a free cell, so this is settled before the walk.
        if (!HasRoom(1, 1))
            return NeedRoom(2, 4, nNow);
        return WalkToErrandNpc(nNow, 13);
    case 2:
    case 3: {
        if (IsDialogOpen())
            return AnswerOrNextMethod(AutoStr(m_nDCheckVal == 2 ? "FinishNow" : "CancelQuest"), 13, nNow);
        return TalkOrWalkAgain(nNow, 11);
    }
    case 5: return StallStep12(nNow);
    }
    return Ending::FreeNoFight;
}

KUiAutoPlay::Ending KUiAutoPlay::MethodStep13(int nNow)
{
    switch (m_nDCheckVal) {
    case 0:
        if (IsDialogOpen()) {
            AnswerDialog(0);
            m_nDTStep = 14;
            m_nDNextActTime = nNow + 36;
            // Step 15 may have left an item's size here, and GetCurMoveMapPos would take a width
            // other than 0 for a point to stay at.
            m_nDTempX = m_nDTempY = 0;
            // From here on the field is the time of the hunt's first check.
            m_nNextDTime = nNow + 100;
        } else if (nNow > m_nNextDTime) {
            Step(AUTO_CANCEL_WAY);
            Restart(0, 0, 0);
        }
        return Ending::Wait;
    case 1:
        // Checked again because the bag may have filled up on the way.
        if (!HasRoom(1, 1))
            return NeedRoom(2, 4, nNow);
        if (IsDialogOpen())
            return AnswerOrNextMethod(AutoStr("FinishNow"), 14, nNow);
        return TalkOrWalkAgain(nNow, 12);
    case 2: {
        if (!IsDialogOpen()) {
            return WaitForDialogue();
        }
        int nStars = 0;
        int nAnswer = -1;
        // Finds the lowest star answer the dialogue offers; its number is also the count of pieces
        // it costs. If only Star3 is there, the loop ends with nStars at 3.
        for (int n = 1; n <= 4 && nAnswer < 0; ++n) {
            nAnswer = FindAnswer(AutoStr(fmt::format("Star{}", n)));
            nStars = n;
        }
        if (nAnswer < 0)
            return NextMethod();
        // Step 14 needs the count after this dialogue is gone.
        m_nTempSelect = nStars;
        if (Step(AUTO_COUNT_ERRAND_PIECES, AUTO_PLACE_BAG) >= nStars) {
            if (!HasRoom(1, 1))
                return NeedRoom(2, 4, nNow);
            AnswerDialog(nAnswer);
            m_nDTStep = 10;
            m_nDNextActTime = nNow + 12;
            return Ending::EndOfTick;
        }
        // Too few pieces in the bag: step 14 fetches them from the boxes and then starts this
        // method over.
        m_nDTStep = 14;
        m_nNextDTime = 0;
        m_nDNextActTime = nNow + 8;
        return Ending::Wait;
    }
    case 3:
        if (IsDialogOpen()) {
            const int nAnswer = FindAnswer(AutoStr("SonHa"));
            if (nAnswer >= 0) {
                AnswerDialog(nAnswer);
                m_nDTStep = 14;
                m_nNextDTime = 0;
                // In step 14 this is the state of GiveCancelItem, which has to begin at 0.
                m_nTempSelect = 0;
                m_nDNextActTime = nNow + 8;
            } else {
                // The cancel answer is not offered. The first answer is given, and step 5 goes on
                // from whatever status the server has sent.
                AnswerDialog(0);
                m_nDTStep = 5;
                m_nDNextActTime = nNow + 10;
            }
            return Ending::Wait;
        }
        return WaitForDialogue();
    case 5: return StallStep13(nNow);
    }
    return Ending::FreeNoFight;
}

KUiAutoPlay::Ending KUiAutoPlay::Hunt(int nNow)
{
    // No longer in a fighting map, so the journey is made again with the same method.
    if (!IsFighting()) {
        Restart(0, m_nDCheckType, 0);
        return Ending::EndOfTick;
    }
    bool bStay = nNow < m_nNextDTime;
    if (!bStay) {
        m_nNextDTime = nNow + 100;
        // Every 100 loops the hunt goes on only if the count is still short and the player is on
        // the quest's map.
        bStay = m_sDTInfo.m_nValue4 < m_sDTInfo.m_nValue2 && CurrentMap() == m_sDTInfo.m_nValue5;
    }
    if (bStay) {
        // A target of 0 means none. A wander point is chosen only while GetCurCoordX gives 0.
        m_nTGX = m_nTGY = 0;
        if (KUiAutoPlay::GetCurCoordX() == 0)
            GetCurMoveMapPos(m_nTGX, m_nTGY, nNow);
        return Ending::Move;
    }
    if (Step(AUTO_FIND_TOWN_PORTAL) == 0)
        return TurnOff(14, false);
    g_pCoreShell->OperationRequest(GOI_SEND_WORD, 6, 0);
    Step(AUTO_GO_TO_TOWN, m_sDTInfo.m_nGSIdx);
    // The method position is kept: if the count was not reached, the hunt is taken up again after
    // the trip to town.
    Restart(nNow + 15, m_nDCheckType, 0);
    return Ending::EndOfTick;
}

KUiAutoPlay::Ending KUiAutoPlay::GiveCancelItem(int nNow)
{
    m_nDNextActTime = nNow + 8;
    const UiAutoDTask* pTask = UiAutoDTask::GetSelf();
    // m_nTempSelect is the state here: 0 waits for the give window or a question, 1 confirms the
    // item, 2 clears the closing dialogue, and 3 looks for the gift in the boxes.
    switch (m_nTempSelect) {
    case 0: {
        if (IsDialogOpen()) {
            const bool bReally = QuestionHas(AutoStr("ReallyHave"), true);
            CloseDialogs();
            // This question leads on to the next method. Any other dialogue starts the runner
            // over.
            if (bReally) {
                NextMethod();
                return Ending::EndOfTick;
            }
            Restart(0, 0, 0);
            return Ending::Wait;
        }
        if (UiGive::GetIfVisible()) {
            const int nType = m_sDTInfo.m_nType;
            const int v3 = m_sDTInfo.m_nValue3;
            const int nList = nType == 6 ? 6 : nType == 5 ? v3 + 1 : nType == 4 ? 0 : 1;
            // For types 2 to 6 this is the row just after LastPosition, so WalkTheList never takes
            // it for a method.
            const int nRow = nType == 6 ? 6 : nType == 5 ? (v3 == 4 ? 3 : 5) : nType == 4 ? 4 : 6;
            if (pTask && pTask->Pri_IsSettingActive(nList, nRow) == nRow) {
                if (Step(AUTO_USE_ERRAND_GIFT) != 0) {
                    m_nTempSelect = 1;
                } else {
                    // No gift could be placed. The give is cancelled first, and state 3 then
                    // searches for one.
                    UiGive::CloseWindow(false);
                    CloseBag();
                    g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 1, 1);
                    m_nTempSelect = 3;
                }
                return Ending::Wait;
            }
            UiGive::CloseWindow(false);
            CloseBag();
            g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 1, 1);
            return NextMethod();
        }
        // The sixth call without a window or a dialogue gives up waiting.
        if (++m_nNextDTime >= 6)
            Restart(0, 0, 0);
        return Ending::Wait;
    }
    case 1:
        if (UiGive::GetIfVisible()) {
            UiGive::CloseWindow(false);
            CloseBag();
            g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 1, 0);
            m_nTempSelect = 2;
        } else {
            // The window closed before the gift was confirmed.
            Restart(0, 0, 0);
        }
        return Ending::Wait;
    case 2:
        CloseDialogs();
        Restart(0, 0, 0);
        return Ending::Wait;
    case 3:
        if (Step(AUTO_FIND_ERRAND_GIFT, AUTO_PLACE_BAG) != 0) {
            // With the gift now in the bag the same method runs again from the walk to the giver.
            Restart(0, m_nDCheckType, 0);
            return Ending::EndOfTick;
        }
        return FetchFromBoxes(AUTO_FIND_ERRAND_GIFT) ? Ending::Wait : NextMethod();
    }
    Restart(0, 0, 0);
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::MethodStep14(int nNow)
{
    switch (m_nDCheckVal) {
    case 0: return Hunt(nNow);
    case 1:
        if (IsDialogOpen()) {
            // Step 13 chose the first answer; this is the follow-up that completes the quest and
            // leads to the prize.
            const int nAnswer = FindAnswer(AutoStr("PhucMenh"));
            if (nAnswer < 0)
                return NextMethod();
            AnswerDialog(nAnswer);
            m_nDTStep = 10;
            m_nDNextActTime = nNow + 12;
            return Ending::Wait;
        }
        return WaitForDialogue();
    case 2:
        m_nDNextActTime = nNow + 8;
        // Step 13 left the number of pieces in m_nTempSelect. Once it is reached the method starts
        // over and pays with them.
        if (Step(AUTO_COUNT_ERRAND_PIECES, AUTO_PLACE_BAG) >= m_nTempSelect) {
            Restart(0, m_nDCheckType, 0);
            return Ending::EndOfTick;
        }
        // Each call moves at most one piece, and the fifth call that still finds too few gives up.
        if (++m_nNextDTime > 4)
            return NextMethod();
        FetchFromBoxes(AUTO_FIND_ERRAND_PIECE);
        return Ending::Wait;
    case 3: return GiveCancelItem(nNow);
    case 5: return StallStep14(nNow);
    }
    // A wait that would never end: the runner starts over.
    Restart(0, 0, 0);
    return Ending::Wait;
}

// ---- Type 1: the shop trip

KUiAutoPlay::Ending KUiAutoPlay::StepShopTrip(int nNow)
{
    const VAuto_DTStruct& q = m_sDTInfo;
    switch (m_nDTStep) {
    case 16:
        m_nDNextActTime = nNow + 20;
        if (CurrentMap() == q.m_nValue1) {
            // In phase 1 the item and its price are already known, so the walk to the shopkeeper
            // is left out and the bag is checked directly.
            m_nDTStep = m_nDCheckType == 1 ? 19 : 17;
            m_nNextDTime = m_nDCheckType == 1 ? 0 : nNow + kWalkDeadline;
            m_nDNextActTime = 0;
            return Ending::Wait;
        }
        // Two attempts are made to reach the map, and the third call turns the errands off.
        if (++m_nNextDTime > 2)
            return TurnOff(14, false);
        Step(AUTO_GO_TO_MAP, q.m_nValue1);
        return Ending::Wait;
    case 17: {
        m_nDNextActTime = nNow + 20;
        const tagPOINT point{q.m_nValue2, q.m_nValue3};
        return WalkOrGiveUp(StepWith(AUTO_GO_TO_POINT, &point) != 0, nNow, 18);
    }
    case 18:
        if (IsDialogOpen()) {
            AnswerDialog(0);
            m_nDTStep = 19;
            m_nNextDTime = 0;
            m_nDNextActTime = nNow + 8;
            return Ending::Wait;
        }
        if (m_nNextDTime % 8 == 0) {
            // The kinds of shopkeeper are tried in order, and the first one found is addressed.
            for (const std::string_view key : {"Blacksmith", "WangSmith", "ShopOwner", "Grocery", "HorseSeller"}) {
                if (FindNpc(AutoStr(key)))
                    break;
            }
        }
        if (++m_nNextDTime > 50) {
            Step(AUTO_CANCEL_WAY);
            m_nDTStep = 17;
            m_nNextDTime = nNow + kRetryWalk;
        }
        return Ending::Wait;
    }
    // Step 19, with the shop open or the item already known.
    return StepBuyFromShop(nNow);
}

KUiAutoPlay::Ending KUiAutoPlay::StepBuyFromShop(int nNow)
{
    m_nDNextActTime = nNow + 8;
    VAuto_DTStruct& q = m_sDTInfo;
    KUiShop* pShop = KUiShop::GetIfVisible();
    if (m_nDCheckType == 0) {
        if (!pShop) {
            Restart(0, 0, 0);
            Step(AUTO_GO_TO_TOWN, q.m_nGSIdx);
            return Ending::Wait;
        }
        // The shop index goes to m_nDCheckVal and its price to m_nTempSelect.
        const int nIndex = pShop->Pri_GetEndItem(m_nTempSelect);
        m_nDCheckVal = nIndex;
        std::array<int, 5> info = {nIndex};
        std::array<int, 2> size = {nIndex};
        // Both arrays go in with the shop index as their first element and come back filled with
        // the item's values and its size.
        if (nIndex < 0 || m_nTempSelect == 0 || Step(AUTO_SHOP_ITEM_INFO, ParamOf(info.data())) == 0) {
            CloseBag();
            // Nothing usable in the shop: phase 3 in step 7 cancels the quest if the settings
            // allow it.
            m_nDCheckType = 3;
            m_nDTStep = 7;
            return Ending::EndOfTick;
        }
        // The item is noted in the quest record, where phase 1 and step 20 look for it by these
        // values.
        q.m_nValue4 = info[0];
        q.m_nValue5 = info[1];
        q.m_nValue6 = info[2];
        q.m_nValue7 = info[3];
        q.m_nValue8 = info[4];
        q.m_nValue9 = 1;
        Step(AUTO_SHOP_ITEM_SIZE, ParamOf(size.data()));
        // Kept for the room check in phase 1, which runs after the shop has closed.
        m_nDTempX = size[0];
        m_nDTempY = size[1];
        CloseBag();
        m_nNextDTime = 0;
        m_nDCheckType = 1;
        return Ending::Wait;
    }
    if (m_nDCheckType == 2) {
        if (pShop) {
            pShop->Pri_BuyItem(m_nDCheckVal);
            CloseBag();
            m_nNextDTime = 0;
            // Back to phase 1, whose search shows whether the purchase has arrived.
            m_nDCheckType = 1;
            return Ending::EndOfTick;
        }
        if (++m_nNextDTime >= 2) {
            Restart(0, 0, 0);
            Step(AUTO_GO_TO_TOWN, q.m_nGSIdx);
        }
        return Ending::Wait;
    }
    // Phase 1 runs before and after the purchase: it looks for the item first, then for room, then
    // for money.
    KAutoItemSearch search;
    search.nGenre = q.m_nValue4;
    search.nDetail = q.m_nValue5;
    search.nParticular = q.m_nValue6;
    search.nLevel = q.m_nValue7;
    search.nSeries = q.m_nValue8;
    search.nCount = q.m_nValue9;
    if (StepWith(AUTO_FIND_EXACT_ITEM, &search) != 0) {
        m_nDTSaveID = static_cast<int>(search.Found.dwID);
        if (HasRoom(1, 1)) {
            m_nDTStep = 8;
            m_nNextDTime = nNow + kWalkDeadline;
            return Ending::Wait;
        }
        // Once there is room the trip begins again by reading the shop.
        m_nDCheckType = 0;
        return NeedRoom(2, 4, nNow);
    }
    // The fields already hold the item's size, so step 15 is set directly. The phase stays 1 and
    // the trip resumes without reading the shop again.
    if (!HasRoom(m_nDTempX, m_nDTempY)) {
        m_nDTStep = 15;
        m_nNextDTime = nNow + 6;
        return Ending::EndOfTick;
    }
    ++m_nNextDTime;
    const int64_t nMoney = Data(GDI_PLAYER_HOLD_MONEY, 0, 0);
    if (nMoney >= m_nTempSelect) {
        m_nDCheckType = 2;
        // The shopkeeper is addressed again, because buying needs the shop window open.
        m_nDTStep = 18;
        return Ending::EndOfTick;
    }
    // Asks the store box for the missing part alone: a price of 5000 with 3200 in hand asks for
    // 1800.
    g_pCoreShell->OperationRequest(GOI_MONEY_INOUT_STORE_BOX, 0, static_cast<intptr_t>(m_nTempSelect - nMoney));
    // If the third pass still finds too little money, the purchase is given up.
    if (m_nNextDTime >= 3) {
        m_nDCheckType = 3;
        m_nDTStep = 7;
    }
    return Ending::Wait;
}

// ---- Wander points while hunting

void KUiAutoPlay::LoadDTMapPos(int nMapId)
{
    // The map is remembered even when its table cannot be loaded, so a failed load is not repeated
    // on each call.
    if (m_nDLoadedMapId == nMapId)
        return;
    m_nDPosCount = 0;
    // An index into the old map's points must not be used with the new ones.
    m_nDCurMoveSel = -1;
    m_pDTPos.clear();
    m_nDLoadedMapId = nMapId;
    KTabFile table;
    if (!table.Load(fmt::format(R"(\settings\maps\{}.txt)", nMapId)))
        return;
    for (int nRow = 1; nRow <= table.GetHeight(); ++nRow) {
        VAuto_Coord point;
        table.GetInteger(nRow, 1, 0, point.nX);
        table.GetInteger(nRow, 2, 0, point.nY);
        m_pDTPos.push_back(point);
    }
    m_nDPosCount = static_cast<int>(m_pDTPos.size());
}

namespace {

/// A wander point near the player, never `nExcept` except by the last random fall-back.
int ChooseWanderPoint(const std::vector<VAuto_Coord>& points, int nExcept)
{
    constexpr int kNear = 3999;
    constexpr int kFar = 5999;
    constexpr size_t kCandidates = 5;
    const tagPOINT own = OwnPosition();
    // The wider range is used only if the nearer one yields nothing.
    for (const int nRange : {kNear, kFar}) {
        std::vector<int> candidates;
        // Takes the first five matches in table order, not the five nearest, and chooses among
        // them at random.
        for (int i = 0; i < std::ssize(points) && candidates.size() < kCandidates; ++i) {
            tagPOINT at{points[i].nX, points[i].nY};
            tagPOINT from = own;
            if (i != nExcept && Data(GDI_GETDISTANCE, ParamOf(from), ParamOf(at)) <= nRange)
                candidates.push_back(i);
        }
        if (!candidates.empty())
            return candidates[g_Random(static_cast<uint32_t>(candidates.size()))];
    }
    // The list must not be empty; both callers check this.
    return static_cast<int>(g_Random(static_cast<uint32_t>(points.size())));
}

} // namespace

void KUiAutoPlay::GetCurMoveMapPos(int& nTGX, int& nTGY, int nCurTime)
{
    constexpr int kMaxRadius = 1200;
    // An earlier call saw enemies and fixed a place to stay. It holds until NextDTSelMoveMapPos
    // clears it.
    if (m_nDTempX != 0) {
        nTGX = m_nDTempX;
        nTGY = m_nDTempY;
        return;
    }
    // The search for enemies runs only on loops divisible by 30, and its radius is capped at 1200
    // whatever the player entered.
    if (nCurTime % 30 == 0) {
        const std::array<int, 2> ask = {std::min(m_FightPad.m_RadiusEdit.GetIntNumber(), kMaxRadius),
                                        CheckState(m_FightPad.m_KillNpcChecker)};
        if (Step(AUTO_ENEMY_IN_RANGE, ParamOf(ask.data())) != 0) {
            Step(AUTO_CANCEL_WAY);
            const tagPOINT own = OwnPosition();
            // Stops where the player stands and keeps the point for the following calls.
            nTGX = m_nDTempX = own.x;
            nTGY = m_nDTempY = own.y;
            return;
        }
    }
    if (m_pDTPos.empty())
        return;
    // The selection is -1 after a new map is loaded, so the first point is chosen here with none
    // excluded.
    if (m_nDCurMoveSel < 0 || m_nDCurMoveSel >= std::ssize(m_pDTPos))
        m_nDCurMoveSel = ChooseWanderPoint(m_pDTPos, -1);
    nTGX = m_pDTPos[m_nDCurMoveSel].nX;
    nTGY = m_pDTPos[m_nDCurMoveSel].nY;
}

void KUiAutoPlay::NextDTSelMoveMapPos()
{
    // The first call after a stop only releases the held place, and the wander target from before
    // is taken up again. The next call moves on to another point.
    if (m_nDTempX != 0 || m_nDTempY != 0) {
        m_nDTempX = m_nDTempY = 0;
        return;
    }
    if (!m_pDTPos.empty())
        m_nDCurMoveSel = ChooseWanderPoint(m_pDTPos, m_nDCurMoveSel);
}
