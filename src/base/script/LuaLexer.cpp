/*
 * Walks the source text once from front to back and hands out one token for each call of Next.
 * Next skips spaces and comments, clears the caller's token, then picks a reader by the next
 * character or two. The readers share the position and the line number, and each leaves the
 * position just behind its token. Words and symbols end up as the same packed code, so they can be
 * compared as numbers. An error leaves as a thrown SyntaxError carrying the line reached.
 */
#include "base/script/LuaLexer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace lua4 {
namespace {

/// In alphabetical order.
constexpr uint64_t kReservedWords[] = {
    SymbolCode("and"),  SymbolCode("break"), SymbolCode("do"),       SymbolCode("else"),   SymbolCode("elseif"),
    SymbolCode("end"),  SymbolCode("for"),   SymbolCode("function"), SymbolCode("if"),     SymbolCode("local"),
    SymbolCode("nil"),  SymbolCode("not"),   SymbolCode("or"),       SymbolCode("repeat"), SymbolCode("return"),
    SymbolCode("then"), SymbolCode("until"), SymbolCode("while"),
};
// Only the first letter is compared, since the letter index below needs no finer order.
static_assert(std::ranges::is_sorted(kReservedWords, {}, [](uint64_t code) { return code & 0xFF; }));

/// What each byte may be, as bits: looked up in one load where a chain of comparisons would take several.
enum CharacterClass : uint8_t { kDigit = 1, kWordStart = 2, kSpace = 4 };

// Bytes from 128 up keep 0, so outside strings and comments each becomes a symbol of its own.
constexpr std::array<uint8_t, 256> kCharacterClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (int c = '0'; c <= '9'; ++c)
        classes[c] = kDigit;
    for (int c = 'a'; c <= 'z'; ++c)
        classes[c] = classes[c - 'a' + 'A'] = kWordStart;
    classes['_'] = kWordStart;
    // The line end counts lines, so it is not among them.
    classes[' '] = classes['\t'] = classes['\r'] = kSpace;
    return classes;
}();

// The end of the source is -1, which must be turned away before it serves as an index.
bool HasClass(int c, uint8_t classes)
{
    return c >= 0 && (kCharacterClasses[static_cast<size_t>(c)] & classes) != 0;
}

bool IsDigit(int c)
{
    return HasClass(c, kDigit);
}

bool IsWordStart(int c)
{
    return HasClass(c, kWordStart);
}

bool IsWordCharacter(char c)
{
    // A plain char may be signed; without the cast a byte above 127 would index below the table.
    return (kCharacterClasses[static_cast<unsigned char>(c)] & (kDigit | kWordStart)) != 0;
}

bool IsSpace(char c)
{
    return (kCharacterClasses[static_cast<unsigned char>(c)] & kSpace) != 0;
}

/// For each first letter from 'a' to 'w', where its reserved words begin in kReservedWords; they end where the next
/// letter's begin.
constexpr std::array<uint8_t, 'w' - 'a' + 2> kReservedByLetter = [] {
    // For example, 'd' starts at 2 and 'e' at 3, so only "do" lies between; 'c' and 'd' both start
    // at 2, so 'c' has no words. The extra entry after 'w' holds 18, the end of the list.
    std::array<uint8_t, 'w' - 'a' + 2> starts{};
    size_t word = 0;
    for (size_t letter = 0; letter < starts.size(); ++letter) {
        while (word < std::size(kReservedWords) && (kReservedWords[word] & 0xFF) < 'a' + letter)
            ++word;
        starts[letter] = static_cast<uint8_t>(word);
    }
    return starts;
}();

/// The word's SymbolCode when it is reserved, else 0. They all begin with a small letter and have two to eight.
uint64_t ReservedCode(std::string_view word)
{
    // SymbolCode drops whatever follows the eighth character, so without the upper limit
    // "functional" would pass for "function". The letter range keeps both index reads below inside
    // the table.
    if (word.size() < 2 || word.size() > 8 || word[0] < 'a' || word[0] > 'w')
        return 0;
    const uint64_t code = SymbolCode(word);
    const size_t letter = static_cast<size_t>(word[0] - 'a');
    for (size_t i = kReservedByLetter[letter]; i < kReservedByLetter[letter + 1]; ++i) {
        if (kReservedWords[i] == code)
            return code;
    }
    return 0;
}

} // namespace

