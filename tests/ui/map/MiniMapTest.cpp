// The minimap in the village: its picture, dots and route, the coordinate dialog, the mode machine and the slots.
#include "base/settings/KIniFile.h"
#include "base/text/CodePage.h"
#include "base/text/Literals.h"
#include "core/item/KItemSet.h"
#include "core/shell/CoreShell.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ItemRecords.h"
#include "testbed/sample/SampleItems.h"
#include "testbed/server/SampleGame.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/LayoutCheck.h"
#include "tests/ui/map/MapFixture.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/item/KUiItem.h"
#include "ui/map/KUiCavemap.h"
#include "ui/map/KUiGetPos.h"
#include "ui/map/KUiWorldmap.h"
#include "ui/shell/BlackList.h"
#include "ui/shell/UiShell.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/social/KUiTeamManage.h"
#include "ui/trade/KUiStoreBox.h"
#include "ui/trade/UiMarket.h"

namespace {

using testing::ElementsAre;
using UI = FrontEndFixture;

/// Beyond the pond, which lies between it and the point of arrival: a route with bends.
constexpr tagPOINT kBeyondPond{testbed::kArrival.x - 560, testbed::kArrival.y + 820};
// One unit of the shown coordinates is 256 map points wide and 512 high, hence the different
// shifts.
constexpr tagPOINT kBeyondPondCell{kBeyondPond.x >> 8, kBeyondPond.y >> 9};

// Turns shown coordinates into the finer grid of the route's target, which has 16 steps to a
// coordinate on both axes. The 8 aims at the middle of the square: 30/25 becomes 488/408.
tagPOINT RouteCell(tagPOINT coordinates)
{
    return {coordinates.x * 16 + 8, coordinates.y * 16 + 8};
}

// Reads the target as the auto-player stores it, in the same grid as RouteCell's result, so the
// two compare directly. It does not say whether a walk is under way; bUserFlagGoto does.
tagPOINT FlagTarget()
{
    return {LocalPlayer().m_sAutoPlayer.nUserFlagDesX, LocalPlayer().m_sAutoPlayer.nUserFlagDesY};
}

class MiniMap : public MapFixture {
protected:
    // Reads the system channel's lines from index 0 upward and converts them to UTF-8, so that
    // tests can compare them with plain literals. A line that cannot be read becomes an empty
    // string and keeps its place in the count.
    static std::vector<std::string> SystemLines()
    {
        std::vector<std::string> lines;
        const KWndMessageListBox& sys = KUiMsgCentrePad::GetSelf()->m_Sys;
        for (int i = 0; i < sys.GetMsgCount(); ++i)
            lines.push_back(Tcvn3ToUtf8(sys.GetOneMessage(i, true).value_or("")));
        return lines;
    }
};

TEST_F(MiniMap, CentresThePlayerAndDrawsTheDotsAround)
{
    AddNpc(testbed::kBoar, 5001, 300, 200);
    Beat(3);
    FeedSceneInfo();

    // The player's dot lies in the middle of the picture's frame.
    const host::Size frame = Minimap().GetClipper()->GetContentSize();
    // The hero's map position goes through three spaces: to a point on the picture, from there to
    // the screen, and back into the frame that clips the picture. Only in the last can it be
    // compared with the frame's middle.
    const host::Vec2 player = Minimap().GetClipper()->ToNodeSpace(WorldOfPicture(PicturePoint(Hero().GetMpsPos())));
    EXPECT_NEAR(player.x, frame.width / 2, 2.5f);
    EXPECT_NEAR(player.y, frame.height / 2, 2.5f);
    EXPECT_FALSE(Minimap().GetDots()->IsEmpty());
    EXPECT_EQ(Minimap().m_ScenePos.GetText(), "29/25 Tìm"_tcvn);
    EXPECT_EQ(UI::TextOf(&Minimap(), "SceneName"), "Làng Tre"_tcvn);
    EXPECT_GT(Minimap().CountShownSigns(), 0) << "the village's traffic sign";
    SaveUiScreenshot("map_minimap_small");
}

TEST_F(MiniMap, ATapInTheLargeLayoutWalksThereAndTheNextRouteForgetsIt)
{
    // In the small layout a tap on the picture walks nowhere; it switches to the large layout,
    // where the next tap sets a route.
    Tap(*Minimap().GetClipper());
    ASSERT_EQ(MapGetMode(), MINIMAP_M_XXL_PIC);
    ASSERT_TRUE(BeatUntil([] { return Minimap().GetPicture() != nullptr; }));
    EXPECT_THAT(Minimap().GetNpcNames(), testing::IsSupersetOf({"Trưởng Làng"_tcvn, "Tượng Đá"_tcvn, "Xa Phu"_tcvn}));

    // The point is kept because the flag is later expected at the tap itself, not at the end of
    // the path that was found.
    const host::Vec2 tapped = PicturePoint(kBeyondPond);
    Tap(WorldOfPicture(tapped));
    EXPECT_TRUE(Minimap().HasTappedPoint());
    ASSERT_TRUE(PaintUntil(RouteShown)) << "no route beyond the pond";
    // The tap is rounded to a whole coordinate before it becomes a target, so the expectation
    // starts from the cell and not from the exact point.
    EXPECT_EQ(FlagTarget(), RouteCell(kBeyondPondCell));
    EXPECT_NEAR(Minimap().GetFlag()->GetPosition().x, tapped.x, 1);
    EXPECT_NEAR(Minimap().GetFlag()->GetPosition().y, tapped.y, 1);
    SaveUiScreenshot("map_minimap_route");

    // A route to typed coordinates back past the pond ends at its own path, with no flag at the old tap.
    const tagPOINT arrival{testbed::kArrival.x >> 8, testbed::kArrival.y >> 9};
    KUiMiniMap::OnGetPos(arrival.x, arrival.y);
    EXPECT_FALSE(Minimap().HasTappedPoint());
    EXPECT_EQ(FlagTarget(), RouteCell(arrival));
    // The path is not there at once after the request. The test first waits for it and then gives
    // the minimap one more beat to draw it.
    ASSERT_TRUE(PaintUntil([] { return !SubWorld.GetVectorFindWay().empty(); }));
    Beat();
    ASSERT_TRUE(RouteShown());
    const auto path = SubWorld.GetVectorFindWay();
    // An empty path has no last point, and back() on it would be undefined.
    ASSERT_FALSE(path.empty());
    const float fHeight = Minimap().GetPicture()->GetContentSize().height;
    // Turns the path's last point into a point on the picture. The map's corner is taken off
    // first, at 512 by 1024 map points to a unit of maxMapRc, then 16 map points across and 32
    // down make one picture point. The height is subtracted from because the picture counts upward
    // and the map downward: a point 1600 right of the corner and 3200 below it lies at 100 and
    // fHeight - 100.
    const host::Vec2 end((static_cast<float>(path.back().x) - static_cast<float>(maxMapRc.left * 512)) / 16,
                         fHeight - (static_cast<float>(path.back().y) - static_cast<float>(maxMapRc.top * 1024)) / 32);
    EXPECT_NEAR(Minimap().GetFlag()->GetPosition().x, end.x, 1);
    EXPECT_NEAR(Minimap().GetFlag()->GetPosition().y, end.y, 1);
}

TEST_F(MiniMap, ATapBeyondTheSmallerPictureKeepsToItsEdge)
{
    // The browse layout's frame is taller than the sample's picture: a tap above the picture's top is a tap on it.
    MapSetMode(MINIMAP_M_BRIEF_PIC_BROWSE);
    ASSERT_TRUE(BeatUntil([] { return Minimap().GetPicture() != nullptr; }));
    // The browse layout shows the picture at twice its size, so its top edge within the frame is
    // at double its own height.
    const float fPictureTop = Minimap().GetPicture()->GetContentSize().height * 2;
    // The tap must land above the picture and still inside the frame; without that room the test
    // would prove nothing.
    ASSERT_LT(fPictureTop + 20, Minimap().GetClipper()->GetContentSize().height);
    Tap(Minimap().GetClipper()->ToWorldSpace({100, fPictureTop + 20}));
    // A unit of maxMapRc is 1024 map points high and a coordinate 512, so the first row is twice
    // the top: a top of 10 gives coordinate 20 and target 328. Only y is compared, so the 0 for x
    // does not matter.
    EXPECT_EQ(FlagTarget().y, RouteCell({0, maxMapRc.top * 2}).y) << "the map's first row";
}

TEST_F(MiniMap, TheCoordinateDialogRefusesWhatNoMapHasAndEachOpeningOffersItsOwnPlace)
{
    FeedSceneInfo();
    // Goes through the dialog as a player would: open it from the coordinates, type, confirm, and
    // let one beat pass for the answer.
    const auto type = [](std::string_view text) {
        UI::TapOn(&Minimap(), "ScenePos");
        KUiGetPos* pDialog = KUiGetPos::GetIfVisible();
        // An ASSERT would leave only this lambda and let the test run on. The exception ends the
        // whole test, and GoogleTest reports it as a failure.
        if (!pDialog)
            throw std::runtime_error("no coordinate dialog");
        EXPECT_EQ(UI::TextOf(pDialog, "PosInPut"), "29/25") << "where the player stands, not what was typed before";
        UI::TypeInto(pDialog, "PosInPut", text);
        UI::TapOn(pDialog, "OkBtn");
        Beat();
    };
    // A 0 on either axis, which is what letters read as, and a negative x are passed over; no map has a negative y, so
    // no way leads there.
    KUiMsgCentrePad::OpenChannel("GM", 1, 0);
    // Each case pairs the typed text with the system lines it must add. An empty list means the
    // input is dropped without a word.
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"-5/7", {}}, {"0/9", {}}, {"abc", {}}, {"5/-7", {"Không tìm được đường đến tọa độ 5/-7"}}};
    for (const auto& [text, lines] : cases) {
        // Earlier cases may have left lines in the channel, so only those past this count are
        // compared.
        const size_t nBefore = SystemLines().size();
        type(text);
        EXPECT_FALSE(LocalPlayer().m_sAutoPlayer.bUserFlagGoto) << text;
        // The dialog goes away on confirmation even when what was typed leads nowhere.
        EXPECT_EQ(KUiGetPos::GetSelf(), nullptr);
        const std::vector<std::string> after = SystemLines();
        EXPECT_EQ(std::vector(after.begin() + static_cast<ptrdiff_t>(nBefore), after.end()), lines) << text;
    }
    // A space separates the two numbers as well as a slash does.
    type("30 25");
    EXPECT_TRUE(LocalPlayer().m_sAutoPlayer.bUserFlagGoto);
    EXPECT_EQ(FlagTarget(), RouteCell({30, 25}));
    // A place of 0 on either axis opens nothing, even after a pair was confirmed.
    for (const auto& [nX, nY] : {std::pair{0, 25}, {30, 0}}) {
        // The dialog is opened directly here, because the minimap would offer the player's own
        // place, which has no 0 in it.
        KUiGetPos::OpenWindow(nX, nY, &Minimap(), 0, nullptr);
        EXPECT_EQ(KUiGetPos::GetIfVisible(), nullptr) << nX << "/" << nY;
    }
}

