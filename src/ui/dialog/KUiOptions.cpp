/*
 * Turns the settings file into live options and back. LoadSetting sends the stored values through
 * the same setters that the sliders and buttons use, so that a member, its control and the option
 * change together; StoreSetting writes the members out. The player and image sliders snap to a few
 * levels and are stored as levels. The shortcut scheme is an index into a list that is read anew
 * at each use. CloseWindow must store before it hides the window, since a hidden one is not
 * stored.
 */
#include "ui/dialog/KUiOptions.h"

#include "base/text/Literals.h"
#include "core/shell/OperationIds.h"
#include "scene/draw/SceneView.h"
#include "scene/draw/W9Client.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/dialog/SceneOptions.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiSound.h"
#include "widgets/list/KPopupMenu.h"

using SceneOptions::kSection;

namespace {

constexpr int kFull = 100;
// Level times step is the slider's position, and position divided by band is the level: 33, 66 and
// 99 divided by 25 give 1, 2 and 3.
constexpr int kPlayerStep = 33;
constexpr int kPlayerBand = 25;
// Positions 0, 50 and 100 divided by 33 give 0, 1 and 3, and the 3 is clamped to 2.
constexpr int kImageStep = 50;
constexpr int kImageBand = 33;
constexpr int kMaxImageLevel = 2;
constexpr int kBlockerOrder = -100;
constexpr uint32_t kSchemeMenu = 1;
constexpr std::string_view kSetSection = "ShortcutSet";

struct ShortcutSet {
    std::string name;
    std::string file;
};

// Empty both without the file and with a count of zero or less. A set's place in the list is the
// number that is stored and that the menu reports.
std::vector<ShortcutSet> ReadShortcutSets()
{
    constexpr int kMaxSets = INT16_MAX; // A menu reports the item as a signed 16-bit number.
    constexpr size_t kNameSize = 128;
    std::vector<ShortcutSet> sets;
    const KIniFile* pIni = g_UiBase.GetCommConfigFile();
    if (!pIni)
        return sets;
    const int nCount = std::min(pIni->GetInteger(kSetSection, "Count"), kMaxSets);
    for (int i = 0; i < nCount; ++i) {
        sets.push_back({pIni->GetString(kSetSection, fmt::format("{}_Name", i), {}, kNameSize),
                        pIni->GetString(kSetSection, fmt::format("{}_File", i))});
    }
    g_UiBase.CloseCommConfigFile();
    return sets;
}

std::string ToggleKey(int nToggle)
{
    return fmt::format("HideOption{}", nToggle);
}

std::string Percent(int64_t nValue)
{
    return fmt::format("{}%", nValue);
}

/// A move by exactly 1 is a tap on an arrow, which goes to the next level; any other move snaps.
int ChooseLevel(int nPosition, std::optional<int> nLast, int nLevel, int nBand, int nMaxLevel)
{
    // With the player slider at 33 and level 1, a move to 34 gives level 2, where 34 / 25 would
    // fall back to 1; a drag to 80 gives 80 / 25 = 3. Without a last position it always snaps.
    const bool bArrow = nLast && (nPosition == *nLast + 1 || nPosition == *nLast - 1);
    return std::clamp(bArrow ? nLevel + nPosition - *nLast : nPosition / nBand, 0, nMaxLevel);
}

} // namespace

KUiOptions::KUiOptions() : KGameWindow({.file = "UiOptions.ini", .layer = WL_TOPMOST, .bSchemeFirst = true})
{
    static constexpr std::string_view kSliders[SCROLL_COUNT] = {"Brightness",   "Music",       "Sound",
                                                                "PlayerScroll", "ImageScroll", "ZoomingScroll"};
    AddButton(m_CloseBtn, "CloseBtn", CloseWindow);
    AddButton(m_ShortcutSetView, "ShortcutSet", [this] {
        constexpr int kAboveBottom = 55;
        PopupSelectSetMenu(m_Left + m_ShortcutSetView.m_Left + m_ShortcutSetView.m_Width,
                           m_Top + m_ShortcutSetView.m_Height + kAboveBottom);
    });
    AddControl(m_TextNotice, "NoticeText");
    for (int i = 0; i < SCROLL_COUNT; ++i)
        AddControl(m_ScrollBars[i], kSliders[i]);
    // The toggles share one section, so OnSchemeLoaded has to spread them out.
    for (int i = 0; i < kToggleCount; ++i)
        AddButton(m_HideOptionBtn[i], "HideOptionBtn", [this, i] { SetToggle(i, !m_bHideOptionState[i]); });

    On(WND_N_SCROLL_CHANGE, [this](uintptr_t uParam, intptr_t nParam, int) {
        OnScrollBarPosChanged(FromParam<KWndWindow>(uParam), static_cast<int>(nParam));
    });
    On(WND_N_POPUPMENU_SELECT, *this, [this](intptr_t nParam) { OnMenuChoice(nParam); });
}

