/*
 * Holds the fighting page of the auto-play settings, with its controls serving as the store of the
 * values. Eleven skill choices share one path: kSpecs says how each is queried, offered and
 * stored, FetchSkills fills its list, PopUpSkills shows that list as a menu, and OnMenuChoice
 * turns the picked entry into a skill id. Saving and syncing both read through FightValue under
 * the numbers 0 to 21, and LoadConfig reads the same numbers back as keys F0 to F21. A stored
 * skill is kept by id, and MatchStoredSkill finds its menu entry and name again after loading.
 */
#include "ui/autoplay/UiFighting.h"

#include "base/text/FixedField.h"
#include "core/player/KPlayer.h"
#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/autoplay/AutoTexts.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/autoplay/UiAutoSeries.h"

#include "widgets/list/KPopupMenu.h"

#include <fmt/format.h>

using namespace autoplay;

namespace {

constexpr int kSyncGroup = 1;
// Must differ from every uMenu in kSpecs, because OnMenuChoice tells the menus apart by this
// number alone.
constexpr int kHorseMenu = 1;
constexpr int kDefaultRadius = 800;
constexpr int kDefaultNear = 75;

/// How each skill choice is asked for, offered and stored.
struct ChoiceSpec {
    unsigned uQuery;
    int nWhich;
    // The most skills kept from one query; further ones are neither offered nor selectable.
    int nCapacity;
    // Handed to the popup menu and returned with the selection, so it must be unique among the
    // choices.
    uint32_t uMenu;
    int nKey; ///< F%d
    int nRight;
};

// Indexed by Choice, so the rows must stay in the order of that enum. The keys cover 9 to 19 once
// each but do not rise with the rows: the fourth row has key 14 and the eighth has 12. Renumbering
// them would attach saved ids to other choices.
constexpr std::array<ChoiceSpec, UiFighting::kChoices> kSpecs = {{
    {GDI_RIGHT_ENABLE_SKILLS, 1, 10, 2, 9, 180},
    {GDI_RIGHT_ENABLE_SKILLS, 1, 10, 3, 10, 180},
    {GDI_RIGHT_ENABLE_SKILLS, 1, 10, 4, 11, 180},
    {GDI_LEFT_ENABLE_SKILLS, 1, 24, 7, 14, 180},
    {GDI_LEFT_ENABLE_SKILLS, 1, 24, 8, 13, 180},
    {GDI_RIGHT_ENABLE_SKILLS, 2, 10, 9, 15, 180},
    {GDI_RIGHT_ENABLE_SKILLS, 2, 10, 10, 16, 180},
    {GDI_LEFT_ENABLE_SKILLS, 1, 24, 5, 12, 100},
    {GDI_RIGHT_ENABLE_SKILLS, 3, 10, 11, 17, 180},
    {GDI_RIGHT_ENABLE_SKILLS, 3, 10, 12, 18, 180},
    {GDI_RIGHT_ENABLE_SKILLS, 3, 10, 13, 19, 180},
}};

std::string Key(int n)
{
    return fmt::format("F{}", n);
}

int NotNegative(int nValue)
{
    return std::max(nValue, 0);
}

} // namespace

UiFighting::UiFighting()
{
    LoadAutoTables();
    AddControl(m_FightUseSBChecker, "FightUseSBCK");
    AddControl(m_UpDownHorseShadow, "UpDownHorseSdw");
    AddControl(m_UpDownHorseTxt, "UpDownHorseTxt");
    AddButton(m_UpDownHorsePopupBtn, "UpDownHorsePop", [this] { PopUp_DownUpHorse(); });
    AddControl(m_RadiusEdit, "RadiusEdit");
    AddControl(m_FightFollowChecker, "FightFollowCK");
    AddControl(m_FightNearChecker, "FightNearCK");
    AddControl(m_FightNearEdit, "FightNearEdit");
    AddControl(m_KillNpcChecker, "KillNpcCK");
    AddControl(m_KillPlayerChecker, "KillPlayerCK");
    AddControl(m_SeriesChecker, "SeriesChecker");
    AddButton(m_SeriesBtn, "SeriesBtn", [this] { PopUp_SeriesList(); });
    AddChoice(kSupport1, "Support1Shadow", "Support1Edit", "Support1Popup");
    AddChoice(kSupport2, "Support2Shadow", "Support2Edit", "Support2Popup");
    AddChoice(kSupport3, "Support3Shadow", "Support3Edit", "Support3Popup");
    AddChoice(k30Mana, "30ManaShadow", "30ManaEdit", "30ManaPopup");
    AddControl(m_ChangeSkillEdit, "ChangeSkillEdit");
    AddChoice(kSupportP, "SupportPShadow", "SupportPEdit", "SupportPPopupBtn");
    AddChoice(kSupportB, "SupportBShadow", "SupportBEdit", "SupportBPopupBtn");
    AddChoice(kAura1, "Aura1Shadow", "Aura1Edit", "Aura1PopupBtn");
    AddChoice(kAura2, "Aura2Shadow", "Aura2Edit", "Aura2PopupBtn");
    AddChoice(kCast1, "Cast1Shadow", "Cast1Edit", "Cast1PopupBtn");
    AddChoice(kCast2, "Cast2Shadow", "Cast2Edit", "Cast2PopupBtn");
    AddChoice(kCast3, "Cast3Shadow", "Cast3Edit", "Cast3PopupBtn");
    AddControl(m_PassBossChecker, "PassBossCK");
    // The menus all report to the page itself, so this one handler serves the horse menu and the
    // skill menus.
    On(WND_N_POPUPMENU_SELECT, *this, [this](intptr_t nParam) { OnMenuChoice(nParam); });
}