TEST_F(MiniMap, ARowOfTheNpcListFillsTheCoordinatesThatGoToWalksTo)
{
    MapSetMode(MINIMAP_M_XXL_PIC);
    ASSERT_TRUE(BeatUntil([] { return !Minimap().GetNpcNames().empty(); }));
    // The click is sent to the minimap as the list would report it, with the row as the last but
    // one argument. The row's place then appears in the two fields that the GoTo button reads.
    Minimap().WndProc(WND_N_MSGLIST_CLICK, ToParam(&Minimap().m_NpcList), 1, 0);
    EXPECT_EQ(UI::TextOf(&Minimap(), "FindX"), "29");
    EXPECT_EQ(UI::TextOf(&Minimap(), "FindY"), "24");
    UI::TapOn(&Minimap(), "GoTo");
    EXPECT_EQ(FlagTarget(), RouteCell({29, 24}));
    SaveUiScreenshot("map_minimap_large");
    // The search box and its buttons have nothing to do in this client: the layout offers none of them.
    for (const KWndWindow* pIdle : std::initializer_list<const KWndWindow*>{&Minimap().m_FindText, &Minimap().m_FindBtn,
                                                                            &Minimap().m_NpcInMapBtn})
        EXPECT_FALSE(pIdle->IsVisible()) << "a control that answers nothing lies on the large map";
    EXPECT_TRUE(Minimap().m_FindX.IsVisible() && Minimap().m_GotoBtn.IsVisible());
}

