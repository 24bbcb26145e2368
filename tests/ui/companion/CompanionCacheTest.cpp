/*
 * Feeds hand-built byte messages straight to the companion cache's parse functions and checks what
 * they leave in globals such as s_Cp, s_nCpCount and s_nCpSel. No window takes part, so ApplyList
 * does the caller's share: it normalises the suggested selection and stores it, which the next
 * list then reads. The fixture clears the cache around its tests, because those globals outlast
 * them. The last two groups check plain number and slot helpers and run without the fixture.
 */
#include "ui/companion/CompanionCache.h"
#include "base/container/ByteWriter.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "ui/companion/KUiCompanion.h"

#include <gtest/gtest.h>

namespace {

CPN_UI_BRIEF Brief(uint32_t uid, std::string_view name, uint8_t state = cpn_state_rest, uint32_t revive = 0)
{
    CPN_UI_BRIEF brief;
    brief.dwUid = uid;
    SetField(brief.szName, name);
    brief.byState = state;
    brief.wLevel = 10;
    brief.dwReviveLeft = revive;
    return brief;
}

/// A list message that announces `announced` briefs and carries those given.
Bytes ListMessage(const std::vector<CPN_UI_BRIEF>& briefs, uint8_t select = 255, int announced = -1)
{
    // The header may disagree with the body: 25 briefs with `announced` 30 give a byCount of 30.
    // At -1 the two agree.
    ByteWriter message;
    message.Write(CPN_UI_LIST{.byState = cpn_ui_ready,
                              .byCount = static_cast<uint8_t>(announced < 0 ? briefs.size() : announced),
                              .byMaxComp = 0,
                              .byMaxSummon = 2,
                              .bySelect = select});
    for (const CPN_UI_BRIEF& brief : briefs)
        message.Write(brief);
    return message.Take();
}

Bytes DetailMessage(uint32_t uid, uint8_t hintIndex, std::string_view name = "Detail")
{
    CPN_UI_DETAIL detail;
    // The index and the id are set apart, so that a test can make them contradict each other.
    detail.byIdx = hintIndex;
    detail.Rec.dwUid = uid;
    SetField(detail.Rec.szName, name);
    detail.Rec.byExpShare = 35;
    return ByteWriter().Write(detail).Take();
}

class CompanionCache : public ::testing::Test {
protected:
    void SetUp() override { CpResetCache(); }
    void TearDown() override { CpResetCache(); }

