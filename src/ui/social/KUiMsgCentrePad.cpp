// The chat centre's window: the rooms, their tabs, the mode button that folds the window away and resizes the rooms.
#include "ui/social/KUiMsgCentrePad.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "net/login/KLoginLogic.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/shell/UiShell.h"
#include "ui/social/KUiPostMsgItem.h"
#include "widgets/list/KInlinePicSink.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/window/WndColor.h"
#include "widgets/window/WndMessage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view kLeftScheme = R"(\Ui\Ui3\UiMsgCentrePad_Left.ini)";
constexpr std::string_view kRightScheme = R"(\Ui\Ui3\UiMsgCentrePad_Right.ini)";
constexpr std::string_view kCullTimer = "msgcentre_list_cull";
constexpr std::string_view kCacheTimer = "msgcentre_chat_cache";
constexpr int kModeFoldedFrame = 3;
// Handed to KPopupMenu::Popup by PopupEmoteMenu and compared with the choice's uCallerParam in
// WndProc, which is how the window recognises an answer to its emote menu.
constexpr uint32_t kEmoteMenu = 1;
constexpr uint16_t kNoChoice = 0xFFFF;

// Overwrites the top byte of what GetColor gives with a control code, so that byte of a KRColor
// made here says what the colour is for and carries no opacity.
KRColor ColorControl(std::string_view text, uint8_t byControl)
{
    KRColor color{.Color_dw = ::GetColor(text)};
    color.Color_b.a = byControl;
    return color;
}

KRColor ReadColor(const KIniFile& ini, std::string_view section, std::string_view key, uint8_t byControl)
{
    return ColorControl(ini.GetString(section, key, "0,0,0"), byControl);
}

/// Registers an image of the scheme as a picture inside texts; 0xFFFF without one, or before the pictures exist.
uint16_t ReadPicture(const KIniFile& ini, std::string_view section, std::string_view key, uint16_t* pHeight = nullptr)
{
    // The height is written only when the picture was registered. After a failure *pHeight keeps
    // what the caller had there, so a caller that needs 0 must set it beforehand, as
    // LoadChannelResources does by resetting its entry.
    uint16_t wIndex = 0xFFFF;
    const std::string image = ini.GetString(section, key);
    if (image.empty() || !m_pInlinePicSink || !m_pInlinePicSink->AddCustomInlinePic(wIndex, image))
        return 0xFFFF;
    if (pHeight) {
        int nWidth = 0, nHeight = 0;
        m_pInlinePicSink->GetPicSize(wIndex, nWidth, nHeight);
        *pHeight = static_cast<uint16_t>(nHeight);
    }
    return wIndex;
}

/// The queue depth a scheme's "SendMsgNum" gives: -1 is 1, then N + 1 up to 10.
uint32_t QueueDepth(int nValue)
{
    if (nValue == -1)
        return 1;
    // The sum is unsigned, so a value below -1 ends at the cap: -2 becomes 0xFFFFFFFF and gives
    // 10. -1 would wrap to a depth of 0, which is why it returns earlier. 0 gives 1, and 9 or more
    // gives 10.
    const auto depth = static_cast<uint32_t>(nValue) + 1;
    return depth < 10 ? depth : 10;
}

} // namespace

KUiMsgCentrePad::KUiMsgCentrePad() : KGameWindow({.file = kLeftScheme, .layer = WL_LOWEST})
{
    // All five rooms share one layout.
    for (KWndMessageListBox* pRoom : Rooms())
        AddControl(*pRoom, "ChatRoom");
    AddControl(m_AllChannel, "AllChannel");
    AddControl(m_Whisper, "Whisper");
    AddControl(m_Society, "Society");
    AddControl(m_Faction, "Faction");
    AddControl(m_Other, "Other");
    AddControl(m_Mode, "Mode");
    AddControl(m_Restore, "Restore");
    AddControl(m_Sys, "SysRoom");
}

KUiMsgCentrePad::~KUiMsgCentrePad() = default;

std::unique_ptr<KIniFile> KUiMsgCentrePad::OpenScheme(std::string_view /*folder*/) const
{
    // The centre has one layout whatever the scheme folder is.
    return Wnd_OpenScheme({}, m_bDockLeftSide ? kLeftScheme : kRightScheme);
}

void KUiMsgCentrePad::LoadScheme(std::string_view scheme)
{
    KGameWindow::LoadScheme(scheme);
}

// ---- The scheme

