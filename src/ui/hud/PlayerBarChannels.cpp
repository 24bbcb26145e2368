// The player bar's chat destination, its recent whisper names, the channel menu, the history of sent lines and the
// links that the input holds.
#include "base/text/FixedField.h"
#include "base/text/Text.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/list/KInlinePicSink.h"
#include "widgets/list/KPopupMenu.h"

#include "ui/autoplay/KUiAutoPlay.h"
#include <fmt/format.h>

namespace {

using Centre = KUiMsgCentrePad;

constexpr int kMenuFontSize = 28;
constexpr int kMenuItemWidth = 400;
constexpr int kMenuItemHeight = 40;
constexpr uint16_t kCancelledBit = 0x8000;
constexpr size_t kMaxLinkText = 63;
constexpr size_t kMaxItemText = 80;

// Writes the control byte and then the picture number, low byte first: picture 0x0102 becomes
// KTC_INLINE_PIC, 02, 01. A number byte may be zero, so the text must be handled by its length and
// not as a C string.
void AppendPicture(std::string& text, uint16_t wPicture)
{
    text += static_cast<char>(KTC_INLINE_PIC);
    text += static_cast<char>(wPicture & 0xFF);
    text += static_cast<char>(wPicture >> 8);
}

/// The four bytes of the colour word, highest first: its top byte is the colour code, then come red, green and blue.
void AppendColour(std::string& text, const KRColor& colour)
{
    const uint32_t uColour = colour.Color_dw;
    // The shift binds before the mask, so 0xFF102030 is written as FF, 10, 20, 30.
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>(uColour >> shift & 0xFF);
}

} // namespace

int KUiPlayerBar::ChannelCount() const
{
    return Centre::GetChannelCount();
}

// ---- The destination

int KUiPlayerBar::GetCurChannel()
{
    return m_pSelf ? m_pSelf->m_nCurChannel : -1;
}

// One index covers both kinds of destination: the centre's channels come first, then the recent
// names. With 5 channels and 2 names, 5 and 6 are names and 7 is refused. Choosing the current
// index again does nothing once the button has its picture; before that it goes through, so that
// the picture can be tried again.
void KUiPlayerBar::SetCurrentChannel(int nIndex)
{
    KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf)
        return;
    const int nChannels = pSelf->ChannelCount();
    if (nIndex < 0 || nIndex >= nChannels + pSelf->m_nRecentPlayerName ||
        (nIndex == pSelf->m_nCurChannel && pSelf->m_bChannelBtnApplied))
        return;
    pSelf->m_nCurChannel = nIndex;
    unsigned short wPicture = 0;
    unsigned short wHeight = 0;
    KRColor textColour{};
    KRColor backColour{};
    if (nIndex < nChannels) {
        // The title is kept beside the index because an index shifts when the lists change;
        // FollowChannelList searches by this title.
        if (const char* pTitle = Centre::GetChannelTitle(nIndex); pTitle && *pTitle)
            pSelf->m_szLastChannelTitle = std::string_view(pTitle).substr(0, kChatNameSize - 1);
        char menuText[64]{};
        short nCheckPicture = -1;
        if (!Centre::GetChannelMenuinfo(nIndex, &wPicture, &wHeight, &textColour, &backColour, menuText,
                                        &nCheckPicture))
            return;
    } else {
        const std::string_view name = FieldText(pSelf->m_RecentPlayerName[nIndex - nChannels]);
        pSelf->m_szLastChannelTitle = name;
        // Without the centre's data for a name, its slot serves as the picture number: the second
        // recent name takes picture 1.
        if (!Centre::GetPeopleMenuinfo(name, &wPicture, &wHeight, &textColour, &backColour))
            wPicture = static_cast<unsigned short>(nIndex - nChannels);
    }
    // If m_bChannelBtnApplied is still false, a missing sink or an empty path leaves it so, and
    // FollowChannelList calls again on its next run.
    if (!m_pInlinePicSink)
        return;
    if (const std::string path = m_pInlinePicSink->GetPicPath(wPicture); !path.empty()) {
        pSelf->m_ChannelSwitchBtn.SetImage(path);
        pSelf->m_ChannelSwitchBtn.SetFrame(0);
        pSelf->m_bChannelBtnApplied = true;
    }
}

