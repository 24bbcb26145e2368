#include "base/script/LuaLexer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace lua4 {
namespace {

constexpr std::string_view kReservedWords[] = {"and", "break",    "do",     "else",  "elseif", "end",
                                               "for", "function", "if",     "local", "nil",    "not",
                                               "or",  "repeat",   "return", "then",  "until",  "while"};
constexpr std::string_view kLongSymbols[] = {"...", "..", "==", "~=", "<=", ">="};

bool IsWordStart(int c)
{
    return c == '_' || (c >= 0 && c < 0x80 && std::isalpha(c));
}

} // namespace

Lexer::Lexer(std::string_view source) : m_Source(source)
{
    if (Peek() == '#')
        SkipLine();
}

Token Lexer::Next()
{
    SkipSpaceAndComments();
    Token token{.line = m_nLine};
    const int c = Peek();
    if (c == kEnd)
        token.text.assign("<eof>");
    else if (IsWordStart(c))
        ReadWord(token);
    else if (std::isdigit(c) || (c == '.' && std::isdigit(Peek(1))))
        ReadNumber(token);
    else if (c == '"' || c == '\'')
        ReadQuotedString(token);
    else if (Accept("[["))
        ReadLongString(token);
    else
        ReadSymbol(token);
    return token;
}

int Lexer::Peek(size_t ahead) const
{
    return m_nPosition + ahead < m_Source.size() ? static_cast<unsigned char>(m_Source[m_nPosition + ahead]) : kEnd;
}

char Lexer::Take()
{
    if (Peek() == kEnd)
        Fail("unfinished string");
    m_nLine += Peek() == '\n';
    return m_Source[m_nPosition++];
}

bool Lexer::Accept(std::string_view text)
{
    const bool found = m_Source.substr(m_nPosition).starts_with(text);
    if (found)
        m_nPosition += text.size();
    return found;
}

void Lexer::SkipLine()
{
    m_nPosition = std::min(m_Source.find('\n', m_nPosition), m_Source.size());
}

void Lexer::SkipDigits()
{
    while (std::isdigit(Peek()))
        Take();
}

void Lexer::SkipSpaceAndComments()
{
    while (true) {
        const int c = Peek();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            Take();
        else if (Accept("--"))
            SkipLine();
        else
            return;
    }
}

void Lexer::ReadWord(Token& token)
{
    while (IsWordStart(Peek()) || std::isdigit(Peek()))
        token.text += Take();
    const bool reserved = std::ranges::find(kReservedWords, token.text) != std::end(kReservedWords);
    token.kind = reserved ? Token::Kind::Symbol : Token::Kind::Name;
}

void Lexer::ReadNumber(Token& token)
{
    const size_t start = m_nPosition;
    SkipDigits();
    if (Accept(".") && Peek() == '.')
        Fail("ambiguous syntax (decimal point x string concatenation)");
    SkipDigits();
    if (Accept("e") || Accept("E")) {
        if (!Accept("+"))
            Accept("-");
        SkipDigits();
    }
    token.kind = Token::Kind::Number;
    token.text = m_Source.substr(start, m_nPosition - start);
    char* end = nullptr;
    token.number = std::strtod(token.text.c_str(), &end);
    if (*end != '\0')
        Fail("malformed number");
}

void Lexer::ReadQuotedString(Token& token)
{
    token.kind = Token::Kind::String;
    const char quote = Take();
    while (Peek() != quote) {
        if (Peek() == '\n')
            Fail("unfinished string");
        token.text += Accept("\\") ? ReadEscape() : Take();
    }
    Take();
}

char Lexer::ReadEscape()
{
    if (std::isdigit(Peek())) {
        int code = 0;
        for (int digits = 0; digits < 3 && std::isdigit(Peek()); ++digits)
            code = code * 10 + (Take() - '0');
        if (code > 255)
            Fail("escape sequence too large");
        return static_cast<char>(code);
    }
    const char c = Take();
    const size_t known = std::string_view("abfnrtv").find(c);
    return known == std::string_view::npos ? c : "\a\b\f\n\r\t\v"[known];
}

void Lexer::ReadLongString(Token& token)
{
    token.kind = Token::Kind::String;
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

void Lexer::ReadSymbol(Token& token)
{
    token.kind = Token::Kind::Symbol;
    for (const std::string_view symbol : kLongSymbols) {
        if (Accept(symbol)) {
            token.text = symbol;
            return;
        }
    }
    token.text += Take();
}

void Lexer::Fail(std::string message) const
{
    throw SyntaxError{m_nLine, std::move(message)};
}

} // namespace lua4
