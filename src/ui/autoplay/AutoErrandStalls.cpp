// Method 5 of the errand runner: visit the ticked places, walk their stall points, open every stall seen nearby that
// was not visited yet, buy the item within the price limit, and for the counting types use what was bought.
#include "core/shell/GameRecords.h"
#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/autoplay/UiAutoDTask.h"
#include "ui/trade/KUiPlayerShop.h"

using namespace autoplay;

namespace {

/// The map of each place of the go-place list.
constexpr std::array<int, KUiAutoPlay::kPlaces> g_CityMap = {78, 1,  37,  80,  11,  162, 176, 53,
                                                             20, 99, 100, 101, 121, 153, 174};

// Rows with fewer points are zero-filled by the initialiser, which is where the ending x of 0
// comes from; a full row ends when m_nTempSelect reaches this count.
constexpr int kPointsPerPlace = 5;
/// The stall points of each place, walked in order; x 0 ends a place's list.
constexpr std::array<std::array<VAuto_Coord, kPointsPerPlace>, KUiAutoPlay::kPlaces> g_CityBuyPPos = {{
    {{{49178, 103636}, {50135, 102520}, {51291, 103724}, {50052, 103580}, {51254, 105742}}},
    {{{51593, 98930}, {50302, 100114}, {50974, 101840}, {52119, 102240}, {49332, 103394}}},
    {{{55837, 97966}, {52607, 101910}, {54265, 102922}}},
    {{{55666, 94862}, {57656, 97960}, {55849, 96802}}},
    {{{100472, 162068}, {101595, 165782}, {96443, 163138}}},
    {{{50845, 100604}, {53064, 100628}, {52928, 103694}}},
    {{{50954, 93956}, {49179, 95792}}},
    {{{51774, 101986}, {51106, 103082}}},
    {{{113719, 199634}, {114446, 198768}, {113538, 198426}}},
    {{{51594, 101978}, {52845, 102404}}},
    {{{51989, 102162}, {51260, 101720}}},
    {{{54703, 100370}, {53882, 100770}, {53399, 101796}}},
    {{{63312, 143858}, {62192, 144632}}},
    {{{52667, 103164}, {52118, 103850}, {51374, 103008}, {52107, 102174}}},
    {{{52249, 102618}, {50893, 104530}}},
}};

// Added to the current nNow when a walk to a stall point begins; StallStep12 skips the point once
// nNow reaches the sum.
constexpr int kPointDeadline = 900;
// StallStep13 increments before comparing, so 98 passes wait and the 99th gives the seller up.
constexpr int kStallGiveUpTicks = 99;
// StallStep14 gives up on its 51st pass without a stall view; by then it has sent seven talk
// requests, at counts 0, 8, 16 and so on up to 48.
constexpr int kOpenStallTries = 50;

} // namespace

bool autoplay::IsCityMap(int nMapId)
{
    return std::ranges::find(g_CityMap, nMapId) != g_CityMap.end();
}

int autoplay::ErrandTownMap(int nTown)
{
    // Town numbers index the front of g_CityMap, so its first seven entries must keep their order:
    // town 2 gives map 37, while town 7 or a negative one gives 0.
    constexpr int kErrandTowns = 7;
    return nTown >= 0 && nTown < kErrandTowns ? g_CityMap[static_cast<size_t>(nTown)] : 0;
}

int KUiAutoPlay::ScanMap() const
{
    // Two lookups: m_nScanCity picks an entry of the go-place list, and that entry picks the map,
    // so an entry of 3 gives map 80. Both are clamped to keep the indexes inside their arrays.
    const int nPlace = m_nPlace2Go[std::clamp(m_nScanCity, 0, kPlaces - 1)];
    return g_CityMap[std::clamp(nPlace, 0, kPlaces - 1)];
}

int KUiAutoPlay::StallPriceLimit() const
{
    const UiAutoDTask* pTask = UiAutoDTask::GetSelf();
    if (!pTask)
        return 1;
    // The split on m_nValue3 has to match the one in StallItem, or an item would be searched for
    // with the other item's limit.
    switch (m_sDTInfo.m_nType) {
    case 5: return pTask->PriceLimit(m_sDTInfo.m_nValue3 == 2 ? 1 : 2);
    case 6: return pTask->PriceLimit(3);
    }
    return pTask->PriceLimit(0);
}

