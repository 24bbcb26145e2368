// Which skill each slot of the panel holds, and where that is kept.
#include "ui/hud/KUiSkillControl.h"

#include "base/file/KFilePath.h"
#include "ui/hud/HudSupport.h"
#include "ui/shell/KUiBase.h"
#include "widgets/object/ObjectSource.h"

using namespace hud;

namespace {

/// The slots in the role's settings file. The file is open while this lives, and is saved if it was written to.
class SlotStore {
public:
    SlotStore() = default;
    // A copy would close the same settings file a second time when it is destroyed, so the store
    // can be neither copied nor assigned.
    SlotStore(const SlotStore&) = delete;
    SlotStore& operator=(const SlotStore&) = delete;
    ~SlotStore()
    {
        if (m_pFile)
            g_UiBase.ClosePrivateSettingFile(m_bChanged);
    }

    /// False while no role is set; nothing else may be called then.
    explicit operator bool() const { return m_pFile != nullptr; }

    int Read(int nSlot) const { return m_pFile->GetInteger(kSection, KeyOf(nSlot)); }
    void Write(int nSlot, int nSkillId)
    {
        m_pFile->WriteInteger(kSection, KeyOf(nSlot), nSkillId);
        m_bChanged = true;
    }
    /// Also shuts the older store out for good.
    void Commit(int nSlot, int nSkillId)
    {
        // ReloadConfig saves through Write rather than through here, so dropping stale ids leaves
        // the Migrated key as it was.
        Write(nSlot, nSkillId);
        m_pFile->WriteInteger(kSection, kMigrated, 1);
    }

    /// A role without any slots takes those that an older client kept under its character's name.
    void MigrateLegacySkillConfig(int nSlotCount)
    {
        // While the character has no name yet, nothing is decided and no flag is set, so a later
        // call tries again.
        if (m_pFile->GetInteger(kSection, kMigrated) != 0 || Me().Name.empty())
            return;
        for (int nSlot = 0; nSlot < nSlotCount; ++nSlot) {
            // One filled slot is enough for the role's own choice to win.
            if (Read(nSlot) > 0)
                return;
        }
        const auto pLegacy = g_OpenIniFile(g_GetFullPath("userdata.ini"));
        for (int nSlot = 0; pLegacy && nSlot < nSlotCount; ++nSlot) {
            // Only positive ids are copied, and the first one sets the flag. With ID_0=0 and
            // ID_3=57, slot 3 alone is written and Migrated becomes 1; if nothing is found, the
            // flag stays unset and the next call looks again.
            if (const int nSkillId = pLegacy->GetInteger("Skill_Control_" + Me().Name, KeyOf(nSlot)); nSkillId > 0)
                Commit(nSlot, nSkillId);
        }
    }

private:
    static constexpr std::string_view kSection = "SkillControl";
    static constexpr std::string_view kMigrated = "Migrated";

    static std::string KeyOf(int nSlot) { return fmt::format("ID_{}", nSlot); }

    KIniFile* m_pFile = g_UiBase.GetPrivateSettingFile();
    bool m_bChanged = false;
};

} // namespace

// Changes only the slot and its button. Callers still have to arm the stick, save the id and tell
// the core, and they do so afterwards because those steps read nSkillId.
void KUiSkillControl::Slot::Hold(int nId)
{
    nSkillId = nId;
    button.SetClippingImage(GetSkillIcon(nId));
    button.SetClippingImageVisible(IsValidSkill(nId));
}

void KUiSkillControl::Slot::Arm()
{
    if (!pStick)
        return;
    // An empty slot is 0 here, but the stick expects kRemoveSkill for it.
    pStick->SetSkillIndex(nSkillId > 0 ? nSkillId : kRemoveSkill);
    pStick->SetActive(nSkillId > 0);
}

// Indexes m_Slots without a range check, so the caller must have checked the slot. An empty slot
// is sent as id 0.
void KUiSkillControl::TellCore(int nSlot) const
{
    SetImmediateSkill({CGOG_SKILL_SHORTCUT, static_cast<uint32_t>(m_Slots[nSlot].nSkillId)}, nSlot);
}

int KUiSkillControl::GetSkillSlotIndex(int nSlot)
{
    const Slot* pSlot = m_pSelf ? m_pSelf->FindSlot(nSlot) : nullptr;
    return pSlot && pSlot->nSkillId > 0 ? pSlot->nSkillId : -1;
}

