/*
 * Drops objects around the player's arrival point and checks how the client names, finds, picks,
 * ages, loads and draws them. The tests act through ObjSet, which hands out slots of the shared
 * Object table, and then read the slot itself; an answer of 0 from a search means that nothing was
 * found. Changes that come with age are read after a counted number of ticks.
 */
#include "base/container/ByteWriter.h"
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "core/object/KObjSet.h"
#include "core/object/ObjectFile.h"
#include "core/world/KSubWorld.h"
#include "scene/draw/W9Client.h"
#include "scene/draw/WorldText.h"
#include "scene/place/KScenePlaceC.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/core/CoreFixture.h"

using namespace testbed;

class ObjectTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        EnterWorld();
    }

    // Answers the slot of the new object, or -1 when ObjSet refuses it. The offsets are world
    // units from the point where the hero stands.
    static int Drop(int nID, int nTemplate, int dx, int dy, const KObjItemInfo& info = {})
    {
        return ObjSet.ClientAdd(nID, nTemplate, 0, -1, 0, kArrival.x + dx, kArrival.y + dy, info, false);
    }
};

TEST_F(ObjectTest, DropsAreNamedFoundAndPicked)
{
    const int nPotions = Drop(2000, kDroppedPotion, 30, 40, {.m_nColorID = 2, .m_Count = 3, .m_szName = "Tonic"});
    const int nMoney = Drop(999, kDroppedMoney, 200, 0, {.m_nMoneyNum = 25000, .m_nColorID = -1});
    EXPECT_EQ(Object[nPotions].m_szDrawName, "Tonic x3");
    EXPECT_EQ(Object[nPotions].m_dwNameColor, 0xFFFFDC3C);
    EXPECT_EQ(Object[nMoney].m_szName, "2 vạn 5000 lượng"_tcvn);
    EXPECT_EQ(ObjSet.FindID(2000), nPotions);
    EXPECT_EQ(ObjSet.FindID(999), 0);
    EXPECT_EQ(ObjSet.FindName("Tonic"), nPotions);
    EXPECT_EQ(ObjSet.GetDistance(nPotions, Hero().m_Index), 50);

    tagPOINT origin{};
    g_ScenePlace.ViewPortCoordToSpaceCoord(origin.x, origin.y, 0);
    // The ground is drawn at half height, so the vertical distance is halved once the view's
    // origin is taken off. The tap at (20, 20) is 10 screen pixels above the potion, the one at
    // (190, -70) is 35 above the money, and both pick. The tap at (200, 10) is 5 pixels below the
    // money and finds nothing.
    const auto tap = [&](int dx, int dy) {
        return ObjSet.SearchObjAt(kArrival.x + dx - origin.x, (kArrival.y + dy - origin.y) / 2, 40);
    };
    EXPECT_EQ(tap(20, 20), nPotions);
    EXPECT_EQ(tap(190, -70), nMoney);
    EXPECT_EQ(tap(200, 10), 0);

    for (const int nTemplate : {0, -1, kBoulder + 1})
        EXPECT_EQ(Drop(2001, nTemplate, 0, 0), -1);
    EXPECT_EQ(Drop(2001, kChest, 5000, 0), -1);
}

TEST_F(ObjectTest, ThingsAgeAndTheirSlotsComeFree)
{
    const int nCorpse = Drop(0, kRemains, 50, 0);
    const int nGear = Drop(2000, kDroppedGear, 0, 50, {.m_nMovieFlag = 1});
    // The corpse outlives 9 ticks and is gone after 11. A lifetime of 0 does not take the gear
    // away at once: it is still found after 9 + 2 + 88 = 99 ticks and gone after 101.
    Object[nCorpse].m_nLifeTime = 10;
    Object[nGear].m_nLifeTime = 0;
    EXPECT_EQ(Object[nGear].m_nDropState, OBJ_DROP_FALLING);

    Tick(9);
    EXPECT_NE(Object[nGear].m_nDropState, OBJ_DROP_FALLING);
    EXPECT_NE(Object[nCorpse].m_SceneID, 0u);
    Tick(2);
    EXPECT_EQ(Object[nCorpse].m_nIndex, 0);
    Tick(88);
    EXPECT_EQ(ObjSet.FindID(2000), nGear);
    Tick(2);
    EXPECT_EQ(ObjSet.GetNextIdx(0), 0);
}