KAutoItemSearch KUiAutoPlay::StallItem() const
{
    KAutoItemSearch search;
    switch (m_sDTInfo.m_nType) {
    case 2: search = WantedItem(); break;
    case 3: search = MagicItem(); break;
    case 5:
        search.nGenre = 6;
        search.nDetail = m_sDTInfo.m_nValue3 == 2 ? 2 : 1;
        search.nParticular = 123;
        search.nCount = 1;
        break;
    case 6:
        search.nGenre = 6;
        search.nDetail = 1;
        search.nParticular = 440;
        search.nCount = 1;
        break;
    }
    // Set after the switch so that the viewed shop and the price limit also replace whatever
    // WantedItem or MagicItem filled in.
    search.nPlace = AUTO_PLACE_VIEWED_SHOP;
    search.nMaxPrice = StallPriceLimit();
    return search;
}

void KUiAutoPlay::CloseStall()
{
    KUiItemSale::CloseWindow();
    // The watchdog ends the visit at the core if the core still holds it.
    m_nNextTimeCheckViewShop = 1;
}

KUiAutoPlay::Ending KUiAutoPlay::StallStep11(int nNow)
{
    // Here m_nNextDTime is a time to wait for, in StallStep12 it is a deadline, and in steps 13,
    // 14 and 23 it is a pass counter. That is why step changes set it anew, mostly to 0.
    if (nNow < m_nNextDTime)
        return Ending::Wait;
    // Every ticked place has been walked, so the runner restarts at the position after the current
    // one.
    if (m_nScanCity >= m_nGoPlaceCount) {
        const int nPosition = m_nDCheckType + 1;
        Restart(nNow + 15, nPosition, 0);
        Step(AUTO_GO_TO_TOWN, m_sDTInfo.m_nGSIdx);
        return Ending::EndOfTick;
    }
    m_nNextDTime = nNow + 24;
    const int nMap = ScanMap();
    if (CurrentMap() == nMap) {
        // On arrival the walk starts at the first point, and the zero time makes StallStep12 set a
        // fresh deadline.
        m_nTempSelect = 0;
        m_nDTStep = 12;
        m_nNextDTime = 0;
        m_nDNextActTime = nNow + 10;
        return Ending::Wait;
    }
    if (Step(AUTO_FIND_TOWN_PORTAL) == 0)
        return TurnOff(14, false);
    g_pCoreShell->OperationRequest(GOI_SEND_WORD, SEND_WORD_GOTO_MAP, nMap);
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::StallStep12(int nNow)
{
    m_nDNextActTime = nNow + 10;
    const int nMap = ScanMap();
    // m_nTempSelect is left alone here, so after the return to the map the walk goes on with the
    // same point.
    if (IsFighting() || CurrentMap() != nMap) {
        if (Step(AUTO_FIND_TOWN_PORTAL) == 0)
            return TurnOff(14, false);
        g_pCoreShell->OperationRequest(GOI_SEND_WORD, SEND_WORD_GOTO_MAP, nMap);
        m_nDNextActTime = nNow + 20;
        return Ending::EndOfTick;
    }
    if (m_nTempSelect >= kPointsPerPlace) {
        m_nDTStep = 11;
        ++m_nScanCity;
        Step(AUTO_CANCEL_WAY);
        m_nNextDTime = 0;
        return Ending::EndOfTick;
    }
    if (!HasRoom(1, 1)) {
        m_nDTempX = 2;
        m_nDTempY = 4;
        m_nDTStep = 15;
        m_nNextDTime = nNow + 6;
        Step(AUTO_CANCEL_WAY);
        return Ending::EndOfTick;
    }
    const int nPlace = std::clamp(m_nPlace2Go[std::clamp(m_nScanCity, 0, kPlaces - 1)], 0, kPlaces - 1);
    const VAuto_Coord point = g_CityBuyPPos[nPlace][m_nTempSelect];
    // A place with two points reads x 0 at index 2; the index then jumps to 5, and the next pass
    // takes the branch above that moves on to the next place.
    if (point.nX == 0) {
        m_nTempSelect = kPointsPerPlace;
        Step(AUTO_CANCEL_WAY);
        return Ending::EndOfTick;
    }
    // Each point has a deadline of its own, so that one that cannot be reached does not hold the search.
    if (m_nNextDTime == 0)
        m_nNextDTime = nNow + kPointDeadline;
    const tagPOINT target{point.nX, point.nY};
    if (StepWith(AUTO_GO_TO_POINT, &target) != 0) {
        ++m_nTempSelect;
        m_nNextDTime = 0;
        Step(AUTO_CANCEL_WAY);
        return Ending::EndOfTick;
    }
    if (nNow >= m_nNextDTime) {
        Step(AUTO_CANCEL_WAY);
        ++m_nTempSelect;
        m_nNextDTime = 0;
        return Ending::EndOfTick;
    }
    // The search starts from 0 and feeds each result back in until 0 comes back. It runs on every
    // pass still under way to a point, so stalls are found along the route and not just at its
    // points.
    for (int nNpc = static_cast<int>(Step(AUTO_NEXT_NPC, 0)); nNpc != 0;
         nNpc = static_cast<int>(Step(AUTO_NEXT_NPC, nNpc))) {
        const uint32_t uName = static_cast<uint32_t>(Step(AUTO_SELLER_NAME_ID, nNpc));
        if (uName == 0 || m_DTSellPMap.contains(uName))
            continue;
        // m_nTempSelect stays as it is, so after the visit the walk resumes towards the same
        // point, with a new deadline because m_nNextDTime is cleared.
        m_nCurCheckId = nNpc;
        Step(AUTO_CANCEL_WAY);
        m_nDNextActTime = 0;
        m_nDTStep = 13;
        m_nNextDTime = 0;
        return Ending::EndOfTick;
    }
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::StallStep13(int nNow)
{
    // Result 1 moves on to opening the stall and 2 keeps waiting within the limit; any other
    // result drops back to the walk without marking the seller as visited.
    switch (Step(AUTO_GO_TO_SELLER, m_nCurCheckId)) {
    case 1:
        m_nDTStep = 14;
        m_nNextDTime = 0;
        return Ending::Wait;
    case 2:
        if (++m_nNextDTime < kStallGiveUpTicks)
            return Ending::Wait;
        m_DTSellPMap[static_cast<uint32_t>(Step(AUTO_SELLER_NAME_ID, m_nCurCheckId))] = 1;
        break;
    }
    m_nDNextActTime = nNow + 10;
    m_nDTStep = 12;
    m_nNextDTime = 0;
    Step(AUTO_CANCEL_WAY);
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::StallStep14(int nNow)
{
    if (IsViewingStall()) {
        m_nDTStep = 23;
        m_nNextDTime = 0;
        m_nDNextActTime = nNow + 12;
        // Types 5 and 6 may buy from the same stall repeatedly, so StallStep23 marks it for them
        // only when it finds nothing more to buy.
        if (m_sDTInfo.m_nType != 5 && m_sDTInfo.m_nType != 6)
            m_DTSellPMap[static_cast<uint32_t>(Step(AUTO_SELLER_NAME_ID, m_nCurCheckId))] = 1;
        return Ending::Wait;
    }
    if (m_nNextDTime % 8 == 0)
        Step(AUTO_TALK_TO_NPC, m_nCurCheckId);
    if (++m_nNextDTime > kOpenStallTries) {
        m_nDNextActTime = nNow + 10;
        m_nDTStep = 12;
        m_nNextDTime = 0;
        Step(AUTO_CANCEL_WAY);
    }
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::StallStep23(int nNow)
{
    m_nDNextActTime = nNow + 12;
    if (!IsViewingStall()) {
        m_nDTStep = 12;
        m_nNextDTime = 0;
        return Ending::Wait;
    }
    const int nType = m_sDTInfo.m_nType;
    if (nType != 2 && nType != 3 && nType != 5 && nType != 6) {
        Restart(0, 0, 0);
        Step(AUTO_GO_TO_TOWN, m_sDTInfo.m_nGSIdx);
        return Ending::Wait;
    }
    KAutoItemSearch search = StallItem();
    // The search also fills search.Found, from which the price and the cell of the ware are read
    // below.
    const int nSlot = static_cast<int>(StepWith(nType == 3 ? AUTO_FIND_BY_ATTRIBUTE : AUTO_FIND_WANTED_ITEM, &search));
    if (nSlot == 0) {
        if (nType == 5 || nType == 6)
            m_DTSellPMap[static_cast<uint32_t>(Step(AUTO_SELLER_NAME_ID, m_nCurCheckId))] = 1;
        CloseStall();
        m_nDTStep = 12;
        m_nNextDTime = 0;
        return Ending::EndOfTick;
    }
    // Counts the passes that found a ware in this visit; it limits the money requests below.
    ++m_nNextDTime;
    const int64_t nMoney = Data(GDI_PLAYER_HOLD_MONEY, 0, 0);
    const int64_t nPrice = search.Found.nPrice;
    if (nMoney >= nPrice) {
        KUiObjAtContRegion ware;
        ware.Obj = {5, static_cast<uint32_t>(nSlot), 0};
        ware.Region = {search.Found.nX, search.Found.nY, 0, 0};
        ware.nContainer = 16;
        g_pCoreShell->OperationRequest(GOI_BUY_ITEM_IN_PLAYER_SHOP, ParamOf(ware), static_cast<intptr_t>(nPrice));
        m_nDTStep = 24;
        return Ending::EndOfTick;
    }
    // Requests only the shortfall: with a price of 500 and 300 in hand, 200. The following passes
    // search again and compare anew; the third one still short closes the stall and goes to the
    // next position.
    g_pCoreShell->OperationRequest(GOI_MONEY_INOUT_STORE_BOX, 0, static_cast<intptr_t>(nPrice - nMoney));
    if (m_nNextDTime >= 3) {
        CloseStall();
        const int nPosition = m_nDCheckType + 1;
        Restart(0, nPosition, 0);
        return Ending::EndOfTick;
    }
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::StallStep24(int nNow)
{
    CloseStall();
    switch (m_sDTInfo.m_nType) {
    case 6:
        m_nDNextActTime = nNow + 12;
        m_nDTStep = 25;
        // One above the current value, so that the first pass of StallStep25 sees a difference and
        // uses the item instead of taking it for a use without effect.
        m_nOldExp = m_sDTInfo.m_nValue5 + 1;
        return Ending::Wait;
    case 5:
        m_nDNextActTime = nNow + 12;
        m_nDTStep = 25;
        m_nOldExp = ProgressValue() + 1;
        return Ending::Wait;
    }
    // The other types use nothing, so they restart at the same position with the next place.
    Restart(0, m_nDCheckType, m_nScanCity + 1);
    return Ending::Wait;
}

KUiAutoPlay::Ending KUiAutoPlay::StallStep25(int nNow)
{
    m_nDNextActTime = nNow + 12;
    const bool bType6 = m_sDTInfo.m_nType == 6;
    // Tested before any use, so no item is spent once the goal is met.
    if (GoalMet())
        return Done(nNow);
    const int64_t nValue = bType6 ? m_sDTInfo.m_nValue5 : ProgressValue();
    // An unchanged value since the last use sends the runner back to the walk. For example, 4 is
    // stored as 5 by StallStep24, the first pass uses an item and stores 4, and a second pass
    // still reading 4 ends here, while 5 leads to another use.
    if (nValue == m_nOldExp) {
        m_nDTStep = 12;
        return Ending::EndOfTick;
    }
    const unsigned uUse = bType6                     ? AUTO_USE_REVIVAL_ITEM
                          : m_sDTInfo.m_nValue3 == 2 ? AUTO_USE_LIFE_MANA_SCROLL
                                                     : AUTO_USE_RECOVERY_SCROLL;
    if (Step(uUse) != 0) {
        m_nOldExp = nValue;
    } else {
        // Nothing was used, so the runner returns to the same seller, still held in m_nCurCheckId,
        // to buy again.
        m_nDTStep = 13;
        m_nNextDTime = 0;
    }
    return Ending::Wait;
}
