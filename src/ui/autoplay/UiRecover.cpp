/*
 * Watches the character's life, mana, money, equipment and bag on every tick, and asks the core to
 * drink, cure, buff, repair or go home as the boxes say. SBreathe is the entry: it counts the
 * ticks, runs down the potion timers, reads the bars once and then hands over to helpers that run
 * at slower rates taken from the same counter. The controls themselves hold nearly all settings,
 * so a change takes effect on the next check. Rows lists them by key number for loading, saving,
 * syncing and resetting, with the room entry, the chat line and the channel treated separately.
 */
#include "ui/autoplay/UiRecover.h"

#include "core/shell/GameRecords.h"
#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/autoplay/AutoTexts.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/social/KUiMsgCentrePad.h"

#include <fmt/format.h>

using namespace autoplay;

namespace {

constexpr int kSyncGroup = 0;
constexpr int kTalkBytes = 80;
// In milliseconds; DrinkPotions converts it to ticks.
constexpr int kDefaultInterval = 3000;
constexpr int kRoomMenu = 1;

} // namespace

UiRecover::UiRecover()
{
    LoadAutoTables();
    AddControl(m_LifeChecker, "LifeChecker");
    // The control names count from 1, the array from 0. Entries 0 and 1 are the two drinking
    // limits, entry 2 is the interval between drinks; the mana edits follow the same layout.
    for (int i = 0; i < 3; ++i)
        AddControl(m_LifeEdit[i], fmt::format("LifeEdit{}", i + 1));
    AddControl(m_ManaChecker, "ManaChecker");
    for (int i = 0; i < 3; ++i)
        AddControl(m_ManaEdit[i], fmt::format("ManaEdit{}", i + 1));
    AddControl(m_TPLifeLessChecker, "TPLifeLessCK");
    AddControl(m_TPLifeEdit, "TPLifeEdit");
    AddControl(m_TPManaLessChecker, "TPManaLessCK");
    AddControl(m_TPManaEdit, "TPManaEdit");
    AddControl(m_TPLifeNoLongerChecker, "TPLifeNoLongerCK");
    AddControl(m_TPManaNoLongerChecker, "TPManaNoLongerCK");
    AddControl(m_TPMoneyChecker, "TPMoneyCK");
    AddControl(m_TPMoneyEdit, "TPMoneyEdit");
    AddControl(m_TPEquipDurChecker, "TPEquipDurCK");
    AddControl(m_TPEquipDurEdit, "TPEquipDurEdit");
    AddControl(m_TPRoomChecker, "TPRoomChecker");
    AddControl(m_TPRoomShadow, "TPRoomShadow");
    AddControl(m_TPRoomText, "TPRoomText");
    AddButton(m_TPRoomPopupBtn, "TPRoomPopup", [this] { PopupTownPortal_CheckRoom(); });
    AddControl(m_OtherPoisonChecker, "OtherPoisonCK");
    AddControl(m_OtherExpX2Checker, "OtherExpX2CK");
    AddControl(m_OtherBackHomeChecker, "OtherBackCK");
    AddControl(m_OtherEatLifeChecker, "EatLifeCK");
    AddControl(m_RepairChecker, "RepairChecker");
    AddControl(m_OtherNgamyCK, "OtherNgamyCK");
    AddControl(m_OtherNgamyEdit, "OtherNgamyEdit");
    AddControl(m_OtherTellWhenRevengeCK, "TellRevengeCK");
    AddControl(m_OpenLifeCK, "OpenLifeCK");
    AddControl(m_TalkCK, "TalkCK");
    AddControl(m_TalkEdit, "TalkEdit");
    AddControl(m_OtherConLonCK, "OtherConLonCK");
    AddControl(m_EatSkillChecker, "EatSkillChecker");
    // The index is captured by value, so each button passes its own number to CheckChannel after
    // the loop has ended.
    for (int i = 0; i < 3; ++i)
        AddButton(m_TalkChannelCK[i], fmt::format("TalkChannelCK{}", i + 1), [this, i] { CheckChannel(i); });
    AddControl(m_OtherLuckyChecker, "OtherLuckyCK");
    On(WND_N_POPUPMENU_SELECT, *this, [this](intptr_t nParam) {
        if (const int nItem = MenuItem(nParam, kRoomMenu); nItem >= 0 && nItem < kRoomEntries)
            SelectRoom(nItem);
    });
}