TEST_F(MiniMap, TheNpcListNamesEveryVillagerAtHisPlace)
{
    // The expected places come from the sample game's own creatures, so the list file is checked
    // against the data that puts the villagers there.
    const testbed::SampleGame game;
    KIniFile list;
    ASSERT_TRUE(list.Load(R"(\Ui\Ui3\MapNpc.ini)"));
    for (const int nMapId : {testbed::kVillage.id, testbed::kForest.id}) {
        const std::string section = fmt::format("Map_{}", nMapId);
        std::map<std::string, std::string> listed;
        // The entries are numbered from 0 to Count - 1, each with a name and a position. Keyed by
        // name, a repeated name would keep only its last position.
        for (int i = 0; i < list.GetInteger(section, "Count"); ++i)
            listed[list.GetString(section, fmt::format("{}_Name", i))] =
                list.GetString(section, fmt::format("{}_Pos", i));
        for (const testbed::Creature& each : game.Creatures()) {
            // Only the talkers of the map at hand belong on its list; monsters are covered by
            // their grounds further down.
            if (each.mapId != nMapId || each.kind != testbed::kTalkerKind)
                continue;
            const auto entry = listed.find(each.name);
            // The entry is dereferenced next, so a name that is not listed has to stop the test.
            ASSERT_NE(entry, listed.end()) << Tcvn3ToUtf8(each.name) << " on map " << nMapId;
            // The file holds shown coordinates, not map points: a home at 7500, 12500 is listed as
            // "29,24".
            EXPECT_EQ(entry->second, fmt::format("{},{}", each.home.x >> 8, each.home.y >> 9))
                << Tcvn3ToUtf8(each.name);
        }
    }
    // And the grounds where the forest's wolves and boars roam.
    const std::string forest = fmt::format("Map_{}", testbed::kForest.id);
    std::map<std::string, std::string> listed;
    for (int i = 0; i < list.GetInteger(forest, "Count"); ++i)
        listed[list.GetString(forest, fmt::format("{}_Name", i))] = list.GetString(forest, fmt::format("{}_Pos", i));
    for (const auto& [name, spot] :
         {std::pair{"Hang sói"_tcvn, testbed::kMeadow}, {"Bãi heo rừng"_tcvn, testbed::kBoarMeadow}})
        EXPECT_EQ(listed[name], fmt::format("{},{}", spot.x >> 8, spot.y >> 9)) << Tcvn3ToUtf8(name);
}