/// The centre's list may change under the bar: the destination is found again by its title, or falls back to 0.
void KUiPlayerBar::FollowChannelList()
{
    const int nChannels = ChannelCount();
    if (nChannels <= 0)
        return;
    int nWanted = m_nCurChannel;
    if (!m_szLastChannelTitle.empty()) {
        // Channels are searched before names. Example: the name in slot 1 has index 6 while there
        // are 5 channels; when a sixth channel appears, the search gives 6 + 1 = 7, and the
        // destination moves there with the same player.
        if (const int nFound = Centre::GetChannelIndex(m_szLastChannelTitle); nFound >= 0)
            nWanted = nFound;
        else if (const int nSlot = FindRecentPlayer(m_szLastChannelTitle); nSlot >= 0)
            nWanted = nChannels + nSlot;
    }
    if (nWanted < 0 || nWanted >= nChannels + m_nRecentPlayerName)
        nWanted = 0;
    if (nWanted != m_nCurChannel || !m_bChannelBtnApplied)
        SetCurrentChannel(nWanted);
}

// Steps through the channels and wraps at both ends: with 4 channels, up from 0 gives 3 and down
// from 3 gives 0. From a recent name, down goes straight to channel 0, while up takes the index
// one lower, which may be another name.
void KUiPlayerBar::SwitchChannel(bool bUp)
{
    KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf)
        return;
    const int nChannels = pSelf->ChannelCount();
    int nIndex = 0;
    if (bUp) {
        if (nChannels == 0)
            return;
        nIndex = pSelf->m_nCurChannel > 0 ? pSelf->m_nCurChannel - 1 : nChannels - 1;
    } else {
        nIndex = pSelf->m_nCurChannel > nChannels - 2 ? 0 : pSelf->m_nCurChannel + 1;
    }
    pSelf->InputCurrentChannel(nIndex, false);
}

void KUiPlayerBar::InputCurrentChannel(int nIndex, bool bFocus)
{
    const int nChannels = ChannelCount();
    if (nIndex < 0 || nIndex >= nChannels + m_nRecentPlayerName)
        return;
    if (nIndex < nChannels) {
        if (bFocus)
            Wnd_SetFocusWnd(&m_InputEdit);
        if (const char* pTitle = Centre::GetChannelTitle(nIndex))
            AddRecentPlayer(pTitle);
    } else {
        // A name also goes through InputNameMsg, while a channel leaves the typed text alone here.
        InputNameMsg(false, FieldText(m_RecentPlayerName[nIndex - nChannels]), bFocus);
    }
    SetCurrentChannel(nIndex);
}

// Answers in the combined index that SetCurrentChannel takes. A channel wins over a recent player
// of the same name; -1 means that neither was found.
int KUiPlayerBar::GetChannelIndex(std::string_view title) const
{
    if (const int nFound = Centre::GetChannelIndex(title); nFound >= 0)
        return nFound;
    const int nSlot = FindRecentPlayer(title);
    return nSlot >= 0 ? ChannelCount() + nSlot : -1;
}

// The query state is cleared even when no bar is open. In an open bar, index -1 with an empty
// title makes the next FollowChannelList choose channel 0, and the cleared flag makes it set the
// button's picture afresh.
void KUiPlayerBar::ResetChannelSession()
{
    s_uLastChannelQuery = 0;
    s_nChannelQueryTries = 0;
    if (KUiPlayerBar* pSelf = m_pSelf) {
        pSelf->m_nCurChannel = -1;
        pSelf->m_szLastChannelTitle.clear();
        pSelf->m_bChannelBtnApplied = false;
    }
}

// ---- Recent whisper names