void UiRecover::OnSchemeLoaded(const KIniFile&)
{
    LoadAutoTables();
    // A second limit of 0 is switched off, as DrinkPotions skips limits that are not above 0.
    m_LifeEdit[1].SetIntText(0);
    m_ManaEdit[1].SetIntText(0);
    m_LifeEdit[2].SetIntText(kDefaultInterval);
    m_ManaEdit[2].SetIntText(kDefaultInterval);
    SelectRoom(0);
    m_RepairChecker.CheckButton(true);
}

// Indexes the text table unchecked; callers pass an entry within 0..kRoomEntries - 1.
void UiRecover::SelectRoom(int nEntry)
{
    m_TPFullRoomSel = static_cast<int16_t>(nEntry);
    m_TPRoomText.SetText(g_MenuTPCheckRoom[nEntry].View());
}

// Makes the three boxes act as a single choice: the given one is checked and the others cleared.
// An index outside 0..2 would leave all three unchecked.
void UiRecover::CheckChannel(int nBox)
{
    for (int i = 0; i < 3; ++i)
        m_TalkChannelCK[i].CheckButton(i == nBox);
}

void UiRecover::PopupTownPortal_CheckRoom()
{
    constexpr int kRight = 58;
    constexpr int kDown = 285;
    std::array<std::string_view, kRoomEntries> texts;
    for (int i = 0; i < kRoomEntries; ++i)
        texts[i] = g_MenuTPCheckRoom[i].View();
    // The shadow's position is relative to the window, so the window's own position is added, or 0
    // if there is no window. Subtracting kDown opens the menu above the field: a window at 400 and
    // a shadow at 100 give 215.
    const KWndWindow* pWnd = AutoWindow();
    PopupTexts(texts, this, kRoomMenu, m_TPRoomShadow.m_Left + (pWnd ? pWnd->m_Left : 0) + kRight,
               m_TPRoomShadow.m_Top + (pWnd ? pWnd->m_Top : 0) - kDown);
}

// Fills in the first drinking limit as half of the full value, rounded down: a full life of 301
// gives 150. A nonzero bLife means life, 0 means mana.
void UiRecover::SetUpLifeDefault(unsigned char bLife)
{
    KUiPlayerLifeMana bars;
    Data(GDI_PLAYER_LIFE_MANA, ParamOf(bars));
    if (bLife)
        m_LifeEdit[0].SetIntText(bars.nLifeFull / 2);
    else
        m_ManaEdit[0].SetIntText(bars.nManaFull / 2);
}

void UiRecover::InsertTalkText(std::string_view text)
{
    m_TalkEdit.InsertString(text);
}

// ---- The tick

void UiRecover::DrinkPotions(bool bLife, int nCurrent, int nFull)
{
    constexpr int kLifeMinTicks = 10;
    constexpr int kManaMinTicks = 5;
    const auto& edits = bLife ? m_LifeEdit : m_ManaEdit;
    // Multiplying before dividing keeps intervals below a second from becoming 0. With 18 ticks a
    // second, 3,000 ms gives 54 ticks, and 500 ms gives 9, which is raised to 10 for life but
    // stands for mana. The minimum also covers an interval of 0 or less.
    const int nTicks =
        std::max(edits[2].GetIntNumber() * kTicksPerSecond / 1000, bLife ? kLifeMinTicks : kManaMinTicks);
    // Each limit has its own timer, so a drink for the first does not hold back the second, and
    // both can fire in the same tick.
    std::array<uint32_t*, 2> timers = {bLife ? &m_uLifeTime1 : &m_uManaTime1, bLife ? &m_uLifeTime2 : &m_uManaTime2};
    for (int i = 0; i < 2; ++i) {
        const int nThreshold = edits[i].GetIntNumber();
        // Step comes last, so a potion is asked for only when everything else holds, and the timer
        // starts only if it reports success; a failed try is repeated on the next tick. A limit at
        // or above the full value is ignored, since it would match even with full bars: with a
        // full life of 400, a limit of 500 never drinks.
        if (nThreshold > 0 && *timers[i] == 0 && nCurrent <= nThreshold && nThreshold < nFull &&
            Step(bLife ? AUTO_USE_LIFE_POTION : AUTO_USE_MANA_POTION) != 0)
            *timers[i] = static_cast<uint32_t>(nTicks);
    }
}