void KUiMsgCentrePad::OnSchemeLoaded(const KIniFile& ini)
{
    for (KWndMessageListBox* pRoom : Rooms())
        pRoom->m_bContentAlignTop = false;
    m_Sys.m_bContentAlignTop = false;
    // HideOffLeft moves the restore button away from its scheme position, so that position is kept
    // here for OnRestoreClick to put back.
    m_nRestoreBaseLeft = m_Restore.m_Left;
    m_nRestoreBaseTop = m_Restore.m_Top;
    m_Restore.Hide();
    // A drag can shrink the rooms to a quarter of the scheme's size, but not below 96 by 48. A
    // scheme width of 480 gives 120, while 300 gives 75 and is raised to 96. Reading one room is
    // enough because the five share a section.
    m_nChatSizeMinW = std::max(m_ChatRoom.m_Width / 4, 96);
    m_nChatSizeMinH = std::max(m_ChatRoom.m_Height / 4, 48);
    uint16_t wPic = ReadPicture(ini, "Main", "CheckOnImage");
    // ReadPicture's 0xFFFF turns into -1 in a short, the value these two members also start with.
    m_nCheckOnPicIndex = static_cast<short>(wPic);
    wPic = ReadPicture(ini, "Main", "CheckOffImage");
    m_nCheckOffPicIndex = static_cast<short>(wPic);
    LoadMSNInfo(ini);
    LoadChannelResources(ini);
    PlaceAfterScheme();
}

void KUiMsgCentrePad::LoadMSNInfo(const KIniFile& ini)
{
    constexpr std::string_view kRoom = "MSNRoom";
    KMSN_ChannelInfo& info = m_MSNInfo;
    info.uTextColorSelf = ReadColor(ini, kRoom, "TextColorSelf", KTC_COLOR);
    info.uTextBorderColorSelf = ReadColor(ini, kRoom, "TextBorderColorSelf", KTC_BORDER_COLOR);
    info.nSelfTextPicIndex = ReadPicture(ini, kRoom, "Self_TextImage");
    const int nAlpha = ini.GetInteger(kRoom, "TextBKColorSelfAlpha", 128);
    // Turns an opacity of 0 to 255 into an inverse level of 31 to 0: 0 gives 31, the default 128
    // gives 31 - 16 = 15, and 255 gives 31 - 31 = 0. A negative value counts as 0, and one above
    // 255 takes the fixed level 22.
    const uint32_t uLevel = nAlpha > 255 ? 22 : 31 - static_cast<uint32_t>(std::max(nAlpha, 0)) / 8;
    // The level goes into the top byte, so the colour's own top byte is masked off first. Unlike
    // the neighbouring colours, this one has no KTC control code.
    info.uTextBKColorSelf = (::GetColor(ini.GetString(kRoom, "TextBKColorSelf", "0,0,0")) & 0xFFFFFF) | (uLevel << 24);
    info.uTextFriendColor = ReadColor(ini, kRoom, "TextColorFriend", KTC_COLOR);
    info.uTextBorderFriendColor = ReadColor(ini, kRoom, "TextBorderColorFriend", KTC_BORDER_COLOR);
    info.nFriendMenuPicIndex = ReadPicture(ini, kRoom, "Friend_MenuImage", &info.nFriendMenuPicHeight);
    info.uFriendMenuBkColor = ReadColor(ini, kRoom, "Friend_MenuBkColor", 0);
    info.nFriendTextPicIndex = ReadPicture(ini, kRoom, "Friend_TextImage");
    ini.GetString(kRoom, "Friend_Sound", "", info.szFriendSoundFileName);
    info.uTextColorUnknown = ReadColor(ini, kRoom, "TextColorUnknown", KTC_COLOR);
    info.uTextBorderColorUnknown = ReadColor(ini, kRoom, "TextBorderColorUnknown", KTC_BORDER_COLOR);
    info.nStrangerMenuPicIndex = ReadPicture(ini, kRoom, "Stranger_MenuImage", &info.nStrangerMenuPicHeight);
    info.uStrangerMenuBkColor = ReadColor(ini, kRoom, "Stranger_MenuBkColor", 0);
    info.nStrangerTextPicIndex = ReadPicture(ini, kRoom, "Stranger_TextImage");
    m_NameColor = ReadColor(ini, "Main", "NameTextColor", KTC_COLOR);
    m_BorderNameColor = ReadColor(ini, "Main", "NameTextBorderColor", KTC_BORDER_COLOR);
}

