/*
 * Shows the fight skills in a grid and turns taps into requests that raise a skill or change the
 * skill panel's slots. UpdateFightData copies the core's list into m_Skills, and selection,
 * buttons and guide work from that copy, while the slots are read afresh from the core whenever
 * they are needed. The selection lives in m_SelectedSkillObj. UpdateAssignButtonsState combines it
 * with the target slot to enable the buttons, and without a target it also leaves the slot numbers
 * that OnSub and OnRemoveSub use. Painting drives the newcomer guide, and the text batch is
 * rebuilt before each visible drawing.
 */
#include "ui/item/KUiSkills.h"

#include "core/player/KPlayer.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "core/skill/KSkill.h"
#include "core/skill/KSkillManager.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/shell/UiSound.h"
#include "widgets/window/WndMessage.h"

namespace {

constexpr int kSlots = IMMEDIA_SKILL_NUM;
constexpr int kMaxSkillId = 2500;
constexpr uint32_t kPlainLevel = 0xFFFFFF;
constexpr uint32_t kBonusLevel = 0x3232FF;
constexpr int kSelectionOffset = 15;
constexpr int kSelectionInterval = 3;
constexpr int kTextBatchOrder = 50;
constexpr int kTutorialLevel = 10;
constexpr uint32_t kSignatureFactor = 1315423911u;
constexpr uint32_t kSignatureSeed = 0x1505u;

// Valid ids run from 1 to 2500. An empty box's 0 fails, and so does the -1 that clears a slot,
// which is 4294967295 once unsigned.
bool IsSkillId(uint32_t uId)
{
    return uId >= 1 && uId <= kMaxSkillId;
}

// Reads the skill at level 1 whatever level the player has, which serves for its style, side and
// required level. Callers have to test for null, the result for an id out of range.
KSkill* SkillAtLevelOne(uint32_t uId)
{
    return IsSkillId(uId) ? g_SkillManager.GetOrdinSkill(static_cast<int>(uId), 1) : nullptr;
}

KPlayer& Me()
{
    return Player[CLIENT_PLAYER_INDEX];
}

} // namespace

KUiSkills::KUiSkills() : KGameWindow({.file = "UiSkills.ini", .bSound = true})
{
    AddButton(m_FightSkillPadBtn, "FightBtn", [this] { m_FightSkillPadBtn.CheckButton(true); });
    // Both pad buttons check the fight button, so a tap on this one brings up no other page.
    AddButton(m_LiveSkillPadBtn, "LiveBtn", [this] { m_FightSkillPadBtn.CheckButton(true); });
    AddButton(m_Close, "CloseBtn", [] { CloseWindow(true); });
    // All boxes load the same scheme sections and so start at the same place. OnSchemeLoaded
    // spreads them into the grid.
    for (int i = 0; i < kBoxes; ++i) {
        m_FightSkills[i].HoldObject(CGOG_NOTHING, 0);
        m_FightSkills[i].SetContainerId(UOC_SKILL_LIST);
        AddControl(m_FightSkills[i], "SkillBox");
        // The index is captured by value because the loop variable is gone when the button is
        // tapped.
        AddButton(m_IncSkillBtn[i], "IncSkillBtn", [this, i] { OnIncrease(i); });
        AddControl(m_SkillLevel[i], "SkillLevel");
    }
    AddControl(m_RemainPoint, "RemainPoint");
    AddControl(m_ImageEffect, "ImageEffect");
    AddButton(m_BtnSubSkill, "Btn_SubSkill", [this] { OnSub(); });
    AddButton(m_BtnRemoveSubSkill, "Btn_RemoveSubSkill", [this] { OnRemoveSub(); });
    AddButton(m_BtnMainSkill, "Btn_MainSkill", [this] { OnMain(); });
    AddButton(m_BtnRemoveMainSkill, "Btn_RemoveMainSkill", [this] { OnRemoveMain(); });
    AddButton(m_BtnIncreasePoint, "Btn_IncreasePoint", [this] {
        // Raises the selected skill, unlike the plus buttons, which raise the one in their own
        // box. Without a selection or a point left nothing is sent.
        if (m_SelectedSkillObj.uId != 0 && m_nRemainSkillPoint >= 1 && g_pCoreShell)
            g_pCoreShell->OperationRequest(GOI_TONE_UP_SKILL, CGOG_SKILL_LIVE, m_SelectedSkillObj.uId);
    });
    m_TextBatch.Attach(*this, "SKILLS_TEXT_BATCH", kTextBatchOrder);
}

