/// Cuts Lua 4.0 source text into tokens.
#pragma once

#include <string>
#include <string_view>

namespace lua4 {

struct SyntaxError {
    int line;
    std::string message;
};

struct Token {
    enum class Kind { Name, Number, String, Symbol, End }; ///< reserved words are symbols

    Kind kind = Kind::End;
    std::string text; ///< of a string, its value
    double number = 0;
    int line = 1;

    bool Is(std::string_view symbol) const { return kind == Kind::Symbol && text == symbol; }
};

class Lexer {
public:
    explicit Lexer(std::string_view source);

    /// Throws SyntaxError.
    Token Next();

private:
    static constexpr int kEnd = -1;

    int Peek(size_t ahead = 0) const;
    char Take();
    bool Accept(std::string_view text);
    void SkipLine();
    void SkipDigits();
    void SkipSpaceAndComments();
    void ReadWord(Token& token);
    void ReadNumber(Token& token);
    void ReadQuotedString(Token& token);
    char ReadEscape();
    void ReadLongString(Token& token);
    void ReadSymbol(Token& token);
    [[noreturn]] void Fail(std::string message) const;

    std::string_view m_Source;
    size_t m_nPosition = 0;
    int m_nLine = 1;
};

} // namespace lua4