int KUiPlayerBar::AddRecentPlayer(std::string_view name)
{
    // Returns the combined index of the name, whether it was already known or is added now, and -1
    // for an empty name, the player's own name or a missing bar. A channel title yields its
    // channel and is not stored among the names.
    KUiPlayerBar* pSelf = m_pSelf;
    if (name.empty() || !pSelf || name == m_szSelfName)
        return -1;
    if (const int nChannel = Centre::GetChannelIndex(name); nChannel >= 0)
        return nChannel;
    if (const int nSlot = FindRecentPlayer(name); nSlot >= 0)
        return pSelf->ChannelCount() + nSlot;
    auto& names = pSelf->m_RecentPlayerName;
    int nSlot = pSelf->m_nRecentPlayerName;
    if (nSlot >= kRecentNameCount) {
        // The list runs from oldest to newest, so a full one loses its first entry. The index of
        // the names that remain drops by one, and m_nCurChannel is not adjusted here.
        std::move(names.begin() + 1, names.end(), names.begin());
        nSlot = kRecentNameCount - 1;
    } else {
        ++pSelf->m_nRecentPlayerName;
    }
    // After the shift the last slot still holds its former name, so it is emptied before the new
    // one goes in.
    names[nSlot] = {};
    SetField(names[nSlot], name);
    return pSelf->ChannelCount() + nSlot;
}

// Returns a slot within the list, not a combined index: callers add the channel count. Names must
// match byte for byte, unlike in FindWhisperNameSplit, which treats different blanks as equal.
int KUiPlayerBar::FindRecentPlayer(std::string_view name)
{
    const KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf || name.empty())
        return -1;
    for (int i = 0; i < pSelf->m_nRecentPlayerName && pSelf->m_RecentPlayerName[i][0]; ++i) {
        if (FieldText(pSelf->m_RecentPlayerName[i]) == name)
            return i;
    }
    return -1;
}

std::string_view KUiPlayerBar::GetRecentPlayerName(int nIndex)
{
    const KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf)
        return {};
    const int nChannels = pSelf->ChannelCount();
    if (nIndex < nChannels || nIndex >= nChannels + pSelf->m_nRecentPlayerName)
        return {};
    // The view points into the bar's own list, so a caller that keeps the name must copy it before
    // the list changes.
    return FieldText(pSelf->m_RecentPlayerName[nIndex - nChannels]);
}

void KUiPlayerBar::EmptyRecentNames()
{
    m_nRecentPlayerName = 0;
    m_RecentPlayerName = {};
}

// ---- The channel menu

