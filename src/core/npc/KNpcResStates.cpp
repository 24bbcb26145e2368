// The state pictures of an appearance, and the recording of its afterimage.
#include "core/npc/Direction.h"
#include "core/npc/KNpcRes.h"
#include "core/npc/KNpcResList.h"
#include "core/npc/SpriteRecord.h"

#include <algorithm>

namespace {

/// The one picture whose time a renewal never shortens.
constexpr int kLongestWinsGraphic = 67;
constexpr int kDashDraws = 10;

} // namespace

void KNpcRes::SetState(std::span<const KStateNode> states)
{
    // Slots are freed before new pictures are added, so that the newcomers find room. A picture
    // still listed keeps its slot and its running animation: with 5 and 9 shown and 9 and 12
    // listed, 5 goes, 9 runs on and 12 starts.
    for (KStateSpr& slot : m_cStateSpr) {
        if (slot.m_nID != 0 && std::ranges::count(states, slot.m_nID, &KStateNode::m_StateGraphics) == 0)
            slot = {};
    }
    for (const KStateNode& state : states) {
        if (state.m_StateGraphics > 0 && !IsState(state.m_StateGraphics))
            ShowState(state.m_StateGraphics, 0);
    }
}

void KNpcRes::SetState(std::span<const int32_t> states)
{
    m_cStateSpr.fill({});
    // One number carries both values: 3 * kEntries + 7 shows picture 7 with time 3.
    for (const int32_t nValue : states)
        ShowState(nValue % CStateMagicTable::kEntries, nValue / CStateMagicTable::kEntries);
}

void KNpcRes::SetStateCurFr(std::span<const uint8_t> ids, std::span<const uint8_t> frames)
{
    m_cStateSpr.fill({});
    // Entries beyond the shorter list are ignored, and a picture that gets no slot loses its frame
    // too.
    for (size_t i = 0; i < std::min(ids.size(), frames.size()); ++i) {
        if (KStateSpr* pSlot = ShowState(ids[i], 0))
            pSlot->m_SprContrul.SetCurFrame(frames[i]);
    }
}

bool KNpcRes::AddState(int nGraphicsId, int nTime)
{
    if (nGraphicsId <= 0)
        return false;
    const auto shown = std::ranges::find(m_cStateSpr, nGraphicsId, &KStateSpr::m_nID);
    if (shown == m_cStateSpr.end())
        return ShowState(nGraphicsId, nTime) != nullptr;
    // A renewal replaces the time even by a shorter one, except for picture 67: with 20 set and 5
    // given it stays at 20, where others go to 5. The result is false, since nothing new appeared.
    shown->m_nLightTime = nGraphicsId == kLongestWinsGraphic ? std::max(nTime, shown->m_nLightTime) : nTime;
    return false;
}

bool KNpcRes::IsState(int nGraphicsId) const
{
    // 0 marks a free slot, so without the first test a query for 0 would succeed whenever a slot
    // is free.
    return nGraphicsId != 0 && std::ranges::count(m_cStateSpr, nGraphicsId, &KStateSpr::m_nID) > 0;
}

std::span<KStateSpr> KNpcRes::StatesOfType(int nType)
{
    return std::span(m_cStateSpr).subspan(static_cast<size_t>(nType) * kStatesPerType, kStatesPerType);
}

/// Null for a picture without a file, and when its group is full.
KStateSpr* KNpcRes::ShowState(int nGraphicsId, int nLightTime)
{
    const CStateMagicTable::Entry& info = g_NpcResList.m_cStateTable.GetInfo(nGraphicsId);
    const std::span<KStateSpr> group = StatesOfType(info.nType);
    const auto slot = std::ranges::find(group, 0, &KStateSpr::m_nID);
    if (info.szName.empty() || slot == group.end())
        return nullptr;
    *slot = {nGraphicsId, info.nBackStart, info.nBackEnd, nLightTime, {}};
    // Must follow the assignment above, which resets the slot's sprite control.
    slot->m_SprContrul.SetSprFile(info.szName, info.nTotalFrame, info.nTotalDir, info.nInterVal);
    return &*slot;
}

void KNpcRes::ActiveBlurSpecial(int /*nNpcIdx*/, int nDir, int nMapX, int nMapY, int nDistance)
{
    if (!m_pcResNode)
        return;
    m_cNpcBlur.SetFirstNo();
    tagPOINT point{nMapX, nMapY};
    // A direction beyond the turn is wrapped into it, where the table's answer for it would be the error value -1.
    for (int nStep = 0; nStep < KNpcBlur::kSteps; ++nStep) {
        // The integer division drops the remainder, so the steps together may fall short of
        // nDistance. Each step is taken before it is recorded.
        point = g_StepPoint(point, nDir, nDistance / KNpcBlur::kSteps);
        RecordBlurStep(PointAt(point.x, point.y, m_nZpos), PointAt(point.x, point.y, m_nZpos), false);
    }
    m_BlurTimeSpecial = kDashDraws;
}

void KNpcRes::RecordBlurStep(KRPosition3 drawn, KRPosition3 position, bool bInScene)
{
    m_cNpcBlur.ClearCurNo();
    int nNo = 0;
    for (const int nPart : m_nSortTable) {
        // nNo grows only for entries that name a part, so the files are numbered without gaps: -1,
        // 4, 8 store part 4 as 0 and part 8 as 1.
        if (nPart >= 0 && nPart < MAX_PART)
            m_cNpcBlur.SetFile(nNo++, m_cNpcImage[nPart], drawn);
    }
    m_cNpcBlur.SetMapPos(position, bInScene);
    m_cNpcBlur.SetNextNo();
}