// ---- Reading and saving

std::vector<int> KUiSkillControl::LoadSlotSkills() const
{
    std::vector<int> skills(m_Slots.size());
    SlotStore store;
    if (!store)
        return skills;
    store.MigrateLegacySkillConfig(GetSlotCount());
    for (int nSlot = 0; nSlot < GetSlotCount(); ++nSlot) {
        const int nStored = store.Read(nSlot);
        // Only a stored 0 in slot 0 or 1 turns into the default skill. The result must be valid
        // but, unlike in ReloadConfig, need not be learned.
        const int nSkillId = nStored == 0 && nSlot < kFirstCustomSlot ? LocalPlayer().GetDefaultImmedSkill() : nStored;
        skills[nSlot] = IsValidSkill(nSkillId) ? nSkillId : 0;
    }
    return skills;
}

void KUiSkillControl::ReloadConfig()
{
    SlotStore store;
    if (!m_pSelf || !store)
        return;
    KUiSkillControl& panel = *m_pSelf;
    store.MigrateLegacySkillConfig(panel.GetSlotCount());

    bool bDirty = false;
    // While this is set, Assign treats what comes back from the core as no news, so it neither
    // saves nor reapplies an aura while the store above has the file open.
    s_bRestoringSkillConfig = true;
    for (int nSlot = 0; nSlot < panel.GetSlotCount(); ++nSlot) {
        const int nStored = store.Read(nSlot);
        const bool bKept = nStored >= 1 && IsSkillLearned(nStored);
        // Only a stored id that had to be dropped makes the file dirty; filling an empty slot 0 or
        // 1 with the default does not.
        bDirty |= nStored >= 1 && !bKept;
        const int nDefault = nSlot < kFirstCustomSlot ? LocalPlayer().GetDefaultImmedSkill() : 0;
        // Hold comes first because TellCore and Arm both read the id it stores.
        panel.m_Slots[nSlot].Hold(bKept ? nStored : nDefault);
        panel.TellCore(nSlot);
        panel.m_Slots[nSlot].Arm();
    }
    s_bRestoringSkillConfig = false;

    // One dropped id rewrites every slot. If slot 3 held a skill that is no longer learned, it is
    // saved as 0, and slots 0 and 1 are saved with whatever they now hold, defaults included.
    for (int nSlot = 0; bDirty && nSlot < panel.GetSlotCount(); ++nSlot)
        store.Write(nSlot, panel.m_Slots[nSlot].nSkillId);
}

// The skill comes first and the slot second, the reverse of Assign. A slot that the panel lacks is
// not written.
void KUiSkillControl::SaveConfig(int nSkillId, int nSlotIndex)
{
    if (SlotStore store; store && FindSlot(nSlotIndex))
        store.Commit(nSlotIndex, nSkillId);
}

int KUiSkillControl::GetSavedSkillIdForSlot(int nSlotIndex)
{
    SlotStore store;
    if (!store)
        return 0;
    // Works without a panel too: the migration then covers the slots up to the one asked for, so 0
    // to 4 for slot 4. The slot is read again below because the migration may have filled it.
    if (store.Read(nSlotIndex) <= 0)
        store.MigrateLegacySkillConfig(m_pSelf ? m_pSelf->GetSlotCount() : nSlotIndex + 1);
    return std::max(store.Read(nSlotIndex), 0);
}

// ---- Assigning

bool KUiSkillControl::AssignSkill(const KUiGameObject* pSkillData, int nSlotIndex)
{
    return pSkillData && Assign(nSlotIndex, static_cast<int>(pSkillData->uId), true);
}

bool KUiSkillControl::AssignSkill(int nSlotIndex, int nSkillId)
{
    // Checked first, so that a call that Assign would refuse takes nothing off the other slots.
    // The target is emptied as well if it already holds the skill; Assign then sees a change from
    // 0 and saves the id again.
    if (FindSlot(nSlotIndex) && IsValidSkill(nSkillId))
        RemoveDuplicateSkill(nSkillId);
    return Assign(nSlotIndex, nSkillId, nSlotIndex != kMainSlot);
}