TEST_F(MiniMap, TheQuickButtonsOpenTheCoinShopAndTheFriends)
{
    UI::TapOn(&Minimap(), "Market");
    EXPECT_NE(UiMarket::GetIfVisible(), nullptr);
    UiMarket::CloseWindow(false);
    // The friends' and team buttons are switches: the first tap opens the window and the second
    // closes it. The coin shop above is closed by a direct call instead.
    UI::TapOn(&Minimap(), "Friend");
    EXPECT_NE(KUiChatCentre::GetIfVisible(), nullptr);
    UI::TapOn(&Minimap(), "Friend");
    EXPECT_EQ(KUiChatCentre::GetIfVisible(), nullptr);
    UI::TapOn(&Minimap(), "Team");
    EXPECT_NE(KUiTeamManage::GetIfVisible(), nullptr);
    UI::TapOn(&Minimap(), "Team");
    EXPECT_EQ(KUiTeamManage::GetIfVisible(), nullptr);
}

TEST_F(MiniMap, TheAutoStartButtonShowsWhetherTheAutoPlayRuns)
{
    KUiAutoPlay::OpenWindow(true);
    KUiMiniMap& map = Minimap();
    // The start button belongs to the menu behind AutoBtn, so that is tapped before each reading.
    // The beat gives the minimap time to bring the picture in line with the auto-play's state.
    const auto imageAfterABeat = [&map] {
        UI::TapOn(&map, "AutoBtn");
        Beat();
        return map.m_AutoStart.GetImageName();
    };
    // The button shows bat_auto while the auto-play stands still and tat_auto while it runs. The
    // third reading proves that the picture also changes back.
    EXPECT_EQ(imageAfterABeat(), R"(\Spr\UiNew\MinMapSmall\bat_auto.spr)");
    UI::TapOn(&map, "AutoStart");
    ASSERT_TRUE(KUiAutoPlay::IsRunning());
    EXPECT_EQ(imageAfterABeat(), R"(\Spr\UiNew\MinMapSmall\tat_auto.spr)");
    UI::TapOn(&map, "AutoStart");
    EXPECT_FALSE(KUiAutoPlay::IsRunning());
    EXPECT_EQ(imageAfterABeat(), R"(\Spr\UiNew\MinMapSmall\bat_auto.spr)");
}