void UiRecover::EverySecond()
{
    if (m_TPLifeNoLongerChecker.IsButtonChecked())
        Step(AUTO_GO_HOME, AUTO_HOME_WITHOUT_LIFE_POTIONS);
    if (m_TPManaNoLongerChecker.IsButtonChecked())
        Step(AUTO_GO_HOME, AUTO_HOME_WITHOUT_MANA_POTIONS);
    // The limit is in ten thousands; 64 bits keep a large one from wrapping into a small one.
    constexpr int64_t kMoneyUnit = 10000;
    // The comparison is strict: a limit of 50 sends the character home with 500,001 in hand, not
    // with 500,000.
    if (m_TPMoneyChecker.IsButtonChecked() &&
        static_cast<int64_t>(Data(GDI_PLAYER_HOLD_MONEY)) > int64_t{m_TPMoneyEdit.GetIntNumber()} * kMoneyUnit)
        Step(AUTO_GO_HOME, AUTO_HOME_NOW);
    // This takes two calls: the first only asks, with the limit added to the request code, and a
    // nonzero answer triggers the trip. The room check below works the same way with the selected
    // entry as the offset.
    if (m_TPEquipDurChecker.IsButtonChecked() &&
        Step(AUTO_GO_HOME, AUTO_HOME_IS_WORN + m_TPEquipDurEdit.GetIntNumber()))
        Step(AUTO_GO_HOME, AUTO_HOME_NOW);
    if (m_TPRoomChecker.IsButtonChecked() && Step(AUTO_GO_HOME, AUTO_HOME_IS_BAG_FULL + m_TPFullRoomSel))
        Step(AUTO_GO_HOME, AUTO_HOME_NOW);
}

void UiRecover::EveryEightTicks()
{
    if (m_OtherPoisonChecker.IsButtonChecked())
        Step(AUTO_CURE_POISON);
    if (m_OtherExpX2Checker.IsButtonChecked())
        Step(AUTO_USE_EXP_BOOSTS);
    if (m_OtherLuckyChecker.IsButtonChecked())
        Step(AUTO_USE_PROTECTION);
    if (m_EatSkillChecker.IsButtonChecked())
        Step(AUTO_USE_FIGHT_BUFF);
    if (m_OtherBackHomeChecker.IsButtonChecked())
        AnswerDeathBox();
    // Reset on every run and set again if the heal or the team buff reports success, so it
    // describes the latest run only.
    m_bAuraAct = false;
    if (m_OtherNgamyCK.IsButtonChecked() && Step(AUTO_HEAL_TEAM, m_OtherNgamyEdit.GetIntNumber()))
        m_bAuraAct = true;
    if (m_OtherConLonCK.IsButtonChecked()) {
        // Cycles through 0, 1 and 2, one value per run. Starting from 0 the first request carries
        // 1, then 2, then 0; any other value returns to 0.
        m_CLBuffLoop = m_CLBuffLoop == 0 || m_CLBuffLoop == 1 ? m_CLBuffLoop + 1 : 0;
        if (Step(AUTO_TEAM_BUFF, m_CLBuffLoop))
            m_bAuraAct = true;
    }
    if (m_OtherEatLifeChecker.IsButtonChecked())
        Step(AUTO_DRINK_FOR_ROOM);
}