void KUiOptions::Initialize()
{
    m_pModalBlocker = host::MakeRef<host::Layout>();
    m_pModalBlocker->SetTouchEnabled(true);
    AttachChild(m_pModalBlocker, kBlockerOrder);
}

void KUiOptions::OnSchemeLoaded(const KIniFile& ini)
{
    EnlargeShortcutButton();
    // With a step of 51, toggle 3 lies 153 below toggle 0.
    const int nStep = static_cast<int16_t>(ini.GetInteger("HideOptionBtn", "Step", 51));
    for (int i = 1; i < kToggleCount; ++i)
        m_HideOptionBtn[i].SetPosition(m_HideOptionBtn[0].m_Left, m_HideOptionBtn[0].m_Top + nStep * i, true);
}

void KUiOptions::EnlargeShortcutButton()
{
    constexpr int kMinWidth = 220;
    constexpr int kMinHeight = 56;
    KWndLabeledButton& button = m_ShortcutSetView;
    const int nWidth = std::max(button.m_Width, kMinWidth);
    // A button of 200 by 40 becomes 220 by 56, and one of 200 by 60 becomes 275 by 81.
    if (button.m_Height < kMinHeight)
        button.SetSize(nWidth, kMinHeight);
    else
        button.SetSize(nWidth * 125 / 100, button.m_Height * 135 / 100);
    button.ResetPosition();
    button.SetImage(button.GetImageName());
    button.SlimChrome();
}

KUiOptions* KUiOptions::OpenWindow(bool bShow)
{
    KUiOptions& self = *Create();
    // Before the choice below, so that opening hidden still applies the settings.
    self.LoadSetting();
    UiSoundPlay(UI_SI_POPUP_OUTGAME_WND);
    if (bShow) {
        self.Show();
        Wnd_SetExclusive(&self);
        self.UpdateModalBlockerGeometry();
    } else {
        // A window that was visible is hidden too, and gives up its exclusive hold.
        self.Dismiss();
    }
    self.BringToTop();

    if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_OptionsOpenedLayout)) {
        guide->NextSteepInfo(kHelpStep_OptionsInnerAction);
        guide->SetupTutorialSpotlightRect(&self, true, &self.m_CloseBtn, 0, &self.m_CloseBtn);
    }
    return &self;
}

void KUiOptions::CloseWindow()
{
    if (!m_pSelf)
        return;
    CancelMenu();
    // While hidden it has nothing new, and its values may be older than what the other options window has saved.
    if (m_pSelf->IsVisible())
        m_pSelf->StoreSetting();
    m_pSelf->Dismiss();

    // Hiding does not destroy the window, so m_pSelf still serves the guide.
    if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_OptionsInnerAction)) {
        guide->NextSteepInfo(kHelpStep_PostOptionsEscAgain);
        guide->SetupTutorialSpotlightRect(m_pSelf, true, nullptr, 0, nullptr);
    }
}

void KUiOptions::Dismiss()
{
    Wnd_ReleaseExclusive(this);
    Hide();
}

// The blocker is a child and moves along with the window, so it is laid over the visible area
// again at each painting.
void KUiOptions::PaintWindow()
{
    KWndMovingImage::PaintWindow();
    if (IsVisible())
        UpdateModalBlockerGeometry();
}

void KUiOptions::UpdateModalBlockerGeometry()
{
    m_pModalBlocker->SetPosition(ToNodeSpace({}));
    m_pModalBlocker->SetContentSize(Wnd_GetVisibleSize());
}

// ---- Settings

void KUiOptions::LoadSetting()
{
    // Without the file the members and the options keep what they have.
    const KIniFile* pIni = g_UiBase.GetCommSettingFile();
    if (!pIni)
        return;
    // A missing level counts as the highest, and one out of range is clamped.
    const auto readLevel = [&](std::string_view key) {
        return std::clamp(pIni->GetInteger(kSection, key, SceneOptions::kMaxLevel), 0, SceneOptions::kMaxLevel);
    };
    std::array<int, SCROLL_COUNT> positions{};
    positions[SCROLL_BRIGHTNESS] = pIni->GetInteger(kSection, "Brightness", kFull);
    positions[SCROLL_MUSIC] = pIni->GetInteger(kSection, "MusicValue", kFull);
    positions[SCROLL_SOUND] = pIni->GetInteger(kSection, "SoundValue", kFull);
    positions[SCROLL_PLAYER] = readLevel(SceneOptions::kPlayerKey) * kPlayerStep;
    positions[SCROLL_IMAGE] = std::min(readLevel(SceneOptions::kImageKey), kMaxImageLevel) * kImageStep;
    positions[SCROLL_ZOOM] = pIni->GetInteger(kSection, "ZoomingScroll");
    m_nShortcutSet = pIni->GetInteger(kSection, "ShortcutSet");
    // When missing, toggle 0, the weather, is on and the others are off.
    for (int i = 0; i < kToggleCount; ++i)
        m_bHideOptionState[i] = pIni->GetInteger(kSection, ToggleKey(i), i == 0) != 0;
    g_UiBase.CloseCommSettingFile(false);

    // Without a last position the handlers snap: level 2 arrives as 66, and 66 / 25 gives 2 again.
    m_LastPlayerPercent = m_LastImagePercent = std::nullopt;
    for (int i = 0; i < SCROLL_COUNT; ++i) {
        m_ScrollBars[i].SetScrollPos(positions[i], false);
        // Called here so that a value is applied even if the slider has not moved.
        OnScrollBarPosChanged(&m_ScrollBars[i], positions[i]);
    }
    for (int i = 0; i < kToggleCount; ++i)
        SetToggle(i, m_bHideOptionState[i]);
    // Only the label: opening the window must not replace the key commands.
    UpdateSettingSet(m_nShortcutSet, true);
}

