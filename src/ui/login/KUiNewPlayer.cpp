/*
 * Runs character creation, from the opening of the window to the request for a new role. Opening
 * it or picking a series goes through UpdateProperty, which settles which genders that series
 * permits and then calls SelGender; a gender click goes to SelGender directly. SelGender redraws
 * both figures, and Breathe later swaps the chosen one to its final picture. The choices gather in
 * m_Info, which OnOk completes with the name and passes to the login logic. Each way out hides the
 * window.
 */
#include "ui/login/KUiNewPlayer.h"

#include "base/text/Text.h"
#include "net/login/KLoginLogic.h"
#include "ui/login/KUiConnectInfo.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/login/KUiSelPlayer.h"
#include "ui/shell/ChatFilter.h"
#include "ui/shell/UiSound.h"

namespace {

constexpr size_t kPathSize = 128;
constexpr size_t kPropTextSize = 256;
// Both bounds are inclusive and count bytes, not characters.
constexpr size_t kMinNameLength = 6;
constexpr size_t kMaxNameLength = 16;
/// What the servers store for a space in a name.
constexpr char kNameSpace = '\xD9';

// Returns the first fault found, or nullopt for a name that passes. An empty name gets past the
// first two checks and fails on length.
std::optional<LOGIN_BG_INFO_MSG_INDEX> FindNameFault(std::string_view name)
{
    if (name.find('|') != std::string_view::npos)
        return CI_MI_ERROR_ROLE_NAME;
    // Taking the byte as uint8_t matters: as a signed char, each byte from 0x80 up would be
    // negative, compare below ' ' and be refused, kNameSpace among them.
    if (std::ranges::any_of(name, [](uint8_t byte) { return byte < ' ' || byte == 0x7F || byte == 0x80; }))
        return CI_MI_INVALID_LOGIN_INPUT1;
    if (name.size() < kMinNameLength || name.size() > kMaxNameLength)
        return CI_MI_INVALID_LOGIN_INPUT2;
    if (!g_ChatFilter.IsTextPass(name))
        return CI_MI_ERROR_ROLE_NAME;
    return std::nullopt;
}

} // namespace

std::string_view PROP_GetTitleString(OBJ_ATTRIBYTE_TYPE eSeries)
{
    // Indexed by the enum value, so the order here has to follow OBJ_ATTRIBYTE_TYPE. A value
    // outside the range yields an empty title.
    constexpr std::string_view kTitles[series_num] = {"Gold", "Wood", "Water", "Fire", "Earth"};
    return eSeries >= 0 && eSeries < series_num ? kTitles[eSeries] : "";
}

KUiNewPlayer::KUiNewPlayer()
    : KGameWindow({.file = "UiNewPlayer.ini", .layer = WL_TOPMOST, .section = "NewPlayer", .bSchemeFirst = true})
{
    AddButton(m_Male, "Male", [this] { OnGender(kMale); });
    AddButton(m_Female, "Female", [this] { OnGender(kFemale); });
    AddControl(m_Name, "Name");
    AddButton(m_OK, "OK", [this] { OnOk(); });
    AddButton(m_Cancel, "Cancel", [this] { OnCancel(); });
    AddControl(m_PropertyShow, "PropertyShow");
    for (int i = 0; i < series_num; ++i) {
        // The handler copies this value, since it runs long after the loop has ended.
        const auto eSeries = static_cast<OBJ_ATTRIBYTE_TYPE>(i);
        AddButton(m_propTypeInfoTable[i].button, PROP_GetTitleString(eSeries), [this, eSeries] { OnSeries(eSeries); });
    }
}

// Only the birth place is set here; series and gender are applied as m_Info holds them. The id is
// narrowed to 16 bits.
KUiNewPlayer* KUiNewPlayer::OpenWindow(int nNativePlaceId)
{
    KUiNewPlayer* pSelf = Create();
    pSelf->m_Info.NativePlaceId = static_cast<uint16_t>(nNativePlaceId);
    UiSoundPlay(UI_SI_POPUP_OUTGAME_WND);
    pSelf->UpdateProperty();
    KUiLoginBackGround::SetBackground(KUiLoginBackGround::kNewPlayerPicture);
    return KGameWindow::OpenWindow();
}

void KUiNewPlayer::Initialize()
{
    // Without the file the loop does not run: the texts stay empty and SelGender plays no series
    // sound.
    const auto pIni = g_OpenIniFile(R"(\ui\charseries.ini)");
    for (int i = 0; pIni && i < series_num; ++i) {
        const std::string_view section = PROP_GetTitleString(static_cast<OBJ_ATTRIBYTE_TYPE>(i));
        PROPTYPEINFO& series = m_propTypeInfoTable[i];
        series.propertyShow = TEncodeTextCopy(pIni->GetString(section, "PropText", {}, kPropTextSize));
        series.szMaleSound = pIni->GetString(section, "SelSound_m", {}, kPathSize);
        series.szFemaleSound = pIni->GetString(section, "SelSound_f", {}, kPathSize);
    }
}