void UiFighting::AddChoice(Choice choice, std::string_view shadow, std::string_view edit, std::string_view popup)
{
    SkillChoice& row = m_Choices[choice];
    AddControl(row.shadow, shadow);
    AddControl(row.edit, edit);
    // The choice is captured by value, since the parameter is gone by the time the button is
    // clicked.
    AddButton(row.popup, popup, [this, choice] { PopUpSkills(choice); });
}

void UiFighting::OnSchemeLoaded(const KIniFile&)
{
    LoadAutoTables();
    SelectHorse(0);
    m_RadiusEdit.SetIntText(kDefaultRadius);
    m_FightFollowChecker.CheckButton(true);
    m_FightNearEdit.SetIntText(kDefaultNear);
    m_KillNpcChecker.CheckButton(true);
    m_KillPlayerChecker.CheckButton(true);
    m_ChangeSkillEdit.SetIntText(1);
    for (SkillChoice& row : m_Choices)
        row.edit.SetText(AutoStr("NoneSelect"));
}

// Does not check nSel: it must lie in 0 to kHorseEntries - 1, because it indexes the text table
// directly. The callers here check menu and file values first.
void UiFighting::SelectHorse(int nSel)
{
    m_DownUpHorseSel = static_cast<int16_t>(nSel);
    m_UpDownHorseTxt.SetText(g_MenuDownUpHorse[nSel].View());
}

// Resets entry, id and shown text together so that they agree. The fetched skill list is left as
// it is.
void UiFighting::ClearChoice(SkillChoice& choice) const
{
    choice.nSel = 0;
    choice.nSkillId = 0;
    choice.edit.SetText(AutoStr("NoneSelect"));
}

// ---- Menus

void UiFighting::FetchSkills(Choice choice)
{
    const ChoiceSpec& spec = kSpecs[choice];
    std::vector<TeskUiSkillData> all(MAX_UI_SKILLS);
    // The result of the query is used as a count. A negative one becomes 0, which matters because
    // resize would take it as a huge size, and a count of 12 for a capacity of 10 becomes 10.
    const int nCount =
        std::clamp(static_cast<int>(Data(spec.uQuery, ParamOf(all.data()), spec.nWhich)), 0, spec.nCapacity);
    all.resize(nCount);
    m_Choices[choice].skills = std::move(all);
}

void UiFighting::PopUpSkills(Choice choice)
{
    // Fetched anew on each opening, so the menu shows the current skills. The list stays in the
    // row, because OnMenuChoice later looks the picked entry up in it.
    FetchSkills(choice);
    const SkillChoice& row = m_Choices[choice];
    // With no skills there is nothing to choose, except for kSupportP, whose menu still has the
    // portal entry.
    if (row.skills.empty() && choice != kSupportP)
        return;
    // The order of entries is a contract with OnMenuChoice and MatchStoredSkill: entry 0 is no
    // skill, entry 1 is the portal for kSupportP only, and the skills follow.
    std::vector<std::string_view> texts = {AutoStr("NoneSelect")};
    if (choice == kSupportP)
        texts.push_back(AutoStr("TpSelect"));
    for (const TeskUiSkillData& skill : row.skills)
        texts.push_back(FieldText(skill.SkillName));
    PopupTexts(texts, this, kSpecs[choice].uMenu, MenuX(row.shadow, kSpecs[choice].nRight), MenuY(row.shadow));
}

