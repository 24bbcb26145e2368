// The HUD buttons that act on the world around the character.
#include "base/state/GameState.h"
#include "base/text/FixedField.h"
#include "core/npc/KNpc.h"
#include "core/object/KObj.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "core/shell/UiGlobals.h"
#include "core/world/KSubWorld.h"
#include "net/protocol/ClientCommands.h"
#include "scene/draw/SceneView.h"
#include "ui/hud/HudButtons.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/shell/KUiBase.h"
#include "ui/social/UiPlayer_Interract.h"
#include "widgets/window/WndPicture.h"

#include <cmath>

namespace {

constexpr int kTalkRelation = 16;

// The searches below take a screen point, so they look round the middle of the view. Half a pixel
// is cut off: a width of 1281 gives 640.
int CentreX()
{
    return static_cast<int>(g_cVisibleSize.width / 2);
}

int CentreY()
{
    return static_cast<int>(g_cVisibleSize.height / 2);
}

/// The actions for a selection that has gone.
void CloseActions()
{
    if (UiPlayer_Interract::GetIfVisible())
        UiPlayer_Interract::CloseWindow(true);
}

} // namespace

// The search is made anew on each update and leaves its result in SelectPlayer, which the tap then
// uses without searching again. A miss hides the button, so a stale name is not left on show.
void Player_Talk::UpdateData()
{
    int nKind = -1;
    if (g_pCoreShell &&
        g_pCoreShell->FindSelectNPCEx(CentreX(), CentreY(), kTalkRelation, false, &SelectPlayer, nKind)) {
        SetText(FieldText(SelectPlayer.Name));
        Show();
    } else {
        Hide();
    }
}

void Player_Talk::OnButtonClick()
{
    if (!g_pCoreShell || g_UiBase.GetStatus() != UIS_S_IDLE || !IsNpcSlot(SelectPlayer.nIndex))
        return;
    const KNpc& npc = Npc[SelectPlayer.nIndex];
    // The lock comes first: when the core refuses it, neither the target index nor the walk is
    // touched.
    if (!g_pCoreShell->LockSomeoneAction(npc.m_Index))
        return;
    LocalPlayer().m_nPeapleIdx = SelectPlayer.nIndex;
    tagPOINT place = npc.GetMpsPos();
    // Rewrites place itself, from the map position to the point that GotoWhere takes.
    KSubWorld::GetLocalPositionByMps(place.x, place.y, 0);
    g_pCoreShell->GotoWhere(place.x, place.y, 0);
}

void Player_Pick::OnButtonClick()
{
    if (!g_pCoreShell)
        return;
    int nObject = 0;
    int nKind = 0;
    // Index 0 counts as no object. On a miss or an index out of range, the lock on an earlier
    // object is dropped too, so an old pick-up does not linger after a tap that found nothing.
    if (!g_pCoreShell->FindSelectObjectEx(CentreX(), CentreY(), false, nObject, nKind) || nObject <= 0 ||
        nObject >= MAX_OBJECT) {
        g_pCoreShell->LockObjectAction(0);
        return;
    }
    // The character's own body, which need not be the first slot; without one there is nobody to run.
    const int nBody = LocalPlayer().m_nIndex;
    if (!IsNpcSlot(nBody))
        return;
    const tagPOINT place = Object[nObject].GetMpsPos();
    // The body's own command and the message to the server carry the same map point, so both head
    // for one spot.
    Npc[nBody].SendCommand(do_run, place.x, place.y);
    SendClientCmdRun(place.x, place.y);
    g_pCoreShell->LockObjectAction(nObject);
}

void Player_Select::UpdateData()
{
    if (IsDestroying() || !m_bIsPlayerInGame)
        return;
    const int nSelected = m_SelectPlayer.nIndex;
    // Without a selection the action column must go as well, since its actions would have no
    // target.
    if (nSelected < 1) {
        CloseActions();
        Hide();
        isLastIndex = -1;
        return;
    }
    const int nMine = LocalPlayer().m_nIndex;
    if (!IsNpcSlot(nSelected) || nMine >= MAX_NPC)
        return;
    const tagPOINT theirs = Npc[nSelected].GetMpsPos();
    const tagPOINT mine = Npc[nMine].GetMpsPos();
    const double dx = theirs.x - mine.x;
    const double dy = theirs.y - mine.y;
    // The squares are summed in double because int could overflow on a long distance. The root is
    // cut to a whole number and the limit itself is too far: 300 across and 400 down make 500 and
    // drop the selection, while 499.9 becomes 499 and keeps it.
    if (static_cast<int>(std::sqrt(dx * dx + dy * dy)) >= kMaxDistance) {
        Forget();
        return;
    }
    SetText(Npc[nSelected].Name);
    m_IsPS = true;
    isLastIndex = nSelected;
    ShowEmojiButton(Npc[nSelected].m_Kind == kind_player);
    Show();
}

void Player_Select::ShowEmojiButton(bool bPlayer)
{
    // Built on the first call and kept; later calls just switch its visibility.
    if (!m_EmojiButton) {
        constexpr host::Vec2 kCorner{85, 8};
        constexpr host::Size kSize{148, 45};
        constexpr int kDepth = 2;
        m_EmojiButton = host::MakeRef<host::Button>();
        m_EmojiButton->SetPicture(host::ButtonState::Normal, Wnd_LoadAsset("PWRM_Ui/Emoji/emoj.png"));
        m_EmojiButton->SetAnchor({});
        m_EmojiButton->SetPosition(kCorner);
        m_EmojiButton->SetContentSize(kSize);
        // Captures nothing and reads the selection at the moment of the tap, so one button serves
        // every later target. The index is checked again because the selection may have changed
        // since the plate was drawn.
        m_EmojiButton->SetClickCallback([] {
            KUiToolsControlBar* pBar = KUiToolsControlBar::GetSelf();
            if (pBar && IsNpcSlot(m_SelectPlayer.nIndex))
                pBar->SelectEmoji(Npc[m_SelectPlayer.nIndex].Name, 0, 0);
        });
        AttachChild(m_EmojiButton, kDepth);
    }
    m_EmojiButton->SetVisible(bPlayer);
}

void Player_Select::OnButtonClick()
{
    const int nSelected = m_SelectPlayer.nIndex;
    if (IsNpcSlot(nSelected))
        UiPlayer_Interract::OpenWindow(Npc[nSelected].m_Kind != kind_player);
}

// Clears the shared selection as well as the plate, so the next update does not bring the distant
// character back.
void Player_Select::Forget()
{
    CloseActions();
    Hide();
    m_SelectPlayer.nIndex = 0;
    isLastIndex = -1;
}
