// The skill panel's build, its sticks and its clicks.
#include "ui/hud/KUiSkillControl.h"

#include "core/npc/KNpcSet.h"
#include "core/shell/UiGlobals.h"
#include "host/device/Log.h"
#include "ui/hud/HudSupport.h"
#include "ui/item/KUiSkills.h"
#include "ui/shell/KUiBase.h"
#include "widgets/window/WndPicture.h"

using host::Vec2;

namespace {

constexpr int kMaxSlots = 64;
constexpr std::string_view kKnobPicture = "PWRM_Ui/joystick/control.png";
constexpr std::string_view kBasePicture = "PWRM_Ui/joystick/bg.png";

constexpr float kDefaultMoveRadius = 50;
constexpr Vec2 kMoveAreaReach{350, 280};
constexpr Vec2 kMoveStickPosition{10, -25};
constexpr int kMoveStickOrder = 1000;

/// The sprite that the key names, or else one of the program's own pictures.
host::RefPtr<host::Sprite> MakePicture(const KIniFile& ini, std::string_view section, std::string_view key,
                                       std::string_view fallback)
{
    const KWndFrame frame = Wnd_LoadFrame(ini.GetString(section, key, {}, kMaxImageName + 1));
    return host::MakeRef<host::Sprite>(frame ? host::SpriteFrame(frame) : Wnd_LoadAsset(fallback));
}

bool CanBeHit(const KNpc& npc)
{
    return !npc.IsDead() && npc.m_HideStateTime <= 0;
}

/// 0 when there is nobody.
int FindMainSkillTarget()
{
    // The selection is not returned directly. It is only favoured in the scan below, so it has to
    // pass the same filter as everyone else: a selected player whose flag is not the hostile one
    // is passed over for another target.
    constexpr int kKeepDistance = 600, kUnknownDistance = 9999, kHostileFlag = 2;
    const int nMe = LocalPlayer().m_nIndex;
    int nSelected = LocalPlayer().m_nPeapleIdx;
    // The slot check comes first because the other tests index Npc with it. A selection 600 or
    // more away is dropped, but that limit does not apply to the nearest character found below.
    // Zero then matches nobody in the scan, which ends at index 0.
    if (!IsNpcSlot(nSelected) || Npc[nSelected].Name.size() < 2 || !CanBeHit(Npc[nSelected]) ||
        KNpcSet::GetDistance(nMe, nSelected) >= kKeepDistance)
        nSelected = 0;

    int nNearest = 0;
    int nLeast = INT32_MAX;
    for (int nIdx = NpcSet.GetNextIdx(0); nIdx != 0; nIdx = NpcSet.GetNextIdx(nIdx)) {
        const KNpc& npc = Npc[nIdx];
        // The one left out is the player's own character, wherever the set keeps it.
        if (nIdx == nMe || !CanBeHit(npc) || (npc.m_Kind == kind_player && npc.m_nPKFlag != kHostileFlag))
            continue;
        // Counting the selection as distance 1 lets it win: selected at 400, it beats somebody at
        // 50.
        const int nMeasured = nIdx == nSelected ? 1 : KNpcSet::GetDistance(nMe, nIdx);
        // A measured distance below 1 is taken as unknown and ranks as 9999, so such a character
        // is chosen only when nobody nearer is found.
        if (const int nDistance = nMeasured < 1 ? kUnknownDistance : nMeasured; nDistance < nLeast) {
            nLeast = nDistance;
            nNearest = nIdx;
        }
    }
    return nNearest;
}

} // namespace

// ---- The build

KUiSkillControl::KUiSkillControl()
    : KGameWindow({.file = R"(\Ui\Ui3\UiSkillControl.ini)", .layer = WL_TOPMOST, .bSchemeFirst = true})
{
    AddButton(m_SwitchModeButton, "SwitchModeButton", [this] { SwitchToAssignMode(!m_bAssignMode); });
}

