/*
 * Hands out the slots of the global array Npc and takes them back. A slot moves between two linked
 * lists, free and used, and 0 stands for no slot, so a walk starts from GetNextIdx(0) and ends
 * when that number comes back. Init must run first, since it fills the free list; InitMore then
 * measures the sprites that Init has only named. Add takes a slot and enters the NPC into a
 * region, CheckBalance gives up those not heard of for too long, and Free returns the slot.
 * Searches and window lists walk the used list and leave it as it is.
 */
#include "core/npc/KNpcSet.h"

#include "base/text/FixedField.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreListeners.h"
#include "core/shell/KCore.h"
#include "core/shell/UiGlobals.h"
#include "core/world/KSubWorld.h"
#include "graphics/image/KImageStore2.h"
#include "scene/place/KScenePlaceC.h"

KNpcSet NpcSet;

namespace {

constexpr size_t kMostRequests = 49;
constexpr int kRequestTicks = 4;
/// The height of the column, standing on an NPC's feet, that a tap may hit.
constexpr int kTapHeight = 120;

KRUImage SpriteRecord(std::string_view file)
{
    KRUImage image = BlankSpriteRecord();
    SetField(image.szImage, file);
    return image;
}

/// A freed slot goes to the next NPC that comes into sight: whatever the player had chosen in it goes too, or the ring,
/// the plate and the next skill would fall on a stranger there.
void ForgetChoicesOf(int nIdx)
{
    KPlayer& player = LocalPlayer();
    if (player.m_nPeapleIdx == nIdx)
        player.m_nPeapleIdx = 0;
    // The player may have no NPC yet, so his index is tested before it is used on the array.
    if (IsNpcSlot(player.m_nIndex) && Npc[player.m_nIndex].m_nPeopleIdx == nIdx)
        Npc[player.m_nIndex].m_nPeopleIdx = 0;
    if (m_SelectPlayer.nIndex == nIdx)
        m_SelectPlayer.nIndex = 0;
}

void NameSprites(std::span<OverheadSprite> sprites, std::string_view section, std::string_view keyPrefix)
{
    // The keys count from 1 while the array counts from 0: the twelve marks of m_GownRank are read
    // from Spr_1 to Spr_12. Each entry is replaced as a whole, which sets its measures back to 0,
    // so MeasureSprites has to run after this.
    for (size_t i = 0; i < sprites.size(); ++i)
        sprites[i] = {SpriteRecord(g_OtherSetting.GetString(section, fmt::format("{}{}", keyPrefix, i + 1)))};
}

void MeasureSprites(std::span<OverheadSprite> sprites)
{
    for (OverheadSprite& sprite : sprites) {
        const std::string_view file = FieldText(sprite.Image.szImage);
        // A mark without a file, or one the store cannot measure, keeps its 0 frames and 0 width.
        if (KImageParam image; !file.empty() && m_ImageStore.GetImageParam(file, ISI_T_SPR, &image)) {
            sprite.nFrames = image.nNumFrames;
            sprite.nWidth = image.nWidth;
            sprite.dwInterval = image.nInterval;
        }
    }
}

/// For how many ticks of the server's silence an NPC is kept. The server takes longer to go round a crowded region.
int64_t RetentionTicks(const KNpc& npc)
{
    constexpr int kOutsideTheWorld = 250;
    constexpr int kTicksPerNpc = 4;
    constexpr int kLongestRound = 504;
    constexpr int kGrace = 36;
    if (!npc.IsInWorld())
        return kOutsideTheWorld;
    // Ten NPCs in the region give 4 * 10 + 36 = 76 ticks. From 126 NPCs on the round stays at 504,
    // so nobody in the world is kept for more than 540 ticks of silence.
    return std::min(kTicksPerNpc * SubWorld.m_Region[npc.m_RegionIndex].m_nNpcNode, kLongestRound) + kGrace;
}

tagPOINT ViewToWorld(int x, int y, int z)
{
    // The conversion overwrites x and y in place; they are copies, so the caller's values stay as
    // they were.
    g_ScenePlace.ViewPortCoordToSpaceCoord(x, y, z);
    return {x, y};
}

KUiPlayerItem Describe(const KNpc& npc)
{
    KUiPlayerItem item{.uId = npc.m_dwID, .nIndex = npc.m_Index};
    SetField(item.Name, npc.Name);
    return item;
}

/// Visits the other players in sight, newest first.
template <class Visitor>
void ForEachPlayerAround(const KNpcSet& set, Visitor visit)
{
    for (int slot = set.GetNextIdx(0); slot != 0; slot = set.GetNextIdx(slot)) {
        if (const KNpc& npc = Npc[slot]; npc.m_Kind == kind_player && !npc.IsPlayer() && npc.IsInWorld())
            visit(npc);
    }
}

/// An empty list only counts.
void AppendOrCount(std::span<KUiPlayerItem> list, size_t& count, const KUiPlayerItem& item)
{
    // With three players around, a list of two entries is filled and the count stops at 2, while
    // an empty list lets it reach 3.
    if (list.empty())
        ++count;
    else if (count < list.size())
        list[count++] = item;
}

bool IsInLocalTeam(uint32_t id)
{
    return static_cast<uint32_t>(g_Team.m_nCaptain) == id || g_Team.FindMemberID(id) >= 0;
}

} // namespace

