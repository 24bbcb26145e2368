/*
 * Turns the `if` blocks of a main body into single lines that jump. Load splits the text at the
 * line that closes the main function; ScanIf walks the first part, keeps the open keywords on a
 * stack and hands each block to ExchangeCurLines at its `end`, so inner blocks are rewritten
 * before outer ones. MoveBranch appends the branches to the same list, and GetBuffer joins the two
 * parts again.
 */
#include "base/script/KLubCmpl_Blocker.h"

#include "base/file/KPakFile.h"
#include "host/device/FileUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool StartsMain(std::string_view line)
{
    return Contains(line, kStepMainStart);
}

/// A keyword's line without its comment and line end, so that more can follow on it.
std::string_view CodeOf(std::string_view line)
{
    // The last `then` that begins before a comment counts, so `if a then -- then b` gives `if a
    // then`.
    const size_t then = line.rfind("then", line.find("--"));
    return line.substr(0, then == std::string_view::npos ? line.find_first_of("\r\n") : then + 4);
}

} // namespace

bool KLubCmpl_Blocker::Load(std::string_view fileName)
{
    *this = {};
    KPakFile file;
    std::istringstream text(file.Open(fileName) ? g_ReadTextFile(file).value_or("") : "");
    // Once the closing line is in m_RestLines, every later line follows it there. getline drops
    // the newline, so it is put back.
    for (std::string line; std::getline(text, line);)
        (m_RestLines.empty() && !Contains(line, kStepMainEnd) ? m_Lines : m_RestLines).push_back(line + '\n');
    // The moved branches land behind this line; without it, stepping would run from the end of the
    // body into the first of them.
    m_Lines.emplace_back("Exit();\n");
    return std::ranges::any_of(m_Lines, StartsMain);
}

KLubCmpl_Blocker::Key KLubCmpl_Blocker::KeyOf(std::string_view line)
{
    // Lines in m_Lines end with a newline, so there is always a character to find here, even in a
    // blank line.
    line.remove_prefix(line.find_first_not_of(" \t"));
    // The character after the word has to be one of the followers, so `iffy` is not taken for
    // `if`.
    const auto isWord = [line](std::string_view word, std::string_view followers) {
        return line.starts_with(word) && line.size() > word.size() && Contains(followers, line.substr(word.size(), 1));
    };
    // An `if` line that holds `end` counts as complete and is left alone. Rewritten lines have
    // that form, so the scan passes over them when it meets them again in a moved branch.
    if (isWord("if", " \t("))
        return Contains(line, "end") ? Key::None : Key::If;
    if (isWord("elseif", " \t(;\r\n"))
        return Key::ElseIf;
    if (isWord("else", " \t(;\r\n"))
        return Key::Else;
    return isWord("end", " \t\r\n;") ? Key::End : Key::None;
}

bool KLubCmpl_Blocker::ScanIf()
{
    std::vector<Unit> open;
    // The list grows and shrinks during the walk. Iterators of std::list survive this, and the
    // `end` line that `line` points to is rewritten in place, not erased.
    for (auto line = std::ranges::find_if(m_Lines, StartsMain); line != m_Lines.end(); ++line) {
        const Key key = KeyOf(*line);
        if (key != Key::None)
            open.push_back({line, key});
        if (key != Key::End)
            continue;
        // Searching from the back finds the innermost open `if`; start.base() - 1 is the same unit
        // as a forward iterator.
        const auto start = std::ranges::find(open.rbegin(), open.rend(), Key::If, &Unit::key);
        if (start == open.rend() || !ExchangeCurLines({start.base() - 1, open.end()}))
            return false;
        open.erase(start.base() - 1, open.end());
    }
    return true;
}

bool KLubCmpl_Blocker::ExchangeCurLines(std::span<const Unit> block)
{
    for (size_t i = 0; i + 1 < block.size(); ++i) {
        if (block[i].key == Key::Else) {
            if (block[i + 1].key != Key::End)
                return false;
            // The step for the keyword before it has already moved this branch, so only the bare
            // `else` line is left.
            m_Lines.erase(block[i].line);
            continue;
        }
        std::string& line = *block[i].line;
        // `elseif b then` becomes an `if` of its own, which is reached only when the tests above
        // it did not jump.
        if (block[i].key == Key::ElseIf)
            line.erase(line.find("else"), 4);
        std::string jumps = MoveBranch(block[i], block[i + 1]);
        if (block[i + 1].key == Key::Else)
            jumps += " else " + MoveBranch(block[i + 1], block[i + 2]);
        line = fmt::format("{} {} end;\n", CodeOf(line), jumps);
    }
    *block.back().line = fmt::format("\nLabel(\"ReturnLabel{}\");\n", m_nReturnLabel++);
    return true;
}

std::string KLubCmpl_Blocker::MoveBranch(const Unit& from, const Unit& to)
{
    m_Lines.push_back(fmt::format("\nLabel(\"AutoLabel{}\");\n", m_nAutoLabel));
    m_Lines.splice(m_Lines.end(), m_Lines, std::next(from.line), to.line);
    // m_nReturnLabel goes up only after the whole block, so all of its branches return to the same
    // label.
    m_Lines.push_back(fmt::format("Goto(\"ReturnLabel{}\");\n", m_nReturnLabel));
    return fmt::format("Goto(\"AutoLabel{}\")", m_nAutoLabel++);
}

std::string KLubCmpl_Blocker::GetBuffer() const
{
    return fmt::format("{}{}", fmt::join(m_Lines, ""), fmt::join(m_RestLines, ""));
}

bool KLubCmpl_Blocker::Write(std::string_view path) const
{
    return host::SaveFile(path, GetBuffer());
}
