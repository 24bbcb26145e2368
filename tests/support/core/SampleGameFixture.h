/// The real core against the testbed's game, in lockstep and without a connection between them: the game's messages to
/// the hero whom the core plays go to the core, and what the core sends goes to the game as his.
#pragma once

#include "testbed/server/SampleGame.h"
#include "tests/support/core/CoreFixture.h"

#include <functional>
#include <utility>

class SampleGameFixture : public CoreFixture {
protected:
    /// The hero whom the core plays from now on.
    testbed::Hero& JoinAsClient(const KRoleChiefInfo& role)
    {
        m_pHero = &m_game.Join(role, [](ByteSpan message) { Feed(message); });
        return *m_pHero;
    }

    /// The same, with each of the game's messages shown to `overhear` before the core takes it in.
    testbed::Hero& JoinAsClient(const KRoleChiefInfo& role, std::function<void(ByteSpan)> overhear)
    {
        m_pHero = &m_game.Join(role, [overhear = std::move(overhear)](ByteSpan message) {
            overhear(message);
            Feed(message);
        });
        return *m_pHero;
    }

    /// Game ticks, each after the core's requests so far, and each followed by one of the core's.
    void Play(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            for (const Bytes& message : TakeSent())
                m_game.Receive(*m_pHero, message);
            m_game.OnTick();
            Tick();
        }
    }

    testbed::SampleGame m_game;
    testbed::Hero* m_pHero = nullptr;
};
