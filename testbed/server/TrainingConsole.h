/// The offline-training console on loopback. Each caller sends one order, a TrainOffSyncHead and the settings that
/// automatic play will train with, and gets one byte back: 1 when the console takes the character, 2 when the character
/// has no training time left, 0 for an order that it refuses. It takes only a role of an account that has logged in,
/// with that account's password digest, to train on the sample's own server.
///
/// The sample gives each character one hand-over a day, and its day is the console's life: a second order for the same
/// character is answered 2, unless the game holds a hand-over for him beyond the day's (an entrust token that he used),
/// which the order then spends. Nothing trains meanwhile: the game tells the character so when he comes back. It serves
/// from threads of its own for as long as it lives; any thread may call it.
#pragma once

#include "base/container/ByteReader.h"
#include "net/training/TrainOffSyncClient.h"
#include "testbed/server/AccountStore.h"
#include "testbed/server/Listener.h"

#include <functional>
#include <set>
#include <thread>

namespace testbed {

class TrainingConsole {
public:
    /// `gatewayPort` is the game server that the orders must name; port 0 takes any free one.
    TrainingConsole(AccountStore& accounts, uint16_t gatewayPort, uint16_t port = 0);

    uint16_t Port() const { return m_Listener.Port(); }
    /// The characters that it has taken, by role name.
    std::set<std::string> Trainees() const;

    /// Asked, outside the console's own lock, about a character whose day's hand-over is taken: true when the game
    /// spends one that it holds for him beyond it.
    void SetExtraHandOvers(std::function<bool(const std::string& role)> spend);

    /// Told, outside the console's own lock, of each character that it takes, the day's hand-over or another.
    void SetOnTaken(std::function<void(const std::string& role)> taken);

    /// The verdict on one order; a taken character is remembered.
    TrainOffSync::Verdict Judge(const TrainOffSyncHead& head, ByteSpan settings);

private:
    void AcceptLoop(const std::stop_token& stop);
    void Serve(const std::stop_token& stop, const CSocket& caller);

    AccountStore& m_Accounts;
    const uint16_t m_GatewayPort;
    Listener m_Listener;
    mutable std::mutex m_Lock;
    std::set<std::string> m_Trainees;
    std::function<bool(const std::string&)> m_SpendExtra;
    std::function<void(const std::string&)> m_OnTaken;
    std::jthread m_Thread;
};

} // namespace testbed
