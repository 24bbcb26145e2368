/*
 * Writes small tables into a scratch store and checks what the resource classes build from them:
 * sprite names, timings, offsets, effects, draw orders, behaviours and mesh rows. A table has to
 * be Put before the object that reads it looks it up. Action numbers run through most tests and
 * come from actions.txt: 0 Stand, 1 SitDown, 2 JumpFly. Bad indexes and missing rows are expected
 * to give an empty string, null or -1.
 */
#include "base/settings/KIniFile.h"
#include "base/text/Literals.h"
#include "core/npc/KInstantSpecial.h"
#include "core/npc/KNpcResList.h"
#include "core/shell/KCore.h"
#include "tests/support/ScratchStore.h"

#include <gtest/gtest.h>

namespace {

class NpcResTables : public ::testing::Test {
protected:
    NpcResTables()
    {
        Put("actions.txt", "Action\nStand\nSitDown\nJumpFly\n");
        EXPECT_TRUE(m_actions.Init("actions.txt", true));
        Put("人物类型.txt"_gbk, "Name|CharacterType|ResFilePath|PartFileName|WeaponActionTab1|Sword\n"
                                "MainMan|SpecialNpc|spr\\man|parts.txt|foot.txt|sword.txt\n"
                                "cat|Normal|\\spr\\cat\\\n"
                                "ghost|Normal|\\spr\n");
    }

    /// A bar stands for a tab.
    void Put(std::string_view name, std::string text)
    {
        std::ranges::replace(text, '|', '\t');
        m_store.Put(NpcResFile(name), text);
    }

    ScratchStore m_store;
    CActionName m_actions;
};

} // namespace

TEST_F(NpcResTables, PlayerPartsComeWithTheirTimingsOffsetsAndEffects)
{
    // Only the weapon row names a table. Its word Sword is a heading in the kind table, where
    // MainMan's row gives sword.txt, so the node has one part.
    Put("parts.txt", "a|b|c|d|e|f\nhelm\narmor\nweapon|||Sword\n");
    Put("sword.txt", "EquipStyle|Jump|SitDown|Stand\n0|j.spr|..\\d\\e.spr|s.spr\n1|||" + std::string(72, 'x') + "\n");
    Put("sword信息.txt"_gbk, "EquipStyle|Jump|SitDown|Stand\n0|40||\"24,8,2\"\n");
    // The count of 1000 comes back as 8 directions. Direction 1 answers from the first triple, x
    // 5, and direction 2 from the second, y 8.
    Put("playersproffset.txt", "File|Count|d|x|y|d|x|y\ns.spr|1000|2|5|6|0|7|8\n");
    Put("foot.txt", "Style|a|b\n0|JumpFly|Dance\n");
    Put("男主角右手武器_effect.txt"_gbk, "Style|a|b|c|Colour\n0|glow.spr|||0x80FF8040\n");
    Put("男主角右手武器_effectinfo.txt"_gbk, "Style|a|b|c\n0|0||7\n");
    KNpcResNode node;
    ASSERT_TRUE(node.Init("MainMan", m_actions, {}));
    EXPECT_EQ(node.GetPartNum(), 1);

    const SPR_INFO& stand = *node.GetSprInfo(PART_RIGHT_WEAPON, 0, 0);
    EXPECT_EQ(stand.szFileName, R"(\spr\man\s.spr)");
    EXPECT_EQ(std::tuple(stand.nTotalFrames, stand.nTotalDirs, stand.nInterval), std::tuple(24, 8, 2));
    EXPECT_EQ(stand.pOffsets->nDirCount, 8);
    EXPECT_EQ(stand.pOffsets->For(1).nX, 5);
    EXPECT_EQ(stand.pOffsets->For(2).nY, 8);
    EXPECT_EQ(node.GetFileName(PART_RIGHT_WEAPON, 1, 0), R"(\spr\npcres\d\e.spr)");
    // SitDown's timing cell is empty, which gives 72 frames, while JumpFly's single number 40 sets
    // the frames alone.
    EXPECT_EQ(node.GetTotalFrames(PART_RIGHT_WEAPON, 1, 0, 0), 72);
    EXPECT_EQ(node.GetFileName(PART_RIGHT_WEAPON, 2, 0), R"(\spr\man\j.spr)");
    EXPECT_EQ(node.GetTotalFrames(PART_RIGHT_WEAPON, 2, 0, 0), 40);
    EXPECT_EQ(node.GetFileName(PART_RIGHT_WEAPON, 0, 1), "") << "a path that is too long";
    EXPECT_EQ(node.GetSprInfo(PART_RIGHT_WEAPON, 0, 2), nullptr);
    EXPECT_EQ(node.GetSprInfo(MAX_PART, 0, 0), nullptr);

    const SPR_INFO& glow = *node.GetSprInfo(PART_RIGHT_WEAPON_EFFECT, 0, 0);
    // The timing 0 takes over the 24 frames of the weapon's own Stand sprite; JumpFly's 7 is used
    // as it is.
    EXPECT_EQ(glow.nTotalFrames, 24);
    // With a sprite in its cell the colour is packed to 5, 6 and 5 bits below the alpha: FF, 80,
    // 40 become 1F, 20, 08, which is FC08 under 80. JumpFly's cell is empty and its colour stays
    // unpacked.
    EXPECT_EQ(glow.m_uColor, 0x80FC08u);
    EXPECT_EQ(node.GetSprInfo(PART_RIGHT_WEAPON_EFFECT, 2, 0)->m_uColor, 0x80FF8040u);
    EXPECT_EQ(node.GetTotalFrames(PART_RIGHT_WEAPON_EFFECT, 2, 0, 0), 7);

    // Row 0 of foot.txt maps action 0 to JumpFly, number 2. Dance is no known action, row 1 does
    // not exist, and no table is given for the last case, so these answer -1.
    EXPECT_EQ(node.GetActNo(0, 0, false), 2);
    EXPECT_EQ(node.GetActNo(1, 0, false), -1);
    EXPECT_EQ(node.GetActNo(0, 1, false), -1);
    EXPECT_EQ(node.GetActNo(0, 0, true), -1);
}

