/*
 * Answers the companion window for each player out of one keeper per player name, which holds his
 * list, his default companion and marks for the skill tables already sent. A request enters
 * through Receive, and Serve finds the companion by uid, lets Change alter it in place, then sends
 * the whole list and the one detail again. Requests thus need no reply of their own beyond a
 * notice. KeptOf and Restore carry the records to and from storage, while SummonedOf and
 * LookMessage serve the world outside the window. The place of a companion in the list is also its
 * index in the messages, so the order matters.
 */
#include "testbed/server/SampleCompanions.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/WindowRequests.h"
#include "testbed/sample/SampleWorld.h"

#include <algorithm>

namespace testbed {
namespace {

// The length counts the content alone, without the header that goes before it.
Bytes CompanionAction(ByteSpan content)
{
    return Message(
        PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_COMPANION, .m_nBufferLen = static_cast<int32_t>(content.size())},
        content);
}

// The list row is drawn from two places: nearly all of it from the kept record, but the time left
// to revive from the detail around it.
CPN_UI_BRIEF BriefOf(const CPN_UI_DETAIL& detail)
{
    const TCpnRecord& rec = detail.Rec;
    CPN_UI_BRIEF brief;
    brief.dwUid = rec.dwUid;
    SetField(brief.szName, FieldText(rec.szName));
    brief.byFaction = rec.byFaction;
    brief.bySex = rec.bySex;
    brief.byAvatar = rec.byAvatar;
    brief.byState = rec.byState;
    brief.wLevel = rec.wLevel;
    brief.byStar = rec.byStar;
    brief.dwReviveLeft = detail.dwReviveLeft;
    return brief;
}

// A skill not learned counts as level 0, so callers can compare the result with a highest level
// without asking first whether it is known.
int LearnedLevel(const TCpnRecord& rec, int id)
{
    for (const TCpnSkill& skill : rec.Skill) {
        if (skill.wId == id)
            return skill.byLevel;
    }
    return 0;
}

// Takes the first cell that holds the skill or is empty, so the learned skills must lie packed
// from the front: a gap before a known skill would give it a second cell. With the first skills,
// ice goes from 1 to 2 in cell 1, while fire, still unknown, takes cell 3.
void Learn(TCpnRecord& rec, int id)
{
    for (TCpnSkill& skill : rec.Skill) {
        if (skill.wId == id || skill.wId == 0) {
            skill.wId = static_cast<uint16_t>(id);
            ++skill.byLevel;
            return;
        }
    }
}

} // namespace

// Each is a skill of the game's skill table, so that the window can name it and show its icon.
std::vector<CPN_UI_SKILLDEF> SampleCompanions::SkillTable()
{
    // Change checks a skill-up against these rows: wReq is the companion level needed, and a byMax
    // of 0 is read as twenty. A first-level companion can therefore raise sword, ice and fist, but
    // not yet fire, which needs level 5.
    return {{.wId = kCompanionSword, .byMax = 10, .wReq = 1},
            {.wId = kCompanionIce, .byMax = 10, .wReq = 1, .wRes = 0x8000 | 0x02},
            {.wId = kCompanionFire, .byMax = 10, .wReq = 5, .wRes = 0x8000 | 0x04},
            {.wId = kCompanionSpark, .byMax = 10, .wReq = 10, .wRes = 0x8000 | 0x01},
            {.wId = kCompanionFist, .byMax = 0, .wReq = 1, .wRes = 0x40},
            {.wId = kCompanionDart, .byMax = 5, .wReq = 20},
            {.wId = kCompanionEmber, .byMax = 5, .wReq = 30}};
}

// Fills the cells from the front without a gap, as Learn expects.
void SampleCompanions::GiveFirstSkills(TCpnRecord& rec)
{
    rec.Skill[0] = {kCompanionSword, 3, 0};
    rec.Skill[1] = {kCompanionIce, 1, 0};
    rec.Skill[2] = {kCompanionFist, 2, 0};
    rec.wSlot[0] = kCompanionIce;
}