TEST_F(ObjectTest, AChestOpensAndCloses)
{
    KObj& chest = Object[Drop(2000, kChest, 50, 0)];
    chest.SetState(1);
    Tick(6);
    EXPECT_EQ(chest.m_cImage.m_nCurFrame, 3);
    chest.SetState(0);
    Tick(20);
    EXPECT_EQ(chest.m_cImage.m_nCurFrame, 0);
}

TEST_F(ObjectTest, ARegionFileCreatesOnlyWholeRecordsOfTheClientsKinds)
{
    ByteWriter file;
    // The head promises far more records than follow, so loading has to stop at the end of the
    // bytes and not at the count. A cut file loads once its first 12 bytes are there, yet no cut
    // leaves an object behind.
    file.Write(KObjFileHead{.uNumObj = UINT32_MAX});
    file.Write(KSPObj{.nTemplateID = kChest, .nX = kArrival.x, .nY = kArrival.y, .nScriptNameLen = 200})
        .WriteZeros(200);
    file.Write(KSPObj{.nTemplateID = kRemains, .nX = kArrival.x + 9, .nY = kArrival.y});
    for (size_t length = 0; length < file.Size(); ++length)
        ASSERT_EQ(ObjSet.ClientLoadRegionObj(file.View().first(length)), length >= 12);
    EXPECT_EQ(ObjSet.GetNextIdx(0), 0);

    m_store.Put(R"(\maps\x\v_012\014_Obj_C.dat)", file.View());
    EXPECT_TRUE(ObjSet.ClientLoadRegionObj(R"(maps\x)", 14, 12));
    EXPECT_EQ(Object[1].GetMpsPos(), (tagPOINT{kArrival.x + 9, kArrival.y}));
    // Slot 2 is still free, so the whole file made one object, the remains. The chest was passed
    // over together with the 200 bytes of its script name, or the record behind it would have been
    // misread.
    EXPECT_EQ(ObjSet.FindFree(), 2);
}

TEST_F(ObjectTest, ObjectsAreDrawnWithTheirNames)
{
    for (const int nTemplate : {kDroppedGear, kDroppedPotion, kDroppedMoney, kRemains, kChest, kBoulder})
        Drop(2000 + nTemplate, nTemplate, nTemplate * 140 - 490, 200, {.m_nMoneyNum = 120, .m_szName = "Thing"});
    Tick();
    const auto drawAll = [] {
        for (KObj& object : Object) {
            object.Draw();
            object.DrawInfo();
        }
    };
    PaintUntilLoaded(drawAll, 6);
    SaveScreenshot("ground_objects");

    // An object with this flag set is left out of the painting, which brings the count from 6 down
    // to 5.
    Object[1].m_bDrawFlag = true;
    EXPECT_EQ(Paint(drawAll), 5);
}

TEST_F(ObjectTest, ANameOnTheGroundStartsLeftOfItsSpotByAWholeShareOfItsLetters)
{
    // Each letter moves the start of the name 22 / 3.5 pixels to the left, the fraction of the sum dropped: 31 for a
    // name of five letters, 44 for seven and 88 for fourteen, whatever the spot.
    const std::string names[] = {"Thing", "Thing12", "Thing123456789"};
    for (int i = 0; i < 3; ++i)
        Drop(3000 + i, kDroppedPotion, 35, 60 * i, {.m_szName = names[i]});
    Tick();
    std::array<float, 3> left{};
    Paint([] {
        for (const KObj& object : Object)
            object.DrawInfo();
    });
    for (const WorldText::ShownLabel& label : g_W9Client->GetWorldText().GetShownLabels()) {
        const auto name = std::ranges::find(names, label.text);
        if (name != std::end(names))
            left[name - std::begin(names)] = label.area.x;
    }
    // A start that is still 0 belongs to a name whose label was never shown, and would make the
    // comparison below meaningless. The expected steps are 44 - 31 = 13 and 88 - 44 = 44.
    ASSERT_TRUE(std::ranges::none_of(left, [](float x) { return x == 0; }));
    // The view may be zoomed: the steps between the starts keep their proportion.
    EXPECT_NEAR((left[0] - left[1]) * 44, (left[1] - left[2]) * 13, 2);
}