void KUiMsgCentrePad::LoadChannelResources(const KIniFile& ini)
{
    m_nChannelsResource = 0;
    // The keys must run without a gap from Channel0, because the first missing number ends the
    // list: with Channel0, Channel1 and Channel3 the scheme has two channels. A resource index is
    // therefore the number in the key.
    for (int n = 0; n < kMaxChannelResources; ++n) {
        KChannelResourceInfo& resource = m_ChannelsResource[n];
        resource = {};
        const std::string key = "Channel" + std::to_string(n);
        if (!ini.Find("Channels", key))
            break;
        ini.GetString("Channels", key, "", resource.cTitle);
        // The channel's own section is looked up by the title as it stands in the 32-byte field,
        // so a section name has to match the stored title.
        const std::string section(FieldText(resource.cTitle));
        resource.uTextColor = ReadColor(ini, section, "TextColor", KTC_COLOR);
        resource.uTextBorderColor = ReadColor(ini, section, "TextBorderColor", KTC_BORDER_COLOR);
        const std::string format = ini.GetString(section, "FormatName");
        // A format name that equals an entry of s_keys is replaced by the entry at the same place
        // of s_replacekeys, and another name is stored unchanged. The two arrays must therefore
        // keep the same order.
        const auto kind = std::ranges::find(s_keys, std::string_view(format));
        SetField(resource.cFormatName, kind != s_keys.end() ? s_replacekeys[kind - s_keys.begin()] : format);
        ini.GetString(section, "MenuText", "", resource.cMenuText);
        // The menu text doubles as the default here, so it has to be read first.
        ini.GetString(section, "DeactivateMenuText", FieldText(resource.cMenuText), resource.cMenuDeactivateText);
        resource.nMenuPicIndex = ReadPicture(ini, section, "MenuImage", &resource.nMenuPicHeight);
        // A scheme that names no separate picture for the inactive state shows the normal one,
        // with its height. The copy must come after the menu picture has been read and before the
        // optional override.
        resource.nMenuDeactivatePicIndex = resource.nMenuPicIndex;
        resource.nMenuDeactivatePicHeight = resource.nMenuPicHeight;
        if (!ini.GetString(section, "DeactivateMenuImage").empty())
            resource.nMenuDeactivatePicIndex =
                ReadPicture(ini, section, "DeactivateMenuImage", &resource.nMenuDeactivatePicHeight);
        resource.nTextPicIndex = ReadPicture(ini, section, "TextImage");
        resource.uMenuBkColor = ReadColor(ini, section, "MenuBkColor", 0);
        resource.nNeverClose = ini.GetInteger(section, "NeverClose", 0);
        ini.GetString(section, "Sound", "", resource.szSoundFileName);
        resource.uSendMsgInterval = static_cast<uint32_t>(ini.GetInteger(section, "SendMsgInterval", 0));
        resource.uSendMsgNum = QueueDepth(ini.GetInteger(section, "SendMsgNum", 0));
        // Raised after the entry is filled, so the entry that was reset just before the loop broke
        // off is not counted.
        m_nChannelsResource = n + 1;
    }
    std::string defaultTitle = ini.GetString("Channels", "DefaultChannel");
    // A 32-byte title field holds 31 characters and a terminator, so the name is cut to that
    // length before it is compared with the titles. The search has to follow the loop, which fills
    // the table it looks through.
    defaultTitle.resize(std::min<size_t>(defaultTitle.size(), 31));
    m_nDefaultChannelResource = defaultTitle.empty() ? -1 : FindChannelResourceIndex(defaultTitle);
    ini.GetString("Channels", "DefaultChannelSendName", "\x3F\xB5\xD5\x3F", m_DefaultChannelSendName);
}

// ---- Life

void KUiMsgCentrePad::Initialize()
{
    // The checked tab and the one room left showing must agree from the start; OnTabClick keeps
    // them in step afterwards.
    m_AllChannel.CheckButton(true);
    for (KWndMessageListBox* pRoom : {&m_WhisperRoom, &m_FactionRoom, &m_SocietyRoom, &m_OtherRoom})
        pRoom->Hide();
    m_Restore.Hide();
    ThawChatCache();
    // The callback holds a raw pointer to the window, so OnDestroy has to unschedule it under the
    // same name. While the system list is hidden the callback does nothing.
    Schedule(kCullTimer, 0.25F, [this](float) {
        if (m_Sys.IsVisible())
            m_Sys.CullListViewOffscreen();
    });
}

KUiMsgCentrePad* KUiMsgCentrePad::OpenWindow()
{
    KUiMsgCentrePad* pSelf = Create();
    if (!pSelf)
        return nullptr;
    pSelf->m_Sys.Show();
    pSelf->Show();
    for (KWndMessageListBox* pRoom :
         {&pSelf->m_WhisperRoom, &pSelf->m_FactionRoom, &pSelf->m_SocietyRoom, &pSelf->m_OtherRoom})
        pRoom->Hide();
    pSelf->ThawChatCache();
    pSelf->m_Sys.CullListViewOffscreen();
    pSelf->m_ChatRoom.CullListViewOffscreen();
    pSelf->m_Restore.Hide();
    if (!pSelf->m_ChatRoom.IsVisible())
        pSelf->m_ChatRoom.Show();
    FlushPendingChannels();
    EnsureChannels();
    // Channel ids can be asked for only within a game session. When the window opens earlier, this
    // step is skipped and somebody else has to call QueryAllChannel later.
    if (g_LoginLogic.m_Status == LL_S_IN_GAME)
        QueryAllChannel();
    return pSelf;
}