CPN_UI_DETAIL SampleCompanions::Make(std::string_view name, uint8_t faction, uint8_t sex, uint8_t avatar)
{
    TCpnRecord rec;
    // Counts up before use, so the first companion ever made gets 7001. Restore moves the counter
    // past the ids it brings back.
    rec.dwUid = ++m_LastUid;
    SetField(rec.szName, name);
    rec.byFaction = faction;
    rec.bySex = sex;
    rec.byAvatar = avatar;
    // A new companion, the newcomer's own too, starts at the first level with nothing earned yet.
    rec.wLevel = 1;
    rec.byStar = 0;
    rec.byExpShare = 30;
    // Life and mana start full: they have to match nLifeMax and nManaMax in DetailOf.
    rec.nLife = 120;
    rec.nMana = 60;
    std::ranges::copy(std::array<uint16_t, 4>{10, 10, 10, 10}, rec.wAttr);
    rec.wPotential = 0;
    // Enough for one skill-up; Change takes it away when a level is learned.
    rec.wSkillPoint = 1;
    GiveFirstSkills(rec);
    rec.byDoiChieu = 2;
    rec.byHpHeal = 40;
    // Bits 0 and 2 are on; the window switches single bits through cpn_field_flag.
    rec.wFlags = 0x0005;
    rec.wFollow = 300;
    rec.wCombat = 600;
    rec.wGuard = 400;
    return DetailOf(rec);
}

// Make and Restore both build their details here, so a restored companion shows the same limits as
// a new one. What a detail holds outside its record, such as the hold position, does not outlive a
// save.
CPN_UI_DETAIL SampleCompanions::DetailOf(const TCpnRecord& rec)
{
    CPN_UI_DETAIL detail;
    detail.Rec = rec;
    detail.nLifeMax = 120;
    detail.nManaMax = 60;
    detail.nDayCap = 2000000;
    detail.nStarNeed = 1000;
    std::ranges::copy(std::array<int32_t, 8>{8, 12, 20, 10, 2, 10, 0, 0}, detail.nStat);
    std::ranges::copy(std::array<int32_t, 4>{2, 3, 1, 4}, detail.nRes);
    return detail;
}

// A keeper that exists is returned as it is, even with an empty list, so a player who deleted all
// his companions is not given a new first one. The reference stays good while other players are
// added, since map nodes do not move.
SampleCompanions::Keeper& SampleCompanions::KeeperOf(const Hero& hero)
{
    auto [place, isNew] = m_Keepers.try_emplace(hero.name);
    if (isNew) {
        // A newcomer has one companion of his own; more are made in the window.
        place->second.list.push_back(Make("Tiểu Vân"_tcvn, 4, 1, 3));
        place->second.defaultUid = place->second.list.front().Rec.dwUid;
    }
    return place->second;
}

// Asking creates no keeper. A player without one gets an empty result, and Knows tells him from a
// player whose list is empty.
SampleCompanions::Kept SampleCompanions::KeptOf(std::string_view name) const
{
    Kept kept;
    const auto keeper = m_Keepers.find(name);
    if (keeper == m_Keepers.end())
        return kept;
    for (const CPN_UI_DETAIL& detail : keeper->second.list)
        kept.records.push_back(detail.Rec);
    kept.defaultUid = keeper->second.defaultUid;
    return kept;
}

void SampleCompanions::Restore(std::string_view name, const Kept& kept)
{
    // One who deleted every companion keeps none: his keeper is there, empty.
    Keeper& keeper = m_Keepers.insert_or_assign(std::string(name), Keeper{}).first->second;
    // If the highest saved id is 7005 and the counter stands at 7000, it moves to 7005 and the
    // next companion made gets 7006.
    for (const TCpnRecord& rec : kept.records) {
        keeper.list.push_back(DetailOf(rec));
        // Those made from now on take ids of their own.
        m_LastUid = std::max(m_LastUid, rec.dwUid);
    }
    keeper.defaultUid = kept.defaultUid;
}

// Unlike restoring an empty list, this removes the keeper itself, so a later request under the
// same name starts again with a newcomer's companion.
void SampleCompanions::Forget(std::string_view name)
{
    if (const auto keeper = m_Keepers.find(name); keeper != m_Keepers.end())
        m_Keepers.erase(keeper);
}

std::vector<SampleCompanions::Summoned> SampleCompanions::SummonedOf(const Hero& hero) const
{
    std::vector<Summoned> summoned;
    const auto keeper = m_Keepers.find(hero.name);
    if (keeper == m_Keepers.end())
        return summoned;
    for (const CPN_UI_DETAIL& detail : keeper->second.list) {
        const TCpnRecord& rec = detail.Rec;
        // Resting and dead companions stay out of the world.
        if (rec.byState != cpn_state_summon)
            continue;
        summoned.push_back({.uid = rec.dwUid,
                            .name = std::string(FieldText(rec.szName)),
                            .bFemale = rec.bySex != 0,
                            .level = rec.wLevel,
                            .star = rec.byStar,
                            .faction = rec.byFaction,
                            .life = rec.nLife,
                            .maxLife = detail.nLifeMax});
    }
    return summoned;
}

