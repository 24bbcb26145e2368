/// How the sample game answers a request that the player made from inside a window: the window that asked lies over
/// the chat centre's system strip, so a word there alone would go unseen while it is open. Any thread; the caller holds
/// the game.
#pragma once

#include "testbed/server/SampleActors.h"

#include <string_view>

namespace testbed {

/// A word in the talk box, which opens in front of every window and closes at a touch; the chat keeps no record of it.
Bytes SpokenWord(std::string_view text);
/// The answer to a request made from inside a window: said in the talk box, in front of that window, and kept as a
/// line of the system strip.
void AnswerOnTop(const Outlet& send, std::string_view text);
inline void AnswerOnTop(const Hero& hero, std::string_view text)
{
    AnswerOnTop(hero.send, text);
}

} // namespace testbed