// ---- Start and end

void KNpcSet::Init()
{
    m_FreeIdx.InitFull(MAX_NPC);
    m_UseIdx.Init(MAX_NPC);
    Npc.WhenMade([](std::span<KNpc> npcs) {
        for (int slot = 0; slot < MAX_NPC; ++slot)
            npcs[slot].m_Node.m_nIndex = slot;
    });
    m_RequestNpc.clear();
    // InsertNpcRequest lets in no more than this, so the vector does not grow again afterwards.
    m_RequestNpc.reserve(kMostRequests);
    LoadPlayerBaseValue(R"(\settings\npc\player\BaseValue.ini)");
    // Names start shown, as the options window's default has them: the first save of a role's settings, made before
    // the options are applied, records this value, and every later start applies it after the options.
    m_bShowLife = m_bDrawLocked = m_bPZControl = false;
    m_bShowName = m_bShowMana = true;
    PrepareSprites();
    // Previews left from an earlier run are given up; on the first run the pointers are empty and
    // nothing happens.
    ClientClose();
}

void KNpcSet::PrepareSprites()
{
    m_ImageSit = SpriteRecord(R"(\Spr\UI3\Npc\ActionIcon_Sit.spr)");
    m_ImageHorse = SpriteRecord(R"(\Spr\UI3\Npc\ActionIcon_RideHorse.spr)");
    m_ImageSelect = {SpriteRecord(R"(\spr\skill\others\totempole_proficient.spr)")};
    m_ChatPaint = {SpriteRecord(R"(\spr\ui3\adv\chat_1.spr)"), SpriteRecord(R"(\spr\ui3\adv\chat.spr)")};
    // The files are numbered from 0, in the order left end, tile, right end, by which the banner
    // painter takes the array apart.
    for (size_t i = 0; i < m_SaleInfo.size(); ++i)
        m_SaleInfo[i] = SpriteRecord(fmt::format(R"(\spr\ui3\adv\{}.spr)", i));
    // These keys count from 0, unlike those that NameSprites makes.
    for (size_t i = 0; i < m_ImageSeries.size(); ++i)
        m_ImageSeries[i] = SpriteRecord(g_OtherSetting.GetString("Series", std::to_string(i)));
    NameSprites(m_TransStar, "TransLife", "");
    NameSprites(m_GownRank, "FortuneRank", "Spr_");
    NameSprites(m_VipRank, "VipRank", "Spr_");
}

void KNpcSet::InitMore()
{
    MeasureSprites(m_TransStar);
    MeasureSprites(m_GownRank);
    MeasureSprites(m_VipRank);
    MeasureSprites({&m_ImageSelect, 1});
}

void KNpcSet::LoadPlayerBaseValue(std::string_view file)
{
    KIniFile ini;
    // A file that cannot be loaded leaves the present values in force.
    if (!ini.Load(file))
        return;
    // Starts from the defaults of the struct, and each read passes the present value as its
    // fallback. Without the key RunSpeed, for instance, the speed stays 10. Nothing carries over
    // from a file loaded earlier.
    PlayerBaseValue base;
    const auto read = [&ini](std::string_view section, std::string_view key, int& value) {
        value = ini.GetInteger(section, key, value);
    };
    read("Common", "HurtFrame", base.nHurtFrame);
    read("Common", "RunSpeed", base.nRunSpeed);
    read("Common", "WalkSpeed", base.nWalkSpeed);
    read("Common", "AttackFrame", base.nAttackFrame);
    read("Common", "CastFrame", base.nCastFrame);
    // The counter runs beside the section names, so Male fills index 0 and Female index 1; the two
    // names must keep this order.
    for (int sex = 0; const char* section : {"Male", "Female"}) {
        read(section, "WalkFrame", base.nWalkFrame[sex]);
        read(section, "RunFrame", base.nRunFrame[sex]);
        read(section, "StandFrame", base.nStandFrame[sex]);
        ++sex;
    }
    m_cPlayerBaseValue = base;
}

