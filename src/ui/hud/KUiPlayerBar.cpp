// The player bar's build, its scheme, its heartbeat and its messages.
#include "ui/hud/KUiPlayerBar.h"

#include "base/file/KFilePath.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "base/time/ImageClock.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "net/login/KLoginLogic.h"
#include "scene/draw/SceneView.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/hud/KUiCustomPos.h"
#include "ui/hud/PlayerBarText.h"
#include "ui/item/KUiStatus.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/shell/KUiBase.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiFaceSelector.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/window/WndColor.h"
#include "widgets/window/WndMessage.h"

namespace {

const std::string_view kItemButtonList = R"(\Ui\Ui3\消息集合面板_左.ini)"_gbk;
constexpr int kTicksPerSecond = 18;
// Counted in heartbeats of the bar, not in milliseconds.
constexpr int kAutoPlayDefaultsDelay = 20;
constexpr std::string_view kVideoFolder = R"(\Video)";

/// The item buttons' number, read once for each bar.
int ItemButtonCount()
{
    KIniFile ini;
    if (!ini.Load(kItemButtonList))
        return KUiPlayerBar::kDefaultItemButtons;
    const int nCount = ini.GetInteger("ChatRoom_List", "MaxMsgCount", KUiPlayerBar::kDefaultItemButtons);
    // The clamp keeps a negative or huge number in the file from reaching the reserve and the loop
    // in BuildItemButtons.
    return std::clamp(nCount, 0, KUiPlayerBar::kMaxItemButtons);
}

/// "N/A" below one second and a tick; then whole hours, minutes or seconds.
std::string CountdownText(int nTicks)
{
    // 60 and 3600 seconds of 18 ticks each.
    constexpr int kTicksPerMinute = 1080, kTicksPerHour = 64800;
    // 18 ticks still give "N/A" and 19 give "1s". Division rounds down, so 1079 ticks are "59s",
    // 1080 are "1m" and 64799 are "59m".
    if (nTicks < kTicksPerSecond + 1)
        return "N/A";
    if (nTicks >= kTicksPerHour)
        return fmt::format("{}h", nTicks / kTicksPerHour);
    if (nTicks >= kTicksPerMinute)
        return fmt::format("{}m", nTicks / kTicksPerMinute);
    return fmt::format("{}s", nTicks / kTicksPerSecond);
}

} // namespace

// Filled when the bar is opened visibly, and then ends with a separator, so a file name can be
// appended directly.
std::string g_szVideoPath;

// ---- The build