void KUiOptions::StoreSetting() const
{
    KIniFile* pIni = g_UiBase.GetCommSettingFile();
    if (!pIni)
        return;
    pIni->WriteInteger(kSection, "Brightness", m_nBrightness);
    pIni->WriteInteger(kSection, "MusicValue", m_nMusicValue);
    pIni->WriteInteger(kSection, "SoundValue", m_nSoundValue);
    // The level, not the position: LoadSetting multiplies it by the step again.
    pIni->WriteInteger(kSection, SceneOptions::kPlayerKey, m_nPlayerValue);
    pIni->WriteInteger(kSection, SceneOptions::kImageKey, m_nImageValue);
    pIni->WriteInteger(kSection, "ZoomingScroll", m_nZoomLevel);
    pIni->WriteInteger(kSection, "ShortcutSet", m_nShortcutSet);
    for (int i = 0; i < kToggleCount; ++i)
        pIni->WriteInteger(kSection, ToggleKey(i), m_bHideOptionState[i]);
    g_UiBase.CloseCommSettingFile(true);
}

// ---- Sliders and toggles

void KUiOptions::OnScrollBarPosChanged(const KWndWindow* pBar, int nPosition)
{
    // A std::array: GCC 12's bounds check misreads a plain array of member pointers.
    static constexpr std::array<void (KUiOptions::*)(int), SCROLL_COUNT> kApply = {
        &KUiOptions::SetBrightness,    &KUiOptions::SetMusicValue,   &KUiOptions::SetSoundValue,
        &KUiOptions::MovePlayerSlider, &KUiOptions::MoveImageSlider, &KUiOptions::SetZoomLevel};
    // kApply follows the order of OPTION_SCROLL_INDEX; a bar that is not in m_ScrollBars does
    // nothing.
    for (int i = 0; i < SCROLL_COUNT; ++i) {
        if (pBar == &m_ScrollBars[i])
            (this->*kApply[i])(nPosition);
    }
}

void KUiOptions::SetBrightness(int nValue)
{
    m_nBrightness = nValue;
    SceneOptions::SetOption(OPTION_BRIGHTNESS, nValue);
    m_ScrollBars[SCROLL_BRIGHTNESS].SetValueText(Percent(kFull)); // Whatever the value.
}

void KUiOptions::SetMusicValue(int nValue)
{
    m_nMusicValue = nValue;
    SceneOptions::SetOption(OPTION_MUSIC_VALUE, nValue);
    m_ScrollBars[SCROLL_MUSIC].SetValueText(Percent(nValue));
}

void KUiOptions::SetSoundValue(int nValue)
{
    m_nSoundValue = nValue;
    SceneOptions::SetOption(OPTION_SOUND_VALUE, nValue);
    m_ScrollBars[SCROLL_SOUND].SetValueText(Percent(nValue));
}

void KUiOptions::MovePlayerSlider(int nPosition)
{
    const int nLevel =
        ChooseLevel(nPosition, m_LastPlayerPercent, m_nPlayerValue, kPlayerBand, SceneOptions::kMaxLevel);
    // The snapped position is remembered, not the touched one, so the next arrow tap is measured
    // from where the handle stands.
    m_LastPlayerPercent = nLevel * kPlayerStep;
    m_ScrollBars[SCROLL_PLAYER].SetScrollPos(*m_LastPlayerPercent, false);
    SetPlayerValue(*m_LastPlayerPercent);
}

