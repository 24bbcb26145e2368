/*
 * Normalises a text, masks the allowed words in it, and refuses it if a blocked word can still be
 * found. The word files go through the same normalisation as the texts, so both sides compare byte
 * by byte. Initialize has to load the lists before the filter has any words to look for.
 */
#include "ui/shell/ChatFilter.h"

#include "base/file/IFile.h"
#include "base/text/CodePage.h"
#include "host/device/Log.h"

#include <set>
#include <sstream>

CChatFilter g_ChatFilter;

namespace {

constexpr char kMask = '*';

void MaskWords(const WordAutomaton& words, std::string& text)
{
    int state = WordAutomaton::kRoot;
    for (size_t end = 1; end <= text.size(); ++end) {
        state = words.Step(state, text[end - 1]);
        // A match of length 3 at end 5 masks bytes 2 to 4, and length 0 masks nothing. Each byte
        // is stepped before a mask can cover it, so the state follows the original text.
        const size_t length = words.FindBestApplicableMatchLength(state, text, end);
        std::fill_n(text.data() + end - length, length, kMask);
    }
}

bool HasWord(const WordAutomaton& words, std::string_view text)
{
    int state = WordAutomaton::kRoot;
    for (size_t end = 1; end <= text.size(); ++end) {
        // A masked byte sends the search back to the root, so no blocked word is matched across an
        // allowed one.
        state = text[end - 1] == kMask ? WordAutomaton::kRoot : words.Step(state, text[end - 1]);
        if (words.HasApplicableMatch(state, text, end))
            return true;
    }
    return false;
}

} // namespace

bool CChatFilter::Initialize()
{
    Uninitialize();
    const auto blocked = LoadWordsFromFile(R"(\settings\chatf.flt)");
    if (!blocked) {
        host::ShowMessageBox("Chat filter file not found", "Error");
        return false;
    }
    m_Blocked.BuildAutomaton(*blocked);
    // This list is optional: without it nothing is masked and loading still succeeds.
    if (const auto allowed = LoadWordsFromFile(R"(\settings\chatf_white.flt)"))
        m_Allowed.BuildAutomaton(*allowed);
    return true;
}

void CChatFilter::Uninitialize()
{
    *this = {};
}

bool CChatFilter::IsTextPass(std::string_view text) const
{
    std::string normalized = NormalizeForFilter(text);
    MaskWords(m_Allowed, normalized);
    return !HasWord(m_Blocked, normalized);
}

std::string CChatFilter::NormalizeForFilter(std::string_view text, bool convertFromUtf8ToTcvn3)
{
    // A text that cannot be encoded is normalised as it came.
    if (convertFromUtf8ToTcvn3)
        return NormalizeForFilter(EncodeTcvn3(text).value_or(std::string(text)));

    std::string normalized;
    for (const char ch : text) {
        if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r')
            normalized += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
        else if (!normalized.empty() && normalized.back() != ' ')
            normalized += ' ';
    }
    if (normalized.ends_with(' '))
        normalized.pop_back();
    return normalized;
}

std::optional<std::vector<std::string>> CChatFilter::LoadWordsFromFile(std::string_view fileName)
{
    const auto text = g_ReadTextFile(fileName);
    if (!text)
        return std::nullopt;
    std::set<std::string> words;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (std::string word = NormalizeForFilter(line); !word.empty() && !word.starts_with('#'))
            words.insert(std::move(word));
    }
    return std::vector<std::string>(words.begin(), words.end());
}