// The auto-play's menu and every other button of each layout lie clear of the scene's name and of its coordinates,
// which are a button of their own, and of every text.
TEST_F(MiniMap, NoButtonOfAnyLayoutLiesOnItsTitle)
{
    KUiMiniMap& map = Minimap();
    for (const MINIMAP_MODE mode : {MINIMAP_M_BRIEF_PIC, MINIMAP_M_BRIEF_PIC_BROWSE, MINIMAP_M_XXL_PIC}) {
        MapSetMode(mode);
        Beat();
        FeedSceneInfo();
        // The menu is opened only in a layout that has its button, and only if it is not open
        // already, so that its entries are part of the check.
        if (map.m_AutoBtn.IsVisible() && !map.m_AutoStart.IsVisible())
            UI::TapOn(&map, "AutoBtn");
        Beat();
        AwaitPictures();
        SaveUiScreenshot(fmt::format("minimap_auto_menu_{}", static_cast<int>(mode)));
        // Holds each text with the box it takes up. The text is kept in UTF-8 only to name it in a
        // failure.
        std::vector<std::pair<std::string, host::Rect>> titles;
        for (const DrawnText& text : FindDrawnTexts(map))
            titles.emplace_back(Tcvn3ToUtf8(text.text), text.rect);
        // The name and the coordinates count with their whole windows, which may reach beyond the
        // letters that FindDrawnTexts measures.
        for (const KWndWindow* pTitle : std::initializer_list<const KWndWindow*>{&map.m_SceneName, &map.m_ScenePos}) {
            if (pTitle->IsVisible())
                titles.emplace_back(
                    Tcvn3ToUtf8(pTitle == &map.m_SceneName ? UI::TextOf(&map, "SceneName") : map.m_ScenePos.GetText()),
                    WindowBox(*pTitle));
        }
        // With no titles the loops below would compare nothing and the test would pass.
        ASSERT_FALSE(titles.empty());
        // The coordinates are a button too, but they are left out here: their box is among the
        // titles and would meet itself. A button added to the minimap is checked only if it is
        // listed here.
        const KWndButton* const buttons[] = {
            &map.m_AutoBtn,      &map.m_AutoStart,   &map.m_AutoSetting, &map.m_BattleRank,      &map.m_CityWarRank,
            &map.m_TaskGuideBtn, &map.m_PKSelect[0], &map.m_TeamBtn,     &map.m_FriendBtn,       &map.m_MarketBtn,
            &map.m_CloseBtn,     &map.m_FindBtn,     &map.m_NpcInMapBtn, &map.m_FindRouteMapBtn, &map.m_WorldMapBtn,
            &map.m_CaveMapBtn,   &map.m_GotoBtn};
        for (const KWndButton* pButton : buttons) {
            if (!pButton->IsVisible())
                continue;
            const host::Rect box = WindowBox(*pButton);
            for (const auto& [text, rect] : titles)
                EXPECT_FALSE(box.Intersects(rect)) << "mode " << static_cast<int>(mode) << ": the button at " << box.x
                                                   << "," << box.y << " lies on \"" << text << "\"";
        }
    }
}

TEST_F(MiniMap, NoRouteWhileTheStorageBoxIsOpen)
{
    KUiStoreBox::OpenWindow(0, 0);
    ASSERT_NE(KUiStoreBox::GetIfVisible(), nullptr);
    // The dialog test reaches the same 30/25 without trouble, so here the open box is what
    // prevents the route.
    KUiMiniMap::OnGetPos(30, 25);
    EXPECT_FALSE(LocalPlayer().m_sAutoPlayer.bUserFlagGoto);
}

