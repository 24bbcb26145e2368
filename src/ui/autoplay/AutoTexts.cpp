/*
 * Holds the auto-play texts in static storage and fills them from one settings file on first use.
 * The fixed tables are read in one go, and the potion and filter rows then point at name buffers
 * kept here. Other texts are read by key on demand into an append-only slot array, which is why
 * the settings file stays loaded after the tables are filled. Neither buffers nor slots move, so
 * pointers and views into them remain valid.
 */
#include "ui/autoplay/AutoTexts.h"

#include "base/settings/KIniFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

std::array<AutoText<32>, kRoomEntries> g_MenuTPCheckRoom;
std::array<AutoText<16>, kHorseEntries> g_MenuDownUpHorse;
std::array<AutoText<22>, kPickModes> g_MenuPickSelection;
std::array<AutoText<32>, kGotoPlaces> g_MenuGoto;
std::array<AutoText<32>, kStationEntries> g_MenuStationGoto;
// Row i takes its name from key "Life" plus i, so the row order is tied to the text file: "Life0"
// names the level 5 row, not level 1. The mana and poison tables work the same way.
std::array<TESK_POTION_LIFE, kLifePotions> g_MenuBuyLife = {
    {{"", 0, 5}, {"", 0, 4}, {"", 0, 1}, {"", 0, 2}, {"", 0, 3}, {"", 2, 3}, {"", 2, 4}, {"", 2, 5}}};
std::array<TESK_POTION_MANA, kManaPotions> g_MenuBuyMana = {
    {{"", 1, 5}, {"", 1, 4}, {"", 1, 1}, {"", 1, 2}, {"", 1, 3}, {"", 2, 3}, {"", 2, 4}, {"", 2, 5}}};
std::array<TESK_POTION_POISON, kPoisonPotions> g_MenuBuyPoison = {
    {{"", 4, 1}, {"", 4, 2}, {"", 4, 3}, {"", 4, 4}, {"", 4, 5}}};
// The kinds follow no numeric order; the row index links a kind to its text, so "Magic0" names
// kind 85. The last row, index 39, is kValuelessSample and must stay there.
std::array<MAGIC_FILTER, kFilterSamples> MAFilterSample = {{
    {85, ""},  {89, ""},  {93, ""},  {88, ""},  {92, ""},  {96, ""},  {97, ""},  {98, ""},  {99, ""},  {101, ""},
    {102, ""}, {103, ""}, {104, ""}, {105, ""}, {114, ""}, {111, ""}, {115, ""}, {117, ""}, {121, ""}, {122, ""},
    {123, ""}, {124, ""}, {125, ""}, {126, ""}, {134, ""}, {135, ""}, {58, ""},  {166, ""}, {168, ""}, {169, ""},
    {170, ""}, {171, ""}, {172, ""}, {106, ""}, {108, ""}, {110, ""}, {113, ""}, {136, ""}, {137, ""}, {43, ""},
}};

namespace {

constexpr std::string_view kSection = "UiAutoPlay";

struct Slot {
    std::array<char, 32> szKey{};
    std::array<char, 256> szVal{};
};

bool s_bAutoTextLoaded = false;
KIniFile s_EncodeTextUi;
std::array<Slot, 48> s_Slots;
int s_nSlot = 0;
const char s_szEmpty[1] = "";

std::array<AutoText<40>, kLifePotions> s_LifeNames;
std::array<AutoText<40>, kManaPotions> s_ManaNames;
std::array<AutoText<40>, kPoisonPotions> s_PoisonNames;
std::array<AutoText<32>, kFilterSamples> s_MagicNames;

/// Cut to the buffer, as a fixed field would be.
void CopyCut(std::span<char> field, std::string_view text)
{
    // One byte is kept for the terminator, so a 40-byte text leaves 31 bytes in a 32-byte field.
    // The field must not be empty, or the subtraction would wrap.
    const size_t n = std::min(text.size(), field.size() - 1);
    std::copy_n(text.data(), n, field.data());
    field[n] = '\0';
}

// Reads keys made of the prefix and the index, "Room0" to "Room3" for a table of four. Callers
// spell out Size because it cannot be deduced from a std::array through a span parameter.
template <size_t Size>
void ReadTable(std::span<AutoText<Size>> table, std::string_view prefix)
{
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string key = fmt::format("{}{}", prefix, i);
        CopyCut(table[i].szText, s_EncodeTextUi.GetString(kSection, key, {}, Size));
    }
}

} // namespace

void LoadAutoTables()
{
    if (s_bAutoTextLoaded)
        return;
    // Set before the load is tried, so a missing file is not looked for again on each text lookup.
    s_bAutoTextLoaded = true;
    s_EncodeTextUi.Release();
    if (s_EncodeTextUi.Load(R"(\Settings\EncodeTextUi.ini)")) {
        ReadTable<32>(g_MenuTPCheckRoom, "Room");
        ReadTable<16>(g_MenuDownUpHorse, "Horse");
        ReadTable<22>(g_MenuPickSelection, "Pick");
        ReadTable<32>(g_MenuGoto, "Goto");
        ReadTable<32>(g_MenuStationGoto, "Station");
        ReadTable<40>(s_LifeNames, "Life");
        ReadTable<40>(s_ManaNames, "Mana");
        ReadTable<40>(s_PoisonNames, "Poison");
        ReadTable<32>(s_MagicNames, "Magic");
    }
    // Done even when the load failed: the names then point at zeroed buffers and read as empty
    // strings.
    for (int i = 0; i < kLifePotions; ++i)
        g_MenuBuyLife[i].szName = s_LifeNames[i].szText.data();
    for (int i = 0; i < kManaPotions; ++i)
        g_MenuBuyMana[i].szName = s_ManaNames[i].szText.data();
    for (int i = 0; i < kPoisonPotions; ++i)
        g_MenuBuyPoison[i].szName = s_PoisonNames[i].szText.data();
    for (int i = 0; i < kFilterSamples; ++i)
        MAFilterSample[i].pName = s_MagicNames[i].szText.data();
}

// Searches the slots in the order they were filled and adds a slot for a new key. A key that the
// file lacks takes a slot too, with an empty value, so it is not read again.
std::string_view AutoStr(std::string_view pszKey)
{
    LoadAutoTables();
    for (int i = 0; i < s_nSlot; ++i) {
        if (std::string_view(s_Slots[i].szKey.data()) == pszKey)
            return s_Slots[i].szVal.data();
    }
    if (s_nSlot == std::ssize(s_Slots))
        return s_szEmpty;
    Slot& slot = s_Slots[s_nSlot];
    CopyCut(slot.szKey, pszKey);
    if (s_EncodeTextUi.IsLoaded())
        CopyCut(slot.szVal, s_EncodeTextUi.GetString(kSection, slot.szKey.data(), {}, slot.szVal.size()));
    ++s_nSlot;
    return slot.szVal.data();
}