Bytes SampleCompanions::LookMessage(const Summoned& companion, uint32_t npcId, uint32_t ownerId)
{
    // Dressed as the heroes are, in the robe of its faction's element as the companion window names it, sword in hand
    // and on foot.
    constexpr std::array<int, 11> kFactionElements{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 2};
    // The remainder keeps the index inside the table: faction 4 gives element 2, and 11 would wrap
    // round to the first entry.
    const int element = kFactionElements[static_cast<size_t>(companion.faction) % kFactionElements.size()];
    return CompanionAction(RecordBytes(CPN_UI_LOOK{.byStar = static_cast<uint8_t>(companion.star),
                                                   .dwNpcID = npcId,
                                                   .shArmor = static_cast<int16_t>(kFirstElementRobe + element),
                                                   .shWeapon = 1,
                                                   .shHorse = -1,
                                                   .shGown = -1,
                                                   .dwOwnerNpcID = ownerId}));
}

// A companion message from which no request can be read is still claimed, so the caller does not
// offer it to another service. The empty check must come before the first byte is read.
bool SampleCompanions::Receive(Hero& hero, ByteSpan message)
{
    if (message.empty() || message[0] != c2s_companioncmd)
        return false;
    if (const auto request = ByteReader(message).Peek<CPN_UI_C2S>())
        Serve(hero, *request);
    return true;
}

void SampleCompanions::Serve(Hero& hero, const CPN_UI_C2S& request)
{
    Keeper& keeper = KeeperOf(hero);
    // Opening and creating can do without a match; the requests after the switch need one.
    // Creating adds to the vector, which can invalidate this iterator, so that branch returns
    // without using it again.
    const auto found =
        std::ranges::find_if(keeper.list, [&](const CPN_UI_DETAIL& d) { return d.Rec.dwUid == request.dwUid; });
    const size_t index = static_cast<size_t>(found - keeper.list.begin());
    switch (request.byAct) {
    case cpn_ui_act_open: {
        // A client that logged in again has forgotten the skill tables: they go again with the next details.
        keeper.skillsSent.assign(keeper.skillsSent.size(), false);
        if (found != keeper.list.end()) {
            SendList(hero, keeper);
            SendDetail(hero, keeper, index);
            return;
        }
        // A window that knew no companion yet names none: the list chooses the one at its place, and its detail
        // comes with it, so that the tab shows it at once rather than its loading line.
        if (keeper.list.empty()) {
            SendList(hero, keeper);
            return;
        }
        // A place past the end picks the last companion: with two in the list, 255 gives 1. The
        // empty list was handled above, so the subtraction cannot wrap.
        const size_t chosen = std::min<size_t>(request.byIdx, keeper.list.size() - 1);
        SendList(hero, keeper, static_cast<uint8_t>(chosen));
        SendDetail(hero, keeper, chosen);
        return;
    }
    case cpn_ui_act_create: {
        if (keeper.list.size() >= kMaxCompanions) {
            SendNotice(hero, "Không thể có thêm bạn đồng hành."_tcvn);
            return;
        }
        // The faction is capped at 10 because it indexes the eleven sent marks. The avatar is
        // worked out from the size before the push: the second companion gets 5, the third 10, the
        // fourth 15.
        keeper.list.push_back(Make(FieldText(request.szText), std::min<uint8_t>(request.byParam, 10),
                                   request.nValue != 0 ? 1 : 0, static_cast<uint8_t>(keeper.list.size() * 5 % 20)));
        hero.send(CompanionAction(RecordBytes(CPN_UI_HDR{cpn_ui_cmd_close, 1})));
        SendList(hero, keeper, static_cast<uint8_t>(keeper.list.size() - 1));
        SendDetail(hero, keeper, keeper.list.size() - 1);
        SendNotice(hero, "Đã tạo bạn đồng hành mới."_tcvn);
        return;
    }
    default: break;
    }
    // From here on a request must name a companion in the list; one that does not is dropped
    // without an answer.
    if (found == keeper.list.end())
        return;
    if (request.byAct == cpn_ui_act_delete) {
        // Later companions move up one place, so the index from above no longer fits, and the list
        // goes out alone with the first place chosen.
        keeper.list.erase(found);
        SendList(hero, keeper, 0);
        return;
    }
    if (request.byAct != cpn_ui_act_detail)
        Change(keeper, *found, request, hero);
    // Sent after a refused change too, so the window falls back to the values held here.
    SendList(hero, keeper);
    SendDetail(hero, keeper, index);
}

