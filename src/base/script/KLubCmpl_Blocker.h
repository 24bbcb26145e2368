/// Rewrites the `if` blocks of a step script's main function as labels and jumps, so that every line runs on its own.
/// The body of each branch moves behind the end of the main body:
///
///     if a then           if a then Goto("AutoLabel0") end;
///         Say();          Label("ReturnLabel0");
///     end                 Exit();
///                         Label("AutoLabel0");  Say();  Goto("ReturnLabel0");
#pragma once

#include <list>
#include <span>
#include <string>
#include <string_view>

inline constexpr std::string_view kStepMainStart = "function main()";
inline constexpr std::string_view kStepMainEnd = "end;--main";

class KLubCmpl_Blocker {
public:
    /// Reads the file from the archives and ends its main body with "Exit();". False when it has no main function.
    bool Load(std::string_view fileName);
    /// False for a block whose keywords are out of order.
    bool ScanIf();
    std::string GetBuffer() const;
    bool Write(std::string_view path) const;

private:
    using Lines = std::list<std::string>;
    enum class Key { None, If, ElseIf, Else, End };

    struct Unit {
        Lines::iterator line;
        Key key;
    };

    static Key KeyOf(std::string_view line);
    /// Rewrites one block, from its `if` to its `end`.
    bool ExchangeCurLines(std::span<const Unit> block);
    /// Moves the lines between two keywords away and answers the jump to them.
    std::string MoveBranch(const Unit& from, const Unit& to);

    Lines m_Lines;     ///< up to the line that closes the main function
    Lines m_RestLines; ///< that line and all behind it
    int m_nAutoLabel = 0;
    int m_nReturnLabel = 0;
};