void KUiSkills::OnSchemeLoaded(const KIniFile& ini)
{
    const int nHorizontalGap = ini.GetInteger("SkillBox", "HorizontalGap", 7);
    const int nVerticalGap = ini.GetInteger("SkillBox", "VerticalGap", 42);
    const int nIncOffsetY = ini.GetInteger("IncSkillBtn", "OffsetY", 6);
    const int nLevelOffsetY = ini.GetInteger("SkillLevel", "OffsetY", 7);
    const int nLevelOffsetX = ini.GetInteger("SkillLevel", "OffsetX", -10);
    // The scheme places the first box and the rest follow from it.
    const tagPOINT first = m_FightSkills[0].GetPosition();
    const tagSIZE size = m_FightSkills[0].GetSize();
    for (int i = 0; i < kBoxes; ++i) {
        // The column is the remainder and the row the quotient. Box 7 is in column 2 of row 1, so
        // with boxes of 36 by 36 and the default gaps it lies 2 * 43 = 86 to the right and 78
        // below the first.
        const int x = first.x + (i % kColumns) * (size.cx + nHorizontalGap);
        const int y = first.y + (i / kColumns) * (size.cy + nVerticalGap);
        m_FightSkills[i].SetPosition(x, y, true);
        m_IncSkillBtn[i].SetPosition(x, y + size.cy + nIncOffsetY, true);
        m_SkillLevel[i].SetPosition(x + nLevelOffsetX, y + size.cy + nLevelOffsetY, true);
        // This text stands only until UpdateFightData writes the real level.
        m_SkillLevel[i].SetText("999");
        m_IncSkillBtn[i].SlimChrome();
    }
    m_TextBatch.MarkDirty();
}

void KUiSkills::Initialize()
{
    m_FightSkillPadBtn.CheckButton(true);
    m_ImageEffect.Hide();
    // These buttons stay hidden until UpdateAssignButtonsState finds a valid selected skill. The
    // loop relies on AssignButton running without gaps from kSub to kIncrease.
    for (int nWhich = kSub; nWhich <= kIncrease; ++nWhich)
        GetButton(nWhich).Hide();
}

KWndButton& KUiSkills::GetButton(int nWhich)
{
    // The order must match the AssignButton enum, whose values index this array. The index is not
    // checked, so it has to be 0 to 4.
    KWndButton* const buttons[] = {&m_BtnSubSkill, &m_BtnRemoveSubSkill, &m_BtnMainSkill, &m_BtnRemoveMainSkill,
                                   &m_BtnIncreasePoint};
    return *buttons[nWhich];
}

KUiSkills* KUiSkills::OpenWindow(int nTargetSlotIndex)
{
    KUiSkills* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    // The list has to be loaded before SyncSelectWithSlot, which searches m_Skills, and the target
    // slot set before it too, as the button states depend on it.
    pSelf->UpdateFightData();
    pSelf->m_nTargetSlotIndex = nTargetSlotIndex;
    pSelf->SyncSelectWithSlot(nTargetSlotIndex);
    pSelf->BringToTop();
    pSelf->Show();
    pSelf->m_nSkillUpTutorialPhase = 0;
    return pSelf;
}

void KUiSkills::UpdateFightSkill()
{
    if (KUiSkills* pSelf = GetIfVisible())
        pSelf->UpdateFightData();
}

void KUiSkills::OnPointsChanged(int nPoint)
{
    if (KUiSkills* pSelf = GetIfVisible())
        pSelf->UpdateFightRemainPoint(nPoint);
}

void KUiSkills::UpdateRemainPoint(int nPoint)
{
    m_nRemainSkillPoint = nPoint;
    m_RemainPoint.SetText(std::to_string(nPoint));
    m_TextBatch.MarkDirty();
}