bool KUiSkillControl::Assign(int nSlot, int nSkillId, bool bArm)
{
    Slot* pSlot = FindSlot(nSlot);
    if (pSlot && nSkillId == kRemoveSkill) {
        // For slots 0 and 1 this puts the default skill back instead of leaving them empty.
        ClearSlotAt(nSlot);
        return true;
    }
    if (!pSlot || !IsValidSkill(nSkillId))
        return false;

    // Otherwise this is the core's echo of what the panel has just told it.
    const bool bNews = std::exchange(pSlot->nSkillId, nSkillId) != nSkillId && !s_bRestoringSkillConfig;
    // The exchange above has already stored the id, so the stick gets the new skill even before
    // Hold updates the icon.
    if (bArm)
        pSlot->Arm();
    if (bNews) {
        pSlot->Hold(nSkillId);
        SaveConfig(nSkillId, nSlot);
        if (nSlot < kFirstCustomSlot)
            ReapplyAuraFromCustomSlots();
    }
    return true;
}

bool KUiSkillControl::ShowAutoAura(int nSkillId)
{
    Slot* pSlot = m_pSelf ? m_pSelf->FindSlot(kRightSlot) : nullptr;
    if (!pSlot || !pSlot->pStick || !IsValidSkill(nSkillId))
        return false;
    // The aura becomes the slot's id, so GetSkillSlotIndex(1) reports it, while the settings file
    // keeps the earlier skill for ReloadConfig to bring back.
    if (nSkillId != pSlot->nSkillId)
        pSlot->Hold(nSkillId);
    pSlot->Arm();
    return true;
}

void KUiSkillControl::ReapplyAuraFromCustomSlots() const
{
    for (int nSlot = kFirstCustomSlot; nSlot < GetSlotCount(); ++nSlot) {
        const int nSkillId = m_Slots[nSlot].nSkillId;
        // The level is raised to at least 1 for the lookup, so a skill whose current level is 0 is
        // still looked up. The first aura in slot order wins.
        const int nLevel = std::max(Me().m_SkillList.GetCurrentLevel(nSkillId), 1);
        if (const ISkill* pSkill = g_SkillManager.GetSkill(nSkillId, nLevel); pSkill && pSkill->IsAura()) {
            Me().SetAuraSkill(nSkillId);
            return;
        }
    }
}

// ---- Emptying

void KUiSkillControl::ClearSlotAt(int nSlotIndex)
{
    Slot* pSlot = FindSlot(nSlotIndex);
    if (!pSlot)
        return;
    const bool bCustom = nSlotIndex >= kFirstCustomSlot;
    pSlot->Hold(bCustom ? 0 : LocalPlayer().GetDefaultImmedSkill());
    pSlot->Arm();
    // Saves what the slot holds now, which for slots 0 and 1 is the default skill's id and not 0.
    SaveConfig(pSlot->nSkillId, nSlotIndex);
    TellCore(nSlotIndex);
    if (!bCustom)
        ReapplyAuraFromCustomSlots();
}

void KUiSkillControl::ClearAllSkills(bool bResetImmediate)
{
    for (int nSlot = 0; m_pSelf && nSlot < m_pSelf->GetSlotCount(); ++nSlot) {
        const int nSkillId = m_pSelf->m_Slots[nSlot].nSkillId;
        // Without the reset, a filled slot is cleared if its skill is not learned, and an empty
        // one only if it is slot 0 or 1, which gives it the default: an empty slot 1 is refilled,
        // an empty slot 5 is left alone.
        if (bResetImmediate || (nSkillId > 0 ? !IsSkillLearned(nSkillId) : nSlot < kFirstCustomSlot))
            m_pSelf->ClearSlotAt(nSlot);
    }
}

// The core is not told here, and the stick of slot 0 stays as it is. The id 0 would match every
// empty slot, so pass a real skill.
void KUiSkillControl::RemoveDuplicateSkill(int nRemoveId)
{
    for (int nSlot = 0; nSlot < GetSlotCount(); ++nSlot) {
        Slot& slot = m_Slots[nSlot];
        if (slot.nSkillId != nRemoveId)
            continue;
        slot.Hold(0);
        SaveConfig(0, nSlot);
        if (nSlot != kMainSlot && slot.pStick)
            slot.pStick->SetActive(false);
    }
}