KUiPlayerBar::KUiPlayerBar() : KGameWindow({.file = "UiPlayerBar.ini", .layer = WL_LOWEST})
{
    AddControl(m_Face, "Face");
    AddControl(m_GmBtn, "GmBtn");
    AddControl(m_HideGmBtn, "HideGmBtn");
    AddControl(m_InputEdit, "InputEdit");
    AddControl(m_ChannelSwitchBtn, "ChannelBtn");
    AddControl(m_SendBtn, "SendBtn");
    // Icons and texts each share one scheme section, so they start on the same spot;
    // UpdateBuffIcons spreads them out.
    for (int i = 0; i < kBuffIconCount; ++i) {
        AddControl(m_MiniIconSkill[i], "BuffImage");
        AddControl(m_MiniIconText[i], "txtBuffTime");
    }
    BuildItemButtons();
    AddControl(m_AutoPlayStatus, "AutoPlayStatus");
    AddControl(m_ProgressExpDay, "ProgressExpDay");

    On(WND_N_BUTTON_CLICK, m_Face, [this](intptr_t) {
        if (KUiFaceSelector::GetIfVisible())
            KUiFaceSelector::CloseWindow(false);
        else
            KUiFaceSelector::OpenWindow(this, 0);
    });
    On(WND_N_BUTTON_CLICK, m_SendBtn, [this](intptr_t) {
        CloseFacePicker();
        OnSend(false);
    });
    On(WND_N_BUTTON_CLICK, m_ChannelSwitchBtn, [this](intptr_t) {
        CloseFacePicker();
        PopupChannelMenu();
    });
    // This event opens the same menu as a click, but leaves the face picker as it is.
    On(WND_N_CHILD_EVENT, m_ChannelSwitchBtn, [this](intptr_t) { PopupChannelMenu(); });
    On(WND_N_BUTTON_CLICK, m_GmBtn, [](intptr_t) { PopUpGMMenu(); });
    // Shows or hides the other GM button, which OpenWindow hides whenever it shows the bar.
    On(WND_N_BUTTON_CLICK, m_HideGmBtn, [this](intptr_t) {
        if (m_GmBtn.IsVisible())
            m_GmBtn.Hide();
        else
            m_GmBtn.Show();
    });
    // Any change of the text sets the history counter back to 0, as EmptyHistory does.
    On(WND_N_EDIT_CHANGE, m_InputEdit, [this](intptr_t) { m_cPreMsgCounter = 0; });
    // The parameter carries text. Null or empty text inserts nothing and leaves the focus where it
    // was.
    On(WND_N_DIALOG_RESULT, [this](uintptr_t, intptr_t nParam, int) {
        if (const std::string_view text = nParam ? ParamText(nParam) : std::string_view(); !text.empty()) {
            m_InputEdit.InsertString(text);
            Wnd_SetFocusWnd(&m_InputEdit);
        }
    });
    On(WND_N_POPUPMENU_SELECT, [this](uintptr_t uParam, intptr_t nParam, int) {
        // The sender names the window that the menu was opened for. The cast to KWndWindow comes
        // before the conversion to a number, so that the address of the base part is compared,
        // which may differ from that of the whole object.
        if (uParam == reinterpret_cast<uintptr_t>(static_cast<KWndWindow*>(this)))
            OnMenuChoice(nParam);
    });
    On(WND_N_POPUPMENU_ANCHOR_SELECT, [this](uintptr_t uParam, intptr_t nParam, int) {
        // Only the channel menu reacts to this message; choices from the bar's other menus stop
        // here.
        if (uParam == reinterpret_cast<uintptr_t>(static_cast<KWndWindow*>(this)) &&
            KPopupMenuChoice(nParam).uCallerParam == kChannelMenu)
            OnChannelMenuChoice(WND_N_POPUPMENU_ANCHOR_SELECT, nParam);
    });
    // An object dropped on the bar, and taps on objects that it does not hold, change nothing.
    for (const uint32_t uMsg :
         {WND_N_OBJECT_MOVE, WND_N_OBJECT_OPERATE, WND_N_OBJECT_ACTIVATE, WND_N_OBJECT_TAP, WND_N_EDIT_COMMIT})
        On(uMsg, [](uintptr_t, intptr_t, int) {});
}

void KUiPlayerBar::CloseFacePicker()
{
    if (KUiFaceSelector::GetIfVisible())
        KUiFaceSelector::CloseWindow(false);
}

// All buttons read the same scheme section. The list holds a reference to each of them until
// OnDestroy lets go.
void KUiPlayerBar::BuildItemButtons()
{
    const int nCount = ItemButtonCount();
    m_pItemBtn.reserve(nCount);
    for (int i = 0; i < nCount; ++i) {
        m_pItemBtn.push_back(host::MakeRef<KWndPureTextBtn>());
        AddControl(*m_pItemBtn.back(), "PostMsgItem");
    }
}

void KUiPlayerBar::Initialize()
{
    // An ini that was never loaded names no colour, so this takes the fallback derived from the
    // input's own focus colour.
    LoadFocusColors(KIniFile());
}

void KUiPlayerBar::OnSchemeLoaded(const KIniFile& ini)
{
    m_HideGmBtn.Hide();
    ClearItemBtn();
    for (int i = 0; i < kBuffIconCount; ++i) {
        m_MiniIconSkill[i].Hide();
        m_MiniIconText[i].Hide();
    }
    // The first icon's place in the scheme is the origin of the grid; UpdateBuffIcons counts
    // columns and rows from it.
    m_nX = m_MiniIconSkill[0].m_Left;
    m_nY = m_MiniIconSkill[0].m_Top;
    m_nGapX = ini.GetInteger("BuffImage", "GapX", 0);
    m_nGapY = ini.GetInteger("BuffImage", "GapY", 0);
    // The present value is also the default, so a scheme without the key leaves it unchanged.
    ini.GetInteger("BuffImage", "Column", m_nColum, m_nColum);
    ini.GetInteger("BuffImage", "HeightRow", m_nRowHeight, m_nRowHeight);
    LoadBuffList(ini);
    LoadFocusColors(ini);
    // Two equal values draw a full bar until UpdateXXXNumber brings the real ones.
    constexpr int kFullBar = 2000;
    m_ProgressExpDay.Set2IntValue(kFullBar, kFullBar);
    m_ProgressExpDay.SetText("100%");
    m_nChannelMenuOffX = ini.GetInteger("MenuOffset", "MenuOffsetX", 0);
    m_nChannelMenuOffY = ini.GetInteger("MenuOffset", "MenuOffsetY", 0);
}