// Works on the entry inside the keeper's list and must not add or remove entries, because Serve
// still uses the index afterwards.
void SampleCompanions::Change(Keeper& keeper, CPN_UI_DETAIL& detail, const CPN_UI_C2S& request, const Hero& hero)
{
    TCpnRecord& rec = detail.Rec;
    switch (request.byAct) {
    case cpn_ui_act_rename: SetField(rec.szName, FieldText(request.szText)); break;
    case cpn_ui_act_summon:
        if (rec.byState == cpn_state_dead)
            SendNotice(hero, "Bạn đồng hành đang <color=red>trọng thương<color>."_tcvn);
        else
            rec.byState = cpn_state_summon;
        break;
    case cpn_ui_act_recall:
        // A dead companion stays dead: recalling must not stand in for reviving.
        if (rec.byState == cpn_state_summon)
            rec.byState = cpn_state_rest;
        break;
    case cpn_ui_act_revive:
        if (rec.byState == cpn_state_dead) {
            rec.byState = cpn_state_rest;
            detail.dwReviveLeft = 0;
        } else {
            SendNotice(hero, "Bạn đồng hành không bị trọng thương."_tcvn);
        }
        break;
    case cpn_ui_act_heal:
        if (rec.nLife >= detail.nLifeMax)
            SendNotice(hero, "Sinh lực bạn đồng hành đã đầy."_tcvn);
        rec.nLife = detail.nLifeMax;
        break;
    case cpn_ui_act_default: keeper.defaultUid = rec.dwUid; break;
    case cpn_ui_act_addpoint:
        // Both tests come before the writes: the first keeps the unsigned count from wrapping
        // below zero, the second keeps the index within the four attributes.
        if (rec.wPotential > 0 && request.byParam < 4) {
            --rec.wPotential;
            ++rec.wAttr[request.byParam];
        } else if (rec.wPotential == 0) {
            SendNotice(hero, "Không còn điểm tiềm năng."_tcvn);
        }
        break;
    case cpn_ui_act_skillup: {
        // As the skill table that the window shows them: a level to learn it from, and a highest level (none
        // written, the window's twenty).
        constexpr int kUnboundedMost = 20;
        const std::vector<CPN_UI_SKILLDEF> table = SkillTable();
        const auto def = std::ranges::find(table, request.nValue, &CPN_UI_SKILLDEF::wId);
        if (def == table.end())
            break;
        // The first reason that applies is the one told: points, then level, then the highest
        // level. Fire asked for at level 1 with a point left names level 5 as needed.
        if (rec.wSkillPoint == 0)
            SendNotice(hero, "Không còn điểm kỹ năng."_tcvn);
        else if (rec.wLevel < def->wReq)
            SendNotice(hero, FormatText("Cần cấp %d để học kỹ năng này."_tcvn, int{def->wReq}));
        else if (LearnedLevel(rec, request.nValue) >= (def->byMax == 0 ? kUnboundedMost : def->byMax))
            SendNotice(hero, "Kỹ năng đã đạt cấp tối đa."_tcvn);
        else {
            --rec.wSkillPoint;
            Learn(rec, request.nValue);
        }
        break;
    }
    case cpn_ui_act_setslot:
        if (request.byParam < 14)
            rec.wSlot[request.byParam] = static_cast<uint16_t>(request.nValue);
        break;
    // The plus makes a plain value of the field, as clamp takes its arguments by reference. The
    // range matches the avatars that creating hands out.
    case cpn_ui_act_avatar: rec.byAvatar = static_cast<uint8_t>(std::clamp(+request.nValue, 0, 19)); break;
    case cpn_ui_act_starup:
        // Experience beyond the need is not carried over: 1300 against 1000 gives one star and
        // leaves 0.
        if (rec.byStar < 5 && rec.nStarExp >= detail.nStarNeed) {
            ++rec.byStar;
            rec.nStarExp = 0;
        } else {
            SendNotice(hero, "Chưa đủ kinh nghiệm thăng sao."_tcvn);
        }
        break;
    case cpn_ui_act_holdpos:
        // The spot held is where the owner stands at the time of the request.
        detail.dwHoldX = static_cast<uint32_t>(hero.at.x);
        detail.dwHoldY = static_cast<uint32_t>(hero.at.y);
        break;
    case cpn_ui_act_setvalue: {
        const int v = request.nValue;
        switch (request.byParam) {
        case cpn_field_mode: rec.byMode = static_cast<uint8_t>(std::clamp(v, 0, 3)); break;
        case cpn_field_prio: rec.byPrio = static_cast<uint8_t>(std::clamp(v, 0, 3)); break;
        case cpn_field_flag: {
            // The second byte names the bit and the lowest bit says on or off. From flags 0x0005,
            // a value of 0x0301 sets bit 3 and gives 0x000D, while 0x0200 clears bit 2 and gives
            // 0x0001.
            const int bit = v >> 8 & 0xFF;
            if (bit < 6)
                rec.wFlags = static_cast<uint16_t>((v & 1) ? rec.wFlags | 1 << bit : rec.wFlags & ~(1 << bit));
            break;
        }
        // Clamped before the narrowing cast: 300 becomes 100, where casting first would leave 44.
        case cpn_field_hpheal: rec.byHpHeal = static_cast<uint8_t>(std::clamp(v, 0, 100)); break;
        case cpn_field_follow: rec.wFollow = static_cast<uint16_t>(std::clamp(v, 1, 1024)); break;
        case cpn_field_combat: rec.wCombat = static_cast<uint16_t>(std::clamp(v, 1, 1024)); break;
        case cpn_field_guard: rec.wGuard = static_cast<uint16_t>(std::clamp(v, 1, 1024)); break;
        case cpn_field_expshare: rec.byExpShare = static_cast<uint8_t>(std::clamp(v, 0, 100)); break;
        case cpn_field_doichieu: rec.byDoiChieu = static_cast<uint8_t>(std::clamp(v, 1, 5)); break;
        case cpn_field_potion: rec.dwPotion = static_cast<uint32_t>(v); break;
        default: break;
        }
        break;
    }
    default: break;
    }
}