void UiRecover::SBreathe()
{
    if (!g_pCoreShell)
        return;
    ++m_uLoop;
    // The timers run down before the drinking below. One set to 54 therefore reaches 0 on the 54th
    // tick after the drink, and that tick may drink again. They also run while the boxes are
    // unchecked.
    for (uint32_t* pTimer : {&m_uLifeTime1, &m_uLifeTime2, &m_uManaTime1, &m_uManaTime2}) {
        if (*pTimer > 0)
            --*pTimer;
    }
    KUiPlayerLifeMana bars;
    // Read once per tick, so the checks for going home use the values from before any potion drunk
    // in this same tick.
    Data(GDI_PLAYER_LIFE_MANA, ParamOf(bars));
    if (m_LifeChecker.IsButtonChecked())
        DrinkPotions(true, bars.nLife, bars.nLifeFull);
    if (m_ManaChecker.IsButtonChecked())
        DrinkPotions(false, bars.nMana, bars.nManaFull);
    if (m_TPLifeLessChecker.IsButtonChecked() && bars.nLife < m_TPLifeEdit.GetIntNumber())
        Step(AUTO_GO_HOME, AUTO_HOME_NOW);
    if (m_TPManaLessChecker.IsButtonChecked() && bars.nMana < m_TPManaEdit.GetIntNumber())
        Step(AUTO_GO_HOME, AUTO_HOME_NOW);
    if (m_uLoop % 18 == 0)
        EverySecond();
    if (m_uLoop % 8 == 0)
        EveryEightTicks();
    if (m_uLoop % 36 == 0 && m_OtherTellWhenRevengeCK.IsButtonChecked())
        Step(AUTO_ENMITY_TAUNT);
    if (m_uLoop % 180 == 0 && m_RepairChecker.IsButtonChecked())
        Step(AUTO_REPAIR_EQUIPMENT);
    if (m_uLoop % 300 == 0 && m_OpenLifeCK.IsButtonChecked())
        Step(AUTO_OPEN_POTION_BOX);
    // SendTalkLine tests the same counter for its slower channels, so their periods must stay
    // multiples of 300. A period of 1,000 would match only every 3,000 ticks.
    if (m_uLoop % 300 == 0 && m_TalkCK.IsButtonChecked())
        SendTalkLine();
}

void UiRecover::SendTalkLine()
{
    constexpr size_t kLineBytes = 81;
    constexpr uint32_t kWorldEvery = 1200;
    constexpr uint32_t kCityEvery = 600;
    const std::string line = m_TalkEdit.GetText().substr(0, kLineBytes);
    if (line.empty())
        return;
    // Stays -1 when the chosen channel is not due or not found, which ends the call below without
    // a message. World is due on every fourth call, city on every second, and the remaining
    // channel on each one.
    int nIndex = -1;
    if (m_TalkChannelCK[1].IsButtonChecked()) {
        if (m_uLoop % kWorldEvery == 0)
            KUiMsgCentrePad::GetWorldChannelID(nIndex);
    } else if (m_TalkChannelCK[2].IsButtonChecked()) {
        if (m_uLoop % kCityEvery == 0)
            nIndex = FindChannel(KUiMsgCentrePad::ch_City);
    } else {
        nIndex = FindChannel(KUiMsgCentrePad::ch_Screen);
    }
    const uint32_t uChannel = nIndex < 0 ? KUiMsgCentrePad::kNoChannelId : KUiMsgCentrePad::GetChannelID(nIndex);
    if (uChannel == KUiMsgCentrePad::kNoChannelId)
        return;
    const char* pTitle = KUiMsgCentrePad::GetChannelTitle(nIndex);
    // A refused line is reported to the player and not sent. The title can be null, so an empty
    // text stands in for it.
    if (!KUiPlayerBar::IsCanSendMessage(line, pTitle ? pTitle : "", static_cast<int>(uChannel))) {
        const std::string_view refusal = AutoStr("BadWord");
        KUiMsgCentrePad::SystemMessageArrival(refusal.data(), static_cast<unsigned short>(refusal.size() + 1));
        return;
    }
    KUiMsgCentrePad::CheckChannel(nIndex, true);
    // Without a player bar the line is dropped for this turn; nothing is queued.
    if (KUiPlayerBar* pBar = KUiPlayerBar::GetSelf())
        pBar->Pri_AutoSendTalkMsg(uChannel, line);
}