void KUiMsgCentrePad::CloseWindow(bool bDestroy)
{
    KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf)
        return;
    // Without bDestroy the object lives on and is merely hidden. Clear walks Rooms(), so the five
    // rooms lose their lines while the system list keeps its own for the next opening.
    if (!bDestroy) {
        Clear();
        pSelf->m_Sys.Hide();
        pSelf->Hide();
        pSelf->ThawChatCache();
        return;
    }
    pSelf->Destroy();
}

// Copies the lines of all six lists, destroys the window, opens a new one and adds the lines
// again. The place in Lists() is all that ties a copy to its list, so that order must be the same
// on both sides. With no window open nothing is copied, and the call amounts to OpenWindow.
void KUiMsgCentrePad::Rebuild()
{
    std::array<std::vector<KOneMsgInfo>, 6> kept;
    if (KUiMsgCentrePad* pSelf = GetSelf()) {
        const auto lists = pSelf->Lists();
        for (size_t i = 0; i < lists.size(); ++i) {
            kept[i].assign(lists[i]->GetMessages().begin(), lists[i]->GetMessages().end());
            // The old window gives its linked items back; the new one makes its own as it builds the rows.
            for (KOneMsgInfo& message : kept[i])
                message.nPostItemIdx = 0;
        }
    }
    // The copies must be complete by now, because the lists are members of the window and go with
    // it. Destroying it also runs OnDestroy, which resets the chat session; OpenWindow then sets
    // the channels up again.
    CloseWindow(true);
    KUiMsgCentrePad* pSelf = OpenWindow();
    if (!pSelf)
        return;
    const auto lists = pSelf->Lists();
    for (size_t i = 0; i < lists.size(); ++i) {
        KWndMessageListBox& list = *lists[i];
        // Each line was stored with its own text colour, so the list's colour is exchanged for it
        // while the line is added. The list's own colour is put back afterwards, or later lines
        // would take that of the last one restored.
        const uint32_t uColor = list.m_MsgColor;
        for (const KOneMsgInfo& message : kept[i]) {
            list.m_MsgColor = message.uTextColor;
            list.AddOneMessage(message.Msg, message);
        }
        list.m_MsgColor = uColor;
    }
}

void KUiMsgCentrePad::OnDestroy()
{
    // The timers go first, so that neither can fire on a window being taken down. The base class
    // comes last, after the steps that still use the lists and the channel model.
    Unschedule(kCacheTimer);
    Unschedule(kCullTimer);
    ThawChatCache();
    ResetChatSession();
    KGameWindow::OnDestroy();
}

void KUiMsgCentrePad::Clear()
{
    if (KUiMsgCentrePad* pSelf = GetSelf()) {
        for (KWndMessageListBox* pRoom : pSelf->Rooms())
            pRoom->Clear();
    }
}

std::array<KWndMessageListBox*, 5> KUiMsgCentrePad::Rooms()
{
    return {&m_ChatRoom, &m_WhisperRoom, &m_FactionRoom, &m_SocietyRoom, &m_OtherRoom};
}

std::array<KWndMessageListBox*, 6> KUiMsgCentrePad::Lists()
{
    // Rebuild matches old and new lists by their place in this array, and Rooms() has the same
    // order without the system list.
    return {&m_Sys, &m_ChatRoom, &m_WhisperRoom, &m_FactionRoom, &m_SocietyRoom, &m_OtherRoom};
}

// Compares addresses only, so null and the system list answer false. GetMessageSendName and
// OnListSelect rely on a true answer before they cast the window to KWndMessageListBox.
bool KUiMsgCentrePad::IsRoom(const KWndWindow* pWnd)
{
    const auto rooms = Rooms();
    return std::ranges::find(rooms, pWnd) != rooms.end();
}

void KUiMsgCentrePad::ThawChatCache()
{
    m_bChatCacheFrozen = false;
    m_bChatCacheInteractive = false;
    m_fChatCacheIdleAge = 0;
    m_Sys.SetListViewDrawn(true);
    for (KWndMessageListBox* pRoom : Rooms())
        pRoom->SetListViewDrawn(true);
}

void KUiMsgCentrePad::SetAutoDelMsgInterval(unsigned uInterval)
{
    // Switching the interval on starts the count from this moment, not from an older deletion. An
    // interval of 0 leaves the last time as it was.
    m_uAutoDelMsgInterval = uInterval;
    if (uInterval)
        m_uLastDelMsgTime = GetTimeElapse();
}

