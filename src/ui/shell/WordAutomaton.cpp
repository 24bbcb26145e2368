#include "ui/shell/WordAutomaton.h"

namespace {

/// The bytes from 0x80 on are TCVN3's letters. Texts are lower-cased before they get here.
bool IsWordChar(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || static_cast<uint8_t>(ch) >= 0x80;
}

bool IsWholeWordAt(std::string_view text, size_t start, size_t end)
{
    return (start == 0 || !IsWordChar(text[start - 1])) && (end == text.size() || !IsWordChar(text[end]));
}

bool ShouldCountMatch(std::string_view text, size_t end, size_t length)
{
    const size_t start = end - length;
    return !std::ranges::all_of(text.substr(start, length), IsWordChar) || IsWholeWordAt(text, start, end);
}

} // namespace

void WordAutomaton::BuildAutomaton(std::span<const std::string> words)
{
    *this = {};
    for (const std::string& word : words) {
        int state = kRoot;
        for (const char ch : word)
            state = GetOrAddTransition(state, ch);
        m_nodes[state].matchLength = word.size();
    }
    LinkFailures();
}

int WordAutomaton::Step(int state, char ch) const
{
    for (;; state = m_nodes[state].fail) {
        if (const int next = FindTransition(state, ch); next != kNone)
            return next;
        if (state == kRoot)
            return kRoot;
    }
}

size_t WordAutomaton::FindBestApplicableMatchLength(int state, std::string_view text, size_t end) const
{
    // The words only get shorter along the chain.
    for (; m_nodes[state].matchLength > 0; state = m_nodes[state].fail) {
        if (ShouldCountMatch(text, end, m_nodes[state].matchLength))
            return m_nodes[state].matchLength;
    }
    return 0;
}

int WordAutomaton::FindTransition(int state, char ch) const
{
    for (int edge = m_nodes[state].edgeHead; edge != kNone; edge = m_edges[edge].next) {
        if (m_edges[edge].ch == ch)
            return m_edges[edge].to;
    }
    return kNone;
}

int WordAutomaton::GetOrAddTransition(int state, char ch)
{
    if (const int next = FindTransition(state, ch); next != kNone)
        return next;
    const int added = static_cast<int>(m_nodes.size());
    m_nodes.emplace_back();
    m_edges.push_back({ch, added, m_nodes[state].edgeHead});
    m_nodes[state].edgeHead = static_cast<int>(m_edges.size()) - 1;
    return added;
}

void WordAutomaton::LinkFailures()
{
    std::vector<int> breadthFirst{kRoot};
    for (size_t i = 0; i < breadthFirst.size(); ++i) {
        const int parent = breadthFirst[i];
        for (int edge = m_nodes[parent].edgeHead; edge != kNone; edge = m_edges[edge].next) {
            FilterNode& child = m_nodes[m_edges[edge].to];
            child.fail = parent == kRoot ? kRoot : Step(m_nodes[parent].fail, m_edges[edge].ch);
            child.matchLength = std::max(child.matchLength, m_nodes[child.fail].matchLength);
            breadthFirst.push_back(m_edges[edge].to);
        }
    }
}