void KUiNewPlayer::OnSchemeLoaded(const KIniFile& ini)
{
    constexpr int kBottomMargin = 20;
    m_szPlayerImgPrefix = ini.GetString("NewPlayer", "PlayerImgPrefix", {}, kPathSize);
    // The figures' pictures depend on series and gender, so ShowFigure supplies them instead of
    // the scheme.
    m_Male.SetImage({});
    m_Female.SetImage({});
    const int nBottom = static_cast<int>(Wnd_GetVisibleSize().height) - kBottomMargin;
    // Moves these controls to the bottom edge and keeps their left position. With a visible height
    // of 720, a control 40 high gets its top at 720 - 20 - 40 = 660.
    for (KWndWindow* pControl : std::initializer_list<KWndWindow*>{&m_OK, &m_Cancel, &m_Name})
        pControl->SetPosition(pControl->m_Left, nBottom - pControl->m_Height, true);
}

// The value of ePicture becomes the number at the end of the file name, 0 for kChosen and 2 for
// kNotChosen, so reordering FigurePicture would load other pictures.
void KUiNewPlayer::ShowFigure(uint8_t byGender, FigurePicture ePicture)
{
    GetFigure(byGender).SetImage(
        KUiSelPlayer::GetRoleImageName(m_szPlayerImgPrefix, byGender, m_Info.Attribute, ePicture));
}

void KUiNewPlayer::UpdateProperty()
{
    for (int i = 0; i < series_num; ++i)
        m_propTypeInfoTable[i].button.CheckButton(i == m_Info.Attribute);

    const bool bMaleAllowed = m_Info.Attribute != series_water;
    const bool bFemaleAllowed = m_Info.Attribute != series_metal;
    // The two differ only for water and metal, where one gender is left and replaces the current
    // one. With a male figure chosen, a click on water makes bMaleAllowed false and Gender becomes
    // kFemale. The other series keep the gender as it was.
    if (bMaleAllowed != bFemaleAllowed)
        m_Info.Gender = bMaleAllowed ? kMale : kFemale;
    m_Male.Enable(bMaleAllowed);
    m_Male.SetShown(bMaleAllowed);
    m_Female.Enable(bFemaleAllowed);
    m_Female.SetShown(bFemaleAllowed);

    // Has to follow the gender correction, or it would show and voice a gender that the series
    // does not permit.
    SelGender();
    m_PropertyShow.SetText(m_propTypeInfoTable[m_Info.Attribute].propertyShow);
}

void KUiNewPlayer::SelGender()
{
    for (const Gender eGender : {kMale, kFemale}) {
        GetFigure(eGender).CheckButton(eGender == m_Info.Gender);
        ShowFigure(eGender, eGender == m_Info.Gender ? kBeingChosen : kNotChosen);
    }
    Wnd_SetFocusWnd(&m_Name);
    // Asks Breathe to replace the kBeingChosen picture with kChosen.
    m_bJustClicked = true;
    const PROPTYPEINFO& series = m_propTypeInfoTable[m_Info.Attribute];
    if (const std::string& sound = m_Info.Gender == kMale ? series.szMaleSound : series.szFemaleSound; !sound.empty())
        UiSoundPlay(sound);
}

void KUiNewPlayer::Breathe()
{
    m_Male.NextFrame();
    m_Female.NextFrame();
    // The flag stays set until the figure reports frames, so the swap is tried again on later
    // calls and happens once for each selection.
    if (m_bJustClicked && GetFigure(m_Info.Gender).GetMaxFrame() > 0) {
        ShowFigure(m_Info.Gender, kChosen);
        m_bJustClicked = false;
    }
}

void KUiNewPlayer::OnGender(Gender eGender)
{
    UiSoundPlay(UI_SI_PLAYER_ATTRIB);
    m_Info.Gender = eGender;
    SelGender();
}

void KUiNewPlayer::OnSeries(OBJ_ATTRIBYTE_TYPE eSeries)
{
    m_Info.Attribute = static_cast<uint8_t>(eSeries);
    UiSoundPlay(UI_SI_PLAYER_ATTRIB);
    UpdateProperty();
}

bool KUiNewPlayer::GetInputInfo()
{
    m_Info.Name = m_Name.GetText();
    // Done before the check, so the filter sees the name as it will be sent. One byte replaces one
    // byte, so the length stays the same.
    std::ranges::replace(m_Info.Name, ' ', kNameSpace);
    const auto fault = FindNameFault(m_Info.Name);
    if (fault) {
        Hide();
        KUiConnectInfo::OpenWindow(*fault, CI_NS_NEW_ROLE_WND, m_Info.NativePlaceId);
    }
    return !fault;
}

void KUiNewPlayer::OnOk()
{
    // On a fault GetInputInfo has already hidden this window and opened the report.
    if (!GetInputInfo())
        return;
    // A refusal leaves a result, which the connection window reports.
    g_LoginLogic.CreateRole(m_Info);
    KUiConnectInfo::OpenWindow(CI_MI_CREATING_ROLE, LL_S_IN_GAME, m_Info.NativePlaceId);
    Hide();
}

void KUiNewPlayer::OnCancel()
{
    Hide();
    // Passing the id back lets the list select the same place again.
    KUiSelNativePlace::OpenWindow(m_Info.NativePlaceId);
}