int KUiMsgCentrePad::GetMessageSendName(const KWndWindow* pWnd, int nIndex, std::string& szCurText)
{
    if (!IsRoom(pWnd) || nIndex < 0) {
        szCurText.clear();
        return 0;
    }
    // A missing message counts as empty text and gives a length of 0.
    szCurText = static_cast<const KWndMessageListBox*>(pWnd)->GetOneMessage(nIndex, true).value_or("");
    // The cut comes before the search, so the returned length cannot exceed the text handed back.
    // "abc: hi" gives 3, and a line without a colon gives its whole length.
    szCurText.resize(std::min<size_t>(szCurText.size(), 256));
    const size_t colon = szCurText.find(':');
    return static_cast<int>(colon == std::string::npos ? szCurText.size() : colon);
}

// ---- Messages

void KUiMsgCentrePad::ModeButton::OnButtonStart()
{
    if (auto* pPad = dynamic_cast<KUiMsgCentrePad*>(GetParentWnd()))
        pPad->OnModeSizeBegin();
}

void KUiMsgCentrePad::ModeButton::OnButtonDrag(host::Vec2 point)
{
    if (auto* pPad = dynamic_cast<KUiMsgCentrePad*>(GetParentWnd()))
        pPad->OnModeSizeDrag(point);
}

void KUiMsgCentrePad::ModeButton::OnButtonCancel()
{
    if (auto* pPad = dynamic_cast<KUiMsgCentrePad*>(GetParentWnd()))
        pPad->FinishModeSize();
}

int KUiMsgCentrePad::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    switch (uMsg) {
    case WND_N_BUTTON_CLICK: {
        auto* pButton = reinterpret_cast<KWndWindow*>(uParam);
        // Tabs are tried first, then the mode and restore buttons. A click on another button falls
        // through to the base class.
        if (OnTabClick(pButton))
            return 0;
        if (pButton == &m_Mode) {
            OnModeClick();
            return 0;
        }
        if (pButton == &m_Restore) {
            OnRestoreClick();
            return 0;
        }
        break;
    }
    case WND_N_POPUPMENU_SELECT: {
        const KPopupMenuChoice choice(nParam);
        // The choice counts only if this window opened the menu, the menu carried the emote tag
        // and an entry was picked, 0xFFFF meaning that none was. Other answers are swallowed as
        // well, so the base class does not see them.
        if (uParam == reinterpret_cast<uintptr_t>(this) && choice.uCallerParam == kEmoteMenu && choice.uID != kNoChoice)
            ProcessEmote(m_EmoteTarget, {}, choice.uID);
        return 0;
    }
    // Answered here so that the base class does not handle it.
    case WND_N_CHILD_EVENT: return 0;
    case WND_N_LIST_SELECT:
        OnListSelect(reinterpret_cast<KWndWindow*>(uParam), static_cast<int>(nParam), nExtra);
        return 0;
    default: break;
    }
    return KGameWindow::WndProc(uMsg, uParam, nParam, nExtra);
}

bool KUiMsgCentrePad::OnTabClick(const KWndWindow* pButton)
{
    // Pairs each tab with its room. Both the search for the clicked button and the switching below
    // use this table, so a new tab needs just one more pair here.
    const std::array<std::pair<KWndButton*, KWndMessageListBox*>, 5> tabs = {{{&m_AllChannel, &m_ChatRoom},
                                                                              {&m_Whisper, &m_WhisperRoom},
                                                                              {&m_Society, &m_SocietyRoom},
                                                                              {&m_Faction, &m_FactionRoom},
                                                                              {&m_Other, &m_OtherRoom}}};
    const auto chosen = std::ranges::find(tabs, pButton, [](const auto& tab) { return tab.first; });
    if (chosen == tabs.end())
        return false;
    for (const auto& [pTab, pRoom] : tabs) {
        pTab->CheckButton(pTab == chosen->first);
        pRoom->SetShown(pTab == chosen->first);
    }
    // FinishModeSize gives hidden rooms a new size without laying out their lines, so a room that
    // has just become visible needs that done now.
    RelayoutVisibleChatRooms();
    return true;
}

void KUiMsgCentrePad::OnListSelect(KWndWindow* pList, int nRow, int nLinkedItem)
{
    // The system list and a click outside the rows set no destination, but both can still open a
    // linked item below.
    if (IsRoom(pList) && nRow >= 0) {
        std::string text = static_cast<KWndMessageListBox*>(pList)->GetOneMessage(nRow, true).value_or("");
        text.resize(std::min<size_t>(text.size(), 256));
        if (!text.starts_with(':')) {
            // A channel's title or a sender's name becomes the input's destination.
            std::string name = text.substr(0, text.find(':'));
            name.resize(std::min<size_t>(name.size(), 63));
            KUiPlayerBar::InputNameMsg(FindActivateChannelIndex(name) >= 0, name, true);
        }
    }
    // Stands outside the row test on purpose: an item link is followed whichever list it came
    // from.
    if (nLinkedItem != 0)
        KUiPostMsgItem::OpenWindow(nLinkedItem);
}

