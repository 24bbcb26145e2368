// Decides whether a typed text may be used: a chat line, a role's name, a stall's title. Engine thread only.
//
// A text is refused when it holds a word of \settings\chatf.flt outside every word of \settings\chatf_white.flt. Both
// files have one word or phrase a line, in TCVN3; a line that starts with '#' is a comment. A plain word counts only
// as a whole word, and a phrase with a blank or punctuation wherever it stands.
#pragma once

#include "ui/shell/WordAutomaton.h"

#include <optional>

class CChatFilter {
public:
    /// Loads both lists, again if need be. Without the block list it shows a message box and answers false.
    bool Initialize();
    void Uninitialize();
    bool IsTextPass(std::string_view text) const;

    /// Lower-cases ASCII, makes each run of white space one blank and trims both ends.
    static std::string NormalizeForFilter(std::string_view text, bool convertFromUtf8ToTcvn3 = false);
    /// Normalised, sorted and without duplicates. Nothing when the file cannot be opened.
    static std::optional<std::vector<std::string>> LoadWordsFromFile(std::string_view fileName);

private:
    WordAutomaton m_Blocked;
    WordAutomaton m_Allowed;
};

extern CChatFilter g_ChatFilter;