// ---- Settings

namespace {

/// The settings in key order: a check box or a number edit, and the edits that keep their value unless one above 0
/// is read.
struct RecoverRow {
    // A row with neither a box nor an edit keeps the place of a setting that is handled by its key
    // number.
    KWndButton* pBox = nullptr;
    KWndEdit* pEdit = nullptr;
    int nDefault = 0;
    bool bOnlyPositive = false;
};

// The position in this table is both the key number in the file and the index sent to the server.
// New settings must go at the end: a row inserted earlier would shift the numbers of all rows
// after it, and saved files would be read into the wrong controls.
std::array<RecoverRow, 35> Rows(UiRecover& page)
{
    using R = RecoverRow;
    return {{
        R{&page.m_LifeChecker, nullptr, 1},
        R{nullptr, &page.m_LifeEdit[0], 50},
        R{nullptr, &page.m_LifeEdit[1], 0},
        R{nullptr, &page.m_LifeEdit[2], kDefaultInterval},
        R{&page.m_ManaChecker, nullptr, 1},
        R{nullptr, &page.m_ManaEdit[0], 50},
        R{nullptr, &page.m_ManaEdit[1], 0},
        R{nullptr, &page.m_ManaEdit[2], kDefaultInterval},
        R{&page.m_TPLifeLessChecker},
        R{nullptr, &page.m_TPLifeEdit, 0, true},
        R{&page.m_TPManaLessChecker},
        R{nullptr, &page.m_TPManaEdit, 0, true},
        R{&page.m_TPLifeNoLongerChecker},
        R{&page.m_TPManaNoLongerChecker},
        R{&page.m_TPMoneyChecker},
        R{nullptr, &page.m_TPMoneyEdit, 0, true},
        R{&page.m_TPEquipDurChecker},
        R{nullptr, &page.m_TPEquipDurEdit, 0, true},
        R{&page.m_TPRoomChecker},
        R{}, // R19: the room entry
        R{&page.m_OtherPoisonChecker},
        R{&page.m_OtherExpX2Checker},
        R{&page.m_OtherBackHomeChecker},
        R{&page.m_OtherEatLifeChecker},
        R{&page.m_RepairChecker, nullptr, 1},
        R{&page.m_OtherNgamyCK},
        R{nullptr, &page.m_OtherNgamyEdit, 0, true},
        R{&page.m_OtherTellWhenRevengeCK},
        R{&page.m_OpenLifeCK},
        R{&page.m_TalkCK},
        R{}, // R30: the chat line
        R{&page.m_OtherConLonCK},
        R{&page.m_EatSkillChecker},
        R{}, // R33: the channel
        R{&page.m_OtherLuckyChecker},
    }};
}

// These three must match the positions of the empty rows in the table above.
constexpr int kRoomKey = 19;
constexpr int kTalkKey = 30;
constexpr int kChannelKey = 33;

std::string Key(int n)
{
    return fmt::format("R{}", n);
}

} // namespace

