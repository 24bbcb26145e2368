/// What a player does in the whole client, each by touches and typed text as he would, for the roads of the tests and
/// for the second player that they run (orvo-peer). Each waits for what it brings about, and says what went wrong.
#pragma once

#include "tests/support/app/ClientFixture.h"

#include <string>

struct Done {
    bool bOk = false;
    std::string text; ///< What it found, or why it failed.
};

class Touches : public WholeClient {
public:
    /// Picks the channel of that name with the chat bar's channel button, and sends the text typed after what the box
    /// holds.
    static Done Say(const std::string& channel, const std::string& textUtf8);
    /// Waits until a chat room shows a line that holds the text, and gives that line.
    static Done Heard(const std::string& textUtf8);
    /// Puts a link to the first thing in the bag into the chat box, from the bag's description of it; gives the box's
    /// text.
    static Done LinkItem();
    /// In the trade that is open: offers the money and locks.
    static Done TradeLock(const std::string& money);
    /// Once both have locked: confirms, and waits for the trade to end.
    static Done TradeConfirm();
    /// Opens the mailbox from the HUD, the letter whose line holds the subject, and takes what it carries.
    static Done TakeMail(const std::string& subjectUtf8);
    /// Taps the player of that name, whose stall opens, and buys its first ware.
    static Done BuyFromStall(const std::string& ownerUtf8);
};