TEST_F(NpcResTables, AnOrdinaryNpcIsOnePartAndIsBuiltOnce)
{
    Put("普通npc资源.txt"_gbk, "Name|SitDown\ncat|a.b.spr\n");
    // The row is not called cat and still supplies cat's sound, so it is not found by that name.
    Put("npc动作声音表.txt"_gbk, "Name|SitDown\nanything|purr.wav\n");
    KNpcResList list;
    list.m_cNpcAction = m_actions;
    const KNpcResNode* pCat = list.AddNpcRes("cat");
    ASSERT_NE(pCat, nullptr);
    EXPECT_EQ(list.AddNpcRes("cat"), pCat);
    EXPECT_EQ(pCat->GetFileName(PART_NORMAL_NPC, 1, 0), R"(\spr\cat\a.b.spr)");
    // The shadow's name gets a b before its last dot, so the dot inside a.b does not matter.
    EXPECT_EQ(pCat->GetShadow(1)->szFileName, R"(\spr\cat\a.bb.spr)");
    EXPECT_EQ(pCat->GetShadow(1)->nTotalDirs, 8);
    EXPECT_EQ(pCat->GetActionSoundName(1), R"(\sound\purr.wav)");

    // Here ghost has a kind row but no sprite row, MainMan has no parts.txt, and the other two
    // have no kind row.
    for (const char* pszName : {"ghost", "MainMan", "unknown", ""})
        EXPECT_EQ(list.AddNpcRes(pszName), nullptr) << pszName;
    EXPECT_FALSE(list.Init());
}

