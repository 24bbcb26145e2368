/*
 * Turns a chosen emote into a chat line and sends it to a channel or to one person, and builds the
 * menu from which an emote is picked. The sending path settles the channel first, has the player
 * bar check the raw emote, then converts faces and names and hands over the finished line.
 */
#include "base/text/FixedField.h"
#include "core/shell/CoreShell.h"
#include "core/shell/QueryIds.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/shell/UiShell.h"
#include "ui/social/FaceText.h"
#include "ui/social/KUiChatPhrase.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/list/KPopupMenu.h"

#include <array>

void ProcessEmote(std::string_view dest, std::string_view destChannel, int nEmoteIndex)
{
    constexpr int kBuffer = 256;
    if (!g_pCoreShell)
        return;
    // A channel that is not found gives a negative index, and the player bar's current one takes
    // its place. If that is negative too, nothing is said.
    int nChannel = KUiMsgCentrePad::GetChannelIndex(destChannel);
    if (nChannel < 0)
        nChannel = KUiPlayerBar::GetCurChannel();
    if (nChannel < 0)
        return;
    const int nCount = KUiMsgCentrePad::GetChannelCount();
    const unsigned uChannelId = KUiMsgCentrePad::GetChannelID(nChannel);
    KUiPlayerBaseInfo self;
    g_pCoreShell->GetGameData(GDI_PLAYER_BASE_INFO, reinterpret_cast<uintptr_t>(&self), 0);

    std::array<char, kBuffer> emote{};
    // The last argument is 1 when nobody is addressed, which asks for the emote's other form.
    const int nEmote = g_UiChatPhrase.GetEmote(nEmoteIndex, emote.data(), kBuffer, dest.empty() ? 1 : 0);
    const std::string_view said(emote.data(), static_cast<size_t>(nEmote));
    if (!KUiPlayerBar::IsCanSendMessage(said, dest, static_cast<int>(uChannelId)))
        return;
    // Both steps stay inside the same 256 bytes.
    std::array<char, kBuffer> text{};
    int nLen = FaceText::ConvertFaceText(text, said);
    nLen = g_UiChatPhrase.ConvertEmoteString(text.data(), nLen, kBuffer, FieldText(self.Name), dest);
    const std::string_view line(text.data(), static_cast<size_t>(nLen));
    // An index below the count is a real channel. With 8 channels, index 3 sends to the channel
    // and index 8 whispers to `dest`; with an empty `dest` the latter sends nothing.
    if (nChannel < nCount) {
        KUiPlayerBar::OnSendChannelMessage(uChannelId, line, 1);
    } else if (!dest.empty()) {
        KUiPlayerBar::OnSendSomeoneMessage(dest, line);
        KUiPlayerBar::SetCurrentChannel(KUiPlayerBar::AddRecentPlayer(dest));
    }
}

void PopUpContextEmoteMenu(std::string_view szDest, int x, int y)
{
    constexpr int kMaxName = 128;
    // There is no menu without a name, nor for the player's own character.
    if (szDest.empty() || szDest == KUiPlayerBar::GetSelfName())
        return;
    const int nCount = g_UiChatPhrase.GetEmoteCount(KUiChatPhrase::EMOTE_T_MENU);
    KPopupMenuData menu = KPopupMenu::InitMenuData(nCount);
    for (int i = 0; i < nCount; ++i) {
        std::array<char, kMaxName> name{};
        const int nLen = g_UiChatPhrase.GetMenuEmoteName(i, name.data(), kMaxName);
        // The name is copied by its length into the item, so the buffer can be used anew for the
        // next one.
        menu.Items[i].szData.assign(name.data(), static_cast<size_t>(nLen));
    }
    menu.nItemHeight = 0;
    menu.usMenuFlag &= static_cast<uint16_t>(~PM_F_HAVE_HEAD_TAIL_IMG);
    menu.nX = x;
    menu.nY = y;
    KUiMsgCentrePad::PopupEmoteMenu(std::move(menu), szDest);
}
