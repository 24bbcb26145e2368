/*
 * Paints NPCs and checks the result by the number of pictures drawn, by single pixels and by the
 * state left behind in the NPC. Sprites are decoded on a worker thread, so a test first paints
 * until the expected number of pictures appears and only then looks at pixels or counts. The world
 * clock matters as well: a body is drawn once for each value of it, and a second paint in the same
 * tick draws nothing. Screen places are derived from the hero in the middle of the screen, with
 * map distances in y halved.
 */
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "core/missile/KMissle.h"
#include "core/npc/CoreDrawGameObj.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcResList.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "graphics/font/TextRawFont.h"
#include "scene/order/KIpotLeaf.h"
#include "testbed/writer/SpriteWriter.h"
#include "tests/support/core/CoreFixture.h"

#include <thread>

using namespace std::string_literals;

namespace {

class NpcLook : public CoreFixture {
protected:
    /// The local player stands in the middle of the screen.
    static constexpr int kCentreX = 800;
    static constexpr int kCentreY = 450;

    // Draws one NPC as the scene would and answers how many pictures that took, so parts left out
    // show as a smaller number.
    static int PaintBody(const KNpc& npc)
    {
        return Paint([&] { CoreDrawGameObj(CGOG_NPC, npc.m_Index, 0, 0, 0, 0, IPOT_RL_OBJECT, false); });
    }