void KUiSkillControl::OnSchemeLoaded(const KIniFile& ini)
{
    // On a repeated load the old sticks must go before the slots are cleared, since the slots hold
    // the pointers needed to remove them.
    RemoveMoveStick();
    for (Slot& slot : m_Slots)
        RemoveChild(slot.pStick);
    m_Slots.clear();
    // The scheme's count is held to 0 to 64: -3 gives no slots and 100 gives 64. All slots are
    // made before the first is built, because BuildSlot hands out the addresses of the buttons and
    // rings inside them.
    m_Slots.resize(std::clamp(ini.GetInteger("Main", "SkillBtnCount"), 0, kMaxSlots));

    // Indexed by slot below, so the list must have at least as many entries as there are slots; 0
    // stands for an empty slot.
    const std::vector<int> skills = LoadSlotSkills();
    for (int nSlot = 0; nSlot < GetSlotCount(); ++nSlot) {
        // A slot that cannot be built ends the load before any stick is attached and before the
        // move stick exists.
        if (!BuildSlot(ini, nSlot, skills[nSlot]))
            return;
    }
    // After all the buttons, so that the sticks hear a touch first.
    for (Slot& slot : m_Slots) {
        // The sticks take the first button's order and the rings one more, which keeps a ring
        // above the stick on its slot.
        const int nOrder = m_Slots.front().button.GetZOrder();
        slot.focusRing.SetZOrder(nOrder + 1);
        AttachChild(slot.pStick, nOrder);
    }
    HideAllFocusRings();
    BuildMoveStick();
}

bool KUiSkillControl::BuildSlot(const KIniFile& ini, int nSlot, int nSkillId)
{
    Slot& slot = m_Slots[nSlot];
    const std::string section = fmt::format("SkillBtn_{}", nSlot);
    AddChild(&slot.button);
    slot.button.Init(ini, section);
    AddChild(&slot.focusRing);
    slot.focusRing.Init(ini, fmt::format("SkillFocus_{}", nSlot));
    slot.focusRing.SetPosition(slot.button.m_Left, slot.button.m_Top, true);
    if (nSkillId != 0)
        slot.Hold(nSkillId);

    // The skill's picture moves from the button to the stick, where it serves as the knob. The
    // reference held here keeps the sprite alive while it has no parent.
    host::RefPtr<host::Sprite> pKnob = slot.button.m_pImage;
    if (pKnob)
        pKnob->RemoveFromParent(host::Cleanup::No);
    // Follows the removal above, which is what empties the clip.
    slot.button.DetachEmptyClip();
    slot.button.SlimIdleButtonChrome();
    // An empty slot has no picture to lend, so its knob comes from the scheme or, failing that,
    // from the program's own file.
    if (!pKnob) {
        pKnob = MakePicture(ini, section, "SkillJoystickCtrlImg", kKnobPicture);
        if (!pKnob->GetTexture()) {
            host::ShowMessageBox("Not found joystick control image", "Error");
            return false;
        }
    }

    const auto pBase = MakePicture(ini, section, "SkillJoystickBgImg", kBasePicture);
    // The stick covers the button's area, and its radius is half the base picture's width: 60 for
    // a picture 120 wide.
    slot.pStick = host::MakeRef<KJoystickSkillControl>(slot.button.GetContentSize(), pBase->GetContentSize().width / 2,
                                                       *pKnob, *pBase);
    slot.pStick->m_nSlotIndex = nSlot;
    slot.pStick->m_pressEffectNode = slot.button.m_pImage;
    // Must follow the creation of the stick, without which AlignStick does nothing.
    slot.AlignStick();
    slot.Arm();
    TellCore(nSlot);
    return true;
}

void KUiSkillControl::SlotButton::RestoreCustomScale(Vec2 scale)
{
    // A scale of zero or less is ignored and the present one stays.
    if (scale.x <= 0 || scale.y <= 0)
        return;
    // The stored scale is set along with the node's because AlignStick reads it to size the stick.
    m_ScaleSize = {scale.x, scale.y};
    if (m_pButton)
        m_pButton->SetScale(scale.x, scale.y);
}

void KUiSkillControl::Slot::AlignStick()
{
    if (!pStick)
        return;
    // The stick lies exactly over its button. While positions are being customised, Breathe
    // repeats this on each heartbeat, so that the stick follows a button being moved or scaled.
    pStick->SetPosition(button.GetNodePosition());
    pStick->SetScale(button.m_ScaleSize.width, button.m_ScaleSize.height);
}

