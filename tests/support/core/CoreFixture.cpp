/*
 * Runs the game core inside a test with both of its outer sides replaced: messages it sends are
 * copied into m_sent, and its calls to the windows land in the other record lists. The constructor
 * mounts the content and sets the outlet, SetUp starts the shell, and EnterWorld then loads a map
 * and ties the hero to player 1. From there a test feeds messages and ticks in, and reads the
 * records. The core's state is global, so the destructor has to undo it before the next test.
 */
#include "tests/support/core/CoreFixture.h"

#include "base/text/FixedField.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/KCore.h"
#include "core/world/KSubWorld.h"
#include "host/app/Clock.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/Send.h"
#include "scene/place/KScenePlaceC.h"
#include "tests/support/SampleContent.h"
#include "tests/support/core/MessageRecorder.h"

#include <thread>

namespace {

KNpc& PlaceNpc(int nSettingIdx, uint32_t dwID, testbed::Spot spot)
{
    constexpr int kLevel = 10;
    // The template goes in the upper 16 bits and the level in the lower: template 3 at level 10 is
    // 3 * 65536 + 10 = 196618. A player's body has a negative template, -1 giving -65526.
    const int nIndex = NpcSet.Add(nSettingIdx * 0x10000 + kLevel, 0, spot.x, spot.y);
    EXPECT_NE(nIndex, 0) << "the spot is outside the loaded regions";

    KNpc& npc = Npc[nIndex];
    npc.m_dwID = dwID;
    if (npc.HasPlayerBody())
        npc.m_Kind = kind_player;
    npc.m_CurrentLife = npc.m_CurrentLifeMax = npc.m_LifeMax = 100;
    npc.Stamp();
    return npc;
}

} // namespace

CoreFixture::CoreFixture(int windowWidth, int windowHeight) : SceneFixture(windowWidth, windowHeight)
{
    MountSampleContent(m_store);
    RecordMessagesIfAsked();
    // The message is copied because the span is only a view. The answer is true although no
    // connection exists.
    SetMessageOutlet([this](ByteSpan message) {
        m_sent.emplace_back(message.begin(), message.end());
        return true;
    });
}

CoreFixture::~CoreFixture()
{
    // The callback goes first, so that the teardown below does not report to a fixture that is
    // being destroyed. The outlet goes last and must go, as it holds this fixture's address.
    ConnectClientCallback(nullptr);
    if (g_pCoreShell)
        g_pCoreShell->Release();
    g_pCoreShell = nullptr;
    g_ScenePlace.Terminate();
    g_LoginLogic.Shutdown();
    SetMessageOutlet({});
}

void CoreFixture::StartCore()
{
    // A second call drops the running shell first, so that the new one starts on the tables as
    // they are now.
    if (g_pCoreShell)
        g_pCoreShell->Release();
    g_pCoreShell = CoreGetShell();
    g_pCoreShell->SetRepresentAreaSize(static_cast<int>(g_cVisibleSize.width), static_cast<int>(g_cVisibleSize.height));
    g_pCoreShell->SetCallDataChangedNofify(this);
    g_pCoreShell->SetTimer(&timerStart);
}

KNpc& CoreFixture::EnterWorld(int nMapId, testbed::Spot spot)
{
    // The region's row goes in the upper 16 bits and its column in the lower: the spot (51200,
    // 102400) gives row 100 and column 100. The map comes before the hero, since an NPC can only
    // be placed in loaded regions.
    SubWorld.LoadMap(nMapId, (spot.y / 1024) << 16 | spot.x / 512);

    KNpc& hero = PlaceNpc(PLAYER_MALE_NPCTEMPLATEID, kPlayerId, spot);
    hero.Name = "Hero";
    hero.m_Camp = hero.m_CurrentCamp = camp_justice;
    // The link is kept on both sides, player to NPC here and NPC to player below; Hero() relies on
    // this one.
    Player[1].m_nIndex = hero.m_Index;
    hero.SetPlayerIdx(1);

    g_ScenePlace.SetFocusPosition(spot.x, spot.y, 0, true);
    WaitForMap();
    ClearRecords();
    return hero;
}

void CoreFixture::WaitForMap()
{
    constexpr int kMaxWaits = 20000;
    for (int nWaits = 0; g_ScenePlace.IsLoading() || !g_ScenePlace.IsWindowLoaded(); ++nWaits) {
        // At 1 ms or more a round, this gives up after at least 20 seconds. The assertion leaves
        // only this function, so the caller goes on.
        ASSERT_LT(nWaits, kMaxWaits) << "the map does not load";
        g_ScenePlace.Breathe();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

KNpc& CoreFixture::AddNpc(int nSettingIdx, uint32_t dwID, int dx, int dy)
{
    return PlaceNpc(nSettingIdx, dwID, {testbed::kArrival.x + dx, testbed::kArrival.y + dy});
}

KNpc& CoreFixture::Hero()
{
    return Npc[std::max(Player[1].m_nIndex, 0)];
}

void CoreFixture::Feed(ByteSpan message)
{
    g_pCoreShell->NetMsgCallbackFunc(message);
}

void CoreFixture::Tick(int count)
{
    constexpr host::Microseconds kTick(1'000'000 / 18);
    // The clock moves before the core breathes, so each tick sees its own new time. A step is
    // 55555 whole microseconds, so 18 ticks make 999990.
    for (int i = 0; i < count; ++i) {
        host::AdvanceClock(kTick);
        g_pCoreShell->Breathe();
    }
}

int CoreFixture::CountNotifications(unsigned uDataId) const
{
    return static_cast<int>(std::ranges::count(m_notifications, uDataId, &Notification::uDataId));
}

void CoreFixture::ClearRecords()
{
    m_sent.clear();
    m_notifications.clear();
    m_notices.clear();
    m_spoken.clear();
    m_chatLines.clear();
}

intptr_t CoreFixture::CoreDataChanged(unsigned uDataId, uintptr_t uParam, intptr_t nParam)
{
    const Notification notification{uDataId, uParam, nParam};
    m_notifications.push_back(notification);
    if (uDataId == GDCNI_SYSTEM_MESSAGE && uParam)
        m_notices.emplace_back(FieldText(ParamRef<const KSystemMessage>(uParam).szMessage));
    if (uDataId == GDCNI_SPEAK_WORDS && uParam) {
        // nParam is the number of pages. The text is taken by its length, and a negative length
        // counts as empty instead of turning into a huge size.
        for (const KUiInformationParam& page : ParamArray<const KUiInformationParam>(uParam, nParam))
            m_spoken.emplace_back(page.sInformation, static_cast<size_t>(std::max<int16_t>(page.nInforLen, 0)));
    }

    // A test's handler replaces the default answers below altogether; the records above are made
    // either way.
    if (m_onNotify)
        return m_onNotify(notification);
    const bool bAsksForErrand = uDataId == GDCNI_SET_UI_STATUS && uParam == UI_STATUS_GET_ERRAND_TOWN;
    return bAsksForErrand ? -1 : 0;
}

void CoreFixture::ChannelMessageArrival(uint32_t, std::string_view, std::string_view text, bool, uint8_t)
{
    m_chatLines.emplace_back(text);
}