void KUiOptions::SetPlayerValue(int nPosition)
{
    const std::string_view texts[] = {"0 người"_tcvn, "5 người"_tcvn, "10 người"_tcvn, "Tối đa"_tcvn};
    // Position 100 gives 100 / 25 = 4, one past the last text, so the clamp is needed.
    m_nPlayerValue = std::clamp(nPosition / kPlayerBand, 0, SceneOptions::kMaxLevel);
    SceneOptions::SetPlayerLevel(m_nPlayerValue);
    m_ScrollBars[SCROLL_PLAYER].SetValueText(texts[m_nPlayerValue]);
}

void KUiOptions::MoveImageSlider(int nPosition)
{
    // From 50, a tap to 49 gives level 0, although 49 / 33 is 1.
    m_LastImagePercent =
        ChooseLevel(nPosition, m_LastImagePercent, m_nImageValue, kImageBand, kMaxImageLevel) * kImageStep;
    m_ScrollBars[SCROLL_IMAGE].SetScrollPos(*m_LastImagePercent, false);
    SetImageValue(*m_LastImagePercent);
}

void KUiOptions::SetImageValue(int nPosition)
{
    static constexpr std::string_view kTexts[] = {"Thap", "Vua", "Cao"};
    m_nImageValue = std::clamp(nPosition / kImageBand, 0, kMaxImageLevel);
    SceneOptions::SetImageLevel(m_nImageValue);
    m_ScrollBars[SCROLL_IMAGE].SetValueText(kTexts[m_nImageValue]);
}

void KUiOptions::SetZoomLevel(int nValue)
{
    // A value of 25 gives 125% and a scale of 1.25. Added in 64 bits, as a stored value near the
    // limit of int would overflow.
    const int64_t nPercent = int64_t{nValue} + kFull;
    m_nZoomLevel = nValue;
    m_ScrollBars[SCROLL_ZOOM].SetValueText(Percent(nPercent));
    g_ZoomScene = static_cast<float>(nPercent) / kFull;
    // The client is told after the new scale is set, and may be absent.
    if (g_W9Client)
        g_W9Client->onScreenResize();
}

void KUiOptions::SetToggle(int nToggle, bool bOn)
{
    // Stored first, because HideMore reads the state from the member.
    m_bHideOptionState[nToggle] = bOn;
    m_HideOptionBtn[nToggle].CheckButton(bOn);
    HideMore(nToggle);
}

void KUiOptions::HideMore(int nToggle) const
{
    // Toggle 0 switches the weather on, while the others hide something: toggles 1 to 4 are
    // Hideable values 0 to 3.
    if (nToggle == 0)
        SceneOptions::SetOption(OPTION_WEATHER, m_bHideOptionState[0]);
    else if (nToggle > 0 && nToggle < kToggleCount)
        SceneOptions::SetHidden(static_cast<SceneOptions::Hideable>(nToggle - 1), m_bHideOptionState[nToggle]);
}

// ---- Shortcut schemes

void KUiOptions::PopupSelectSetMenu(int x, int y)
{
    constexpr uint16_t kSchemeMenuFlag = 0x10;
    const std::vector<ShortcutSet> sets = ReadShortcutSets();
    if (sets.empty())
        return;
    KPopupMenuData menu = KPopupMenu::InitMenuData(static_cast<int>(sets.size()));
    menu.byFontSize = 28;
    menu.byItemTitleUpSpace = 10;
    menu.nItemHeight = 64;
    menu.nItemWidth = 280;
    menu.usMenuFlag |= kSchemeMenuFlag;
    menu.nX = x;
    menu.nY = y + 20;
    // Items keep the order of the sets, so a chosen item's number is the set's index.
    for (size_t i = 0; i < menu.Items.size(); ++i)
        menu.Items[i].szData = sets[i].name;
    KPopupMenu::Popup(std::move(menu), this, kSchemeMenu);
}

void KUiOptions::CancelMenu()
{
    KPopupMenu::Cancel();
}

void KUiOptions::OnMenuChoice(intptr_t nParam)
{
    const KPopupMenuChoice choice(nParam);
    // The number is read as signed, so 0xFFFF is -1 and changes nothing.
    if (choice.uCallerParam == kSchemeMenu && static_cast<int16_t>(choice.uID) >= 0)
        UpdateSettingSet(choice.uID, false);
    CancelMenu();
}

void KUiOptions::UpdateSettingSet(int nSet, bool bOnlyView)
{
    const std::vector<ShortcutSet> sets = ReadShortcutSets();
    // With three sets, 5 or -1 becomes 0; with none the index is 0 too, and the label stays as it
    // was.
    m_nShortcutSet = nSet >= 0 && nSet < std::ssize(sets) ? nSet : 0;
    if (sets.empty())
        return;
    const ShortcutSet& set = sets[m_nShortcutSet];
    m_ShortcutSetView.SetLabel(set.name);
    // A scheme without a file leaves the key commands as they are.
    if (!bOnlyView && !set.file.empty()) {
        KShortcutKeyCentre::ClearScript();
        KShortcutKeyCentre::LoadScript(set.file);
    }
}
