/// Parses Lua 4.0 and writes Lua 5.4 that does the same, with every statement on the line it came from.
///
/// The output is a chunk that takes the run-time functions that the script uses, in the order of kRuntimeNames, and
/// returns the script's own chunk.
/// In it every number is a float, and no boolean ever becomes a value: truth is 1 and falsehood nil.
#pragma once

#include <string>
#include <string_view>

namespace lua4 {

inline constexpr std::string_view kRuntimeNames[] = {"_R_concat", "_R_table",  "_R_tree",   "_R_pack",
                                                     "_R_each",   "_R_method", "_R_number", "_R_pow"};

struct Translation {
    std::string code;
    /// Bit i is set when the chunk takes kRuntimeNames[i]; it takes them in that order.
    unsigned runtime = 0;
};

/// Throws SyntaxError.
Translation Translate(std::string_view source);

} // namespace lua4
