// Every text that the client's code asks of "\Settings\EncodeTextUi.ini" by a fixed key is in the sample's. The keys
// are read from the sources, where they are asked for: a key that the code asks and the sample lacks shows as an empty
// notice or label.
#include "base/settings/KIniFile.h"
#include "base/settings/KTabFile.h"
#include "tests/support/Paths.h"
#include "tests/support/SampleContent.h"
#include "tests/support/ScratchStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace {

struct Key {
    std::string section;
    std::string name;
    std::string where;

    bool operator<(const Key& other) const { return std::tie(section, name) < std::tie(other.section, other.name); }
};

std::string ReadSource(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The notices that a source raises by number, with its named constants resolved. The core holds the texts of 2, 9,
/// 13 and 23 itself.
void AddNumberedNotices(const std::string& source, const std::string& where, std::set<Key>& keys)
{
    if (source.find("GOI_NOTICE_TO_PLAYER") == std::string::npos)
        return;
    std::map<std::string, std::string> constants;
    const std::regex constant(R"(constexpr\s+\w+\s+(\w+)\s*=\s*(\d+)\s*;)");
    for (std::sregex_iterator it(source.begin(), source.end(), constant), end; it != end; ++it)
        constants[(*it)[1]] = (*it)[2];
    const std::regex raised(R"((?:GOI_NOTICE_TO_PLAYER\s*,|\bNotify\(|\bNotice\()\s*(\w+))");
    for (std::sregex_iterator it(source.begin(), source.end(), raised), end; it != end; ++it) {
        std::string number = (*it)[1];
        if (const auto found = constants.find(number); found != constants.end())
            number = found->second;
        if (number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (!std::set<std::string>{"2", "9", "13", "23"}.contains(number))
            keys.insert({"CoreShell", "Notice" + number, where});
    }
}

std::set<Key> KeysAskedBySources()
{
    const std::regex core(R"re(\bCoreText\(\s*"(\w+)")re");
    const std::regex window(R"re(\bEncodeTextUi\(\s*"(\w+)"\s*,\s*"(\w+)")re");
    std::set<Key> keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TestDataPath("../../src"))) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
            continue;
        const std::string source = ReadSource(entry.path());
        const std::string where = entry.path().filename().string();
        for (std::sregex_iterator it(source.begin(), source.end(), core), end; it != end; ++it)
            keys.insert({"CoreShell", (*it)[1], where});
        for (std::sregex_iterator it(source.begin(), source.end(), window), end; it != end; ++it)
            keys.insert({(*it)[1], (*it)[2], where});
        AddNumberedNotices(source, where, keys);
    }
    return keys;
}

TEST(SampleTexts, EveryFixedKeyThatTheCodeAsksForHasItsText)
{
    ScratchStore store;
    MountSampleContent(store);
    const KIniFile texts = LoadSampleIni(R"(\Settings\EncodeTextUi.ini)");

    const std::set<Key> keys = KeysAskedBySources();
    // The scan finds the readers it is meant to: the core's texts, a window's, and the minimap's numbered notice.
    EXPECT_TRUE(keys.contains({"CoreShell", "NoSitWhileHorse", {}}));
    EXPECT_TRUE(keys.contains({"KUiItem", "MedCount", {}}));
    EXPECT_TRUE(keys.contains({"CoreShell", "Notice6", {}}));
    for (const Key& key : keys)
        EXPECT_FALSE(texts.GetString(key.section, key.name, "", 1024).empty())
            << "[" << key.section << "] " << key.name << ", asked in " << key.where;
}

/// The player messages that the sources show by number through `Msg2Player` and `MsgSystemBox`, with named constants
/// (of any source: a refusal's number may be declared in a header) resolved. Numbers chosen at run time from a table
/// are not found.
std::map<int, std::string> MessagesShownBySources()
{
    std::map<std::string, std::set<int>> constants;
    std::vector<std::pair<std::string, std::string>> shown;
    const std::regex constant(R"(\b(k\w+)\s*=\s*(\d+)\s*[,;}])");
    const std::regex call(R"(\b(?:Msg2Player|MsgSystemBox|Refuse)\(\s*(\w+)\s*[,)])");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TestDataPath("../../src"))) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
            continue;
        const std::string source = ReadSource(entry.path());
        for (std::sregex_iterator it(source.begin(), source.end(), constant), end; it != end; ++it)
            constants[(*it)[1]].insert(std::stoi((*it)[2]));
        for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it)
            shown.emplace_back((*it)[1], entry.path().filename().string());
    }
    std::map<int, std::string> messages;
    for (const auto& [number, where] : shown) {
        if (number.find_first_not_of("0123456789") == std::string::npos)
            messages.emplace(std::stoi(number), where);
        else if (const auto found = constants.find(number); found != constants.end())
            for (const int value : found->second)
                messages.emplace(value, where);
    }
    return messages;
}

TEST(SampleTexts, EveryPlayerMessageThatTheCodeShowsByNumberHasItsText)
{
    ScratchStore store;
    MountSampleContent(store);
    KTabFile table;
    ASSERT_TRUE(table.Load(R"(\settings\StringResource.txt)"));

    const std::map<int, std::string> messages = MessagesShownBySources();
    // The scan finds a number written out, a constant of the same source and one of a header.
    EXPECT_TRUE(messages.contains(389));
    EXPECT_TRUE(messages.contains(1688)) << "the missing travel charm";
    EXPECT_TRUE(messages.contains(961)) << "a skill's level";
    for (const auto& [number, where] : messages)
        EXPECT_FALSE(table.GetCell(number, 1).empty()) << "message " << number << ", shown in " << where;
}

} // namespace