TEST_F(MiniMap, TheWorldAndCaveMapsReturnToTheModeTheyCameFrom)
{
    // Two different starting modes show that the way back is remembered and does not lead to one
    // fixed layout.
    for (const MINIMAP_MODE from : {MINIMAP_M_BRIEF_PIC, MINIMAP_M_XXL_PIC}) {
        MapSetMode(from);
        Beat();
        UI::TapOn(&Minimap(), "WorldMap");
        ASSERT_NE(KUiWorldmap::GetIfVisible(), nullptr);
        // GetSelf is asked rather than GetIfVisible: the minimap has to be gone, not merely
        // hidden.
        EXPECT_EQ(KUiMiniMap::GetSelf(), nullptr);
        UI::TapOn(KUiWorldmap::GetIfVisible(), "CloseBtn");
        EXPECT_EQ(MapGetMode(), from);
        EXPECT_EQ(KUiWorldmap::GetSelf(), nullptr);
        EXPECT_NE(KUiMiniMap::GetIfVisible(), nullptr);
    }
    // The loop ended in the large layout, so that is the mode the cave map has to return to.
    UI::TapOn(&Minimap(), "CaveMap");
    ASSERT_NE(KUiCavemap::GetIfVisible(), nullptr);
    UI::TapOn(KUiCavemap::GetIfVisible(), "CloseBtn");
    EXPECT_EQ(MapGetMode(), MINIMAP_M_XXL_PIC);

    // The same mode again rebuilds nothing.
    KUiMiniMap* pBefore = KUiMiniMap::GetSelf();
    // Comparing the pointers before and after shows that the window is the same object.
    MapSetMode(MINIMAP_M_XXL_PIC);
    EXPECT_EQ(KUiMiniMap::GetSelf(), pBefore);
}

TEST_F(MiniMap, LeavingTheGameWithABigMapOpenLeavesNoMapWindow)
{
    // Each of the two big maps gets a game of its own, and the game is entered again at the end of
    // each round for the next one.
    for (const char* button : {"WorldMap", "CaveMap"}) {
        UI::TapOn(&Minimap(), button);
        ASSERT_TRUE(KUiWorldmap::GetIfVisible() || KUiCavemap::GetIfVisible());
        UiEndGame();
        Beat(2);
        EXPECT_EQ(KUiWorldmap::GetSelf(), nullptr) << button;
        EXPECT_EQ(KUiCavemap::GetSelf(), nullptr) << button;
        EXPECT_EQ(KUiMiniMap::GetSelf(), nullptr) << button;
        EXPECT_EQ(MapGetMode(), MINIMAP_M_NONE);
        EnterGame();
        ASSERT_NE(KUiMiniMap::GetIfVisible(), nullptr);
    }
}

TEST_F(MiniMap, APositionLinkToAnotherMapEndsInARouteAfterTheArrival)
{
    // A link counts 8 steps to a coordinate where a route's target counts 16: 240/192 in the link
    // is 30/24, which ends as 488/392.
    const GetMovePos link{.nMapIndex = testbed::kForest.id, .nMapX = 30 * 8, .nMapY = 24 * 8};
    KUiMiniMap::FastMove(&link);
    const auto sent = TakeSent();
    ASSERT_FALSE(sent.empty());
    // The first byte of a message is its kind, and the last message sent is the one that asks for
    // the trip.
    EXPECT_EQ(sent.back().front(), c2s_sync_2dword) << "the trip is asked for at once";
    EXPECT_FALSE(LocalPlayer().m_sAutoPlayer.bUserFlagGoto);

    // The arrival rebuilds the minimap, which keeps the trip.
    EnterWorld(testbed::kForest.id);
    AwaitRoutes();
    ASSERT_TRUE(BeatUntil([] { return LocalPlayer().m_sAutoPlayer.bUserFlagGoto; })) << "no route after arrival";
    EXPECT_EQ(FlagTarget(), RouteCell({30, 24}));
}

} // namespace

namespace {

// Works on the four quick slots of the minimap. Give fills the bag, Put assigns a bag cell to a
// slot, and Kinds and CountText read back what the slots show.
class Slots : public MapFixture {
protected:
    /// A bag item of the sample, in the cell (x, 0).
    int Give(const testbed::SampleItem& type, int x)
    {
        // The id is derived from the cell, so items in different cells have different ids. Two
        // calls with the same x would clash in both id and cell.
        const int nIdx = ItemSet.Add(ITEM_SYNC{.m_ID = static_cast<uint32_t>(9000 + x),
                                               .m_Genre = static_cast<int16_t>(type.genre),
                                               .m_Detail = static_cast<int16_t>(type.detail),
                                               .m_Particur = static_cast<int16_t>(type.particular),
                                               .m_Series = series_num,
                                               .m_Level = static_cast<uint8_t>(type.level)});
        // Add returns 0 when the item finds no place in the bag.
        EXPECT_NE(LocalPlayer().m_ItemList.Add(nIdx, pos_equiproom, x, 0), 0);
        return nIdx;
    }

