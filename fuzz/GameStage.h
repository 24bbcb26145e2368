// The running game for the fuzzers of server messages: the real core and windows on the sample content, with the
// player in the sample village, kept from one input to the next. Beside it stands the sample guild, which answers the
// guild's requests as a server would, with the player as its leader from the start of each input.
#pragma once

#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "fuzz/FuzzStage.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/ProtocolIds.h"
#include "net/protocol/ProtocolSize.h"
#include "testbed/server/SampleGuild.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/hud/HudButtons.h"
#include "ui/hud/KUiCustomPos.h"
#include "ui/map/MapModes.h"
#include "ui/shell/KUiBase.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/window/WndStation.h"

#include <memory>

struct GameStage : UiFixture {
    GameStage()
    {
        UiFixture::SetUp();
        EnterGame();
    }
    void TestBody() override {}

    /// An input may well take the player out of the world; the next one finds him back in the village, and the leader
    /// of a guild that is new, so that what an input did to the last one does not carry over.
    void Refresh()
    {
        if (Player[1].m_nIndex <= 0 || g_bDisconnect)
            EnterGame();
        // The login logic has taken the player into the game, as it has whenever he stands in the world: the player bar
        // and the chat's channels do their heartbeat's work (the channels' queries and queues, the buffs, the layout
        // editor that the escape dialog asked for) only then.
        g_LoginLogic.m_Status = LL_S_IN_GAME;
        ClearRecords();
        // The layout editor's mode, which the escape dialog starts, outlives the windows: it ends as the player ends
        // it, so that the next input's taps move no window.
        if (g_UiBase.m_bCustomPos) {
            g_UiBase.m_bCustomPos = false;
            KUiCustomPos::CloseWindow(false);
        }
        // So do the newcomer guide, which dims the screen and lets touches through its holes only, and the world and
        // cave maps, which take every touch for themselves.
        KUiHelpNewMem::CloseWindow();
        if (MapGetMode() == MINIMAP_M_WORLD_MAP || MapGetMode() == MINIMAP_M_CAVE_MAP)
            MapToggleStatus();
        // The auto-play that the last input started stops, as the player stops it: a tap on its start button that
        // means to start it would stop it instead.
        if (KUiAutoPlay::IsRunning())
            KUiAutoPlay::StartAuto();
        // The tool bar's mode that hides most of the HUD's buttons ends as its button ends it.
        if (g_bIsModeCustom) {
            g_bIsModeCustom = false;
            Wnd_ReapplyAllSavedCustomPos();
            KUiMsgCentrePad::ReapplyCollapsedPose();
        }
        m_hero.id = Hero().m_dwID;
        m_hero.name = "Hero";
        m_hero.send = [](ByteSpan message) { Feed(message); };
        m_guild = std::make_unique<testbed::SampleGuild>();
        m_guild->HandLead(m_hero);
    }

    /// Hands the guild's requests that went out since the last call to the guild, whose answers reach the core at once;
    /// the game's other messages go nowhere. The member pages fill only on the guild's answers, and a deed on a member
    /// needs a member chosen from them.
    void ServeGuild()
    {
        for (const Bytes& message : TakeSent()) {
            if (message.size() > 3 && message[0] == c2s_extendtong)
                m_guild->Receive(m_hero, message);
        }
    }

    /// Feeds the messages that lie back to back in `bytes`, up to the first that is unknown or cut short, and at most
    /// `nMost` of them; answers how many bytes they took.
    static size_t FeedMessages(ByteSpan bytes, int nMost)
    {
        size_t used = 0;
        for (int nMessages = 0; used < bytes.size() && nMessages < nMost; ++nMessages) {
            const size_t length = g_MeasureMessage(bytes.subspan(used));
            if (length == 0)
                break;
            Feed(bytes.subspan(used, length));
            used += length;
        }
        return used;
    }

    using UiFixture::Beat;
    using UiFixture::CenterOf;
    using UiFixture::Drag;
    using UiFixture::Tap;
    using UiFixture::TypeText;

private:
    testbed::Hero m_hero;
    std::unique_ptr<testbed::SampleGuild> m_guild;
};