void KUiPlayerBar::LoadBuffList(const KIniFile& ini)
{
    constexpr size_t kNameSize = 36, kSprSize = 64, kDescSize = 100;
    const int nCount = std::clamp(ini.GetInteger("BuffList", "BuffCount", 0), 0, kMaxBuffDefinitions);
    // Replaces the list of an earlier load. The keys count from 0, so the first buff is read from
    // Buff_0_ID, Buff_0_Name and so on.
    m_sMiniSkill.assign(nCount, {});
    for (int i = 0; i < nCount; ++i) {
        VMiniIconSkill& buff = m_sMiniSkill[i];
        buff.nSkillId = ini.GetInteger("BuffList", fmt::format("Buff_{}_ID", i), 0);
        buff.szName = ini.GetString("BuffList", fmt::format("Buff_{}_Name", i), {}, kNameSize);
        buff.szSpr = ini.GetString("BuffList", fmt::format("Buff_{}_Image", i), {}, kSprSize);
        buff.szDesc = ini.GetString("BuffList", fmt::format("Buff_{}_Desc", i), {}, kDescSize);
    }
}

/// Without a colour of its own, a dimmed copy of the focus colour tells that the channel cannot be afforded.
void KUiPlayerBar::LoadFocusColors(const KIniFile& ini)
{
    constexpr uint32_t kDefaultRed = 0x6C, kDefaultTransparency = 12;
    m_uCanFocusColor = m_InputEdit.m_FocusBkColor;
    const std::string colour = ini.GetString("InputEdit", "FocusNoCanBKColor");
    if (!ini.IsLoaded() || colour.empty()) {
        // Keeps the two low bytes, puts 0x6C into the third and 12 into the top one: 0x00FFFFFF
        // becomes 0x0C6CFFFF.
        m_uNotCanFocusColor = (m_uCanFocusColor & 0xFFFF) | kDefaultRed << 16 | kDefaultTransparency << 24;
        return;
    }
    m_uNotCanFocusColor = ::GetColor(colour) & kRgbMask;
    // The top byte is set only when the scheme has the alpha key; otherwise the masked colour
    // stays as it is.
    if (int nAlpha = 0; ini.GetInteger("InputEdit", "FocusNoCanBKColorAlpha", 0, nAlpha))
        m_uNotCanFocusColor = WithAlphaByte(m_uNotCanFocusColor, ToTransparencyBits(nAlpha));
}

void KUiPlayerBar::OnDestroy()
{
    // The buttons leave the bar while the list still holds them, so RemoveChild gets live objects.
    // Clearing the list first could free them.
    for (const host::RefPtr<KWndPureTextBtn>& pButton : m_pItemBtn)
        RemoveChild(pButton.Get());
    m_pItemBtn.clear();
    KGameWindow::OnDestroy();
}

// ---- Opening and closing

KUiPlayerBar* KUiPlayerBar::OpenWindow(bool bHide)
{
    if (!bHide)
        KUiChatCentre::OpenWindow(false);
    // Must be read before Create, after which a new bar can no longer be told from an old one.
    const bool bNew = !m_pSelf;
    KUiPlayerBar* pSelf = Create();
    if (!pSelf)
        return nullptr;
    if (!bHide) {
        // Fills in the numbers before the bar appears, so it does not come up with stale ones.
        pSelf->UpdateData();
        pSelf->Show();
        // The lamp comes back with the first heartbeat that finds auto play running.
        pSelf->m_AutoPlayStatus.Hide();
        pSelf->m_GmBtn.Hide();
    } else if (bNew) {
        // Its scheme shows a new bar; one that was shown stays so.
        pSelf->Hide();
    }
    // Runs for a hidden opening too, as long as the player is in the game.
    if (g_LoginLogic.m_Status == LL_S_IN_GAME)
        ResetChannelSession();
    if (!bHide) {
        pSelf->EmptyRecentNames();
        g_szVideoPath = g_GetFullPath(kVideoFolder);
        if (!g_szVideoPath.ends_with('/') && !g_szVideoPath.ends_with('\\'))
            g_szVideoPath += '/';
    }
    return pSelf;
}

