/*
 * Turns each command of the peer process into touches on the running client and its outcome into
 * one answer line. A chain of name tests picks the action, and the first match returns, so at most
 * one action runs for a command. "enter" brings the client up and into the world, and the other
 * actions work on whatever it shows then. A missing or malformed argument leaves as an exception,
 * which the process's main loop turns into a "fail" line.
 */
#include "tests/support/app/peer/PeerActions.h"

#include "base/text/CodePage.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "tests/support/app/PlayerTouches.h"
#include "widgets/window/KWndWindow.h"

#include <fmt/format.h>

namespace {

/// One line each: a game line that breaks in two, as a talk box's answer kept in the chat does, is sent with its break
/// written as a backslash and an "n", which PeerClient reads back.
std::string Answer(const Done& done)
{
    std::string text;
    for (const char ch : done.text) {
        // The backslash is doubled as well, so that a real backslash followed by "n" differs from
        // a break: a\n typed as three characters goes out as a\\n, while a, a break and b go out
        // as a\nb.
        if (ch == '\\' || ch == '\n')
            text += '\\';
        text += ch == '\n' ? 'n' : ch;
    }
    return fmt::format("{}\t{}", done.bOk ? "ok" : "fail", text);
}

} // namespace

std::string PeerActions::Do(const std::vector<std::string>& command)
{
    // The command must hold at least its name; an empty input line still gives one empty field and
    // ends at "no such command".
    const std::string& name = command[0];
    // Index 0 is the name, so arg(2) needs three fields. Arguments are checked only when they are
    // read, which may be after part of the action has run.
    const auto arg = [&](size_t n) -> const std::string& {
        if (n >= command.size())
            throw std::runtime_error(fmt::format("{} needs {} arguments", name, n));
        return command[n];
    };
    if (name == "enter") {
        // The || stops at the first failure: no role is made, and no argument read, if the launch
        // or the update fails.
        if (!LaunchAndUpdate() || !EnterAsNewRole(arg(1), arg(2), arg(3)))
            return Answer({false, "not in the world"});
        return Answer({true, std::to_string(Npc[LocalPlayer().m_nIndex].m_dwID)});
    }
    if (name == "shoot") {
        Pause(1200);
        return Answer({true, SaveScreenshot(arg(1)).string()});
    }
    if (name == "hud") {
        KWndWindow* pButton = HudButton(arg(1));
        if (pButton)
            Tap(*pButton);
        return Answer({pButton != nullptr, "no such button on the HUD"});
    }
    if (name == "act")
        return Answer({ActOnPlayer(Utf8ToTcvn3(arg(1)), std::stoi(arg(2))), "the player or the action did not show"});
    if (name == "close-notices") {
        PutAwayNotices();
        return Answer({true, {}});
    }
    if (name == "accept")
        return Answer({AcceptNotice(), "no notice to accept"});
    if (name == "say")
        return Answer(Touches::Say(arg(1), arg(2)));
    if (name == "heard")
        return Answer(Touches::Heard(arg(1)));
    if (name == "link-item")
        return Answer(Touches::LinkItem());
    if (name == "trade-lock")
        return Answer(Touches::TradeLock(arg(1)));
    if (name == "trade-confirm")
        return Answer(Touches::TradeConfirm());
    if (name == "walk")
        return Answer(Touches::Walk());
    if (name == "come-below")
        return Answer(Touches::ComeBelow(arg(1), std::stoi(arg(2))));
    if (name == "send-mail")
        return Answer(Touches::SendMail(Utf8ToTcvn3(arg(1)), arg(2), arg(3), {arg(4)}));
    if (name == "write-mail")
        return Answer(Touches::WriteMail(arg(1), arg(2), arg(3)));
    if (name == "start-stall")
        return Answer(Touches::StartStall(arg(1), arg(2), arg(3)));
    if (name == "talk")
        return Answer(Touches::TalkTo(arg(1), arg(2)));
    if (name == "answer")
        return Answer(Touches::AnswerQuestion(arg(1)));
    if (name == "buy-listing")
        return Answer(Touches::BuyListing(arg(1), arg(2)));
    if (name == "take-mail")
        return Answer(Touches::TakeMail(arg(1)));
    if (name == "guild-page")
        return Answer(Touches::GuildPage(arg(1)));
    if (name == "look-at")
        return Answer(Touches::LookAt(arg(1)));
    if (name == "buy-stall")
        return Answer(Touches::BuyFromStall(arg(1)));
    return Answer({false, "no such command"});
}
