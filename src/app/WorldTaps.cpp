/*
 * Handles touches on the game world. OnTouchBegan turns a touch away while a dialog or map is open
 * or when it lies on the move stick, then searches for characters and for ground objects
 * separately, so one tap can act on both. TapCharacter chooses the action from the relation and
 * kind of the character, and Attack also blocks the move stick for a while through a timed action
 * on g_W9Client. The null check of g_pCoreShell at the start of a touch covers the helpers that
 * the touch calls directly.
 */
#include "app/WorldTaps.h"

#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "core/shell/UiGlobals.h"
#include "host/input/Touch.h"
#include "host/scene/Action.h"
#include "scene/draw/W9Client.h"
#include "ui/dialog/KUiMsgSel.h"
#include "ui/dialog/KUiMsgSel2.h"
#include "ui/dialog/KUiOptions.h"
#include "ui/hud/KJoystickMove.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/map/KUiCavemap.h"
#include "ui/map/KUiGetPos.h"
#include "ui/map/KUiWorldmap.h"
#include "ui/shell/KUiBase.h"
#include "ui/social/KUiFaceSelector.h"
#include "ui/social/KUiPostMsgItem.h"
#include "ui/trade/KUiExpandWarehouse.h"
#include "ui/trade/KUiStoreBox.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/object/KMouseOver.h"

namespace {

constexpr int kUnblockActionTag = 307205;
constexpr float kStickBlockSeconds = 1;
/// For this many ticks the automatic play yields to the player's tap.
constexpr int kAutoPlayPauseTicks = 33;

// Runs from the timer that Attack starts, later than the touch itself, so it checks the shell
// again. The lock is given index 0 only when the stick is held or running at that moment;
// otherwise the attack's target stays.
void UnblockMoveStick()
{
    KJoystickMove::SetBlockedBySkill(false);
    if (g_pCoreShell && (KUiSkillControl::IsMoveJoystickHeld() || KUiSkillControl::IsMoveJoystickRunning())) {
        g_pCoreShell->LockSomeoneAction(0);
        g_bIsForceUseCustomSkill = true;
    }
}

void Attack(int npc)
{
    LocalPlayer().m_nPeapleIdx = npc;
    KUiPlayerImmedItemSkill bar;
    g_pCoreShell->GetGameData(GDI_PLAYER_IMMED_ITEMSKILL, ParamOf(bar));
    // The skill is the first immediate one, read anew for each attack. When the core refuses it,
    // the early return comes before the stick is blocked, so no timer is needed to free it.
    if (!g_pCoreShell->LockSomeoneUseSkill(npc, static_cast<int>(bar.IMmediaSkill[0].uId))) {
        g_pCoreShell->LockSomeoneAction(0);
        return;
    }
    KJoystickMove::SetBlockedBySkill(true);
    using namespace host::action;
    // Stopping the earlier timer makes the second count from the latest attack: with attacks at 0
    // s and 0.6 s the stick is freed at 1.6 s, not at 1.0 s in the middle of the second block.
    g_W9Client->StopAction(kUnblockActionTag);
    g_W9Client->RunAction(Sequence({Delay(kStickBlockSeconds), Call(UnblockMoveStick)}), kUnblockActionTag);
}

void WalkUpTo(int npc, tagPOINT point)
{
    LocalPlayer().m_nPeapleIdx = npc;
    g_pCoreShell->GotoWhere(point.x, point.y, 0);
}

void VisitStall(int npc)
{
    if (Npc[npc].m_Kind == kind_player && g_pCoreShell->GetGameData(GDI_SALE_IS_ACTIVED, 0, npc))
        LocalPlayer().DialogNpc(npc, true);
}

void TapCharacter(int npc, tagPOINT point)
{
    switch (g_pCoreShell->GetNPCRelation(npc)) {
    case relation_dialog:
        g_pCoreShell->LockSomeoneAction(npc);
        WalkUpTo(npc, point);
        break;
    case relation_enemy: Attack(npc); break;
    case relation_none: VisitStall(npc); break;
    case relation_ally: g_pCoreShell->LockSomeoneAction(npc); break;
    default: break;
    }

    if (Npc[npc].m_Kind == kind_player) {
        VisitStall(npc);
        LocalPlayer().m_nPeapleIdx = npc;
    } else if (g_pCoreShell->LockSomeoneAction(Npc[npc].m_Index)) {
        WalkUpTo(npc, point);
    }
}

bool OnTouchBegan(const host::Touch& touch)
{
    // The world map, the cave map and the coordinate dialog also keep a tap from the world under them, or it would
    // walk the player or lock a target behind the open map.
    if (!g_pCoreShell || g_UiBase.GetStatus() != UIS_S_IDLE || KUiMsgSel::GetIfVisible() ||
        KUiMsgSel2::GetIfVisible() || KUiOptions::GetIfVisible() || KUiStoreBox::GetIfVisible() ||
        KUiExpandWarehouse::GetIfVisible() || KUiWorldmap::GetIfVisible() || KUiCavemap::GetIfVisible() ||
        KUiGetPos::GetIfVisible())
        return false;
    g_MouseOver.CancelMouseHoverInfo();
    KUiPostMsgItem::CloseWindow();
    KUiFaceSelector::CloseWindow(false);
    // The hover info and the two windows are closed before this test, so a touch on the stick
    // closes them too but selects nothing in the world.
    if (KUiSkillControl::IsTouchOnMoveJoystick(touch.location))
        return false;

    const tagPOINT point = W9Client::TouchToScreen(touch.location);
    int kind = -1;
    if (g_pCoreShell->FindSelectNPC(point.x, point.y, relation_all, false, &m_SelectPlayer, kind))
        TapCharacter(m_SelectPlayer.nIndex, point);

    int object = 0;
    // The character search may have written to `kind`, so the object search starts from -1 again.
    kind = -1;
    const bool found = g_pCoreShell->FindSelectObject(point.x, point.y, false, object, kind);
    // `object` counts only when the search succeeded; otherwise 0 is passed, whatever the search
    // left there.
    g_pCoreShell->LockObjectAction(found ? object : 0);
    g_pCoreShell->OperationRequest(GOI_AUTOPLAY_STEP, AUTO_HOLD_OFF, kAutoPlayPauseTicks);
    KPopupMenu::Cancel();
    return true;
}

} // namespace

void ListenForWorldTaps(W9Client& client)
{
    client.AddTouchListener()->onBegan = OnTouchBegan;
}