void KUiPlayerBar::PopupChannelMenu(int /*x*/, int /*y*/)
{
    // Items are laid out in the order of the combined index, channels first and names after them.
    // That is why m_nCurChannel can mark the selected item and OnChannelMenuChoice can use an item
    // number as an index without converting it.
    const int nChannels = ChannelCount();
    if (nChannels + m_nRecentPlayerName == 0)
        return;
    KPopupMenuData menu = KPopupMenu::InitMenuData(nChannels + m_nRecentPlayerName);
    menu.byFontSize = kMenuFontSize;
    menu.nItemWidth = kMenuItemWidth;
    menu.nItemHeight = kMenuItemHeight;
    menu.usMenuFlag &= ~PM_F_HAVE_HEAD_TAIL_IMG;
    menu.usMenuFlag |= PM_F_CANCEL_BY_CALLER;
    if (nChannels > 0)
        menu.usMenuFlag |= PM_F_TAB_SPLIT_ITEM_TEXT;

    for (int i = 0; i < nChannels; ++i) {
        unsigned short wPicture = 0;
        unsigned short wHeight = 0;
        KRColor textColour{};
        KRColor backColour{};
        char title[64]{};
        short nCheckPicture = -1;
        // A channel without menu data keeps its empty item; removing it would shift the numbers of
        // the items behind it.
        if (!Centre::GetChannelMenuinfo(i, &wPicture, &wHeight, &textColour, &backColour, title, &nCheckPicture))
            continue;
        std::string& text = menu.Items[i].szData;
        AppendPicture(text, wPicture);
        AppendColour(text, textColour);
        text += FieldText(title);
        text += static_cast<char>(KTC_TAB);
        // The menu splits the item's text at the tab, so the check picture stands in the part
        // after it; -1 means no picture.
        if (nCheckPicture != -1)
            AppendPicture(text, static_cast<uint16_t>(nCheckPicture));
        menu.Items[i].uBgColor = backColour.Color_dw;
        // The height starts at kMenuItemHeight and can only grow: a picture 52 high raises the
        // items to 52, one of 30 leaves them at 40.
        menu.nItemHeight = std::max<int>(menu.nItemHeight, wHeight);
        menu.nItemRightWidth = wHeight != 0 ? -1 : 0;
    }
    int nItems = nChannels;
    for (int i = 0; i < m_nRecentPlayerName && m_RecentPlayerName[i][0]; ++i, ++nItems) {
        const std::string_view name = FieldText(m_RecentPlayerName[i]);
        unsigned short wPicture = 0;
        unsigned short wHeight = 0;
        KRColor textColour{};
        KRColor backColour{};
        std::string& text = menu.Items[nItems].szData;
        // A name for which the centre has no data still gets its item, as plain text without
        // picture or colour.
        if (Centre::GetPeopleMenuinfo(name, &wPicture, &wHeight, &textColour, &backColour)) {
            AppendPicture(text, wPicture);
            AppendColour(text, textColour);
            menu.nItemHeight = std::max<int>(menu.nItemHeight, wHeight);
        }
        text += name;
        menu.Items[nItems].uBgColor = backColour.Color_dw;
    }
    // Drops the items left over when the loop met an empty slot before the counted end.
    menu.Items.resize(nItems);
    menu.nSelectedItem = m_nCurChannel;
    int x = 0;
    int y = 0;
    ComputeChannelMenuScreenPos(x, y);
    KPopupMenu::Popup(std::move(menu), this, kChannelMenu);
    KPopupMenu::SetPos(x, y);
}

// Puts the menu below the bar: with the bar at y 600, a height of 50 and an offset of 4, the
// result is 654. Opening and moving the menu share this sum, so both agree.
void KUiPlayerBar::ComputeChannelMenuScreenPos(int& posX, int& posY) const
{
    const tagPOINT at = GetAbsolutePos();
    posX = at.x + m_nChannelMenuOffX;
    posY = at.y + m_Height + m_nChannelMenuOffY;
}

void KUiPlayerBar::LayoutAutoSubButtons()
{
    // There is one popup menu for all callers, so it is moved only when this bar opened it as its
    // channel menu.
    if (!KPopupMenu::GetMenu() || KPopupMenu::GetCaller() != this || KPopupMenu::GetCallerParam() != kChannelMenu)
        return;
    int x = 0;
    int y = 0;
    ComputeChannelMenuScreenPos(x, y);
    KPopupMenu::SetPos(x, y);
}

void KUiPlayerBar::OnChannelMenuChoice(uint32_t uMsg, intptr_t nParam)
{
    const KPopupMenuChoice choice(nParam);
    // The top bit marks a cancel and the rest is the item: 0x8003 is a cancel with item 3.
    const bool bCancelled = (choice.uID & kCancelledBit) != 0;
    const int nItem = choice.uID & ~kCancelledBit;
    if (uMsg == WND_N_POPUPMENU_SELECT) {
        if (!bCancelled)
            InputCurrentChannel(nItem, true);
        // The menu was opened with PM_F_CANCEL_BY_CALLER, so closing it is left to this method.
        KPopupMenu::Cancel();
        return;
    }
    if (bCancelled) {
        KPopupMenu::Cancel();
        return;
    }
    // Any other notice flips the item's subscription and keeps the menu open. It is built again to
    // show the new check picture; if the centre refuses the change, the menu closes.
    if (!Centre::CheckChannel(nItem, !Centre::GetChannelSubscribe(nItem)))
        KPopupMenu::Cancel();
    else if (KPopupMenu::GetMenu())
        PopupChannelMenu();
}