void KUiMsgCentrePad::PopupEmoteMenu(KPopupMenuData menu, std::string_view target)
{
    KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf || menu.Items.empty())
        return;
    // The choice arrives later as a window message that does not carry the target, so the name is
    // kept here until WndProc passes it to ProcessEmote. Opening another menu replaces it.
    pSelf->m_EmoteTarget = target;
    // Read before std::move hands the menu over, since its contents must not be relied on
    // afterwards.
    const int x = menu.nX, y = menu.nY;
    KPopupMenu::Popup(std::move(menu), pSelf, kEmoteMenu);
    KPopupMenu::SetPos(x, y);
}

// ---- Folding away

void KUiMsgCentrePad::GetExtent(float& minX, float& minY, float& maxX, float& maxY)
{
    // Starts from the window's own rectangle and widens it by every visible part, in the window's
    // space, so the result is never smaller than the window. The restore button is left out
    // because HideOffLeft places it by this extent; counting it would let its position feed back
    // into the next result.
    minX = 0, minY = 0;
    maxX = static_cast<float>(m_Width), maxY = static_cast<float>(m_Height);
    const auto rooms = Rooms();
    std::vector<KWndWindow*> parts(rooms.begin(), rooms.end());
    for (KWndWindow* pPart : std::initializer_list<KWndWindow*>{&m_Sys, &m_AllChannel, &m_Whisper, &m_Society,
                                                                &m_Faction, &m_Other, &m_Mode})
        parts.push_back(pPart);
    for (const KWndWindow* pPart : parts) {
        if (!pPart->IsVisible())
            continue;
        const host::Rect box = pPart->GetBoundingBox();
        minX = std::min(minX, box.x);
        minY = std::min(minY, box.y);
        maxX = std::max(maxX, box.x + box.width);
        maxY = std::max(maxY, box.y + box.height);
    }
}

void KUiMsgCentrePad::GetVisualExtent(float& minX, float& minY, float& maxX, float& maxY)
{
    // With no window the four arguments stay as they were, so callers should set them beforehand.
    if (KUiMsgCentrePad* pSelf = GetSelf())
        pSelf->GetExtent(minX, minY, maxX, maxY);
}

void KUiMsgCentrePad::MoveExtentTopToScreenTop()
{
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    GetExtent(minX, minY, maxX, maxY);
    const host::Vec2 position = GetNodePosition();
    // Node coordinates grow upwards, so the extent's top is at the node's y plus maxY. On a screen
    // 720 high with maxY 300 the node goes to 420, and 420 + 300 meets the top edge. The
    // horizontal position is kept.
    SetNodePosition({position.x, static_cast<float>(Wnd_GetVisibleSize().height) - maxY});
}

void KUiMsgCentrePad::HideOffLeft()
{
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    GetExtent(minX, minY, maxX, maxY);
    // Puts the extent's right edge at x = 0: with maxX 320 the node goes to -320. The restore
    // button, a child of the window, then needs 320 in the window's space to appear at the
    // screen's left edge.
    SetNodePosition({-maxX, GetNodePosition().y});
    // The restore button stays at the screen's left edge, in the window's own space.
    const int nEdge = static_cast<int>(std::lround(maxX));
    m_Restore.SetNodePosition({static_cast<float>(nEdge), m_Restore.GetNodePosition().y});
    m_Restore.Show();
}

void KUiMsgCentrePad::OnModeClick()
{
    // A click that ends a resize must not fold the window too, so it finishes the resize and stops
    // there.
    if (m_bSizingWnd) {
        FinishModeSize();
        return;
    }
    // Each click folds one step further, from 0 to the top and from 1 off the left edge. In mode 2
    // a click changes nothing, and the way back is the restore button.
    if (nMode == 0) {
        MoveExtentTopToScreenTop();
        m_Mode.SetFrame(kModeFoldedFrame);
        nMode = 1;
    } else if (nMode == 1) {
        HideOffLeft();
        nMode = 2;
    }
}

void KUiMsgCentrePad::OnRestoreClick()
{
    // Leads from mode 2 straight back to 0 without stopping at 1, so everything both folding steps
    // changed is undone here: the frame, the restore button and the window's position.
    nMode = 0;
    m_Mode.SetFrame(0);
    m_Restore.SetPosition(m_nRestoreBaseLeft, m_nRestoreBaseTop, true);
    m_Restore.Hide();
    SetPosition(m_Left, m_Top);
}

void KUiMsgCentrePad::ReapplyCollapsedPose()
{
    KUiMsgCentrePad* pSelf = GetSelf();
    if (!pSelf || pSelf->nMode == 0)
        return;
    // Repeats the movements of the current mode without changing it. The top comes first because
    // HideOffLeft keeps the vertical position it finds, so mode 2 needs both steps.
    pSelf->MoveExtentTopToScreenTop();
    pSelf->m_Mode.SetFrame(kModeFoldedFrame);
    if (pSelf->nMode == 2)
        pSelf->HideOffLeft();
}