void UiFighting::PopUp_DownUpHorse()
{
    constexpr int kRight = 150;
    std::array<std::string_view, kHorseEntries> texts;
    for (int i = 0; i < kHorseEntries; ++i)
        texts[i] = g_MenuDownUpHorse[i].View();
    PopupTexts(texts, this, kHorseMenu, MenuX(m_UpDownHorseShadow, kRight), MenuY(m_UpDownHorseShadow));
}

void UiFighting::PopUp_SeriesList()
{
    constexpr int kRight = 45;
    constexpr int kDown = 130;
    // Opens the modal order window instead of a popup menu, so no selection comes back to
    // OnMenuChoice; the order stays in UiAutoSeries.
    UiAutoSeries::OpenWindow(MenuX(m_SeriesBtn, kRight), MenuY(m_SeriesBtn, kDown), false);
}

void UiFighting::OnMenuChoice(intptr_t nParam)
{
    const KPopupMenuChoice menu(nParam);
    // Narrowing to 16 signed bits turns an id of 0xFFFF into -1, which the next check drops
    // without changing a setting.
    const int nIndex = static_cast<int16_t>(menu.uID);
    if (nIndex < 0)
        return;
    if (menu.uCallerParam == kHorseMenu) {
        if (nIndex < kHorseEntries)
            SelectHorse(nIndex);
        return;
    }
    for (int c = 0; c < kChoices; ++c) {
        if (kSpecs[c].uMenu != menu.uCallerParam)
            continue;
        SkillChoice& row = m_Choices[c];
        // The number of fixed entries before the first skill. Entry 3 therefore means skills[1]
        // for kSupportP and skills[2] for the other choices.
        const int nFirst = c == kSupportP ? 2 : 1;
        if (nIndex == 0) {
            ClearChoice(row);
        } else if (c == kSupportP && nIndex == 1) {
            row.nSel = 1;
            row.nSkillId = kPortalId;
            // An entry past the fetched list or the capacity matches no branch and leaves the
            // choice unchanged.
            row.edit.SetText(AutoStr("TpSelect"));
        } else if (nIndex - nFirst < std::ssize(row.skills) && nIndex - nFirst < kSpecs[c].nCapacity) {
            const TeskUiSkillData& skill = row.skills[nIndex - nFirst];
            row.nSel = static_cast<int16_t>(nIndex);
            row.nSkillId = skill.SkillId;
            row.edit.SetText(FieldText(skill.SkillName));
        }
        return;
    }
}

// ---- Kill switches

void UiFighting::AutoFightMonster()
{
    // The box is flipped first, so the message number below is picked by the new state: 2626 when
    // it is now on, 2627 when it is now off.
    m_KillNpcChecker.CheckButton(!m_KillNpcChecker.IsButtonChecked());
    g_pCoreShell->OperationRequest(GOI_MSG2PLAYER, 0, m_KillNpcChecker.IsButtonChecked() ? 2626 : 2627);
}

void UiFighting::AutoFightPlayer()
{
    m_KillPlayerChecker.CheckButton(!m_KillPlayerChecker.IsButtonChecked());
    g_pCoreShell->OperationRequest(GOI_MSG2PLAYER, 0, m_KillPlayerChecker.IsButtonChecked() ? 2628 : 2629);
}

// ---- Settings

void UiFighting::MatchStoredSkill(Choice choice)
{
    SkillChoice& row = m_Choices[choice];
    FetchSkills(choice);
    if (choice == kSupportP) {
        if (row.skills.empty())
            return;
        if (row.nSkillId == kPortalId) {
            row.nSel = 1;
            row.edit.SetText(AutoStr("TpSelect"));
            return;
        }
    }
    if (row.nSkillId <= 0)
        return;
    for (int i = 0; i < std::ssize(row.skills); ++i) {
        if (row.skills[i].SkillId == row.nSkillId) {
            // Must agree with the menu layout in PopUpSkills: the skill at index 0 is entry 2 for
            // kSupportP and entry 1 otherwise.
            row.nSel = static_cast<int16_t>(i + (choice == kSupportP ? 2 : 1));
            row.edit.SetText(FieldText(row.skills[i].SkillName));
            return;
        }
    }
}