// ---- The history of sent lines

void KUiPlayerBar::InputRecentMsg(bool bPrior)
{
    // The counter is 0 when no line is recalled and falls by one for each older line, down to
    // -kRecentMsgCount.
    const int nStep = m_cPreMsgCounter + (bPrior ? -1 : 1);
    if (nStep < -kRecentMsgCount)
        return;
    // Going past the newest line empties the input, and so does a step forward when nothing was
    // recalled.
    if (nStep >= 0) {
        m_InputEdit.ClearText();
        m_cPreMsgCounter = 0;
        return;
    }
    // The count is added first because % keeps the sign of a negative left side. In a ring of 8
    // with m_cLatestMsgIndex at 2, step -3 reads (2 - 3 + 8) % 8 = 7.
    const std::string& line = m_RecentMsg[(m_cLatestMsgIndex + nStep + kRecentMsgCount) % kRecentMsgCount];
    // An unused slot leaves the counter as it was, so the next step forward starts from the line
    // still shown.
    if (line.empty())
        return;
    m_InputEdit.SetText(line);
    m_cPreMsgCounter = static_cast<int8_t>(nStep);
}

// ---- Links

void KUiPlayerBar::SetPosMove(const GetMovePos& place)
{
    KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf)
        return;
    pSelf->m_PosMsgMove = place;
    // An arithmetic shift: a place west of or above the map's origin rounds down.
    const std::string text = fmt::format("[{}, {}, {}]", FieldText(place.szName), place.nMapX >> 3, place.nMapY >> 3);
    // The text is cut before it is stored and inserted, so the kept copy equals what was put into
    // the input. Coordinates are shown in units of 8: 805 becomes 100.
    pSelf->m_PosText = text.substr(0, kMaxLinkText);
    pSelf->m_InputEdit.InsertString(pSelf->m_PosText);
}

void KUiPlayerBar::SetPostMsgItem(const PostMsgItem& item, unsigned uId)
{
    KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf || uId == 0)
        return;
    pSelf->m_PostMsgItemInfo = item;
    pSelf->m_ItemName.clear();
    std::string name;
    if (g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_ITEM_NAME, ParamOf(name), uId);
    // The limit includes both brackets, so a name of up to 78 bytes keeps its closing one. Without
    // a core shell the name is empty and the text is "<>".
    pSelf->m_ItemName = ("<" + name + ">").substr(0, kMaxItemText);
    pSelf->m_InputEdit.InsertString(pSelf->m_ItemName);
    if (KUiAutoPlay::GetIfVisible())
        KUiAutoPlay::InsertTalkText(pSelf->m_ItemName);
}

void KUiPlayerBar::SetItemBtnPos(int nBtnIdx, int x, int y)
{
    KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf || nBtnIdx < 0 || nBtnIdx >= static_cast<int>(pSelf->m_pItemBtn.size()))
        return;
    pSelf->m_pItemBtn[nBtnIdx]->SetPosition(x, y);
    pSelf->m_pItemBtn[nBtnIdx]->Show();
}

void KUiPlayerBar::HideItemBtn(int nBtnIdx)
{
    KUiPlayerBar* pSelf = m_pSelf;
    if (pSelf && nBtnIdx >= 0 && nBtnIdx < static_cast<int>(pSelf->m_pItemBtn.size()))
        pSelf->m_pItemBtn[nBtnIdx]->Hide();
}

void KUiPlayerBar::ClearItemBtn()
{
    if (KUiPlayerBar* pSelf = m_pSelf) {
        // The buttons are hidden but stay in the list, so SetItemBtnPos can show them again under
        // the same index.
        for (const host::RefPtr<KWndPureTextBtn>& pButton : pSelf->m_pItemBtn)
            pButton->Hide();
    }
}