void KNpcSet::ClientClose()
{
    for (int slot = 0; slot < MAX_NPC; ++slot) {
        // Moving the pointer out leaves the entry empty, and the preview is destroyed at the end
        // of this turn. A second call therefore finds nothing to do.
        if (const std::unique_ptr<KNpcRes> preview = std::move(m_VidRes[slot]))
            preview->Remove(slot, false);
    }
}

// ---- Coming and going

int KNpcSet::Add(int nNpcSettingIdxInfo, int nSubWorld, int nMpsX, int nMpsY)
{
    const MapPos at = SubWorld.Mps2Map(nMpsX, nMpsY);
    return Add(nNpcSettingIdxInfo, nSubWorld, at.nRegion, at.nMapX, at.nMapY, at.nOffX, at.nOffY);
}

int KNpcSet::Add(int nNpcSettingIdxInfo, int nSubWorld, int nRegion, int nMapX, int nMapY, int nOffX, int nOffY)
{
    // The slot is only looked up here and leaves the free list after the checks, so a refused call
    // changes nothing. Subworld 0 is the only one accepted.
    const int slot = m_FreeIdx.GetNext(0);
    if (slot == 0 || nSubWorld != 0 || !KSubWorld::IsRegionSlot(nRegion))
        return 0;
    m_FreeIdx.Remove(slot);
    m_UseIdx.Insert(slot);

    KNpc& npc = Npc[slot];
    npc.Remove();
    npc.m_Index = npc.m_SkillList.m_nNpcIndex = slot;
    // The value 327681, which is 5 * 65536 + 1, loads setting 5 at level 1.
    npc.Load(nNpcSettingIdxInfo >> 16, nNpcSettingIdxInfo & 0xFFFF);

    KRegion& region = SubWorld.m_Region[nRegion];
    npc.m_RegionIndex = nRegion;
    npc.m_dwRegionID = region.m_RegionID;
    npc.m_MapX = nMapX;
    npc.m_MapY = nMapY;
    npc.m_OffX = nOffX;
    npc.m_OffY = nOffY;
    // Asked for only now, because the position is worked out from the region, cell and offsets set
    // just above.
    const tagPOINT origin = npc.GetMpsPos();
    npc.m_OriginX = origin.x;
    npc.m_OriginY = origin.y;
    region.AddNpc(slot);
    npc.OccupyCell();
    // Heard of from now on, so that it cannot expire before the caller has filled it in.
    npc.Stamp();
    return slot;
}

int KNpcSet::AddClientNpc(int nTemplateID, int nRegionX, int nRegionY, int nMpsX, int nMpsY, int nNo)
{
    const int slot = Add(nTemplateID << 16 | 1, 0, nMpsX, nMpsY);
    if (slot == 0)
        return 0;
    KNpc& npc = Npc[slot];
    // Add has made the NPC occupy its cell; scenery has to give it back.
    npc.LeaveCell();
    npc.m_bClientOnly = true;
    // The server's id stays 0, so Remove passes over this NPC and SearchID does not find it. The
    // pair of region id and number is what SearchClientID goes by.
    npc.m_sClientNpcID = {static_cast<uint32_t>(MakeRegionId(nRegionX, nRegionY)), nNo};
    return slot;
}

void KNpcSet::InsertNpcToRegion(int nRegionIdx)
{
    if (!KSubWorld::IsRegionSlot(nRegionIdx))
        return;
    KRegion& region = SubWorld.m_Region[nRegionIdx];
    for (int slot = GetNextIdx(0); slot != 0; slot = GetNextIdx(slot)) {
        KNpc& npc = Npc[slot];
        // Scenery is matched by the id of its region and not by the region's slot, since the
        // region may have come back in another one. That is why the index is written anew below.
        if (npc.m_sClientNpcID.m_dwRegionID == 0 || npc.m_dwRegionID != static_cast<uint32_t>(region.m_RegionID))
            continue;
        region.AddNpc(slot);
        npc.m_RegionIndex = nRegionIdx;
        // Without a new stamp the silence that built up while the region was away would let
        // CheckBalance take the NPC out again.
        npc.Stamp();
        npc.SendCommand(do_stand);
    }
}

