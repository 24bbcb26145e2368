// The sample's beasts as a player taps them. A tap picks a body by a column that stands on the point it stands on, so
// what of its picture is drawn below that point on the screen is seen and not tapped, and a beast that walks up the
// screen slips from under a finger that aims at its middle. In every direction and every action, a tap on its feet or
// on its middle picks it.
#include "base/settings/KTabFile.h"
#include "base/text/Literals.h"
#include "scene/place/KScenePlaceC.h"
#include "testbed/server/SampleGame.h"
#include "tests/core/npc/NpcFixture.h"
#include "tests/support/SpriteBox.h"

#include <fmt/format.h>

#include <set>

namespace {

using SampleBeasts = NpcFixture;

TEST_F(SampleBeasts, ATapOnTheFeetOrTheMiddleOfABeastPicksItHoweverItTurnsAndMoves)
{
    KTabFile npcs;
    KTabFile types;
    ASSERT_TRUE(npcs.Load(R"(\settings\npcs.txt)"));
    ASSERT_TRUE(types.Load(R"(\settings\npcres\人物类型.txt)"_gbk));
    // The table's first row names its columns; a setting is the number of its row below that.
    constexpr int kFirstRow = 2;
    const testbed::SampleGame game;
    std::set<int> settings;
    for (const testbed::Creature& npc : game.Creatures()) {
        if (npc.kind == testbed::kMonsterKind)
            settings.insert(npc.setting);
    }
    ASSERT_EQ(settings, (std::set<int>{testbed::kBoar, testbed::kWolf}));

    int x0 = 0;
    int y0 = 0;
    g_ScenePlace.ViewPortCoordToSpaceCoord(x0, y0, 0);
    uint32_t id = 7;
    for (const int setting : settings) {
        const KNpc& beast = AddNpc(setting, id++, 100, 0);
        Tick();
        const tagPOINT feet = beast.GetMpsPos();
        const tagPOINT view{feet.x - x0, (feet.y - y0) / 2};
        const std::string folder =
            types.GetString(types.FindRow(npcs.GetString(setting + kFirstRow, "NpcResType")), "ResFilePath");
        // The fall is left out: nobody fights the fallen.
        for (const char* action : {"stand", "walk", "run", "hurt", "attack"}) {
            const std::string file = fmt::format(R"({}\{}.spr)", folder, action);
            const std::optional<SprHeader> sprite = SprGetHeader(file);
            ASSERT_TRUE(sprite) << file;
            for (int nFrame = 0; nFrame < sprite->head.Frames; ++nFrame) {
                const std::optional<SpriteBox> box = FrameBox(*sprite, nFrame);
                ASSERT_TRUE(box) << file << " frame " << nFrame;
                const int nDirection = nFrame / (sprite->head.Frames / sprite->head.Directions);
                // Its feet, a pixel inside the picture's lower corners, and its middle.
                for (const auto& [dx, dy] : {std::pair(box->left, box->bottom - 1),
                                             {box->right - 1, box->bottom - 1},
                                             {(box->left + box->right) / 2, (box->top + box->bottom) / 2}}) {
                    EXPECT_EQ(NpcSet.SearchNpcAt(view.x + dx, view.y + dy, relation_all, 80), beast.m_Index)
                        << file << " facing " << nDirection << ", frame " << nFrame << ", at (" << dx << ", " << dy
                        << ") from the feet";
                }
            }
        }
        NpcSet.Remove(beast.m_Index);
    }
}

} // namespace
