// The player bar's texts and its three small menus: the PK mode, the game master's commands and the recording.
#include "base/file/KFilePath.h"
#include "base/settings/KIniFile.h"
#include "base/text/Format.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/hud/PlayerBarText.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/list/KPopupMenu.h"

namespace {

// Loads the bar's texts once from an ini file and hands them to the menus here and to the chat
// code that shows notices. Each menu follows one path: a PopUp method fills the items, pops the
// menu up and then places it, and the matching OnSelect method turns the item's index into a core
// request or a recording state. The order of the items is therefore a contract between the two.
// The recording state lives in m_RecKind, which Rec guards with its transitions while the menu and
// SetRecKind write it directly.
constexpr std::string_view kSection = "UiPlayerBar";
constexpr int kMenuFontSize = 28;
constexpr size_t kMenuTitleSize = 15;
constexpr size_t kRecordTitleSize = 31;
// A selection with this bit set means that no item was picked. So 0x8001 is a cancel, 1 is the
// second item, and -1 counts as a cancel too, as all its bits are set.
constexpr uint16_t kCancelledBit = 0x8000;
constexpr std::string_view kVideoFile = R"(\Video\)";

enum Notice : uintptr_t { kRecordSaved = 10, kRecordStarted = 11, kRecordPaused = 12 };
// The values are at once the menu's item indexes and the number sent with GOI_PK_SETTING, so
// reordering them changes both.
enum PkMode { kPkTrain, kPkFight, kPkKill };
constexpr uintptr_t kGmCommandType = 2;

// Beside the tools bar, or (0, 0) without it; screen points count up.
constexpr int kPkMenuRight = 248, kPkMenuUp = 42;
constexpr int kRecordMenuRight = 317, kRecordMenuUp = 28;
constexpr int kGmMenuX = 850, kGmMenuY = 150;

std::optional<KIniFile> s_EncodeTextUi;

void Notify(uintptr_t uNotice, intptr_t nParam = 0)
{
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_NOTICE_TO_PLAYER, uNotice, nParam);
}

/// The key that runs this script, by its name; empty without one.
std::string KeyNameOf(std::string_view script)
{
    const int nCommand = KShortcutKeyCentre::FindCommandByScript(script);
    return nCommand < 0 ? std::string() : KShortcutKeyCentre::GetKeyName(KShortcutKeyCentre::GetCommandKey(nCommand));
}

tagPOINT ToolsBarPos()
{
    tagPOINT at{};
    KUiToolsControlBar::GetPos(&at.x, &at.y);
    return at;
}

bool IsChosen(intptr_t nItem)
{
    return (nItem & kCancelledBit) == 0;
}

} // namespace

std::array<std::string, 8> g_GMCommand;

// ---- Texts

void EnsurePlayerBarText()
{
    // The filled optional is the only sign that loading took place. Load's result is not looked
    // at, so a file that could not be read is not tried again.
    if (s_EncodeTextUi)
        return;
    s_EncodeTextUi.emplace();
    s_EncodeTextUi->Load(R"(\Settings\EncodeTextUi.ini)");
    // The keys run from Gm0 to Gm7, and the digit is also the index that OnSelectGMCmd sends.
    for (size_t i = 0; i < g_GMCommand.size(); ++i)
        g_GMCommand[i] = s_EncodeTextUi->GetString(kSection, fmt::format("Gm{}", i), {}, kMenuTitleSize + 1);
}

std::string PlayerBarText(std::string_view key, size_t maxLength)
{
    EnsurePlayerBarText();
    return s_EncodeTextUi->GetString(kSection, key, {}, maxLength + 1);
}

void ShowPlayerBarMessage(std::string_view text)
{
    // DrainChannelQueues relies on this: it passes an empty notice when there is nothing to say.
    if (text.empty())
        return;
    // With its terminator, as the centre counts it.
    const std::string message(text);
    KUiMsgCentrePad::SystemMessageArrival(message.c_str(), static_cast<unsigned short>(message.size() + 1));
}

// ---- PK mode

void KUiPlayerBar::PopUpPKMode()
{
    KPopupMenuData menu = KPopupMenu::InitMenuData(3);
    menu.Items[kPkTrain].szData = PlayerBarText("PkTrain");
    menu.Items[kPkFight].szData = PlayerBarText("PkFight");
    menu.Items[kPkKill].szData = PlayerBarText("PkKill");
    KPopupMenu::Popup(std::move(menu), this, kPkMenu);
    const tagPOINT at = ToolsBarPos();
    // SetPos names no menu, so it has to follow the Popup that it is meant for.
    KPopupMenu::SetPos(at.x + kPkMenuRight, at.y + kPkMenuUp);
}

void KUiPlayerBar::OnSelectPKMode(int nUnitIndex)
{
    if (IsChosen(nUnitIndex) && nUnitIndex >= kPkTrain && nUnitIndex <= kPkKill && g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_PK_SETTING, 0, nUnitIndex);
}

