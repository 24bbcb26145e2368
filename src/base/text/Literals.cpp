/*
 * Converts UTF-8 text to GBK or TCVN3 bytes at run time and answers a pointer that stays valid
 * until the program ends; a text that cannot be converted is logged and aborts the program.
 */
#include "base/text/Literals.h"

#include "base/text/CodePage.h"
#include "host/device/Log.h"

#include <cstdlib>
#include <deque>
#include <mutex>

namespace literal_detail {
namespace {

constexpr std::string_view kReplacementCharacter = "\uFFFD";

std::optional<std::string> Convert(CodePage page, std::string_view utf8)
{
    if (page == CodePage::Gbk)
        return EncodeGbk(utf8);
    if (utf8.find(kReplacementCharacter) != std::string_view::npos)
        return std::string(utf8);
    return EncodeTcvn3(utf8);
}

} // namespace

const char* Encode(CodePage page, std::string_view utf8)
{
    auto bytes = Convert(page, utf8);
    if (!bytes) {
        host::LogError("the text \"{}\" cannot be written in {}", utf8, page == CodePage::Gbk ? "GBK" : "TCVN3");
        std::abort();
    }
    // Never destroyed, like any other string literal.
    static auto& texts = *new std::deque<std::string>;
    static std::mutex textsLock;
    const std::lock_guard lock(textsLock);
    // A deque that grows at its end never moves its elements, so pointers from earlier calls hold,
    // even for short strings stored inside the string object.
    return texts.emplace_back(std::move(*bytes)).c_str();
}

} // namespace literal_detail
