// What the second player of the tests does, each action by touches and typed text in the whole client. Names and texts
// are UTF-8; a command and its fields are apart by tabs:
//
// | command                        | does                                                                  |
// |--------------------------------|-----------------------------------------------------------------------|
// | enter ACCOUNT PASSWORD ROLE    | updates, logs in with a new account, makes the role; answers its id   |
// | shoot NAME                     | saves the screen as NAME.png in the screenshots folder                |
// | walk                           | walks some way with the move stick                                    |
// | come-below PLAYER DEPTH        | walks with the move stick to that many map pixels below the player   |
// | hud SECTION                    | taps that button of the tools or the header bar                       |
// | act PLAYER ACTION              | taps the player, his plate and that action (PLAYER_ACTION_ID) of the menu |
// | accept / close-notices         | accepts the newest notice / puts the notices away                     |
// | say CHANNEL TEXT / heard TEXT  | sends a line on that channel / waits for a line that holds the text   |
// | link-item                      | links the bag's first thing in the chat box                           |
// | trade-lock MONEY / trade-confirm | in the open trade                                                   |
// | send-mail TO SUBJECT BODY THING / take-mail SUBJECT | a letter with a thing of the bag / takes one's things |
// | write-mail TO SUBJECT BODY     | a letter from the mail button, the addressee typed in the To box      |
// | start-stall THING PRICE SIGN / buy-stall OWNER | a stall of one thing / buys the first ware of one     |
// | look-at PLAYER                 | answers "seated" or "standing" and the sign over him                  |
// | talk NPC ANSWER / buy-listing SELLER TAB | answers an NPC / buys a listing in the open market          |
// | guild-page BUTTON              | opens that page of the guild manager; answers its member rows         |
// | quit                           | ends the process                                                      |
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
