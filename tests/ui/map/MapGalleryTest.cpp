// The map's boards and panels, filled as the sample server fills them, on every screen.
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/LayoutCheck.h"
#include "tests/support/ui/Screens.h"
#include "tests/ui/map/MapFixture.h"
#include "ui/map/KUiCavemap.h"
#include "ui/map/KUiFightBoss.h"
#include "ui/map/KUiKillerNum.h"
#include "ui/map/KUiWorldmap.h"
#include "ui/map/UiBattleAchieve.h"
#include "ui/map/UiBattleRank.h"
#include "ui/map/UiCityWarRank.h"
#include "ui/shell/GameSpaceChangedNotify.h"

namespace {

using UI = FrontEndFixture;

// The helpers below build each record or message by hand and hand it to the client, so the boards
// are filled without a server. Several tests reuse the same few players' names.
class MapGallery : public OnScreens<MapFixture> {
protected:
    static void FeedRank(int nIndex, std::string_view name, int nCamp, int nScore)
    {
        // The name's length has to fit in one byte, and it counts encoded bytes, so callers
        // convert to TCVN3 before they call.
        BATTLERANK_INFO sync{.nIndex = static_cast<uint8_t>(nIndex), .NameLen = static_cast<uint8_t>(name.size())};
        const std::array<int32_t, 8> values{nCamp, nScore, 17, 230, 12, 4, 11, 3};
        for (size_t i = 0; i < values.size(); ++i)
            sync.nParam.value[i] = values[i];
        // The name follows the fixed part of the record directly, without a terminator. NameLen
        // alone tells where it ends.
        const ByteSpan head = RecordBytes(sync);
        Bytes message(head.begin(), head.end());
        message.insert(message.end(), name.begin(), name.end());
        // The length field lies just after the first byte and counts everything but that byte. It
        // can be set only once the name is appended, and it is copied bytewise because offset 1 is
        // not aligned for a 16-bit value.
        const auto length = static_cast<uint16_t>(message.size() - 1);
        std::memcpy(message.data() + 1, &length, sizeof length);
        Feed(message);
    }
    static void FeedNews(uint8_t btKind, uint16_t a, uint16_t b)
    {
        // Two 16-bit numbers share one value, with a in the low half and b in the high half: 124
        // and 119 give 124 + 119 * 65536 = 7798908.
        FeedRecord(BATTLE_INFO_SYNC{.btKind = btKind, .nValue = static_cast<int32_t>(a | b << 16)});
    }
    static void SystemMessage(std::string_view utf8)
    {
        KSystemMessage message{};
        SetField(message.szMessage, Utf8ToTcvn3(utf8));
        CoreDataChangedCallback(GDCNI_SYSTEM_MESSAGE, ToParam(&message), 0);
    }
};
GALLERY_ON_SCREENS(MapGallery);

TEST_P(MapGallery, TheBattleBoardAndItsPanel)
{
    FeedNews(2, 124, 119);
    FeedNews(1, 25, 40);
    BATTLESELF_INFO self;
    // The thirteen values run from 1000 to 1444 and all differ, so a number shown in the wrong
    // place can be told apart in the picture.
    for (int i = 0; i < 13; ++i)
        self.nParam.value[i] = 1000 + 37 * i;
    FeedRecord(self);
    const char* names[] = {"Lan", "Hiệp Khách 01", "Hero", "Tiểu Long Nữ", "Vô Danh"};
    // Five names over two camps give each name one row in either camp: Lan is row 0 in camp 1 and
    // row 5 in camp 2. Scores fall from 9000 to 5850, in the order of the rows.
    for (int i = 0; i < 10; ++i)
        FeedRank(i, Utf8ToTcvn3(names[i % 5]), i % 2 + 1, 9000 - i * 350);
    ShootWindow(Named("map_battle_panel"), UiBattleAchieve::GetIfVisible());
    UiBattleAchieve::GetSelf()->Show();
    UI::TapOn(&Minimap(), "BattleRank");
    // The loop below dereferences the board, so a missing one has to end the test here.
    ASSERT_NE(UiBattleRank::GetIfVisible(), nullptr);
    for (const LayoutFault& fault : FindLayoutFaults(*UiBattleRank::GetIfVisible()))
        ADD_FAILURE() << fault.text;
    ShootWindow(Named("map_battle_board"), UiBattleRank::GetIfVisible());
}

TEST_P(MapGallery, TheCityWarBoard)
{
    SystemMessage("#7CITY#TIME#1825");
    SystemMessage("#7CITY#0#Hero#42#5#Thiếu Lâm#Thiên Hạ");
    SystemMessage("#7CITY#1#Lan#30#7#Nga My#Thiên Hạ");
    SystemMessage("#7CITY#2#Hiệp Khách 01#12#9#Võ Đang#Long Môn");
    MapSetMode(MINIMAP_M_BRIEF_PIC);
    UiCityWarRank::OpenWindow(true);
    ShootWindow(Named("map_city_war"), UiCityWarRank::GetIfVisible());
}

TEST_P(MapGallery, TheKillCountAndTheBossBar)
{
    SystemMessage("#KillNum#128");
    AwaitPictures();
    ShootWindow(Named("map_kill_count"), KUiKillerNum::GetIfVisible());
    KNpc& boss = AddNpc(testbed::kWolf, 7002, 300, 0);
    boss.m_nBossType = bosstype_gold;
    // The beats come after the boss type is set, so the bar has had time to react to the wolf as a
    // gold boss.
    Beat(12);
    ShootWindow(Named("map_boss_bar"), KUiFightBoss::GetIfVisible());
}

TEST_P(MapGallery, TheWorldMap)
{
    KUiWorldmap::OpenWindow();
    // As the sample server reports them.
    const char* const lords[] = {"Thiên Hạ"_tcvn, "Long Môn"_tcvn, "Thanh Vân"_tcvn};
    // Three guilds share the seven cities in turn: cities 0, 3 and 6 go to the first, 1 and 4 to
    // the second, 2 and 5 to the third.
    for (uint8_t nCity = 0; nCity < 7; ++nCity) {
        TAX_SYNC tax{.CityNo = nCity, .NpcRate = 120, .PlayerRate = 10};
        SetField(tax.TongName, lords[nCity % 3]);
        SetField(tax.MasterName, "Lan");
        FeedRecord(tax);
    }
    ShootWindow(Named("map_world"), KUiWorldmap::GetIfVisible());
}

TEST_P(MapGallery, TheCaveMap)
{
    ShootWindow(Named("map_cave"), KUiCavemap::OpenWindow());
}

} // namespace