void KUiSkills::UpdateFightData()
{
    if (!g_pCoreShell)
        return;
    UpdateRemainPoint(static_cast<int>(g_pCoreShell->GetGameData(GDI_FIGHT_SKILL_POINT, 0, 0)));
    for (int i = 0; i < kBoxes; ++i) {
        // Everything is hidden first, and the loop below shows only the boxes that hold a skill.
        m_FightSkills[i].Hide();
        m_IncSkillBtn[i].Hide();
        m_SkillLevel[i].Hide();
    }
    // The core is given room for MAX_UI_SKILLS records, though the window keeps just the first
    // kBoxes. Zeroed records read as empty boxes, since their id is 0.
    std::array<KUiSkillData, MAX_UI_SKILLS> skills{};
    g_pCoreShell->GetGameData(GDI_FIGHT_SKILLS, ParamOf(skills.data()), 0);
    std::copy_n(skills.begin(), kBoxes, m_Skills.begin());

    bool bSelectedFound = false;
    for (int i = 0; i < kBoxes; ++i) {
        const KUiSkillData& skill = m_Skills[i];
        // Empty records are handed over too, so a box does not keep a skill that has left the
        // list.
        m_FightSkills[i].HoldObject(skill.uGenre, skill.uId, skill.nLevel);
        const int nBonus = Me().m_AllSkillPoint + Me().GetFactionPoint(static_cast<int>(skill.uId));
        // The bonus colour needs a bonus of at least 1 and a level above it. With 2 points for all
        // skills and 1 for the faction the bonus is 3: level 5 gets the bonus colour, level 3 the
        // plain one.
        m_SkillLevel[i].SetTextColor(nBonus >= 1 && skill.nLevel > nBonus ? kBonusLevel : kPlainLevel);
        m_SkillLevel[i].SetText(std::to_string(skill.nLevel));
        if (skill.uId == 0)
            continue;
        m_FightSkills[i].Show();
        m_IncSkillBtn[i].Show();
        m_SkillLevel[i].Show();
        // The selection is followed by id across a refresh, and its level is renewed because the
        // buttons depend on it. Empty boxes were skipped above, so an empty selection with id 0
        // matches none.
        if (skill.uId == m_SelectedSkillObj.uId) {
            m_SelectedSkillObj.uMode = static_cast<uint32_t>(skill.nLevel);
            bSelectedFound = true;
        }
    }
    if (bSelectedFound)
        UpdateAssignButtonsState();
    m_TextBatch.MarkDirty();
}

// Asks the core each time, so a change of the slots made elsewhere is seen. Without a core the
// record is returned as constructed.
KUiPlayerImmedItemSkill KUiSkills::ReadSlots() const
{
    KUiPlayerImmedItemSkill slots;
    if (g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_PLAYER_IMMED_ITEMSKILL, ParamOf(slots), 0);
    return slots;
}

void KUiSkills::Select(int nBox)
{
    // The level travels in uMode, where UpdateAssignButtonsState reads it to tell whether the
    // skill has been learnt.
    m_SelectedSkillObj = {CGOG_SKILL_LIVE, m_Skills[nBox].uId, static_cast<uint32_t>(m_Skills[nBox].nLevel)};
}

void KUiSkills::PlaceSelection(int nBox)
{
    const tagPOINT at = m_FightSkills[nBox].GetPosition();
    // The effect starts 15 up and left of the box: a box at 100, 200 puts it at 85, 185.
    m_ImageEffect.SetPosition(at.x - kSelectionOffset, at.y - kSelectionOffset);
    m_ImageEffect.Show();
    m_ImageEffect.PlayAnimation(true, kSelectionInterval, 0, -1);
}