std::string Token::Written() const
{
    if (kind == Kind::Number)
        return std::string(spelling);
    // Names, string values and the "<eof>" of the end are kept as text.
    if (kind != Kind::Symbol)
        return text;
    // Only the symbol of a lone zero byte has the code 0.
    if (symbol == 0)
        return std::string(1, '\0');
    std::string written;
    // The first character sits in the lowest byte: 0x6F64 gives 'd' (0x64), then 'o' (0x6F).
    for (uint64_t code = symbol; code != 0; code >>= 8)
        written += static_cast<char>(code & 0xFF);
    return written;
}

Lexer::Lexer(std::string_view source) : m_Source(source)
{
    if (Peek() == '#')
        SkipLine();
}

// The caller may reuse one token, so each field is reset here and the readers set only what their
// kind needs.
void Lexer::Next(Token& token)
{
    SkipSpaceAndComments();
    token.kind = Token::Kind::End;
    token.text.clear();
    token.number = 0;
    token.exact = false;
    token.spelling = {};
    token.symbol = 0;
    // Taken after the skipping and before the reading: a string over several lines carries the
    // line it starts on.
    token.line = m_nLine;
    const int c = Peek();
    if (c == kEnd)
        token.text.assign("<eof>");
    else if (IsWordStart(c))
        ReadWord(token);
    else if (IsDigit(c) || (c == '.' && IsDigit(Peek(1))))
        ReadNumber(token);
    else if (c == '"' || c == '\'')
        ReadQuotedString(token);
    else if (c == '[' && Peek(1) == '[') {
        m_nPosition += 2;
        ReadLongString(token);
    } else
        ReadSymbol(token);
}

int Lexer::Peek(size_t ahead) const
{
    // Read as unsigned, a byte 0xFF is 255 and cannot be mistaken for kEnd.
    return m_nPosition + ahead < m_Source.size() ? static_cast<unsigned char>(m_Source[m_nPosition + ahead]) : kEnd;
}

// Only the string readers take characters this way, hence the message. Line ends inside strings
// are counted here.
char Lexer::Take()
{
    if (Peek() == kEnd)
        Fail("unfinished string");
    m_nLine += Peek() == '\n';
    return m_Source[m_nPosition++];
}

// Does not count lines, so the text must not contain a line end.
bool Lexer::Accept(std::string_view text)
{
    const bool found = m_Source.substr(m_nPosition).starts_with(text);
    if (found)
        m_nPosition += text.size();
    return found;
}

void Lexer::SkipLine()
{
    // Stops on the line end, not behind it, so that SkipSpaceAndComments counts it; on a last line
    // without one, find gives npos and the size is used.
    m_nPosition = std::min(m_Source.find('\n', m_nPosition), m_Source.size());
}

void Lexer::SkipDigits()
{
    while (IsDigit(Peek()))
        ++m_nPosition;
}

void Lexer::SkipSpaceAndComments()
{
    const size_t size = m_Source.size();
    while (m_nPosition < size) {
        const char c = m_Source[m_nPosition];
        if (IsSpace(c)) {
            ++m_nPosition;
        } else if (c == '\n') {
            ++m_nLine;
            ++m_nPosition;
        } else if (c == '-' && Peek(1) == '-') {
            // Whatever follows the dashes, the comment ends with its line, even after "--[[".
            SkipLine();
        } else {
            return;
        }
    }
}

void Lexer::ReadWord(Token& token)
{
    const char* const start = m_Source.data() + m_nPosition;
    const char* const end = m_Source.data() + m_Source.size();
    // Next has already seen that the first character starts a word.
    const char* after = start + 1;
    while (after != end && IsWordCharacter(*after))
        ++after;
    const std::string_view word(start, static_cast<size_t>(after - start));
    m_nPosition += word.size();
    token.symbol = ReservedCode(word);
    if (token.symbol != 0) {
        token.kind = Token::Kind::Symbol;
    } else {
        token.kind = Token::Kind::Name;
        token.text.append(word);
    }
}