    static int ApplyList(const Bytes& message, uint32_t uNow = 1000)
    {
        KCpListResult result;
        EXPECT_TRUE(CpApplyList(ByteReader(message), uNow, result));
        // CpApplyList suggests an index but leaves the selection to its caller. The id is kept
        // beside the index because the next list finds the selected companion by id; with nothing
        // selected it is 0.
        s_nCpSel = CpNormaliseIndex(result.nSelect, s_nCpCount);
        s_dwCpSelUid = s_nCpSel >= 0 ? s_Cp[static_cast<size_t>(s_nCpSel)].Brief.dwUid : 0;
        return result.nSelect;
    }
};

TEST_F(CompanionCache, ListUsesTheFewestOfAnnouncedCarriedAndTwenty)
{
    std::vector<CPN_UI_BRIEF> many;
    for (uint32_t i = 1; i <= 25; ++i)
        many.push_back(Brief(i, "Ten"));
    ApplyList(ListMessage(many, 255, 30));
    EXPECT_EQ(s_nCpCount, 20);
    // A cap outside 1..20 means 20.
    EXPECT_EQ(s_nCpMaxComp, 20);
    // Here the announced count is the smallest: 5 briefs carried, 3 announced. Entry 3 held id 4
    // from the list before, so its 0 shows that the tail is cleared.
    ApplyList(ListMessage(std::vector(many.begin(), many.begin() + 5), 255, 3));
    EXPECT_EQ(s_nCpCount, 3);
    EXPECT_EQ(s_Cp[3].Brief.dwUid, 0u);
}

TEST_F(CompanionCache, AReorderKeepsDetailsAndTheSelectedCompanion)
{
    ApplyList(ListMessage({Brief(11, "An"), Brief(22, "Binh"), Brief(33, "Chi")}, 1));
    ASSERT_TRUE(CpStoreDetail(ByteReader(DetailMessage(22, 1)), 1000));
    EXPECT_EQ(s_dwCpSelUid, 22u);

    // The server moves Binh to the front and renames it; 255 leaves the choice to the client.
    EXPECT_EQ(ApplyList(ListMessage({Brief(22, "Binh2"), Brief(11, "An"), Brief(33, "Chi")})), 0);
    EXPECT_EQ(s_dwCpSelUid, 22u);
    EXPECT_TRUE(s_Cp[0].bDetail);
    EXPECT_EQ(s_Cp[0].Det.Rec.byExpShare, 35);
    // The detail's record follows the brief.
    EXPECT_EQ(FieldText(s_Cp[0].Det.Rec.szName), "Binh2");
    EXPECT_FALSE(s_Cp[1].bDetail);

    // When the selected one is gone, the old index stays, limited to the new count.
    s_nCpSel = 2;
    // Index and id change together. Id 33 is missing from the next list, so index 2 is the
    // fallback, and with one entry left it becomes 0.
    s_dwCpSelUid = 33;
    EXPECT_EQ(ApplyList(ListMessage({Brief(11, "An")})), 0);
}

TEST_F(CompanionCache, DetailGoesToTheCompanionOfItsIdWhateverItsIndexSays)
{
    ApplyList(ListMessage({Brief(11, "An"), Brief(22, "Binh")}));
    EXPECT_TRUE(CpStoreDetail(ByteReader(DetailMessage(22, 0)), 1000));
    EXPECT_FALSE(s_Cp[0].bDetail);
    EXPECT_TRUE(s_Cp[1].bDetail);
    // An index far past the list is only a hint too: it never picks an entry by itself.
    EXPECT_TRUE(CpStoreDetail(ByteReader(DetailMessage(11, 250)), 1000));
    EXPECT_TRUE(s_Cp[0].bDetail);
    EXPECT_FALSE(CpStoreDetail(ByteReader(DetailMessage(99, 0)), 1000));
    // Unused entries hold id 0, so a plain search for id 0 would match an empty one.
    EXPECT_FALSE(CpStoreDetail(ByteReader(DetailMessage(0, 5)), 1000));
    Bytes shortDetail = DetailMessage(11, 0);
    // One byte less than the whole record is enough to refuse it, though companion 11 is listed.
    shortDetail.pop_back();
    EXPECT_FALSE(CpStoreDetail(ByteReader(shortDetail), 1000));
}

TEST_F(CompanionCache, ReviveCountsDownSignedFromAtMostADay)
{
    // The wait comes in seconds and is cut from 100000 to 86400. The count starts at tick 5000, so
    // at 6500 it has lost 1500 ms.
    ApplyList(ListMessage({Brief(11, "An", cpn_state_dead, 100000)}), 5000);
    const KCpEntry& entry = s_Cp[0];
    EXPECT_EQ(entry.dwReviveLeft, 86400u);
    EXPECT_EQ(CpReviveLeftMs(entry, 5000), 86400000);
    EXPECT_EQ(CpReviveLeftMs(entry, 6500), 86398500);
    // Long past the end it stays at 0 instead of wrapping round.
    EXPECT_EQ(CpReviveLeftMs(entry, 5000 + 90000000u), 0);
    EXPECT_EQ(CpReviveTotalMs(entry), 86400000);
    // Part of a second counts as a whole one: 61001 ms is shown as 62 seconds, "1:02".
    EXPECT_EQ(CpReviveText(61001), "1:02");
    EXPECT_EQ(CpReviveText(0), "0:00");
    // The tick wraps between sync and paint.
    ApplyList(ListMessage({Brief(11, "An", cpn_state_dead, 30)}), 0xFFFFF000u);
    // From 0xFFFFF000 to 0x1000 the unsigned difference is 0x2000, or 8192 ms, which leaves 21808
    // of the 30000.
    EXPECT_EQ(CpReviveLeftMs(s_Cp[0], 0x1000), 30000 - 0x2000);
    EXPECT_EQ(CpReviveTotalMs(s_Cp[0]), 86400000) << "the longest wait since it fell";
}

TEST_F(CompanionCache, NamesFollowTheRule)
{
    ApplyList(ListMessage({Brief(11, "TieuVan")}));
    struct Case {
        std::string_view name;
        int except;
        int ok;
    };
    // Each case gives the name, the index of the entry left out of the duplicate check (-1 for
    // none) and the result. "tieuvan" clashes with "TieuVan" in entry 0 unless that entry is the
    // one being renamed. "Ser9ver" passes because the digit breaks up the word that "myserver"
    // contains.
    const Case cases[] = {
        {"Ab", -1, 1},       {"A", -1, 0},        {"gMaster", -1, 0}, {"MyAdMiN", -1, 0},
        {"Tieu Van", -1, 0}, {"tieuvan", -1, 0},  {"tieuvan", 0, 1},  {"abcdefghijklmno", -1, 0},
        {"Ser9ver", -1, 1},  {"myserver", -1, 0}, {"a.b", -1, 0},     {"Thủy"_tcvn, -1, 1},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CpCheckName(test.name, test.except), test.ok) << test.name;
}

TEST_F(CompanionCache, SkillsAndNoticesAreBounded)
{
    ByteWriter skills;
    // The header promises 60 skills and 55 follow, with ids 0 to 54. The message is still
    // accepted: without id 0 there are 54, and the first 48 stay.
    skills.Write(CPN_UI_SKILLS{.byFaction = 4, .byCount = 60});
    for (uint16_t id = 0; id < 55; ++id)
        skills.Write(CPN_UI_SKILLDEF{.wId = id});
    EXPECT_TRUE(CpApplySkills(ByteReader(skills.Take())));
    // Id 0 is skipped, and a faction keeps at most 48.
    EXPECT_EQ(s_CpFacSk[4].nCount, 48);
    EXPECT_EQ(s_CpFacSk[4].Def[0].wId, 1);
    EXPECT_FALSE(CpApplySkills(ByteReader(ByteWriter().Write(CPN_UI_SKILLS{.byFaction = 11}).Take())));

    CPN_UI_NOTICE notice;
    SetField(notice.szText, "Da <color=red>xong<color> roi");
    EXPECT_TRUE(CpApplyNotice(ByteReader(RecordBytes(notice)), 7));
    EXPECT_EQ(s_szCpNotice, "Da xong roi");
}

TEST(CompanionNumbers, SlidersBarsAndDigits)
{
    EXPECT_EQ(CpShareAt(499), 0);
    EXPECT_EQ(CpShareAt(711), 100);
    // Between 499 and 711 lie 212 pixels. 520 is 9.9 percent of the way and 527 is 13.2, so the
    // results 10 and 15 show steps of five.
    EXPECT_EQ(CpShareAt(520), 10);
    EXPECT_EQ(CpShareAt(527), 15);
    EXPECT_EQ(CpHealAt(249), 0);
    EXPECT_EQ(CpHealAt(464), 100);
    EXPECT_EQ(CpDistanceAt(486), 1);
    EXPECT_EQ(CpDistanceAt(711), 1024);
    EXPECT_EQ(CpDistanceAt(800), 1024);
    // The knob's place is not an x that CpDistanceAt would take: those begin at 486.
    EXPECT_EQ(CpDistanceKnob(1024), 215);
    EXPECT_EQ(CpGroupDigits(1234567), "1.234.567");
    EXPECT_EQ(CpGroupDigits(2000000), "2.000.000");
    EXPECT_EQ(CpGroupDigits(999), "999");
    EXPECT_EQ(CpGroupDigits(-5), "0");
    // Life, mana and daily experience near the top of 32 bits still give the right share.
    EXPECT_EQ(CpBarWidth(2000000000, 2000000000, 150), 150);
    EXPECT_EQ(CpBarWidth(1000000000, 2000000000, 150), 75);
    EXPECT_EQ(CpBarWidth(5, 0, 150), 0);
}

TEST(CompanionSlots, RulesApplyOnlyToMarkedSkills)
{
    // No skill at all is accepted, even by a slot that refuses some marked skills.
    EXPECT_TRUE(CpSlotAccepts(8, nullptr));
    const CPN_UI_SKILLDEF unmarked{.wId = 1, .wRes = 0x01};
    EXPECT_TRUE(CpSlotAccepts(0, &unmarked));
    const CPN_UI_SKILLDEF attack{.wId = 1, .wRes = 0x8002};
    EXPECT_TRUE(CpSlotAccepts(0, &attack));
    EXPECT_FALSE(CpSlotAccepts(8, &attack));
    EXPECT_TRUE(CpSlotAccepts(10, &attack));
    const CPN_UI_SKILLDEF heal{.wId = 1, .wRes = 0x8001};
    EXPECT_TRUE(CpSlotAccepts(9, &heal));
    EXPECT_FALSE(CpSlotAccepts(12, &heal));
    // 0x8012 is the attack value 0x8002 with bit 0x10 added, and that bit closes slot 0, which
    // takes the plain attack.
    const CPN_UI_SKILLDEF never{.wId = 1, .wRes = 0x8012};
    EXPECT_FALSE(CpSlotAccepts(0, &never));
}

} // namespace