void KUiMsgCentrePad::PlaceAfterScheme()
{
    const host::Vec2 position = GetNodePosition();
    // The horizontal position is fixed, but the vertical one is lowered by 50 from where it
    // stands. This must run once for each placement by the scheme, since a second run would lower
    // the window again.
    SetNodePosition({90, position.y - 50});
}

// ---- Resizing the rooms with the mode button

KWndMessageListBox* KUiMsgCentrePad::FirstVisibleRoom()
{
    for (KWndMessageListBox* pRoom : {&m_ChatRoom, &m_WhisperRoom, &m_FactionRoom, &m_SocietyRoom, &m_OtherRoom}) {
        if (pRoom->IsVisible())
            return pRoom;
    }
    return nullptr;
}

void KUiMsgCentrePad::OnModeSizeBegin()
{
    if (Wnd_Shell().IsEditingLayout())
        return;
    ThawChatCache();
    // Stays false until a drag really moves, so that a plain press on the button still counts as a
    // click and folds the window.
    m_bSizingWnd = false;
    m_bSizeDragStarted = false;
    // The base of the whole drag. m_ChatRoom can stand for whichever room is showing, because the
    // five have the same rectangle whenever no resize is under way.
    m_nSizeDragBaseW = m_ChatRoom.m_Width;
    m_nSizeDragBaseH = m_ChatRoom.m_Height;
    m_nSizeDragBaseLeft = m_ChatRoom.m_Left;
    m_nSizeDragBaseTop = m_ChatRoom.m_Top;
    m_bModePinRight = m_Mode.m_Left + m_Mode.m_Width / 2 >= m_nSizeDragBaseLeft + m_nSizeDragBaseW / 2;
    // Compares the centres: a button in the lower half of the room drags the bottom edge,
    // otherwise the top edge. With a room from 0 to 200, a button at 180 that is 20 high has its
    // centre at 190, past 100, and is pinned to the bottom.
    m_bModePinBottom = m_Mode.m_Top + m_Mode.m_Height / 2 >= m_nSizeDragBaseTop + m_nSizeDragBaseH / 2;
    CaptureSizeFollowButtons();
}

void KUiMsgCentrePad::CaptureSizeFollowButtons()
{
    const std::array<KWndWindow*, 7> buttons = {&m_AllChannel, &m_Whisper, &m_Society, &m_Faction,
                                                &m_Other,      &m_Mode,    &m_Restore};
    const int nRoomRight = m_nSizeDragBaseLeft + m_nSizeDragBaseW;
    const int nRoomBottom = m_nSizeDragBaseTop + m_nSizeDragBaseH;
    for (size_t i = 0; i < buttons.size(); ++i) {
        KWndWindow& button = *buttons[i];
        KChatSizeFollow& follow = m_SizeFollow[i];
        follow.pBtn = &button;
        follow.nBaseLeft = button.m_Left;
        const bool bOverlapsX = button.m_Left < nRoomRight && button.m_Left + button.m_Width > m_nSizeDragBaseLeft;
        const bool bOverlapsY = button.m_Top < nRoomBottom && button.m_Top + button.m_Height > m_nSizeDragBaseTop;
        // A button wholly to the right of the room follows its right edge, and one that overlaps
        // it follows the edge of the half its centre lies in. A button wholly to the left follows
        // the left edge.
        follow.bPinRight =
            button.m_Left >= nRoomRight ||
            (bOverlapsX && button.m_Left + button.m_Width / 2 >= m_nSizeDragBaseLeft + m_nSizeDragBaseW / 2);
        // The distance runs from the pinned edge to the button's left side and may be negative.
        // With the room's right edge at 300, a button at 310 gets -10 and later lands 10 beyond
        // the new edge.
        follow.nInsetX = follow.bPinRight ? nRoomRight - button.m_Left : button.m_Left - m_nSizeDragBaseLeft;
        follow.bPinBottom =
            button.m_Top >= nRoomBottom ||
            (bOverlapsY && button.m_Top + button.m_Height / 2 >= m_nSizeDragBaseTop + m_nSizeDragBaseH / 2);
        follow.nInsetY = follow.bPinBottom ? nRoomBottom - button.m_Top : button.m_Top - m_nSizeDragBaseTop;
    }
}

