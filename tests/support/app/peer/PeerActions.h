// What the second player of the tests does, each action by touches and typed text in the whole client.
#pragma once

#include "tests/support/app/ClientFixture.h"

#include <string>
#include <vector>

class PeerActions : public WholeClient {
public:
    explicit PeerActions(const std::string& updateUrl) : WholeClient(1280, 720, updateUrl) {}

    /// Carries out one command, its name first, and answers "ok" or "fail", a tab and what follows.
    std::string Do(const std::vector<std::string>& command);

    using WholeClient::Pause;

private:
    void TestBody() override {}
};