void KUiPlayerBar::CloseWindow(bool bDestroy)
{
    // The history goes even when the bar is only hidden. It has to be emptied first, since the
    // base call may destroy the object.
    if (KUiPlayerBar* pSelf = m_pSelf)
        pSelf->EmptyHistory();
    KGameWindow::CloseWindow(bDestroy);
}

void KUiPlayerBar::Rebuild()
{
    // Copied out because closing destroys the input. Only the typed line is carried over; the
    // history of sent lines is lost with the old bar.
    const std::string typed = m_pSelf ? m_pSelf->m_InputEdit.GetText() : std::string();
    CloseWindow(true);
    KUiPlayerBar* pSelf = OpenWindow(false);
    if (pSelf && !typed.empty())
        pSelf->m_InputEdit.SetText(typed);
}

void KUiPlayerBar::EmptyHistory()
{
    m_cPreMsgCounter = 0;
    m_cLatestMsgIndex = 0;
    for (std::string& line : m_RecentMsg)
        line.clear();
}

void KUiPlayerBar::SetSelfName(std::string_view name)
{
    // Leaves room for a terminating zero in a field of kChatNameSize bytes; a longer name is cut.
    m_szSelfName = name.substr(0, kChatNameSize - 1);
}

void KUiPlayerBar::OnSelfNameChanged(uintptr_t uName)
{
    if (uName)
        SetSelfName(ParamText(uName));
}

// Returns 0 and leaves the three outputs untouched when there is no bar. Otherwise they hold what
// the last UpdateXXXNumber read, not a fresh query.
int KUiPlayerBar::GetExp(int64_t& nFull, int64_t& nCurrLevelExp, int64_t& nCurrentExp)
{
    const KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf)
        return 0;
    nFull = pSelf->m_nExperienceFull;
    nCurrLevelExp = pSelf->m_nCurLevelExperience;
    nCurrentExp = pSelf->m_nExperience;
    return 1;
}

void KUiPlayerBar::GetFaceAnchorForFaceSelector(int& ax, int& ay)
{
    // Brings the absolute position up to date from the parents before it is read.
    m_Face.SyncAbsoluteFromParentChain();
    const tagPOINT at = m_Face.GetAbsolutePos();
    ax = at.x;
    ay = at.y;
}

// Starts the countdown that Breathe runs down; another call before it ends starts it afresh.
// Without a bar the request is lost.
void KUiPlayerBar::SetUpAutoLife()
{
    if (m_pSelf)
        m_pSelf->m_nUpLifeLoop = kAutoPlayDefaultsDelay;
}

void KUiPlayerBar::SetUpAutoMana()
{
    if (m_pSelf)
        m_pSelf->m_nUpManaLoop = kAutoPlayDefaultsDelay;
}

// ---- The heartbeat

void KUiPlayerBar::Breathe()
{
    // Outside the game the counters stand still as well, so a pending countdown resumes where it
    // stopped.
    if (g_LoginLogic.m_Status != LL_S_IN_GAME)
        return;
    QueryChannelsWhileNone();
    LayoutAutoSubButtons();
    KUiFaceSelector::UpdateFollowCallerLayout();
    ++m_Loop;
    CountDownAutoPlayDefaults();
    int nMana = 0;
    int nFullMana = 0;
    UpdateXXXNumber(nMana, nFullMana);
    UpdateRuntimeAttribute();
    DrainChannelQueues();
    // The buff icons follow about once a second, every 18th heartbeat; the other updates run each
    // time.
    if (m_Loop % kTicksPerSecond == 0)
        UpdateBuffIcons();
    UpdateAutoPlayLamp();
}