void SampleCompanions::SendList(const Hero& hero, const Keeper& keeper, uint8_t select) const
{
    ByteWriter message;
    message.Write(CPN_UI_LIST{.byState = cpn_ui_ready,
                              .byCount = static_cast<uint8_t>(keeper.list.size()),
                              .byMaxComp = kMaxCompanions,
                              .byMaxSummon = 2,
                              .dwDefaultUid = keeper.defaultUid,
                              .bySelect = select});
    // One row per companion must follow, as byCount announces, in list order, since the selected
    // place refers to it.
    for (const CPN_UI_DETAIL& detail : keeper.list)
        message.Write(BriefOf(detail));
    hero.send(CompanionAction(message.Take()));
}

void SampleCompanions::SendDetail(const Hero& hero, Keeper& keeper, size_t index)
{
    if (index >= keeper.list.size())
        return;
    // A copy takes the index, so the stored entry never holds a place that a deletion could make
    // stale.
    CPN_UI_DETAIL detail = keeper.list[index];
    detail.byIdx = static_cast<uint8_t>(index);
    SendSkills(hero, keeper, detail.Rec.byFaction);
    hero.send(CompanionAction(RecordBytes(detail)));
}

void SampleCompanions::SendSkills(const Hero& hero, Keeper& keeper, uint8_t faction) const
{
    // The range test must come first, as it guards the index. Each faction's table goes once,
    // ahead of the first detail that needs it, until opening the window clears the marks.
    if (faction > 10 || keeper.skillsSent[faction])
        return;
    keeper.skillsSent[faction] = true;
    const std::vector<CPN_UI_SKILLDEF> table = SkillTable();
    ByteWriter message;
    message.Write(CPN_UI_SKILLS{.byFaction = faction, .byCount = static_cast<uint8_t>(table.size())});
    for (const CPN_UI_SKILLDEF& def : table)
        message.Write(def);
    hero.send(CompanionAction(message.Take()));
}

void SampleCompanions::SendNotice(const Hero& hero, std::string_view text)
{
    CPN_UI_NOTICE notice;
    SetField(notice.szText, text);
    hero.send(CompanionAction(RecordBytes(notice)));
}

} // namespace testbed
