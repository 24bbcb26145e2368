/// Cuts Lua 4.0 source text into tokens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lua4 {

struct SyntaxError {
    int line;
    std::string message;
};

/// The characters of a symbol or reserved word, which have at most eight, in one number.
constexpr uint64_t SymbolCode(std::string_view symbol)
{
    uint64_t code = 0;
    for (size_t i = 0; i < symbol.size() && i < 8; ++i)
        code |= uint64_t{static_cast<unsigned char>(symbol[i])} << (8 * i);
    return code;
}

/// A symbol or reserved word as the code spells it, its SymbolCode worked out while compiling.
struct Symbol {
    consteval Symbol(const char* written) : text(written), code(SymbolCode(written)) {}

    std::string_view text;
    uint64_t code;
};

struct Token {
    enum class Kind { Name, Number, String, Symbol, End }; ///< reserved words are symbols

    Kind kind = Kind::End;
    std::string text; ///< of a name, the name; of a string, its value; of a number or a symbol, nothing (see Written)
    std::string_view spelling; ///< of a number, its text in the source, which outlives the tokens
    double number = 0;
    bool exact = false;  ///< of a number, whether a correctly rounded parser reads its text back as the number
    uint64_t symbol = 0; ///< of a symbol, SymbolCode of its text
    int line = 1;

    bool Is(Symbol written) const { return kind == Kind::Symbol && symbol == written.code; }
    /// The token's text, for messages.
    std::string Written() const;
};

class Lexer {
public:
    explicit Lexer(std::string_view source);

    /// Replaces the token by the next one. Throws SyntaxError.
    void Next(Token& token);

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