/// The centre's channels come some time after the game starts: ask quickly at first, then every 1.5 s.
void KUiPlayerBar::QueryChannelsWhileNone()
{
    constexpr uint32_t kQuickInterval = 500, kSlowInterval = 1500;
    constexpr int kQuickTries = 8;
    if (KUiMsgCentrePad::GetChannelCount() > 0) {
        // Back to 0, so that the next query goes out without a wait should the channels vanish
        // again.
        s_nChannelQueryTries = 0;
        return;
    }
    const uint32_t uNow = IR_GetCurrentTime();
    const uint32_t uInterval = s_nChannelQueryTries < kQuickTries ? kQuickInterval : kSlowInterval;
    // The first query goes out at once. If none is answered, queries two to eight follow 500 ms
    // apart, the eighth at 3.5 s, and the ninth comes at 5 s.
    if (s_nChannelQueryTries != 0 && uNow - s_uLastChannelQuery < uInterval)
        return;
    s_uLastChannelQuery = uNow;
    s_nChannelQueryTries = std::min(s_nChannelQueryTries + 1, kQuickTries);
    KUiMsgCentrePad::QueryAllChannel();
}

void KUiPlayerBar::CountDownAutoPlayDefaults()
{
    // A non-zero argument sets up the life defaults.
    if (m_nUpLifeLoop > 0 && --m_nUpLifeLoop == 0)
        KUiAutoPlay::SetUpLifeDefault(1);
    if (m_nUpManaLoop > 0 && --m_nUpManaLoop == 0)
        KUiAutoPlay::SetUpLifeDefault(0);
}

void KUiPlayerBar::UpdateXXXNumber(int& nMana, int& nFullMana)
{
    // Set first, so that callers get zeros when there is no core shell.
    nMana = nFullMana = 0;
    if (!g_pCoreShell)
        return;
    KUiPlayerRuntimeInfo info;
    g_pCoreShell->GetGameData(GDI_PLAYER_RT_INFO, ParamOf(info), 0);
    m_nExperienceFull = info.nExperienceFull;
    m_nCurLevelExperience = info.nCurLevelExperience;
    m_nExperience = info.nExperience;
    // The status window is served from the same query, but only while it is visible.
    if (KUiStatus* pStatus = KUiStatus::GetIfVisible())
        pStatus->UpdateRuntimeInfo(&info);

    KUiSceneTimeInfo timeInfo;
    g_pCoreShell->SceneMapOperation(GSMOI_SCENE_TIME_INFO, ParamOf(timeInfo), 0);
    m_nMapId = timeInfo.nSceneId;
    KUiMiniMap::UpdateSceneTimeInfo(&timeInfo);
    KUiSceneDragPosInfo dragPos;
    g_pCoreShell->SceneMapOperation(GSMOI_GET_DRAGCOORD_INFO, 0, ParamOf(dragPos));
    KUiMiniMap::UpdateScenePos(&dragPos);

    nMana = std::max(info.nMana, 0);
    nFullMana = std::max(info.nManaFull, 0);
    constexpr int kPercentStep = 1'000'000;
    m_ExpDayLimit = info.nExpDayLimit;
    m_ProgressExpDay.Set2IntValue(m_ExpDayLimit, kFullDayLimit);
    // One percent is 1,000,000 units, rounded down: 50,000,000 reads "50%" and 1,999,999 reads
    // "1%".
    m_ProgressExpDay.SetText(fmt::format("{}%", info.nExpDayLimit / kPercentStep));

    // The game menu's button sets the flag. The check for a visible editor keeps this from opening
    // it again in each heartbeat while the flag stays set.
    if (g_UiBase.m_bCustomPos && !KUiCustomPos::GetIfVisible())
        KUiCustomPos::OpenWindow();
}

void KUiPlayerBar::UpdateRuntimeAttribute()
{
    KUiStatus* pStatus = KUiStatus::GetIfVisible();
    // The core is asked only while the status window is there to show the answer.
    if (!pStatus || !g_pCoreShell)
        return;
    KUiPlayerAttribute attribute;
    g_pCoreShell->GetGameData(GDI_PLAYER_RT_ATTRIBUTE, ParamOf(attribute), 0);
    pStatus->UpdateRuntimeAttribute(&attribute);
}

void KUiPlayerBar::UpdateData()
{
    int nMana = 0;
    int nFullMana = 0;
    UpdateXXXNumber(nMana, nFullMana);
    UpdateRuntimeAttribute();
}