// ---- The game master's menu

void KUiPlayerBar::ActiveButtons(uint8_t nButton, uint8_t bActive)
{
    KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf || nButton != 0)
        return;
    for (KWndButton* pButton : {&pSelf->m_GmBtn, &pSelf->m_HideGmBtn}) {
        if (bActive)
            pButton->Show();
        else
            pButton->Hide();
    }
}

void KUiPlayerBar::PopUpGMMenu()
{
    KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf)
        return;
    // Without this the eight texts would still be empty if this menu is the first to need them.
    EnsurePlayerBarText();
    KPopupMenuData menu = KPopupMenu::InitMenuData(static_cast<int>(g_GMCommand.size()));
    menu.byFontSize = kMenuFontSize;
    for (size_t i = 0; i < g_GMCommand.size(); ++i)
        menu.Items[i].szData = g_GMCommand[i];
    KPopupMenu::Popup(std::move(menu), pSelf, kGmMenu);
    KPopupMenu::SetPos(kGmMenuX, kGmMenuY);
}

void KUiPlayerBar::OnSelectGMCmd(int nUnitIndex)
{
    if (IsChosen(nUnitIndex) && g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_GAMEMASTER_COMMAND, kGmCommandType, nUnitIndex);
}

// ---- Recording. The bar keeps only the state; nothing is recorded into the folder.

void KUiPlayerBar::CreateFileName()
{
    g_CreatePath(g_szVideoPath);
    m_szVideoFile = kVideoFile;
}

void KUiPlayerBar::Rec(int nKind)
{
    KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf)
        return;
    // 0 starts or resumes, 1 saves and 2 pauses; each leaves without a notice when the state does
    // not allow it. Starting from a stop sets the file name, while resuming from a pause keeps the
    // one in use. Any other kind does nothing.
    switch (nKind) {
    case 0:
        if (pSelf->m_RecKind == kRecRunning)
            return;
        if (pSelf->m_RecKind == kRecStopped)
            pSelf->CreateFileName();
        pSelf->m_RecKind = kRecRunning;
        KUiToolsControlBar::Rec();
        Notify(kRecordStarted);
        break;
    case 1:
        if (pSelf->m_RecKind == kRecStopped)
            return;
        pSelf->m_RecKind = kRecStopped;
        KUiToolsControlBar::Save();
        Notify(kRecordSaved, TextParam(pSelf->m_szVideoFile));
        break;
    case 2:
        if (pSelf->m_RecKind != kRecRunning)
            return;
        pSelf->m_RecKind = kRecPaused;
        KUiToolsControlBar::Pause();
        Notify(kRecordPaused);
        break;
    }
}

int KUiPlayerBar::GetRecKind()
{
    return m_pSelf ? m_pSelf->m_RecKind : 0;
}

// Sets the state alone: neither the tools bar nor the player is told, unlike in Rec.
void KUiPlayerBar::SetRecKind(int nKind)
{
    KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf)
        return;
    if (nKind == kRecRunning && pSelf->m_RecKind == kRecStopped)
        pSelf->CreateFileName();
    pSelf->m_RecKind = nKind;
}

void KUiPlayerBar::PopUpRecord()
{
    KUiPlayerBar* pSelf = m_pSelf;
    if (!pSelf)
        return;
    KPopupMenuData menu = KPopupMenu::InitMenuData(2);
    // Item 0 pauses and item 1 saves, which is not the numbering of Rec, where 1 saves and 2
    // pauses. The title's format receives the name of the shortcut key, which is empty when no
    // command runs that script.
    menu.Items[0].szData =
        FormatTextLimited(kRecordTitleSize, PlayerBarText("RecPause"), KeyNameOf("Replay([[pauserec]])"));
    menu.Items[1].szData =
        FormatTextLimited(kRecordTitleSize, PlayerBarText("RecSave"), KeyNameOf("Replay([[endrec]])"));
    KPopupMenu::Popup(std::move(menu), pSelf, kRecordMenu);
    const tagPOINT at = ToolsBarPos();
    KPopupMenu::SetPos(at.x + kRecordMenuRight, at.y + kRecordMenuUp);
}

/// Unlike Rec, a choice here does not look at the state.
void KUiPlayerBar::OnSelectRecord(int nUnitIndex)
{
    if (!IsChosen(nUnitIndex))
        return;
    if (nUnitIndex == 0) {
        m_RecKind = kRecPaused;
        KUiToolsControlBar::Pause();
        Notify(kRecordPaused);
    } else if (nUnitIndex == 1) {
        m_RecKind = kRecStopped;
        KUiToolsControlBar::Save();
        Notify(kRecordSaved, TextParam(m_szVideoFile));
    }
}