void KUiMsgCentrePad::OnModeSizeDrag(host::Vec2 point)
{
    if (nMode == 2 || Wnd_Shell().IsEditingLayout())
        return;
    // OnButtonStart passes no point, so the first drag event supplies the origin and itself gives
    // a movement of 0.
    if (!m_bSizeDragStarted) {
        m_vSizeDragStart = point;
        m_bSizeDragStarted = true;
    }
    // Measured from the start of the drag and applied to the base size, not to the last size, so
    // rounding does not build up and dragging back restores the original rectangle.
    const int dx = static_cast<int>(point.x - m_vSizeDragStart.x);
    const int dy = static_cast<int>(point.y - m_vSizeDragStart.y); // upwards
    const host::Size visible = Wnd_GetVisibleSize();
    // The upper limit is raised to the minimum on a very small screen, because std::clamp requires
    // that its lower bound not exceed the upper.
    const int nMaxW = std::max(m_nChatSizeMinW, static_cast<int>(visible.width) - 16);
    const int nMaxH = std::max(m_nChatSizeMinH, static_cast<int>(visible.height) - m_nMinTopPos);
    const int nWidth = std::clamp(m_nSizeDragBaseW + (m_bDockLeftSide ? dx : -dx), m_nChatSizeMinW, nMaxW);
    // dy grows upwards. With the bottom pinned and a base height of 200, a dy of -40 gives 240 and
    // the top stays. Pinned to the top, a dy of 40 gives 240 and nTop moves up by 40, so the
    // bottom edge stays.
    const int nHeight = std::clamp(m_nSizeDragBaseH + (m_bModePinBottom ? -dy : dy), m_nChatSizeMinH, nMaxH);
    const int nLeft = m_bDockLeftSide ? m_nSizeDragBaseLeft : m_nSizeDragBaseLeft + m_nSizeDragBaseW - nWidth;
    const int nTop = m_bModePinBottom ? m_nSizeDragBaseTop : m_nSizeDragBaseTop + m_nSizeDragBaseH - nHeight;
    // Set before the test for an unchanged rectangle, so a drag that returns to its starting size
    // still ends as a resize and does not fold the window.
    m_bSizingWnd = true;
    KWndMessageListBox* pRoom = FirstVisibleRoom();
    if (!pRoom ||
        (pRoom->m_Width == nWidth && pRoom->m_Height == nHeight && pRoom->m_Left == nLeft && pRoom->m_Top == nTop))
        return;
    // During the drag only the visible room is resized; FinishModeSize brings the others to the
    // same rectangle.
    ApplyChatRoomSize(*pRoom, nLeft, nTop, nWidth, nHeight);
    ApplySizeFollowButtons(nLeft, nTop, nWidth, nHeight);
    pRoom->RequestLiveRelayout();
}

void KUiMsgCentrePad::ApplySizeFollowButtons(int nLeft, int nTop, int nWidth, int nHeight)
{
    for (const KChatSizeFollow& follow : m_SizeFollow) {
        // Entries are empty until CaptureSizeFollowButtons has run for the first time.
        if (!follow.pBtn)
            continue;
        // Only the mode button follows the room sideways; the rest keep their column and move
        // vertically. With an inset of 20 from a right edge at 300, a room widened to 350 puts the
        // mode button at 330.
        int x = follow.nBaseLeft;
        if (follow.pBtn == &m_Mode)
            x = follow.bPinRight ? nLeft + nWidth - follow.nInsetX : nLeft + follow.nInsetX;
        const int y = follow.bPinBottom ? nTop + nHeight - follow.nInsetY : nTop + follow.nInsetY;
        follow.pBtn->SetPosition(x, y, true);
    }
}

void KUiMsgCentrePad::ApplyChatRoomSize(KWndMessageListBox& room, int nLeft, int nTop, int nWidth, int nHeight)
{
    room.SetSize(nWidth, nHeight);
    room.SetPosition(nLeft, nTop);
}

void KUiMsgCentrePad::FinishModeSize()
{
    // Does nothing unless a drag has resized the rooms, so cancelling a mere press is harmless,
    // and so is a second call after the first has finished the job.
    if (!m_bSizingWnd)
        return;
    const KWndMessageListBox* pRoom = FirstVisibleRoom();
    if (!pRoom)
        pRoom = &m_ChatRoom;
    // Taken as values before the loop, which resizes the very room they are read from.
    const int nLeft = pRoom->m_Left, nTop = pRoom->m_Top, nWidth = pRoom->m_Width, nHeight = pRoom->m_Height;
    m_bSizingWnd = false;
    for (KWndMessageListBox* pEach : Rooms())
        ApplyChatRoomSize(*pEach, nLeft, nTop, nWidth, nHeight);
    RelayoutVisibleChatRooms();
}

void KUiMsgCentrePad::RelayoutVisibleChatRooms()
{
    for (KWndMessageListBox* pRoom : Rooms()) {
        // Hidden rooms are skipped, and OnTabClick calls this again when it shows one.
        if (pRoom->IsVisible())
            pRoom->RelayoutMessages(true);
    }
}