// Selects the skill that the given slot holds if the grid has it. Otherwise the earlier selection
// stays, its frame is hidden, and the buttons are refreshed for it.
void KUiSkills::SyncSelectWithSlot(int nSlotIndex)
{
    if (nSlotIndex >= 0 && nSlotIndex < kSlots) {
        const uint32_t uId = ReadSlots().IMmediaSkill[nSlotIndex].uId;
        // The test for 0 keeps an empty slot from matching the first empty box, whose id is 0 as
        // well.
        for (int i = 0; uId != 0 && i < kBoxes; ++i) {
            if (m_Skills[i].uId != uId)
                continue;
            Select(i);
            UpdateAssignButtonsState();
            PlaceSelection(i);
            return;
        }
    }
    m_ImageEffect.Hide();
    if (m_SelectedSkillObj.uId != 0)
        UpdateAssignButtonsState();
}

// Works out which buttons the selected skill may use. A target of 0 concerns the main slot, a
// higher one that sub slot alone, and no target offers both kinds. With no valid skill selected
// the buttons stay as they are.
void KUiSkills::UpdateAssignButtonsState()
{
    const KSkill* pSkill = g_pCoreShell ? SkillAtLevelOne(m_SelectedSkillObj.uId) : nullptr;
    if (!pSkill)
        return;
    for (int nWhich = kSub; nWhich <= kIncrease; ++nWhich)
        GetButton(nWhich).Show();
    // Raising depends on the points alone, so this is settled before the return for skills that
    // cannot go on a slot.
    m_BtnIncreasePoint.Enable(m_nRemainSkillPoint > 0);
    KWndButton* const slotButtons[] = {&m_BtnSubSkill, &m_BtnRemoveSubSkill, &m_BtnMainSkill, &m_BtnRemoveMainSkill};
    for (KWndButton* pButton : slotButtons)
        pButton->Enable(false);
    // The level is stored unsigned, and the cast makes a negative one count as not learnt. Passive
    // skills leave here too, with the four slot buttons disabled.
    if (static_cast<int>(m_SelectedSkillObj.uMode) <= 0 || pSkill->GetSkillStyle() == SKILL_SS_PassivityNpcState)
        return;

    const KUiPlayerImmedItemSkill slots = ReadSlots();
    const auto holds = [&](int nSlot) { return slots.IMmediaSkill[nSlot].uId == m_SelectedSkillObj.uId; };
    const eSkillLRInfo eSide = pSkill->m_eLRSkillInfo;
    const int t = m_nTargetSlotIndex;
    if (t == 0) {
        // The main slot refuses a right-only skill and the others a left-only one. If the slot
        // already holds the skill, the remove button is enabled instead of the assign button.
        if (eSide != RightOnlySkill)
            (holds(0) ? m_BtnRemoveMainSkill : m_BtnMainSkill).Enable(true);
        return;
    }
    if (t >= 1 && t < kSlots) {
        if (eSide != leftOnlySkill)
            (holds(t) ? m_BtnRemoveSubSkill : m_BtnSubSkill).Enable(true);
        return;
    }

    m_BtnMainSkill.Enable(eSide != RightOnlySkill);
    m_BtnSubSkill.Enable(eSide != leftOnlySkill);
    // The offset counts from slot 1, and -1 means none found yet. With slots 1 and 2 taken and 3
    // empty it becomes 2, and OnSub adds 1 to reach slot 3.
    m_nAvailableOffset = -1;
    if (holds(0)) {
        m_BtnMainSkill.Enable(false);
        m_BtnRemoveMainSkill.Enable(true);
        m_SkillIndex = 0;
    }
    const auto uAttack = static_cast<uint32_t>(Me().GetDefaultImmedSkill());
    for (int k = 1; k < kSlots; ++k) {
        if (holds(k)) {
            m_BtnSubSkill.Enable(false);
            m_BtnRemoveSubSkill.Enable(true);
            // The last slot that holds the skill wins, and any sub slot replaces the 0 set for the
            // main one. OnRemoveSub clears this slot when there is no target.
            m_SkillIndex = k;
        }
        const uint32_t uHeld = slots.IMmediaSkill[k].uId;
        // A slot with the player's default attack counts as free, just like an empty one.
        if (m_nAvailableOffset == -1 && (uHeld == 0 || uHeld == uAttack))
            m_nAvailableOffset = k - 1;
    }
    // With no free slot the offset falls back to 0, so OnSub replaces what slot 1 holds.
    if (m_nAvailableOffset == -1)
        m_nAvailableOffset = 0;
}

