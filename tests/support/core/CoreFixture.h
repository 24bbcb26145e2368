/// A test with the game core started on the sample content. It stands in for the windows and for the server: it
/// records what the core tells the one and sends to the other.
///
/// To start on odd tables, `m_store.Put` them in a derived fixture's constructor, or put them and call StartCore again.
#pragma once

#include "base/container/ByteReader.h"
#include "core/shell/CoreShell.h"
#include "testbed/sample/SampleWorld.h"
#include "tests/support/SceneFixture.h"

#include <functional>

class KNpc;

class CoreFixture : public SceneFixture, public IClientCallback {
protected:
    static constexpr uint32_t kPlayerId = 1000;

    /// An address among the parameters is dead after the call; read it in m_onNotify.
    struct Notification {
        unsigned uDataId;
        uintptr_t uParam;
        intptr_t nParam;

        bool operator==(const Notification&) const = default;
    };

    explicit CoreFixture(int windowWidth = 1600, int windowHeight = 900);
    ~CoreFixture() override;
    void SetUp() override { StartCore(); }

    void StartCore();
    /// Loads a sample map and puts the local player, a man called "Hero", on it. Forgets what was recorded.
    KNpc& EnterWorld(int nMapId = testbed::kVillage.id, testbed::Spot spot = testbed::kArrival);
    /// Until the map has loaded everything is an obstacle.
    static void WaitForMap();
    /// A testbed::SampleNpc or a player's body (-1, -2), at an offset from the arrival spot.
    static KNpc& AddNpc(int nSettingIdx, uint32_t dwID, int dx, int dy);
    static KNpc& Hero();

    /// Hands the core one whole server message.
    static void Feed(ByteSpan message);
    template <PlainRecord Record>
    static void FeedRecord(const Record& record)
    {
        Feed(RecordBytes(record));
    }
    /// Game ticks; each moves the clock on by 1/18 s.
    static void Tick(int count = 1);

    /// Each answers what was recorded since it was last called.
    std::vector<Bytes> TakeSent() { return std::exchange(m_sent, {}); }
    std::vector<std::string> TakeNotices() { return std::exchange(m_notices, {}); }
    std::vector<std::string> TakeSpoken() { return std::exchange(m_spoken, {}); }
    int CountNotifications(unsigned uDataId) const;
    void ClearRecords();

    intptr_t CoreDataChanged(unsigned uDataId, uintptr_t uParam, intptr_t nParam) override;
    void ChannelMessageArrival(uint32_t nChannelID, std::string_view sender, std::string_view text, bool bSucc,
                               uint8_t bMaster) override;

    std::vector<Bytes> m_sent;
    std::vector<Notification> m_notifications;
    std::vector<std::string> m_notices;   ///< The texts of the system messages.
    std::vector<std::string> m_spoken;    ///< The pages of the talk box, as encoded for it.
    std::vector<std::string> m_chatLines; ///< The texts that arrived on any channel.
    /// Sees each notification while its records are alive, and gives its answer.
    std::function<intptr_t(const Notification&)> m_onNotify;
};