void KUiSkillControl::BuildMoveStick()
{
    const auto pKnob = host::MakeRef<host::Sprite>(Wnd_LoadAsset(kKnobPicture));
    const auto pBase = host::MakeRef<host::Sprite>(Wnd_LoadAsset(kBasePicture));
    // The radius is half the base picture's width, or half the main slot's stick if that picture
    // did not load, or else 50. A base 160 wide gives 80, and so an area reaching 430 by 360.
    const host::Node* pModel = pBase->GetTexture() ? static_cast<host::Node*>(pBase) : GetSlotStick(kMainSlot);
    const float radius = pModel ? pModel->GetContentSize().width / 2 : kDefaultMoveRadius;

    m_pJoystickMove = CreateChild<KJoystickMove>(kMoveAreaReach + Vec2(radius, radius), radius, *pKnob, *pBase);
    m_pJoystickMove->SetPosition(kMoveStickPosition);
    m_pJoystickMove->SetZOrder(kMoveStickOrder);
}

void KUiSkillControl::RemoveMoveStick()
{
    // The member is emptied before the stick is removed, so that SetRolePoint finds none from then
    // on.
    RemoveChild(std::exchange(m_pJoystickMove, nullptr));
}

void KUiSkillControl::CloseWindow(bool bDestroy)
{
    // Merely hiding the panel removes the move stick too; here only OnSchemeLoaded builds it
    // again.
    if (m_pSelf)
        m_pSelf->RemoveMoveStick();
    KGameWindow::CloseWindow(bDestroy);
}

void KUiSkillControl::OnDestroy()
{
    // The panel is freed only later, and its sticks must not act meanwhile. What they had raised goes with them.
    RemoveMoveStick();
    for (Slot& slot : m_Slots)
        RemoveChild(slot.pStick);
    KJoystickMove::SetBlockedBySkill(false);
    g_bIsForceUseCustomSkill = false;
    KGameWindow::OnDestroy();
}

void KUiSkillControl::Breathe()
{
    // A ring marks the slot that the skills window fills, and lasts only while it is open.
    if (!KUiSkills::GetIfVisible())
        HideAllFocusRings();
    if (g_UiBase.m_bCustomPos)
        std::ranges::for_each(m_Slots, &Slot::AlignStick);
}

// ---- The sticks

QV_ClippingButton* KUiSkillControl::GetSlotButton(int nSlot)
{
    Slot* pSlot = FindSlot(nSlot);
    return pSlot ? &pSlot->button : nullptr;
}

KJoystickSkillControl* KUiSkillControl::GetSlotStick(int nSlot)
{
    const Slot* pSlot = FindSlot(nSlot);
    return pSlot ? static_cast<KJoystickSkillControl*>(pSlot->pStick) : nullptr;
}

KWndImage* KUiSkillControl::GetFocusRing(int nSlot)
{
    Slot* pSlot = FindSlot(nSlot);
    return pSlot ? &pSlot->focusRing : nullptr;
}

// This and the static queries below answer false when the panel or its stick does not exist, so
// callers need no check of their own.
bool KUiSkillControl::IsTouchOnMoveJoystick(Vec2 glPoint)
{
    return GetMoveStick() && GetMoveStick()->IsTouchInMoveArea(glPoint);
}

bool KUiSkillControl::IsTouchOnSkillJoystick(Vec2 glPoint)
{
    return m_pSelf && std::ranges::any_of(m_pSelf->m_Slots, [&](const Slot& slot) {
               return slot.pStick && slot.pStick->IsTouchInSkillArea(glPoint);
           });
}

bool KUiSkillControl::IsMoveJoystickHeld()
{
    return GetMoveStick() && GetMoveStick()->IsHeld();
}

bool KUiSkillControl::IsMoveJoystickRunning()
{
    return GetMoveStick() && GetMoveStick()->IsDriving();
}

void KUiSkillControl::ResetMoveJoystickForRecalc()
{
    if (KJoystickMove* pStick = GetMoveStick())
        pStick->ResetMoveEndPointForRecalc();
}

void KUiSkillControl::ForceStopMoveJoystick()
{
    if (KJoystickMove* pStick = GetMoveStick())
        pStick->ForceStopMovement();
}

void KUiSkillControl::CancelMainSkillAutoAttack()
{
    if (KJoystickSkillControl* pStick = m_pSelf ? m_pSelf->GetSlotStick(kMainSlot) : nullptr)
        pStick->CancelMainSkillAutoAttack();
}