void UiRecover::LoadConfig(const KIniFile* pFile)
{
    if (!pFile)
        return;
    const auto rows = Rows(*this);
    for (int n = 0; n < std::ssize(rows); ++n) {
        const RecoverRow& row = rows[n];
        const int nValue = pFile->GetInteger(kSection, Key(n), row.nDefault);
        // For edits marked bOnlyPositive, a stored or missing value of 0 or less leaves the number
        // already on the page. The other edits take whatever is read.
        if (row.pBox)
            row.pBox->CheckButton(nValue != 0);
        else if (row.pEdit && (!row.bOnlyPositive || nValue > 0))
            row.pEdit->SetIntText(nValue);
    }
    // The cast folds negative values into large ones, so the single test below sends them to entry
    // 0 as well: -1 becomes 65,535.
    const int nRoom = static_cast<uint16_t>(pFile->GetInteger(kSection, Key(kRoomKey)));
    SelectRoom(nRoom < kRoomEntries ? nRoom : 0);
    m_TalkEdit.SetText(pFile->GetString(kSection, Key(kTalkKey), {}, kTalkBytes + 1));
    const int nChannel = pFile->GetInteger(kSection, Key(kChannelKey));
    // CheckChannel would clear all three boxes for a number outside 0..2, so such a value falls
    // back to the first channel.
    CheckChannel(nChannel >= 0 && nChannel <= 2 ? nChannel : 0);
}

void UiRecover::SaveSetting(KIniFile* pFile) const
{
    if (!pFile)
        return;
    const auto rows = Rows(const_cast<UiRecover&>(*this));
    for (int n = 0; n < std::ssize(rows); ++n) {
        const RecoverRow& row = rows[n];
        if (row.pBox)
            pFile->WriteInteger(kSection, Key(n), Checked(*row.pBox));
        else if (row.pEdit)
            pFile->WriteInteger(kSection, Key(n), row.pEdit->GetIntNumber());
    }
    pFile->WriteInteger(kSection, Key(kRoomKey), m_TPFullRoomSel);
    pFile->WriteString(kSection, Key(kTalkKey), std::string_view(m_TalkEdit.GetText()).substr(0, kTalkBytes));
    for (int i = 0; i < 3; ++i) {
        // The number of the checked box is what LoadConfig passes back to CheckChannel. With none
        // checked the key is not written.
        if (m_TalkChannelCK[i].IsButtonChecked()) {
            pFile->WriteInteger(kSection, Key(kChannelKey), i);
            break;
        }
    }
}

void UiRecover::SyncSetting() const
{
    const auto rows = Rows(const_cast<UiRecover&>(*this));
    for (int n = 0; n < std::ssize(rows); ++n) {
        const RecoverRow& row = rows[n];
        if (row.pBox)
            Sync(kSyncGroup, n, Checked(*row.pBox));
        else if (row.pEdit)
            Sync(kSyncGroup, n, row.pEdit->GetIntNumber());
        else if (n == kRoomKey)
            Sync(kSyncGroup, n, m_TPFullRoomSel);
    }
}

void UiRecover::ResetDefaultSettings()
{
    // The luck item is not among the boxes that the defaults uncheck: it stays as it is.
    for (const RecoverRow& row : Rows(*this)) {
        // For the luck item this test fails and the next one does too, because its row has no
        // edit.
        if (row.pBox && row.pBox != &m_OtherLuckyChecker)
            row.pBox->CheckButton(false);
        else if (row.pEdit)
            row.pEdit->SetIntText(0);
    }
    // These lines must follow the loop, which has unchecked the boxes and set the intervals to 0.
    // The drinking limits stay at 0, which DrinkPotions treats as off, until a number is entered
    // or SetUpLifeDefault fills in the first one.
    m_LifeChecker.CheckButton(true);
    m_ManaChecker.CheckButton(true);
    m_RepairChecker.CheckButton(true);
    m_LifeEdit[2].SetIntText(kDefaultInterval);
    m_ManaEdit[2].SetIntText(kDefaultInterval);
    SelectRoom(0);
    m_TalkEdit.SetText({});
    CheckChannel(0);
    // With the timers at 0, no earlier drink delays the next one.
    m_uLifeTime1 = m_uLifeTime2 = m_uManaTime1 = m_uManaTime2 = 0;
    m_CLBuffLoop = 0;
    m_bAuraAct = false;
}
