/*
 * Supplies the guild windows' texts from one static store that fills itself on demand. TongStr
 * triggers the load, searches the kept slots and adds a key it lacks. The four name tables are
 * filled by the load alone, so they are blank until LoadTongText or TongStr has run. The remaining
 * functions touch no state: they give fixed names, work out a level's experience, write money and
 * read typed amounts.
 */
#include "ui/guild/TongText.h"

#include "base/settings/KIniFile.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"

#include <charconv>
#include <vector>

std::array<std::string, 7> g_TTrendType;
std::array<std::string, 11> g_TActivityType;
std::array<std::string, 6> g_WeekGoalTypeName;
std::array<std::string, 7> g_MenuSortMember;

namespace {

constexpr std::string_view kTextFile = R"(\Settings\EncodeTextUi.ini)";
constexpr std::string_view kSection = "UiTongManager";
constexpr size_t kMaxSlots = 128;
constexpr size_t kMaxKey = 31;
constexpr size_t kMaxValue = 511;
constexpr size_t kMaxTableText = 23;

struct TongTexts {
    bool bLoaded = false;
    KIniFile file;
    std::vector<std::pair<std::string, std::string>> slots;
    const std::string empty;
};

TongTexts& Texts()
{
    static TongTexts texts;
    return texts;
}

template <size_t N>
void ReadTable(std::array<std::string, N>& table, std::string_view prefix, size_t nMaxLength)
{
    const KIniFile& file = Texts().file;
    for (size_t i = 0; i < N; ++i) {
        table[i] = file.IsLoaded() ? file.GetString(kSection, FormatText("%s%d", prefix, static_cast<int>(i)), {})
                                   : std::string();
        // Only a longer text is resized, since resize would pad a shorter one with zero bytes.
        if (table[i].size() > nMaxLength)
            table[i].resize(nMaxLength);
    }
}

} // namespace

void LoadTongText()
{
    TongTexts& texts = Texts();
    if (texts.bLoaded)
        return;
    // Set before the load is tried, so that a failure also counts as done and lookups do not go
    // back to the disk.
    texts.bLoaded = true;
    texts.file.Clear();
    if (!texts.file.Load(kTextFile))
        return;
    ReadTable(g_TTrendType, "TTrend", kMaxTableText);
    ReadTable(g_TActivityType, "TAct", kMaxTableText);
    ReadTable(g_WeekGoalTypeName, "WeekGoal", 31);
    ReadTable(g_MenuSortMember, "SortMem", 35);
}

const std::string& TongStr(std::string_view key)
{
    LoadTongText();
    TongTexts& texts = Texts();
    // Slots are compared and stored by the first 31 bytes, while the file is asked for the whole
    // key. Keys must therefore differ within those bytes, or the later one gets the earlier one's
    // text.
    const std::string_view stored = key.substr(0, kMaxKey);
    for (const auto& [slotKey, value] : texts.slots) {
        if (slotKey == stored)
            return value;
    }
    // A key that the file lacks takes a slot too, with an empty text. Once all are taken, a new
    // key gets the shared empty string, whose reference also stays valid.
    if (texts.slots.size() >= kMaxSlots)
        return texts.empty;
    std::string value = texts.file.IsLoaded() ? texts.file.GetString(kSection, key, {}) : std::string();
    if (value.size() > kMaxValue)
        value.resize(kMaxValue);
    // Reserved up front, so that a text once handed out never moves.
    if (texts.slots.capacity() < kMaxSlots)
        texts.slots.reserve(kMaxSlots);
    return texts.slots.emplace_back(std::string(stored), std::move(value)).second;
}

void ResetTongText()
{
    TongTexts& texts = Texts();
    texts.bLoaded = false;
    texts.file.Clear();
    // Ends the life of the kept texts, so no reference from TongStr may be held across this call.
    texts.slots.clear();
    g_TTrendType = {};
    g_TActivityType = {};
    g_WeekGoalTypeName = {};
    g_MenuSortMember = {};
}

std::string_view TongFigureName(unsigned nFigure)
{
    switch (nFigure) {
    case 1: return "Môn đệ"_tcvn;
    case 2: return "Đội trưởng"_tcvn;
    case 3: return "Trưởng lão"_tcvn;
    case 4: return "Bang chủ"_tcvn;
    default: return {};
    }
}

std::string_view TongCampName(unsigned nCamp)
{
    switch (nCamp) {
    case 1: return "Chánh phái"_tcvn;
    case 2: return "Tà phái"_tcvn;
    case 3: return "Trung lập"_tcvn;
    default: return {};
    }
}

uint32_t TongLevelExp(unsigned nLevel)
{
    // Level 10 needs 100000 and level 99 needs 9801000. From 100 on the fixed figure applies,
    // which also keeps the product below from overflowing.
    if (nLevel >= 100)
        return 100000000;
    return 1000 * nLevel * nLevel;
}

std::string FormatTongMoney(int32_t nMoney)
{
    constexpr size_t kMoneyText = 49;
    // 20000 becomes "2 vạn lượng" and 25000 "2 vạn 5000 lượng". Anything below 10000, zero and
    // negatives included, is written as plain "lượng".
    if (nMoney >= 10000 && nMoney % 10000 == 0)
        return FormatTextLimited(kMoneyText, "%d vạn lượng"_tcvn, nMoney / 10000);
    if (nMoney >= 10000)
        return FormatTextLimited(kMoneyText, "%d vạn %d lượng"_tcvn, nMoney / 10000, nMoney % 10000);
    return FormatTextLimited(kMoneyText, "%d lượng"_tcvn, nMoney);
}

int64_t ReadTongAmount(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // Parsed in 64 bits so that 3000000000 is still read and then refused by range with -1; only a
    // number beyond 64 bits reports an overflow. " 12 " gives 12, "-5" gives -1, and "", "+5" and
    // "12 3" give 0.
    int64_t nAmount = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), nAmount);
    if (error == std::errc::result_out_of_range)
        return -1;
    if (error != std::errc() || end != text.data() + text.size())
        return 0;
    if (nAmount < 0 || nAmount > INT32_MAX)
        return -1;
    return nAmount;
}