    /// Gives the sprite worker the time to decode all that is asked for.
    static void PaintWorld()
    {
        for (int i = 0; i < 30; ++i) {
            // Bodies are drawn once per clock value, so without this step all rounds after the
            // first would lack them. The clock is moved directly and not with Tick, which keeps
            // the NPCs where they stand.
            ++SubWorld.m_dwCurrentTime;
            Paint([] { g_pCoreShell->DrawGameSpace(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    static KNpc& AddHero(int nBody, int dx, int dy, int nGear, bool bRiding)
    {
        // The id is made from the place, so two heroes at different spots of the tests get
        // different ids; with dy at 260 or 520 the values lie 1820 apart, more than dx ever spans.
        KNpc& npc = AddNpc(nBody, static_cast<uint32_t>(5000 + dx + 7 * dy), dx, dy);
        npc.m_HelmType = npc.m_ArmorType = nGear;
        npc.m_WeaponType = 1;
        // The horse type and the riding flag go together; a walker has type -1 and no horse to
        // draw.
        npc.m_HorseType = bRiding ? 0 : -1;
        npc.m_bRideHorse = bRiding;
        return npc;
    }

    // Joins a line's runs into one string for comparing, with a picture shown as its path in angle
    // brackets.
    static std::string TextOf(const std::vector<TextRun>& line)
    {
        std::string text;
        for (const TextRun& run : line)
            text += run.IsIcon() ? "<" + run.iconPath + ">" : run.text;
        return text;
    }
};

/// Knows picture 1 only.
struct OnePicture : IInlinePicEngineSink {
    // The engine knows the sink by pointer, so it is signed on and off with the object's own
    // lifetime.
    OnePicture() { AdviseEngine(this); }
    ~OnePicture() override { UnAdviseEngine(this); }
    bool GetPicSize(uint16_t, int&, int&) override { return false; }
    bool DrawPic(uint16_t, int, int) override { return false; }
    bool AddCustomInlinePic(uint16_t&, std::string_view) override { return false; }
    bool RemoveCustomInlinePic(uint16_t) override { return false; }
    std::string GetPicPath(uint16_t wIndex) override { return wIndex == 1 ? "smile" : ""; }
};

} // namespace

TEST_F(NpcLook, AMountedArmedPlayerIsDrawnInEachDirectionsOrder)
{
    // Part i covers row i and column i of a board, so each pair of parts meets in a cell of its own.
    constexpr int kCell = 10;
    const struct {
        int nPart;
        const char* pszFile;
        host::Color color;
    } kParts[] = {
        {0, "helm", host::kRed}, {5, "armour", host::kGreen}, {9, "sword", host::kBlue}, {12, "horse", host::kWhite}};
    for (int i = 0; i < 4; ++i) {
        auto image = testbed::SpriteImage::Filled(4 * kCell, 4 * kCell, {});
        const host::Color color = kParts[i].color;
        // Fills the part's row and its column, so the crossing of column i and row j is covered by
        // just the parts i and j.
        for (int along = 0; along < 4 * kCell; ++along) {
            for (int across = i * kCell; across < (i + 1) * kCell; ++across) {
                image.Set(along, across, {color.r, color.g, color.b, 255});
                image.Set(across, along, {color.r, color.g, color.b, 255});
            }
        }
        m_store.Put(fmt::format(R"(\spr\npcres\man\{}_ride.spr)", kParts[i].pszFile),
                    testbed::WriteSprite({.directions = 8}, std::vector(8, image)));
    }
    // Each row lists places in kParts from the back to the front, one row for each direction.
    constexpr int kOrders[8][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 0, 3, 2}, {2, 3, 0, 1},
                                   {3, 0, 1, 2}, {1, 3, 2, 0}, {2, 0, 3, 1}, {0, 2, 1, 3}};
    // The default order names only parts that do not exist, -1 and 99, so an action without its
    // own section draws no body.
    std::string ini = "[DEFAULT]\nDir1=0,-1,99\n[ride]\n";
    for (int nDir = 0; nDir < 8; ++nDir) {
        ini += fmt::format("Dir{}=0", nDir + 1);
        for (const int i : kOrders[nDir])
            ini += fmt::format(",{}", kParts[i].nPart);
        ini += '\n';
    }
    m_store.Put(NpcResFile("order.ini"), ini);

    KNpcRes res;
    ASSERT_TRUE(res.Init(0, "MainMan", true));
    EXPECT_TRUE(res.SetAction(cdo_stand) && res.SetHelm(1) && res.SetArmor(1) && res.SetWeapon(1));
    res.SetPos(0, 200, 200, 0, false, true);
    PaintUntilLoaded([&] { res.Draw(0, 0, 15, 0, true, 0, false, 0, true, false); }, 1); // on foot: only the shadow
    res.SetRideHorse(true);
    for (int nDir = 0; nDir < 8; ++nDir) {
        // Four parts and the shadow make 5 pictures, and step 8 * nDir of 64 is direction nDir of
        // the sprite's 8.
        PaintUntilLoaded([&] { res.Draw(0, 8 * nDir, 15, 0, true, 0, false, 0, true, false); }, 5);
        const host::Image screen = Capture();
        for (int front = 1; front < 4; ++front) {
            for (int back = 0; back < front; ++back) {
                const int i = kOrders[nDir][front];
                // The parts start at 200 and a cell is 10 wide, so 205 is the middle of the first.
                // In the cell shared by two parts, the one later in the order must be seen; that
                // makes 6 pairs for each direction.
                const host::Color seen = ScreenPixel(screen, 205 + kCell * i, 205 + kCell * kOrders[nDir][back]);
                EXPECT_TRUE(ColorNear(seen, kParts[i].color)) << "direction " << nDir << ", place " << front;
            }
        }
    }
}

TEST_F(NpcLook, StatePicturesFollowTheListAndTheirTimes)
{
    std::string table = "Name\tFile\tPlace\n";
    for (int i = 1; i <= 70; ++i)
        table += "x\tx.spr\tHead\n";
    m_store.Put(NpcResFile("状态图形对照表.txt"_gbk), table);
    StartCore();
    KNpcRes res;
    ASSERT_TRUE(res.Init(0, "boar", true));
    const auto draw = [&](int nTimes) {
        while (nTimes-- > 0)
            Paint([&] { res.Draw(0, 0, 15, 0, true, 0, false, 0, true, false); });
    };

    std::vector<KStateNode> states;
    // A repeated id counts once and 500 is outside the table of 70. That leaves 1 to 7, but there
    // is room for only six at one place, so 7 is left out until 2 is removed.
    for (const int nId : {1, 1, 2, 500, 3, 4, 5, 6, 7})
        states.push_back({.m_StateGraphics = nId});
    res.SetState(states);
    EXPECT_TRUE(res.IsState(6));
    EXPECT_FALSE(res.IsState(7) || res.IsState(500) || res.IsState(0));
    states.erase(states.begin() + 2);
    res.SetState(states);
    EXPECT_TRUE(res.IsState(7) && !res.IsState(2));

    // The number of showings is packed above the id: 3 * 1024 + 15 is picture 15 shown three
    // times, so it is still there after two draws and gone after four. The new list also takes
    // away what the last one had put up.
    res.SetState(std::array{3 * 1024 + 15, -5, 9 * 1024 + 66, 9 * 1024 + 67});
    EXPECT_FALSE(res.AddState(66, 4) || res.AddState(67, 4) || res.IsState(7));
    draw(2);
    EXPECT_TRUE(res.IsState(15));
    draw(2);
    EXPECT_FALSE(res.IsState(15) || res.IsState(66));
    EXPECT_TRUE(res.IsState(67));
}

TEST_F(NpcLook, AnAfterimageFadesOutBehindTheBody)
{
    KNpc& hero = EnterWorld();
    Tick();
    const auto paintStep = [&] { CoreDrawGameObj(CGOG_NPC_BLUR, hero.m_Index, 0, 0, 0, 0, IPOT_RL_OBJECT, false); };
    hero.m_DataRes.SetBlur(true);
    // The body is painted with the blur switched on before the trail is asked for its pictures.
    PaintBody(hero);
    PaintUntilLoaded(paintStep, 2);

    KNpcBlur& trail = hero.m_DataRes.m_cNpcBlur;
    // The trail still draws its two pictures after 15 steps of fading and none after the 16th, but
    // it is only checked to be over after the 18th.
    for (int nTick = 0; nTick < 15; ++nTick)
        trail.ChangeAlpha();
    EXPECT_EQ(Paint(paintStep), 2);
    trail.ChangeAlpha();
    EXPECT_EQ(Paint(paintStep), 0);
    trail.ChangeAlpha();
    trail.ChangeAlpha();
    EXPECT_FALSE(trail.IsActive());
}

TEST_F(NpcLook, ABodyIsDrawnOnceATickAndOtherPlayersOnlyIfWanted)
{
    KNpc& hero = EnterWorld();
    KNpc& other = AddHero(PLAYER_FEMALE_NPCTEMPLATEID, 80, 0, 0, false);
    Tick();
    // The hero takes 3 pictures and the other player 4.
    PaintUntilLoaded([&] { hero.Paint(), other.Paint(); }, 7);
    const auto paintNextTick = [](const KNpc& npc) { return ++SubWorld.m_dwCurrentTime, PaintBody(npc); };

    Player[1].m_PlayerWillDraw = 255;
    EXPECT_EQ(paintNextTick(other), 4);
    // The clock has not moved since the last paint, so the body counts as drawn already.
    EXPECT_EQ(PaintBody(other), 0);
    Player[1].m_NearTenPlayer[1] = static_cast<int16_t>(other.m_Index);
    // With the other player in place 1 of the near list, a limit of 1 leaves it out and 200 lets
    // it in again. The hero is drawn whatever the limit is.
    Player[1].m_PlayerWillDraw = 1;
    EXPECT_EQ(paintNextTick(other), 0);
    EXPECT_EQ(paintNextTick(hero), 3);
    Player[1].m_PlayerWillDraw = 200;
    EXPECT_EQ(paintNextTick(other), 4);
}

TEST_F(NpcLook, ACreatureLightsItsPlaceWithAtMostFullColours)
{
    EnterWorld();
    KNpc& boar = AddNpc(testbed::kBoar, 1, 30, 40);
    // Red is deliberately above 255. It is cut to 255, so the colour becomes alpha FF, red FF,
    // green 14 (20) and blue FF.
    std::tie(boar.m_RedLum, boar.m_GreenLum, boar.m_BlueLum) = std::tuple(300, 20, 255);
    boar.m_Height = 7;
    boar.m_CurrentVisionRadius = 90;
    KLightInfo light{};
    CoreGetGameObjLightInfo(CGOG_NPC, boar.m_Index, light);
    const tagPOINT feet = boar.GetMpsPos();
    EXPECT_EQ(std::tuple(light.oPosition.nX, light.oPosition.nY, light.oPosition.nZ), std::tuple(feet.x, feet.y, 7));
    EXPECT_EQ(light.dwColor, 0xFFFF14FFu);
    EXPECT_EQ(light.nRadius, 90);
    EXPECT_EQ(boar.m_RedLum, 255) << "the creature keeps the clamped value";

    // Nothing else gives off light, nor a slot outside the array or an empty missile slot.
    for (const auto& [uGenre, uId] : {std::pair(CGOG_OBJECT, 1u), std::pair(CGOG_NPC, 0u), std::pair(CGOG_NPC, 320u),
                                      std::pair(CGOG_MISSLE, 1u), std::pair(CGOG_ITEM, 1u)}) {
        // The colour is a marker: if it is unchanged, the call wrote nothing for this object.
        KLightInfo untouched{.dwColor = 0x12345678};
        CoreGetGameObjLightInfo(uGenre, uId, untouched);
        EXPECT_EQ(untouched.dwColor, 0x12345678u) << uGenre << " " << uId;
    }
}

TEST_F(NpcLook, TheLifeBarShowsWhatIsLeft)
{
    EnterWorld();
    KNpc& boar = AddNpc(testbed::kBoar, 1, 0, 0);
    Tick();
    boar.m_CurrentLife = 24;
    // The bar is painted at height 40, and the answer, 43, is the height moved on by 3.
    Paint([&] { EXPECT_EQ(boar.PaintLife(40), 43); });
    const host::Image screen = Capture();
    const int y = kCentreY - 52;
    // The bar runs from 19 pixels left of the centre to 18 right of it, 38 in all. With a life of
    // 24 the pixels at offsets 0 to 8 are red and grey begins at offset 9.
    EXPECT_TRUE(ColorNear(ScreenPixel(screen, kCentreX - 19 + 8, y), host::kRed));
    EXPECT_TRUE(ColorNear(ScreenPixel(screen, kCentreX - 19 + 9, y), host::Color::FromArgb(0xFF808080)));
    EXPECT_TRUE(ColorNear(ScreenPixel(screen, kCentreX + 18, y), host::Color::FromArgb(0xFF808080)));
}

TEST_F(NpcLook, AnEleventhDamageNumberReplacesTheOldest)
{
    KNpc& hero = EnterWorld();
    // There are ten places, used in turn: hits 11 and 12 overwrite hits 1 and 2 in places 0 and 1.
    // Hit 3 is still in place 2 and has been painted ten times when its time reads 90.
    for (int nHit = 1; nHit <= 12; ++nHit) {
        hero.SetBlood(nHit, true);
        Paint([&] { hero.PaintBlood(40); });
    }
    EXPECT_EQ(hero.m_DrawBlood[0].m_nBloodNo, 11);
    EXPECT_EQ(hero.m_DrawBlood[1].m_nBloodNo, 12);
    EXPECT_EQ(hero.m_DrawBlood[2].m_nBloodTime, 90);
}

TEST_F(NpcLook, ChatIsCutIntoRunsAndAtMostFourLines)
{
    const OnePicture pictures;
    g_pRawFont.reset(); // every letter is now 10 wide
    KNpc& npc = Npc[1];
    // The width is 10 for each letter of the longest line plus 24, kept between 72 and 300: "Lan:
    // hi" gives 7 * 10 + 24 = 94, and "hi" alone is raised to 72. A leading tab drops the
    // speaker's name. The strings with a zero byte need the s suffix, or they would end at that
    // byte.
    const struct {
        std::string message;
        // A letter of two bytes counts as one and is never split between lines. A picture code
        // needs its full two-byte number; cut short, or with a number that has no path, it is
        // dropped.
        std::vector<std::string> lines;
        int nWidth;
    } kCases[] = {
        {"hi", {"Lan: hi"}, 94},
        {"\thi\x0F\x27hidden", {"hi"}, 72},
        {"\x0F\x27hidden", {"Lan: "}, 74},
        {"\t\x0F\x27hidden", {}, 0},
        {"\t" + std::string(29, 'x') + "\xC3\xA9y", {std::string(29, 'x') + "\xC3\xA9", "y"}, 300},
        {"\ta\xC3y\xE2\x82", {"a\xC3y\xE2\x82"}, 74},
        {"\t\na<color=0x000100>b", {"", "ab"}, 72},
        {"\ta\x06\x01\0b\x06\x02\0"s, {"a<smile>b"}, 72},
        {"\ta\x06\x01", {"a"}, 72},
        {"\trừng<enter>Trưởng"_tcvn, {"rừng"_tcvn, "Trưởng"_tcvn}, 84},
        {"\t" + std::string(29, 'x') + "\x06\x01\0"s, {std::string(29, 'x'), "<smile>"}, 300},
        {"\t" + std::string(250, 'x'), std::vector(4, std::string(30, 'x')), 300},
        {"\t", std::vector(4, std::string(30, 'x')), 300},
    };
    // The rows share one NPC, so their order matters: the final empty message leaves the bubble of
    // the row before it in place, whereas a message with nothing but a hidden tail empties it.
    for (const auto& c : kCases) {
        npc.SetChatInfo("Lan", c.message);
        std::vector<std::string> lines;
        std::ranges::transform(npc.m_ChatBubble.lines, std::back_inserter(lines), TextOf);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(npc.m_ChatBubble.nWidth, c.nWidth) << c.message;
    }
    npc.SetChatInfo("Lan", "hi");
    // The speaker's name is a run of its own in yellow, followed by the words in white.
    EXPECT_EQ(npc.m_ChatBubble.lines[0][0].color, 0xFFFFFF00);
    EXPECT_EQ(npc.m_ChatBubble.lines[0][1].color, 0xFFFFFFFF);
}

TEST_F(NpcLook, ABannerNeedsAnOpenStallAndSpansItsText)
{
    for (const int nPiece : {0, 1, 2})
        PutSprite(fmt::format(R"(\spr\ui3\adv\{}.spr)", nPiece), 2, 20, {host::kRed});
    KNpc& hero = EnterWorld();
    Tick();
    // Control characters alone already count as sale text, but no banner is drawn until the stall
    // is open.
    hero.m_szSaleInfo = "\x03\x06";
    Paint([&] { EXPECT_FALSE(hero.PaintAdv(100)); });

    hero.m_DataRes.SetMenuState(PLAYER_MENU_STATE_ACTIVED_SALE);
    const auto paint = [&] { hero.PaintAdv(100); };
    // The short text needs 13 pictures. The middle grows with the text, so the longer one below
    // takes more than 40.
    PaintUntilLoaded(paint, 2 + 11);
    EXPECT_EQ(Paint(paint), 2 + 11);
    hero.m_szSaleInfo = "Swords for sale";
    EXPECT_GT(Paint(paint), 40);
}

TEST_F(NpcLook, TheSampleCastStandsInTheVillage)
{
    KNpc& hero = EnterWorld();
    NpcSet.SetShowNameFlag(true);
    NpcSet.SetShowLifeFlag(true);
    Player[1].m_PlayerWillDraw = 255;
    for (int nDir = 0; nDir < 8; ++nDir) {
        // Rider and walker of a column get different bodies, and the gear changes after the fourth
        // column, so each of the two gears is seen in four directions.
        KNpc& rider = AddHero(-1 - nDir % 2, 110 * nDir - 420, 520, nDir / 4, true);
        KNpc& walker = AddHero(-2 + nDir % 2, 110 * nDir - 420, 260, nDir / 4, false);
        rider.Name = walker.Name = nDir % 2 ? "Lan" : "Minh";
        // The direction drawn is set along with the real one, so nobody is still turning when the
        // picture is taken.
        rider.m_Dir = rider.m_ResDir = walker.m_Dir = walker.m_ResDir = 8 * nDir;
    }
    KNpc& boar = AddNpc(testbed::kBoar, 1, 150, 40);
    AddNpc(testbed::kWolf, 2, 320, 40).m_Dir = 12;
    KNpc& elder = AddNpc(testbed::kElder, 3, -260, -60);
    const KNpc& guardian = AddNpc(testbed::kGuardian, 4, 200, -260);
    // The models have to be set up before m_bMesh can be checked.
    Tick(2);
    EXPECT_EQ(guardian.m_DataRes.m_bMesh, MESH_MODEL);

    Player[1].m_nPeapleIdx = boar.m_Index;
    boar.m_CurrentLife = 40;
    boar.SetBlood(128, true);
    hero.m_DataRes.SetMenuStateTeamOpen(true);
    elder.SetChatInfo(elder.Name, "Chào con! Đàn <color=Red>heo rừng<color> lại về phá ruộng của làng ta rồi."_tcvn);
    EXPECT_GT(elder.m_ChatBubble.lines.size(), 1u);
    // Gives all sprites of the scene time to be decoded before the screenshot is saved.
    PaintWorld();
    SaveScreenshot("npc_cast");

    const auto isMossy = [](host::Color pixel) { return pixel.g > pixel.b + 20; };
    // Paints the guardian alone, so no other body can lend the pixel its green. Its distance of
    // 260 on the map is 130 on the screen, and 8 more lie above the feet.
    Paint([&] { Npc[guardian.m_Index].Paint(); });
    EXPECT_TRUE(isMossy(ScreenPixel(kCentreX + 200, kCentreY - 130 - 8)))
        << "the plinth of the guardian, just above its feet";
}