void KNpcSet::Remove(int nIdx)
{
    // A slot that is not in use is ignored, and so is an NPC with the id 0. CheckBalance relies on
    // the latter to keep scenery in its slot.
    if (m_UseIdx.Contains(nIdx) && Npc[nIdx].m_dwID != 0)
        Free(nIdx);
}

void KNpcSet::RemoveAll()
{
    // Free takes the slot off the used list, so the first entry is asked for again each time until
    // none is left. Calling Free directly skips the id test of Remove, and scenery goes too.
    while (const int slot = GetNextIdx(0))
        Free(slot);
}

void KNpcSet::Free(int nIdx)
{
    KNpc& npc = Npc[nIdx];
    // The NPC leaves the world first, while it still knows its region and cell. The slot becomes
    // free last, after it has been cleared and the player's choices of it are forgotten.
    npc.LeaveWorld();
    npc.ClearNpcState();
    npc.m_SkillList.Clear(false);
    npc.Remove();
    ForgetChoicesOf(nIdx);
    m_UseIdx.Remove(nIdx);
    m_FreeIdx.Insert(nIdx);
}

void KNpcSet::CheckBalance()
{
    const uint32_t now = SubWorld.m_dwCurrentTime;
    for (int next = GetNextIdx(0); next != 0;) {
        KNpc& npc = Npc[next];
        // The successor is read before the NPC can be freed, because freeing takes its slot off
        // the list being walked.
        next = GetNextIdx(next);
        if (now - npc.m_SyncSignal > RetentionTicks(npc) && !npc.IsPlayer()) {
            // A client-only NPC keeps its slot, and waits for its region to be loaded again.
            npc.LeaveWorld();
            Remove(npc.m_Index);
        }
    }
    // A request starts with 4 ticks and is dropped by the fourth call after it was made, unless
    // RemoveNpcRequest comes first. From then on IsNpcRequestExist answers false and the id may be
    // asked for again.
    for (RequestNpc& request : m_RequestNpc)
        --request.nTicksLeft;
    std::erase_if(m_RequestNpc, [](const RequestNpc& request) { return request.nTicksLeft == 0; });
}

void KNpcSet::ClearActivateFlagOfAllNpc()
{
    for (int slot = GetNextIdx(0); slot != 0; slot = GetNextIdx(slot))
        Npc[slot].m_bActivateFlag = false;
}

// ---- Searches

template <class Predicate>
int KNpcSet::Search(Predicate matches) const
{
    // Ends at the first match or at 0, which doubles as the answer for nothing found. If several
    // NPCs match, the newest wins.
    int slot = GetNextIdx(0);
    while (slot != 0 && !matches(Npc[slot]))
        slot = GetNextIdx(slot);
    return slot;
}

int KNpcSet::SearchID(uint32_t dwID) const
{
    // Client-only NPCs have the id 0, and are none of the server's business.
    return dwID == 0 ? 0 : Search([dwID](const KNpc& npc) { return npc.m_dwID == dwID; });
}

int KNpcSet::SearchClientID(const KClientNpcID& id) const
{
    return Search([&id](const KNpc& npc) { return npc.m_sClientNpcID == id; });
}

int KNpcSet::SearchName(std::string_view name) const
{
    return Search([name](const KNpc& npc) { return npc.Name == name; });
}

int KNpcSet::SearchNpcAt(int nX, int nY, int nRelation, int nRange) const
{
    const tagPOINT ground = ViewToWorld(nX, nY, 0);
    const tagPOINT top = ViewToWorld(nX, nY, kTapHeight);
    // The slant of the column is divided by this difference further down, so equal rows must end
    // the search here.
    if (top.y == ground.y)
        return 0;
    int64_t range = nRange;
    // The range comes in view pixels but is compared in the world, so a second point that far to
    // the side is projected and the gap between the two is used. If both fall on the same x, the
    // number is taken as it is.
    if (const int sideX = ViewToWorld(nX + nRange, nY, 0).x; nRange > 0 && sideX != ground.x)
        range = std::abs(sideX - ground.x);

    int nearest = 0;
    for (int slot = GetNextIdx(0); slot != 0; slot = GetNextIdx(slot)) {
        const KNpc& npc = Npc[slot];
        if (!npc.IsInWorld() || npc.IsPlayer() || npc.m_bClientOnly)
            continue;
        const tagPOINT feet = npc.GetMpsPos();
        // World rows grow downwards: for feet at row 500 the tap must lie between 380 and 500.
        if (ground.y > feet.y || ground.y < feet.y - kTapHeight)
            continue;
        const int64_t lean = int64_t{ground.y - feet.y} * (ground.x - top.x) / (ground.y - top.y);
        const int64_t miss = std::abs(ground.x + lean - feet.x);
        // The range shrinks to the best miss so far, so the closest NPC wins and, of two equally
        // close, the newer. The relation is worked out only for NPCs that would win.
        if (miss < range && (GetRelation(LocalPlayer().m_nIndex, slot) & nRelation) != 0) {
            range = miss;
            nearest = slot;
        }
    }
    return nearest;
}