void Lexer::ReadNumber(Token& token)
{
    const size_t start = m_nPosition;
    // A number that begins with its point has no other: ".5..x" is as ambiguous as "5..x".
    m_nPosition += Peek() == '.';
    SkipDigits();
    if (Peek() == '.') {
        ++m_nPosition;
        // "5..x" fails here, while "5." followed by anything but a point is a number.
        if (Peek() == '.')
            Fail("ambiguous syntax (decimal point x string concatenation)");
        SkipDigits();
    }
    if (Peek() == 'e' || Peek() == 'E') {
        ++m_nPosition;
        m_nPosition += Peek() == '+' || Peek() == '-';
        SkipDigits();
    }
    token.kind = Token::Kind::Number;
    const std::string_view spelling = m_Source.substr(start, m_nPosition - start);
    token.spelling = spelling;
    // Most numbers are a few digits alone, whose value a double holds exactly.
    if (spelling.size() <= 15 && std::ranges::all_of(spelling, IsDigit)) {
        int64_t whole = 0;
        for (const char digit : spelling)
            whole = whole * 10 + (digit - '0');
        // Fifteen digits stay below 2^53, so the conversion does not round.
        token.number = static_cast<double>(whole);
        token.exact = true;
        return;
    }
    const char* last = spelling.data() + spelling.size();
    const auto [end, error] = std::from_chars(spelling.data(), last, token.number);
    // Both must hold: "1e" is read only up to the 'e', and "1e999" is out of range. Either goes on
    // to strtod with exact still false.
    if (end == last && error == std::errc()) {
        token.exact = true;
        return;
    }
    // Beyond the range of doubles, strtod gives the infinity or zero that Lua 4.0 reads.
    const std::string terminated(spelling);
    char* strtodEnd = nullptr;
    token.number = std::strtod(terminated.c_str(), &strtodEnd);
    // Leftover characters mean a bad spelling, such as "1e" or ".5.".
    if (*strtodEnd != '\0')
        Fail("malformed number");
}

void Lexer::ReadQuotedString(Token& token)
{
    token.kind = Token::Kind::String;
    const char quote = Take();
    while (true) {
        // The plain run up to the next quote, escape or line end goes in at once.
        const size_t start = m_nPosition;
        while (m_nPosition < m_Source.size() && m_Source[m_nPosition] != quote && m_Source[m_nPosition] != '\\' &&
               m_Source[m_nPosition] != '\n')
            ++m_nPosition;
        token.text.append(m_Source.substr(start, m_nPosition - start));
        if (Peek() == quote)
            break;
        if (Peek() == '\n')
            Fail("unfinished string");
        // Without a backslash only the end of the source is left here, and Take throws for it. A
        // line end behind a backslash passes through ReadEscape and becomes part of the string.
        token.text += Accept("\\") ? ReadEscape() : Take();
    }
    Take();
}

char Lexer::ReadEscape()
{
    if (IsDigit(Peek())) {
        int code = 0;
        // At most three digits belong to the code: "\0651" is 'A' (65) followed by '1', and "\300"
        // is too large.
        for (int digits = 0; digits < 3 && IsDigit(Peek()); ++digits)
            code = code * 10 + (Take() - '0');
        if (code > 255)
            Fail("escape sequence too large");
        return static_cast<char>(code);
    }
    const char c = Take();
    const size_t known = std::string_view("abfnrtv").find(c);
    // The two strings run in parallel: 'n' is at 3 in both. Other characters, such as quotes and
    // backslashes, stand for themselves.
    return known == std::string_view::npos ? c : "\a\b\f\n\r\t\v"[known];
}

void Lexer::ReadLongString(Token& token)
{
    token.kind = Token::Kind::String;
    // Next has consumed the opening brackets, so the depth starts at 1. Inner pairs are kept:
    // "[[a[[b]]c]]" has the value "a[[b]]c".
    for (int depth = 1;;) {
        if (Peek() == kEnd)
            Fail("unfinished long string");
        if (Accept("[[")) {
            ++depth;
            token.text += "[[";
        } else if (Accept("]]")) {
            if (--depth == 0)
                return;
            token.text += "]]";
        } else {
            token.text += Take();
        }
    }
}

// Takes the longest of the known symbols, and otherwise a single character of whatever sort,
// without judging whether it belongs to the language.
void Lexer::ReadSymbol(Token& token)
{
    token.kind = Token::Kind::Symbol;
    const int c = Peek();
    size_t length = 1;
    if (c == '.' && Peek(1) == '.')
        length = Peek(2) == '.' ? 3 : 2;
    else if ((c == '=' || c == '~' || c == '<' || c == '>') && Peek(1) == '=')
        length = 2;
    const char* symbol = m_Source.data() + m_nPosition;
    // SymbolCode of one to three characters.
    uint64_t code = static_cast<unsigned char>(symbol[0]);
    for (size_t i = 1; i < length; ++i)
        code |= uint64_t{static_cast<unsigned char>(symbol[i])} << (8 * i);
    token.symbol = code;
    m_nPosition += length;
}

void Lexer::Fail(std::string message) const
{
    // This is the line reached, which for an unfinished long string is the last one, not the line
    // where it began.
    throw SyntaxError{m_nLine, std::move(message)};
}

} // namespace lua4
