/// What a player does in the whole client, each by touches and typed text as he would, for the roads of the tests and
/// for the second player that they run (orvo-peer). Each waits for what it brings about, and says what went wrong.
#pragma once

#include "tests/support/app/ClientFixture.h"

#include <optional>
#include <string>
#include <vector>

struct Done {
    bool bOk = false;
    std::string text; ///< What it found, or why it failed.
};

class Touches : public WholeClient {
public:
    /// Picks the channel of that name with the chat bar's channel button, and sends the text typed after what the box
    /// holds.
    static Done Say(const std::string& channel, const std::string& textUtf8);
    /// Waits until a chat room or the system lines show a line that holds the text, and gives that line.
    static Done Heard(const std::string& textUtf8);
    /// Puts a link to the first thing in the bag into the chat box, from the bag's description of it; gives the box's
    /// text.
    static Done LinkItem();
    /// Walks northwards with the move stick until the hero has gone some way.
    static Done Walk();
    /// Taps the ground that far below the player of that name, nearer the eye, and waits until the hero stands there.
    static Done ComeBelow(const std::string& nameUtf8, int nDepth);
    /// In the trade that is open: offers the money and locks.
    static Done TradeLock(const std::string& money);
    /// Once both have locked: confirms.
    static Done TradeConfirm();
    /// Writes to the player of that name a letter with, for each of `things`, the first thing of the bag whose name
    /// holds it, from the menu of the player's plate, and waits until it left.
    static Done SendMail(const std::string& toTcvn3, const std::string& subjectUtf8, const std::string& bodyUtf8,
                         const std::vector<std::string>& thingsUtf8);
    /// Writes a letter from the HUD's mail button, with the addressee typed in the To box as a player types it, and
    /// waits for the answer: it fails when the letter came back.
    static Done WriteMail(const std::string& toUtf8, const std::string& subjectUtf8, const std::string& bodyUtf8);
    /// Prices the first thing of the bag whose name holds `thing`, and opens a stall under the sign, from the bag's
    /// buttons.
    static Done StartStall(const std::string& thingUtf8, const std::string& price, const std::string& signUtf8);
    /// Opens the mailbox from the HUD, the letter whose line holds the subject, and takes what it carries.
    static Done TakeMail(const std::string& subjectUtf8);
    /// Taps the player of that name, whose stall opens, and buys its first ware.
    static Done BuyFromStall(const std::string& ownerUtf8);
    /// How the player of that name is shown: "seated" or "standing", then the sign over him, apart by " | ".
    static Done LookAt(const std::string& nameUtf8);

    /// Opens the guild manager from the tools bar unless it is open, taps the page button of that section
    /// ("BtnBaseInfo", "BtnFunUse", "BtnRightManage") and waits for the page's member rows; gives them, apart by " | ".
    static Done GuildPage(const std::string& button);

    /// Taps the NPC of that name where the client shows it, and the answer of its question that holds the text.
    static Done TalkTo(const std::string& npcUtf8, const std::string& answerUtf8);
    /// Taps that answer of the question that shows, or of the one that comes.
    static Done AnswerQuestion(const std::string& answerUtf8);
    /// In the open market: lists the first thing of the bag whose name holds `thing` at the price, from the market's
    /// sell button and the bag's description; gives the market's answer.
    static Done ListOnMarket(const std::string& thingUtf8, const std::string& price);
    /// In the open market: taps the tab of that section ("Tab3"), the row of that seller, and buys it; gives the
    /// market's answer.
    static Done BuyListing(const std::string& sellerUtf8, const std::string& tab);

private:
    /// Opens the bag from the HUD, unless it is open, and gives the first cell that holds something, whose name holds
    /// the text when there is one.
    static std::optional<std::pair<int, int>> OpenBag(const std::string& thingUtf8 = {});
    static void TapBagCell(std::pair<int, int> cell);
    /// Opens the bag, taps the first thing whose name holds `thing` (any, when empty), and the button of its
    /// description.
    static Done FromBag(const std::string& thingUtf8, int nButton);
    /// Waits for the message box, gives its text and closes it.
    static Done TakeMessageBox();
};
