// The sample's people as the client finds their pictures: from the NPC table's row of each one's setting, through the
// table of types, to the figure's folder.
#include "base/settings/KTabFile.h"
#include "base/text/Literals.h"
#include "testbed/server/SampleGame.h"
#include "tests/support/SampleContent.h"
#include "tests/support/ScratchStore.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace testbed;

TEST(SamplePeople, EachTownsmanWearsAPictureOfHisOwn)
{
    ScratchStore store;
    MountSampleContent(store);
    KTabFile npcs;
    KTabFile types;
    ASSERT_TRUE(npcs.Load(R"(\settings\npcs.txt)"));
    ASSERT_TRUE(types.Load(R"(\settings\npcres\人物类型.txt)"_gbk));

    // The table's first row names its columns; a setting is the number of its row below that.
    constexpr int kFirstRow = 2;
    const SampleGame game;
    std::map<std::string, std::string> folderOf;
    for (const Creature& npc : game.Creatures()) {
        // The stone guardian is a model of meshes, found by tables of its own.
        if (npc.kind != kTalkerKind || npc.setting == kGuardian)
            continue;
        const std::string type = npcs.GetString(npc.setting + kFirstRow, "NpcResType");
        const int nRow = types.FindRow(type);
        ASSERT_GT(nRow, 0) << type;
        const std::string folder = types.GetString(nRow, "ResFilePath");
        EXPECT_TRUE(store.Read(folder + R"(\stand.spr)")) << folder;
        const auto [known, bNew] = folderOf.emplace(npc.name, folder);
        EXPECT_EQ(known->second, folder) << "one name, one look";
    }
    std::set<std::string> folders;
    for (const auto& [name, folder] : folderOf)
        EXPECT_TRUE(folders.insert(folder).second) << name << " wears the picture of another: " << folder;
    EXPECT_GE(folders.size(), 9u) << "the elder and the eight people of the village";
}

} // namespace