// ---- Messages

void KUiSkills::SetSlot(int nSlot, int nSkillId)
{
    // An id of -1 takes the skill off the slot. The rest of the record comes from the selection.
    const KUiGameObject skill{m_SelectedSkillObj.uGenre, static_cast<uint32_t>(nSkillId), m_SelectedSkillObj.uMode};
    g_pCoreShell->OperationRequest(GOI_SET_IMMDIA_SKILL, ParamOf(skill), nSlot);
}

void KUiSkills::OnMain()
{
    if (!g_pCoreShell)
        return;
    g_pCoreShell->OperationRequest(GOI_SET_IMMDIA_SKILL, ParamOf(m_SelectedSkillObj), 0);
    KUiSkillControl::ShowFocusRingAt(0);
    UpdateAssignButtonsState();
}

void KUiSkills::OnRemoveMain()
{
    if (!g_pCoreShell)
        return;
    SetSlot(0, -1);
    UpdateAssignButtonsState();
}

void KUiSkills::OnSub()
{
    if (!g_pCoreShell)
        return;
    // A target sub slot goes first. Without one, the free slot found by UpdateAssignButtonsState
    // is used.
    const int nSlot = m_nTargetSlotIndex >= 1 ? m_nTargetSlotIndex : m_nAvailableOffset + 1;
    const KUiPlayerImmedItemSkill slots = ReadSlots();
    // Takes the skill off the other sub slots first, so that it ends up on only one of them:
    // moving from slot 2 to 4 clears 2, then writes 4. The main slot is left alone.
    for (int k = 1; k < kSlots; ++k) {
        if (k != nSlot && slots.IMmediaSkill[k].uId == m_SelectedSkillObj.uId)
            SetSlot(k, -1);
    }
    g_pCoreShell->OperationRequest(GOI_SET_IMMDIA_SKILL, ParamOf(m_SelectedSkillObj), nSlot);
    KUiSkillControl::ShowFocusRingAt(nSlot);
    UpdateAssignButtonsState();
}

void KUiSkills::OnRemoveSub()
{
    if (!g_pCoreShell)
        return;
    SetSlot(m_nTargetSlotIndex > 0 ? m_nTargetSlotIndex : m_SkillIndex, -1);
    UpdateAssignButtonsState();
}

void KUiSkills::OnIncrease(int nBox)
{
    PlaceSelection(nBox);
    // An empty box leaves the earlier selection in place.
    if (m_Skills[nBox].uId != 0)
        Select(nBox);
    KUiDraggedObject object;
    if (m_FightSkills[nBox].GetObject(object) && object.uGenre != CGOG_NOTHING && m_nRemainSkillPoint >= 1 &&
        g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_TONE_UP_SKILL, CGOG_SKILL_LIVE, object.uId);
}

int KUiSkills::BoxOf(uintptr_t uParam) const
{
    // Messages name a control by its address, so the box is found by comparing addresses. The
    // result is -1 if none matches.
    for (int i = 0; i < kBoxes; ++i) {
        if (uParam == ToParam(&m_FightSkills[i]))
            return i;
    }
    return -1;
}

void KUiSkills::OnBoxActivated(uintptr_t uParam, intptr_t nParam)
{
    // A first tap names the box in uParam, a second one in nParam.
    int nBox = BoxOf(uParam);
    if (nBox < 0)
        nBox = BoxOf(static_cast<uintptr_t>(nParam));
    for (int i = 0; i <= (nBox < 0 ? kBoxes - 1 : nBox); ++i)
        m_FightSkills[i].ClearBlinkBorder();
    if (nBox < 0)
        return;
    PlaceSelection(nBox);
    KUiDraggedObject object;
    if (m_FightSkills[nBox].GetObject(object) && object.uGenre != CGOG_NOTHING && m_Skills[nBox].uId != 0) {
        Select(nBox);
        UpdateAssignButtonsState();
    }
}