    /// As a drop on the bag's extra box, or the item popup's slot button: the bag's cell (x, 0).
    static void Put(int x, int nSlot) { KUiMiniMap::SetImmediItem({nullptr, x, 0}, nSlot); }

    // Gives the detail of each slot's item plus one, because a detail of 0 is a real kind and 0
    // has to stand for an empty slot. A life potion reads as 1 and a mana potion as 2.
    static std::array<int, 4> Kinds()
    {
        std::array<int, 4> genres{};
        for (size_t n = 0; n < genres.size(); ++n) {
            const KImmediaItem& slot = Minimap().m_ImmediaItem[n];
            genres[n] = slot.m_nIndex > 0 ? slot.Detail + 1 : 0;
        }
        return genres;
    }

    // A hidden count gets a text of its own, so that it cannot be taken for a visible count that
    // is empty.
    static std::string CountText(int nSlot)
    {
        const KWndText& count = Minimap().m_ImmediaItem[nSlot].m_StackCount;
        return count.IsVisible() ? count.GetText() : "(hidden)";
    }
};

TEST_F(Slots, AKindLivesInOneSlotAndSurvivesTheMinimapsRebuilds)
{
    Give(testbed::kLifePotion, 0);
    Give(testbed::kLifePotion, 1);
    const int nMana = Give(testbed::kManaPotion, 2);
    Give(testbed::kSword, 3);
    ASSERT_NE(KUiItem::OpenWindow(), nullptr);
    // The bag's four items are already in the set. What is added from here on are the slots' own
    // copies.
    const int nItemsBefore = ItemSet.GetCount();

    // The life potion goes to slot 0 and the mana potion to slot 1. The second life potion then
    // takes slot 2 and clears slot 0, the sword is refused, and slot 4 lies past the last one.
    Put(0, 0);
    Put(2, 1);
    Put(1, 2);
    Put(3, 3);
    Put(0, 4);
    EXPECT_EQ(Kinds(), (std::array{0, 2, 1, 0})) << "the second life potion empties the first slot; a sword fits none";
    EXPECT_EQ(ItemSet.GetCount(), nItemsBefore + 2) << "a copy for each filled slot, and none for slot 4";
    Beat();
    EXPECT_EQ(CountText(1), "1");
    // The count is of the kind in the whole bag, not of the one item that was dropped on the slot:
    // two life potions lie there.
    EXPECT_EQ(CountText(2), "2");
    EXPECT_EQ(CountText(0), "(hidden)");

    // A map load rebuilds the minimap: the kinds stay, with new copies in place of the old, and nothing else that
    // the player has changed since the game began is read back from the file.
    AddBlackList("Kẻ Xấu"_tcvn);
    ShowHidePicture(1);
    EXPECT_TRUE(IsInBlackName("Kẻ Xấu"_tcvn));
    ASSERT_NE(KUiMiniMap::GetIfVisible(), nullptr);
    EXPECT_EQ(Kinds(), (std::array{0, 2, 1, 0}));
    EXPECT_EQ(ItemSet.GetCount(), nItemsBefore + 2);

    // The bag runs out of mana potions.
    LocalPlayer().m_ItemList.Remove(nMana);
    // Only the bag's potion leaves the set. The slot keeps its copy, which is why it can still
    // show the kind with an "x" for its count.
    ASSERT_EQ(ItemSet.GetCount(), nItemsBefore + 1);
    Beat();
    EXPECT_EQ(CountText(1), "x");

    MapSetMode(MINIMAP_M_NONE);
    // Of the four items in the bag one was removed, which leaves three: one below the start, with
    // both copies gone.
    EXPECT_EQ(ItemSet.GetCount(), nItemsBefore - 1) << "every copy goes back when the minimap closes";
}

TEST_F(Slots, TheFirstSlotIsTheTopOneAndTheOthersFollowDownward)
{
    // The item popup's "Ô 1" to "Ô 4" name the slots by their key numbers, which count from the top.
    for (int n = 0; n < 4; ++n) {
        const KImmediaItem& slot = Minimap().m_ImmediaItem[n];
        ASSERT_TRUE(slot.IsVisible()) << n;
        EXPECT_EQ(slot.nKeyNo, n + 1);
        if (n == 0)
            continue;
        const KImmediaItem& above = Minimap().m_ImmediaItem[n - 1];
        // Screen positions count upward, so the higher slot has the larger y. A distance of at
        // least one slot's height also means that the two do not overlap.
        EXPECT_GE(CenterOf(above).y - CenterOf(slot).y, slot.m_Height) << "slot " << n << " lies below slot " << n - 1;
    }
}

TEST_F(Slots, TheRolesSettingsKeepTheKindsForTheNextGame)
{
    Give(testbed::kManaPotion, 0);
    ASSERT_NE(KUiItem::OpenWindow(), nullptr);
    Put(0, 3);
    KIniFile file;
    KUiPlayerBar::SavePrivateSetting(&file);
    // The number in the key is the slot's index from 0, so 3 is the slot with key number 4.
    EXPECT_EQ(file.GetInteger("ShortNum", "3_uGenre", 0), CGOG_ITEM);
    EXPECT_EQ(file.GetInteger("ShortNum", "3_Detail", -1), testbed::kManaPotion.detail);
    // An empty slot is written as index 0. The default of -1 tells that apart from a key that was
    // never written.
    EXPECT_EQ(file.GetInteger("ShortNum", "0_Index", -1), 0);

    // Saved while the world map hides the minimap, over a file that an older save left with another slot: the slots
    // the player set are written, and only they.
    MapSetMode(MINIMAP_M_WORLD_MAP);
    ASSERT_EQ(KUiMiniMap::GetSelf(), nullptr);
    KIniFile hidden;
    // These leftovers contradict what the player set: slot 0 seems filled and slot 3 empty. Both
    // have to be overwritten for the checks below to hold.
    for (const auto& [key, value] : {std::pair{"0_Index", 9}, {"0_uGenre", 5}, {"0_Genre", 1}, {"3_Index", 0}})
        hidden.WriteInteger("ShortNum", key, value);
    KUiPlayerBar::SavePrivateSetting(&hidden);
    EXPECT_EQ(hidden.GetInteger("ShortNum", "0_Index", -1), 0);
    // The index only has to be a real one. Its exact value depends on the item set, while the
    // detail names the kind.
    EXPECT_GE(hidden.GetInteger("ShortNum", "3_Index", 0), 1);
    EXPECT_EQ(hidden.GetInteger("ShortNum", "3_Detail", -1), testbed::kManaPotion.detail);

    // The next game starts with empty slots, and either save fills them the same.
    for (KIniFile* pSaved : {&file, &hidden}) {
        // Ending the game drops the remembered kinds, and setting the mode brings up a minimap to
        // show the slots. They are checked as empty before loading, so the mana potion seen
        // afterwards can only come from the file.
        MapEndGame();
        MapSetMode(MINIMAP_M_BRIEF_PIC);
        EXPECT_EQ(Kinds(), (std::array{0, 0, 0, 0}));
        KUiPlayerBar::LoadPrivateSetting(pSaved);
        EXPECT_EQ(Kinds(), (std::array{0, 0, 0, 2}));
    }
}

TEST_F(Slots, APkChoiceAsksForItsMode)
{
    Beat();
    UI::TapOn(&Minimap(), "PKSelect");
    for (const int k : {1, 2, 3})
        EXPECT_TRUE(Minimap().m_PKSelect[k].IsVisible());
    // Laid out again for another screen, each choice keeps its own picture.
    KUiMiniMap::FollowScreenSize();
    for (const int k : {1, 2, 3}) {
        EXPECT_TRUE(Minimap().m_PKSelect[k].IsVisible());
        // The pictures' frames count from 0 and the choices from 1, since m_PKSelect[0] is the
        // button that opens them.
        EXPECT_EQ(Minimap().m_PKSelect[k].GetFrame(), k - 1) << "choice " << k;
    }
    // Drops what was sent earlier, so that the last message below can only follow from the choice.
    ClearRecords();
    UI::TapOn(&Minimap(), "PKSelect_3");
    // Making a choice also closes the row of choices.
    EXPECT_FALSE(Minimap().m_PKSelect[1].IsVisible());
    const auto sent = TakeSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (Bytes{c2s_pkapplychangenormalflag, 2})) << "the third choice, mode 2";
}

} // namespace