namespace {

/// The value of key F<n>, as it is saved and synced.
int FightValue(const UiFighting& page, int n)
{
    switch (n) {
    case 0: return Checked(page.m_FightUseSBChecker);
    case 1: return page.m_DownUpHorseSel;
    case 2: return page.m_RadiusEdit.GetIntNumber();
    case 3: return Checked(page.m_FightFollowChecker);
    case 4: return Checked(page.m_FightNearChecker);
    case 5: return page.m_FightNearEdit.GetIntNumber();
    case 6: return Checked(page.m_KillNpcChecker);
    case 7: return Checked(page.m_KillPlayerChecker);
    case 8: return Checked(page.m_SeriesChecker);
    case 20: return Checked(page.m_PassBossChecker);
    case 21: return page.m_ChangeSkillEdit.GetIntNumber();
    }
    // Keys 9 to 19 have no case above and are found through kSpecs; 14, for instance, gives the
    // skill id of the fourth row. A negative id is reported as 0, the value for no skill.
    for (int c = 0; c < UiFighting::kChoices; ++c) {
        if (kSpecs[c].nKey == n)
            return NotNegative(page.m_Choices[c].nSkillId);
    }
    return 0;
}

} // namespace

void UiFighting::LoadConfig(const KIniFile* pFile)
{
    if (!pFile)
        return;
    // A missing key yields the given default. These defaults match those in OnSchemeLoaded and
    // ResetDefaultSettings and should change together with them.
    const auto read = [&](int n, int nDefault) { return pFile->GetInteger(kSection, Key(n), nDefault); };
    m_FightUseSBChecker.CheckButton(read(0, 0) != 0);
    // The unsigned cast lets one comparison reject both ends: a stored -1 becomes 65535, fails the
    // bound and selects entry 0.
    const int nHorse = static_cast<uint16_t>(read(1, 0));
    SelectHorse(nHorse < kHorseEntries ? nHorse : 0);
    m_RadiusEdit.SetIntText(read(2, kDefaultRadius));
    m_FightFollowChecker.CheckButton(read(3, 1) != 0);
    m_FightNearChecker.CheckButton(read(4, 0) != 0);
    m_FightNearEdit.SetIntText(read(5, kDefaultNear));
    m_KillNpcChecker.CheckButton(read(6, 1) != 0);
    m_KillPlayerChecker.CheckButton(read(7, 1) != 0);
    m_SeriesChecker.CheckButton(read(8, 0) != 0);
    for (int n = 9; n <= 19; ++n) {
        for (int c = 0; c < kChoices; ++c) {
            if (kSpecs[c].nKey != n)
                continue;
            // The id has to be in place before the call, which searches the freshly fetched list
            // for it.
            m_Choices[c].nSkillId = read(n, 0);
            MatchStoredSkill(static_cast<Choice>(c));
        }
    }
    m_PassBossChecker.CheckButton(read(20, 0) != 0);
    m_ChangeSkillEdit.SetIntText(read(21, 1));
}

void UiFighting::SaveSetting(KIniFile* pFile) const
{
    if (!pFile)
        return;
    for (int n = 0; n <= 21; ++n)
        pFile->WriteInteger(kSection, Key(n), FightValue(*this, n));
}

void UiFighting::SyncSetting() const
{
    for (int n = 0; n <= 21; ++n)
        Sync(kSyncGroup, n, FightValue(*this, n));
}

// Restores the controls and also clears the running state of auras and buffs, so that no earlier
// deadline carries over. It neither saves nor syncs; the caller has to do that.
void UiFighting::ResetDefaultSettings()
{
    for (KWndButton* pBox : {&m_FightUseSBChecker, &m_FightNearChecker, &m_SeriesChecker, &m_PassBossChecker})
        pBox->CheckButton(false);
    for (KWndButton* pBox : {&m_FightFollowChecker, &m_KillNpcChecker, &m_KillPlayerChecker})
        pBox->CheckButton(true);
    SelectHorse(0);
    m_RadiusEdit.SetIntText(kDefaultRadius);
    m_FightNearEdit.SetIntText(kDefaultNear);
    m_ChangeSkillEdit.SetIntText(1);
    for (SkillChoice& row : m_Choices)
        ClearChoice(row);
    m_bAuraChange = 0;
    m_bAuraAct = m_bWasFighting = false;
    m_dwAuraNextTime = m_dwSupportBuffDeadline = m_dwAuraCastHoldUntil = m_dwFishingNextTime = m_dwPostSyncBuffDue = 0;
    // This flag lives in the player object rather than on the page, so it has to be cleared
    // separately.
    LocalPlayer().m_sAutoPlayer.bPendingSupportBuff = false;
}