void KUiSkillControl::NotifySkillJoystickInteractionStarted(int nSlot)
{
    KJoystickSkillControl* pStick = m_pSelf ? m_pSelf->GetSlotStick(nSlot) : nullptr;
    if (!pStick)
        return;
    // Brings the slot to full strength as a touch starts: button and stick opaque, the clipped
    // picture and the knob visible.
    m_pSelf->SetSkillSlotVisualOpacity(nSlot, 255);
    // Indexing directly is fine here, because a stick was found and so the slot exists.
    m_pSelf->m_Slots[nSlot].button.SetClippingImageVisible(true);
    pStick->ShowSkillKnob();
}

// Button and stick lie on top of each other, so both are changed; either may be absent.
void KUiSkillControl::SetSkillSlotVisualOpacity(int nSlot, uint8_t opacity)
{
    const Slot* pSlot = FindSlot(nSlot);
    if (pSlot && pSlot->button.m_pButton)
        pSlot->button.m_pButton->SetOpacity(opacity);
    if (pSlot && pSlot->pStick)
        pSlot->pStick->SetVisibleSpritesOpacity(opacity);
}

void KUiSkillControl::SetRolePoint(Vec2 point)
{
    // The move stick is built last, after every slot has got its stick, and is removed first. Its
    // presence therefore vouches for the slots' sticks, which the loop uses without a test.
    if (!m_pJoystickMove)
        return;
    for (Slot& slot : m_Slots)
        slot.pStick->setRolePoint(point);
    m_pJoystickMove->SetRolePoint(point);
}

void KUiSkillControl::MainSkillCallback()
{
    // The target found becomes the player's selection before the skill is tried, replacing the
    // previous one. The attempt is made even when nobody was found and the target is 0. A negative
    // skill index is passed as 0.
    const int nTarget = LocalPlayer().m_nPeapleIdx = FindMainSkillTarget();
    if (!g_pCoreShell->LockSomeoneUseSkill(nTarget, std::max(GetSkillSlotIndex(kMainSlot), 0))) {
        // On a refusal both the selection and the core's lock are cleared, so that no target stays
        // marked without an attack.
        LocalPlayer().m_nPeapleIdx = 0;
        g_pCoreShell->LockSomeoneAction(0);
    }
}

// ---- Choosing a slot's skill

int KUiSkillControl::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    // The message test sits in the loop's condition, so for any message but a click the loop does
    // not run. The sender is recognised by its address.
    for (int nSlot = 0; uMsg == WND_N_BUTTON_CLICK && nSlot < GetSlotCount(); ++nSlot) {
        if (FromParam<KWndWindow>(uParam) == &m_Slots[nSlot].button)
            OnSlotClicked(nSlot);
    }
    // The base class hears every message, slot clicks included, but its result is dropped.
    KGameWindow::WndProc(uMsg, uParam, nParam, nExtra);
    return 1;
}

void KUiSkillControl::OnSlotClicked(int nSlot)
{
    // A filled slot is used through its stick.
    if (m_Slots[nSlot].nSkillId > 0 && !m_bAssignMode && !KUiSkills::GetIfVisible())
        return;
    // The ring goes up in the same call that opens the skills window, since Breathe hides the
    // rings on any heartbeat that finds that window closed.
    ShowFocusRing(nSlot);
    KUiSkills::OpenWindow(nSlot);
}

void KUiSkillControl::SwitchToAssignMode(bool bAssign)
{
    m_bAssignMode = bAssign;
    // Sticks of filled slots from kRightSlot on are switched off while assigning, and a click on
    // such a slot then opens the skills window even though it is filled. Slots before kRightSlot
    // and empty ones keep their sticks as they are.
    for (int nSlot = kRightSlot; nSlot < GetSlotCount(); ++nSlot) {
        if (const Slot& slot = m_Slots[nSlot]; slot.pStick && slot.nSkillId > 0)
            slot.pStick->SetActive(!bAssign);
    }
}

void KUiSkillControl::ShowFocusRingAt(int nSlot)
{
    if (m_pSelf)
        m_pSelf->ShowFocusRing(nSlot);
}

void KUiSkillControl::ShowFocusRing(int nSlot)
{
    // An unknown slot leaves the present ring alone; a known one first clears the others, so at
    // most one ring shows.
    if (Slot* pSlot = FindSlot(nSlot)) {
        HideAllFocusRings();
        pSlot->focusRing.Show();
    }
}

void KUiSkillControl::HideAllFocusRings()
{
    // Not an image's own Hide, after which a ring would show again with the panel.
    for (Slot& slot : m_Slots)
        slot.focusRing.KWndWindow::Hide();
}