TEST_F(NpcResTables, AFramesOrderBeatsTheActionsWhichBeatsTheDefault)
{
    std::string text = "[SitDown]\nLine1=4,2,1,3\n[JumpFly]\nDir3=0, -1 ,1-2\nLine1=9,7\nLine3=8,8\n[DEFAULT]\n";
    CSortTable table;
    // A default section with one direction is refused; the one accepted below has all sixteen.
    EXPECT_FALSE(table.GetTable(KIniFile::FromText("[DEFAULT]\nDir1=0,1\n"), m_actions, 3));
    for (int nDir = 1; nDir <= 16; ++nDir)
        text += fmt::format("Dir{0}=0,{0},1,2,19\n", nDir);
    ASSERT_TRUE(table.GetTable(KIniFile::FromText(text), m_actions, 3));

    using Order = std::array<int, 4>;
    const auto sort = [&](int nAction, int nDir, int nFrame) {
        // Starting from zeros tells a refused request, which gives zeros, from a place without a
        // part, which gives -1.
        Order order{};
        table.GetSort(nAction, nDir, nFrame, order);
        return order;
    };
    // Directions count from 0, so 15 reads Dir16=0,16,1,2,19: the leading number is skipped and
    // 19, out of range, becomes -1.
    EXPECT_EQ(sort(0, 15, 4), (Order{16, 1, 2, -1}));
    EXPECT_EQ(sort(1, 5, 4), (Order{2, 1, 3, -1}));
    EXPECT_EQ(sort(1, 5, 3), (Order{6, 1, 2, -1}));
    // Line3 names frame 8 but has no effect, as Line2 is missing before it. The answer comes from
    // Dir3, where 1-2 is read as 1.
    EXPECT_EQ(sort(2, 2, 8), (Order{-1, 1, -1, -1}));
    EXPECT_EQ(sort(2, 2, 9), (Order{7, -1, -1, -1}));
    EXPECT_EQ(sort(2, 3, 0), (Order{4, 1, 2, -1}));
    EXPECT_EQ(sort(0, 16, 0), Order{});
    EXPECT_EQ(sort(-1, 0, 0), Order{});
}

TEST_F(NpcResTables, BehavioursAndInstantEffectsAnswerNothingOutsideTheirTables)
{
    Put("无坐骑行为关联表.txt"_gbk, "Style|a|b\n0|stand|walk\n1|guard|creep\n");
    CAniTable behaviours;
    ASSERT_TRUE(behaviours.Init(false));
    EXPECT_EQ(behaviours.GetName(1, 1), "creep");
    // INT_MAX leaves no room for adding even 1 to the style before the range check.
    for (const auto& [nDoing, nStyle] : {std::pair{2, 0}, {-1, 1}, {0, 2}, {0, -1}, {0, INT_MAX}})
        EXPECT_EQ(behaviours.GetName(nDoing, nStyle), "");

    Put("瞬间特效.txt"_gbk, "No|Name|File\n0|a|first.spr\n1|b|second.spr\n");
    KInstantSpecial effects;
    EXPECT_EQ(effects.GetSprName(1), "second.spr");
    EXPECT_EQ(effects.GetSprName(20), "");
}

TEST_F(NpcResTables, MeshRowsAreReadOnceAndTheMountsAreShared)
{
    // The third kind names a head table too long for its field, so it has none.
    const std::string longTable = std::string(60, 'h') + ".txt";
    // The kind table is a global, so the old one is kept here and put back at the end. Kind
    // numbers count the heading row, which makes man 2 and lady 3.
    const KTabFile kinds =
        std::exchange(g_NpcKindFileORVO2, KTabFile::FromText("Name\tType\tFolder\t4\t5\t6\tHead\t8\t9\tHorse\n"
                                                             "man\tx\tm\t\t\t\thead.txt\t\t\thorse.txt\n"
                                                             "lady\tx\tl\t\t\t\t" +
                                                             longTable + "\t\t\tnone.txt\n"));
    Put("head.txt", "Row|Mesh|Mat\n1|h1.mesh|h1.mat\n");
    Put(longTable, "Row|Mesh|Mat\n1|h2.mesh|h2.mat\n");
    Put("horse.txt", "Row|Mesh|Mat\n1|r1.mesh|r1.mat\n");
    KNpcResList list;

    const CMeshRow* head = list.LoadHeadMeshRow(2, 2);
    ASSERT_NE(head, nullptr);
    // Changing the file after the first read must change neither the pointer nor the row, as
    // callers may hold on to it.
    Put("head.txt", "Row|Mesh|Mat\n1|other.mesh|other.mat\n");
    EXPECT_EQ(list.LoadHeadMeshRow(2, 2), head);
    EXPECT_EQ(head->szMesh, "h1.mesh");
    EXPECT_EQ(list.LoadHeadMeshRow(3, 2), nullptr);

    const CMeshRow* horse = list.LoadHorseMeshRow(2, 2);
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(list.LoadHorseMeshRow(3, 2), horse) << "the second kind's own table is missing";
    EXPECT_EQ(horse->szMat, "r1.mat");
    g_NpcKindFileORVO2 = kinds;
}