int KUiSkills::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    // The base gets the message as well, after the selection has been updated.
    if (uMsg == WND_N_OBJECT_ACTIVATE)
        OnBoxActivated(uParam, nParam);
    return KGameWindow::WndProc(uMsg, uParam, nParam, nExtra);
}

// ---- The newcomer guide

bool KUiSkills::IsFightSkillSlotEligibleForUpTutorial(int nBox)
{
    if (!g_pCoreShell || !m_pSelf || nBox < 0 || nBox >= kBoxes)
        return false;
    const KSkill* pSkill = SkillAtLevelOne(m_pSelf->m_Skills[nBox].uId);
    // The guide points only at skills that require exactly level 10. The style test relies on the
    // enum's order, in which the accepted styles come no later than melee.
    return pSkill && pSkill->GetSkillStyle() <= SKILL_SS_Melee && pSkill->m_usReqLevel == kTutorialLevel;
}

uint32_t KUiSkills::ComputeSkillUpTutorialPenetrationSignature() const
{
    // The product is taken before the exclusive or, and the unsigned arithmetic may wrap. In phase
    // 0 the value starts at 5381, and a single eligible skill with id 10 in box 2 gives 5381 * 33
    // + 10 + 34 = 177617. The box number counts, so a skill that moves changes the result.
    uint32_t uSignature = m_nSkillUpTutorialPhase * kSignatureFactor ^ kSignatureSeed;
    if (!g_pCoreShell)
        return uSignature;
    for (int i = 0; i < kBoxes; ++i) {
        if (IsFightSkillSlotEligibleForUpTutorial(i))
            uSignature = uSignature * 33u + m_Skills[i].uId + 17u * static_cast<uint32_t>(i);
    }
    return uSignature;
}

// Each eligible skill adds one hole around its box, plus button and level. With none the area is
// cleared instead of applied. The guide must not be null, which PaintWindow ensures.
void KUiSkills::RefreshSkillUpTutorialPenetration(KUiHelpNewMem* pGuide)
{
    pGuide->PenetrationBegin();
    bool bAny = false;
    for (int i = 0; i < kBoxes; ++i) {
        if (!IsFightSkillSlotEligibleForUpTutorial(i))
            continue;
        KWndWindow* const parts[] = {&m_FightSkills[i], &m_IncSkillBtn[i], &m_SkillLevel[i]};
        pGuide->PenetrationAddUnionHoleForWnds(parts, true);
        bAny = true;
    }
    if (!bAny) {
        pGuide->ClearPenetrationArea();
        return;
    }
    pGuide->ApplyTutorialChrome(true, nullptr, nullptr, 0);
}

void KUiSkills::PaintWindow()
{
    KGameWindow::PaintWindow();
    KUiHelpNewMem* pGuide = KUiHelpNewMem::WhenStep(kHelpStep_UiSkillUpSkill);
    if (!pGuide) {
        // Forgetting the signature when the step is over makes the holes be built anew when it
        // comes back.
        m_uSkillUpTutorialPenetrationSig = 0;
        m_nSkillUpTutorialPhase = 0;
        return;
    }
    const uint32_t uSignature = ComputeSkillUpTutorialPenetrationSignature();
    // Painting happens often, so the holes are rebuilt only when the phase or the eligible skills
    // have changed.
    if (uSignature == m_uSkillUpTutorialPenetrationSig)
        return;
    m_uSkillUpTutorialPenetrationSig = uSignature;
    RefreshSkillUpTutorialPenetration(pGuide);
}

// ---- Drawing

void KUiSkills::RebuildTextBatch()
{
    std::vector<KWndText*> texts{&m_RemainPoint};
    for (KWndText& level : m_SkillLevel)
        texts.push_back(&level);
    m_TextBatch.Rebuild(texts);
}

void KUiSkills::Visit(host::Renderer& renderer, const host::Affine& parentToWorld)
{
    if (!IsVisible())
        return;
    // The batch has to be rebuilt before the base draws, or this frame would show the earlier
    // texts.
    RebuildTextBatch();
    KGameWindow::Visit(renderer, parentToWorld);
}
