/*
 * Opens the emote menu beside the tools bar and hands the chosen emote to ProcessEmote.
 * SelectEmoji fills the menu and gives it this window and kEmojiMenu as its caller; the handler
 * registered in the constructor acts only when both come back in the select notice. The scheme
 * supplies the menu's offset and font size. The static calls forward to the one open bar.
 */
#include "ui/hud/KUiToolsControlBar.h"

#include "base/text/FixedField.h"

#include "core/shell/UiGlobals.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/shell/UiShell.h"
#include "ui/social/KUiChatPhrase.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/window/WndMessage.h"

#include <array>

namespace {

constexpr std::string_view kEmojiSection = "Select_Menu_Emoji";
constexpr uint16_t kCancelledBit = 0x8000;

} // namespace

KUiToolsControlBar::KUiToolsControlBar()
{
    On(WND_N_POPUPMENU_SELECT, [this](uintptr_t uParam, intptr_t nParam, int) {
        const KPopupMenuChoice choice(nParam);
        // The address is taken from the KWndWindow part of the object, since a base part may lie
        // at another address than the whole.
        if (uParam != reinterpret_cast<uintptr_t>(static_cast<KWndWindow*>(this)) ||
            choice.uCallerParam != kEmojiMenu || (choice.uID & kCancelledBit) != 0)
            return;
        ProcessEmote(FieldText(m_SelectPlayer.Name), {}, choice.uID);
    });
}

void KUiToolsControlBar::OnSchemeLoaded(const KIniFile& ini)
{
    m_fEmojiX = ini.GetFloat(kEmojiSection, "PosX", 0);
    m_fEmojiY = ini.GetFloat(kEmojiSection, "PosY", 0);
    m_nEmojiFont = ini.GetInteger(kEmojiSection, "FontSize", 0);
}

int KUiToolsControlBar::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    // The base class still works on the message; just its answer is dropped.
    KUiControlBar::WndProc(uMsg, uParam, nParam, nExtra);
    return 0;
}

void KUiToolsControlBar::SelectEmoji(std::string_view target, int /*x*/, int /*y*/)
{
    if (target.empty() || target == KUiPlayerBar::GetSelfName())
        return;
    constexpr int kNameBuffer = 128;
    const int nCount = g_UiChatPhrase.GetEmoteCount(KUiChatPhrase::EMOTE_T_MENU);
    KPopupMenuData menu = KPopupMenu::InitMenuData(nCount);
    menu.nItemHeight = 0;
    menu.usMenuFlag &= ~PM_F_HAVE_HEAD_TAIL_IMG;
    menu.byFontSize = static_cast<uint8_t>(m_nEmojiFont);
    for (int i = 0; i < nCount; ++i) {
        std::array<char, kNameBuffer> name{};
        const int nLength = g_UiChatPhrase.GetMenuEmoteName(i, name.data(), kNameBuffer);
        // A negative length counts as 0 and gives an empty item; cast directly, it would become a
        // huge size.
        menu.Items[i].szData.assign(name.data(), static_cast<size_t>(std::max(nLength, 0)));
    }
    const tagPOINT at = GetPosition();
    KPopupMenu::Popup(std::move(menu), this, kEmojiMenu);
    // The cast cuts the fraction: a bar at x 100 with PosX 12.75 puts the menu at 112.
    KPopupMenu::SetPos(static_cast<int>(static_cast<float>(at.x) + m_fEmojiX),
                       static_cast<int>(static_cast<float>(at.y) + m_fEmojiY));
}

void KUiToolsControlBar::GetPos(int* x, int* y)
{
    const tagPOINT position = m_pSelf ? m_pSelf->GetPosition() : tagPOINT{};
    // Either pointer may be null when the caller wants one coordinate.
    if (x)
        *x = position.x;
    if (y)
        *y = position.y;
}

void KUiToolsControlBar::Pause()
{
    if (m_pSelf)
        m_pSelf->PauseRec();
}

void KUiToolsControlBar::Save()
{
    if (m_pSelf)
        m_pSelf->SaveRec();
}

void KUiToolsControlBar::Rec()
{
    if (m_pSelf)
        m_pSelf->RecRec();
}
