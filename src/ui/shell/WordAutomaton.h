// Finds all words of a list in one pass over a text (Aho-Corasick). Once built, any thread may read it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class WordAutomaton {
public:
    static constexpr int kRoot = 0;

    void BuildAutomaton(std::span<const std::string> words);
    /// The state after one more byte of the text.
    int Step(int state, char ch) const;
    /// The length of the longest word that counts among those that end with the last byte of `text[0, end)`, where
    /// `state` was reached; 0 when none does.
    size_t FindBestApplicableMatchLength(int state, std::string_view text, size_t end) const;
    /// Whether any word that counts ends there.
    bool HasApplicableMatch(int state, std::string_view text, size_t end) const
    {
        return FindBestApplicableMatchLength(state, text, end) > 0;
    }

private:
    static constexpr int kNone = -1;

    struct FilterNode {
        int edgeHead = kNone;
        int fail = kRoot;
        size_t matchLength = 0; ///< Of the longest word that ends here or on the failure chain; 0 without one.
    };
    struct FilterEdge {
        char ch;
        int to;
        int next;
    };

    int FindTransition(int state, char ch) const;
    int GetOrAddTransition(int state, char ch);
    void LinkFailures();

    std::vector<FilterNode> m_nodes{1};
    std::vector<FilterEdge> m_edges;
};