void KUiPlayerBar::UpdateBuffIcons()
{
    // Everything is hidden first and then shown again from the front, so icons of states that have
    // ended disappear.
    for (int i = 0; i < kBuffIconCount; ++i) {
        m_MiniIconSkill[i].Hide();
        m_MiniIconText[i].Hide();
    }
    if (!g_pCoreShell)
        return;
    // The call fills both arrays and returns the number of states; zero or less leaves the icons
    // hidden.
    const int nStates = static_cast<int>(
        g_pCoreShell->GetGameData(GDI_CUSTOM_SKILLS, ParamOf(m_SkillState.data()), ParamOf(m_PTInfo.data())));
    if (nStates <= 0 || m_sMiniSkill.empty())
        return;
    int k = 0;
    // k counts the icons shown, not the states read. A state without an entry in the scheme's list
    // is skipped and leaves no gap in the grid.
    for (int i = 0; i < std::min(nStates, kMaxStates) && k < kBuffIconCount; ++i) {
        const TeskGetStateSkill& state = m_SkillState[i];
        const auto found = std::ranges::find(m_sMiniSkill, state.nSkillId, &VMiniIconSkill::nSkillId);
        if (found == m_sMiniSkill.end())
            continue;
        // With 8 columns, the icon with k = 9 goes to column 1 of row 1. A column count of 0 or
        // less puts them all in one row.
        const int nColumn = m_nColum > 0 ? k % m_nColum : k;
        const int nRow = m_nColum > 0 ? k / m_nColum : 0;
        const int x = m_nX + m_nGapX * nColumn;
        // A child's place counts from the bar's top here, as the scheme gives it: the screen's height is not taken off.
        const int y = m_nY + m_nRowHeight * nRow;
        KWndImage& icon = m_MiniIconSkill[k];
        icon.SetImage(found->szSpr);
        icon.SetPosition(x, y);
        icon.Show();
        KWndText32& text = m_MiniIconText[k];
        // The vertical gap is the distance from an icon to its own text; rows are spaced by
        // m_nRowHeight instead.
        text.SetPosition(x, y + m_nGapY);
        text.SetText(CountdownText(state.nTime));
        text.Show();
        ++k;
    }
}

void KUiPlayerBar::UpdateAutoPlayLamp()
{
    if (!KUiAutoPlay::IsRunning()) {
        m_AutoPlayStatus.Hide();
        return;
    }
    m_AutoPlayStatus.Show();
    // One call for each heartbeat keeps the lamp's animation going while auto play runs.
    m_AutoPlayStatus.NextFrame(false);
}

void KUiPlayerBar::PaintWindow()
{
    // Tied to painting, not to the heartbeat, and done before the bar's own image is drawn.
    FollowChannelList();
    KWndImage::PaintWindow();
}

// ---- Messages

int KUiPlayerBar::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    // The base runs the handlers registered in the constructor. Its result counts only for
    // messages not listed below; for those the answer is 0, whatever the handler did.
    const int nHandled = KGameWindow::WndProc(uMsg, uParam, nParam, nExtra);
    switch (uMsg) {
    case WND_N_BUTTON_CLICK:
    case WND_N_DIALOG_RESULT:
    case WND_N_POPUPMENU_SELECT:
    case WND_N_POPUPMENU_ANCHOR_SELECT:
    case WND_N_EDIT_CHANGE:
    case WND_N_OBJECT_MOVE:
    case WND_N_OBJECT_OPERATE:
    case WND_N_OBJECT_ACTIVATE:
    case WND_N_OBJECT_TAP:
    case WND_N_EDIT_COMMIT: return 0;
    default: return nHandled;
    }
}

void KUiPlayerBar::OnMenuChoice(intptr_t nParam)
{
    const KPopupMenuChoice choice(nParam);
    // The value given when the menu was opened tells which menu this is; an unknown one is
    // ignored. The channel menu also gets the message, as its handler serves anchor choices too.
    switch (choice.uCallerParam) {
    case kChannelMenu: OnChannelMenuChoice(WND_N_POPUPMENU_SELECT, nParam); break;
    case kPkMenu: OnSelectPKMode(choice.uID); break;
    case kRecordMenu: OnSelectRecord(choice.uID); break;
    case kGmMenu: OnSelectGMCmd(choice.uID); break;
    }
}

void GetFormatedTimeString(const std::tm& time, std::string& text)
{
    // Months count from 0 and years from 1900 in std::tm. The hour is not padded: 5 March 2024,
    // 9:07 gives "05.03.2024  9:07".
    text = fmt::format("{:02}.{:02}.{}  {}:{:02}", time.tm_mday, time.tm_mon + 1, time.tm_year + 1900, time.tm_hour,
                       time.tm_min);
}
