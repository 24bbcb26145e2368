#include "base/settings/ClientConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <span>

constinit ClientConfig g_ClientConfig;

namespace {

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r";
    text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
    return text.substr(0, text.find_last_not_of(kSpace) + 1);
}

bool ParseNumber(std::string_view text, uint32_t& number)
{
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data() + (hex ? 2 : 0), end, number, hex ? 16 : 10);
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseHexBytes(std::string_view text, std::span<uint8_t> bytes)
{
    if (text.size() != bytes.size() * 2)
        return false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char* digits = text.data() + i * 2;
        if (std::from_chars(digits, digits + 2, bytes[i], 16).ptr != digits + 2)
            return false;
    }
    return true;
}

/// Answers what is wrong, or null.
const char* SetValue(ClientConfig& config, const std::string& key, std::string_view value)
{
    if (key == "Update.BaseUrl") {
        config.updateBaseUrls.emplace_back(value);
        return value.starts_with("https://") || value.starts_with("http://") ? nullptr : "is not a web address";
    }
    if (key == "Font.Key")
        return ParseHexBytes(value, config.font.key) ? nullptr : "is not 64 hexadecimal digits";
    if (key == "Login.AccountDataKey") {
        if (value.size() + 1 != config.login.accountDataKey.size())
            return "must have 27 characters";
        std::ranges::copy(value, config.login.accountDataKey.begin());
        return nullptr;
    }
    const std::map<std::string_view, uint32_t*> numbers = {
        {"Frame.StepMultiplier", &config.frame.stepMultiplier},
        {"Frame.StepAddend", &config.frame.stepAddend},
        {"Login.HddMask", &config.login.hddMask},
        {"Login.MacMask", &config.login.macMask},
        {"Pakx.IndexKey", &config.pakx.indexKey},
        {"Pakx.IdFactor", &config.pakx.idFactor},
        {"Pakx.PositionFactor", &config.pakx.positionFactor},
        {"Pakx.Mix", &config.pakx.mix},
        {"Pakx.AfterRotation", &config.pakx.afterRotation},
        {"Pakx.ZeroSeed", &config.pakx.zeroSeed},
        {"Font.PositionFactor", &config.font.positionFactor},
        {"Font.PositionAddend", &config.font.positionAddend},
    };
    const auto number = numbers.find(key);
    if (number == numbers.end())
        return "is not a known setting";
    return ParseNumber(value, *number->second) ? nullptr : "is not a 32-bit number";
}

} // namespace

// The game's own ini reader forgives everything; a deployment's settings must not fall back to a default unnoticed.
std::optional<std::string> ClientConfig::Parse(std::string_view text)
{
    ClientConfig parsed = *this;
    std::string_view section;
    for (int lineNumber = 1; !text.empty(); ++lineNumber) {
        const size_t length = std::min(text.find('\n'), text.size());
        const std::string_view line = Trimmed(text.substr(0, length));
        text.remove_prefix(std::min(length + 1, text.size()));
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = Trimmed(line.substr(1, line.size() - 2));
            continue;
        }
        const size_t equals = line.find('=');
        const std::string key = fmt::format("{}.{}", section, Trimmed(line.substr(0, equals)));
        const char* fault =
            equals == std::string_view::npos ? "has no value" : SetValue(parsed, key, Trimmed(line.substr(equals + 1)));
        if (fault)
            return fmt::format("line {}: {} {}", lineNumber, key, fault);
    }
    *this = std::move(parsed);
    return std::nullopt;
}