int KNpcSet::GetDistance(int nIdx1, int nIdx2)
{
    if (!IsNpcSlot(nIdx1) || !IsNpcSlot(nIdx2))
        return -1;
    const KNpc& a = Npc[nIdx1];
    const KNpc& b = Npc[nIdx2];
    if (a.m_SubWorldIndex != b.m_SubWorldIndex || !a.IsInWorld() || !b.IsInWorld())
        return -1;
    // Within one region the region's own position cancels out, and comparing cells and offsets is
    // enough.
    if (a.m_RegionIndex != b.m_RegionIndex)
        return g_GetDistance(a.GetMpsPos(), b.GetMpsPos());
    // The offsets are subtracted before they are rounded, so the result may differ by a pixel from the form above.
    return g_GetDistance({}, {(a.m_MapX - b.m_MapX) * SubWorld.m_nCellWidth + ((a.m_OffX - b.m_OffX) >> kOffsetBits),
                              (a.m_MapY - b.m_MapY) * SubWorld.m_nCellHeight + ((a.m_OffY - b.m_OffY) >> kOffsetBits)});
}

// ---- Lists for the windows

int KNpcSet::GetAroundPlayer(std::span<KUiPlayerItem> list) const
{
    size_t count = 0;
    ForEachPlayerAround(*this, [&](const KNpc& npc) {
        KUiPlayerItem item = Describe(npc);
        item.nData = npc.GetMenuState();
        AppendOrCount(list, count, item);
    });
    return static_cast<int>(count);
}

int KNpcSet::GetAroundPlayerForTeamInvite(std::span<KUiPlayerItem> list) const
{
    // A new character may only lead other new characters.
    const bool beginner = Npc[LocalPlayer().m_nIndex].m_Camp == camp_begin;
    size_t count = 0;
    ForEachPlayerAround(*this, [&](const KNpc& npc) {
        if (!IsInLocalTeam(npc.m_dwID) && (!beginner || npc.m_Camp == camp_begin))
            AppendOrCount(list, count, Describe(npc));
    });
    return static_cast<int>(count);
}

void KNpcSet::GetAroundOpenCaptain(int nCamp) const
{
    std::vector<KUiTeamItem> teams;
    ForEachPlayerAround(*this, [&](const KNpc& npc) {
        // Asking with camp_begin lists every open team in sight; with another camp, those whose
        // leader is still in camp_begin are left out.
        if (npc.IsTeamOpen() && (nCamp == camp_begin || npc.m_Camp != camp_begin))
            teams.push_back({Describe(npc)});
    });
    // The listener gets a pointer into a local vector. It is valid only during this call, so
    // whatever should last has to be copied.
    if (!teams.empty())
        CoreDataChanged(GDCNI_TEAM_NEARBY_LIST, reinterpret_cast<uintptr_t>(teams.data()), std::ssize(teams));
}

// ---- Requests

bool KNpcSet::IsNpcRequestExist(uint32_t dwID) const
{
    return std::ranges::find(m_RequestNpc, dwID, &RequestNpc::dwRequestId) != m_RequestNpc.end();
}

void KNpcSet::InsertNpcRequest(uint32_t dwID)
{
    // When 49 requests are waiting, a further one is not noted, and IsNpcRequestExist goes on
    // answering false for it.
    if (m_RequestNpc.size() < kMostRequests)
        m_RequestNpc.push_back({dwID, kRequestTicks});
}

void KNpcSet::RemoveNpcRequest(uint32_t dwID)
{
    // Erases every entry with this id, so one call is enough even if it was entered more than
    // once.
    std::erase_if(m_RequestNpc, [dwID](const RequestNpc& request) { return request.dwRequestId == dwID; });
}
