// Which character type the appearance is, and which parts it shows. A mask is the server's disguise for an NPC.
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/KNpcTemplate.h"

namespace {

/// Lower masks are setting indices.
constexpr int kFirstSpecialBodyMask = 3000;
// Replaces the stature of the settings while a player's body wears a mask.
constexpr int kMaskedStature = 12;
constexpr int kPlayerDeathFrames = 15;
// Added to the sprite's number to form its id, so number 5 gets id 3005.
constexpr int kInstantSpriteIdBase = 3000;

/// What differs between the male and the female body.
struct PlayerBody {
    std::string_view resType;
    // Row of settings used for each mask from kFirstSpecialBodyMask up, in place of the mask's own
    // number.
    int specialSettingIdx;
    int costumeHelm;
    int costumeWeapon;
};
constexpr PlayerBody kMale{"MainMan", 94, 30, 91};
constexpr PlayerBody kFemale{"MainLady", 87, 28, 84};

/// These armours come with a helm and a weapon of their own.
constexpr int kFirstCostume = 42;
// Inclusive: armours 42 to 45 are costumes.
constexpr int kLastCostume = 45;

// Any index but the male one counts as female, so the answer means something only for a record
// with a player's body.
const PlayerBody& BodyOf(const KNpc& npc)
{
    return npc.m_NpcSettingIdx == PLAYER_MALE_NPCTEMPLATEID ? kMale : kFemale;
}

/// Masks reach further into the table than the cache of templates does.
KNpcTemplate ReadSettings(int settingIdx)
{
    // The caller gets its own copy either way, so the result does not depend on how long the cache
    // keeps the template.
    if (const KNpcTemplate* cached = g_GetNpcTemplate(settingIdx))
        return *cached;
    KNpcTemplate settings;
    settings.InitNpcBaseData(settingIdx);
    return settings;
}

} // namespace

std::string_view KNpc::GetPlayerResType() const
{
    return BodyOf(*this).resType;
}

// Changes the disguise, where a negative type takes it off. An ordinary NPC given a mask of 3000
// or more remembers it in m_nMasked but keeps its look.
void KNpc::SetDataRes(int16_t nType)
{
    // Stores the new mask and compares the old one in a single step. UpdateLook can thus call this
    // freely, and the appearance is rebuilt only on a change.
    if (std::exchange(m_nMasked, nType) == nType)
        return;
    if (m_Kind == kind_player || (m_Kind == kind_partner && HasPlayerBody()))
        RebuildAppearance(TakePlayerLook(nType));
    else if (nType < kFirstSpecialBodyMask)
        RebuildAppearance(TakeNpcLook(nType));
}

// The old resources go before the new type is set up. The new appearance has no parts chosen here,
// so the caller has to show them again, as UpdateLook does.
void KNpc::RebuildAppearance(std::string_view resType)
{
    RemoveRes(false);
    m_DataRes.Init(m_Index, resType, false);
}

// Sets the frames and stature for the mask and returns the type name to build from. A negative
// mask brings back the player's own frames, the fixed death length and stature 0.
std::string KNpc::TakePlayerLook(int nMask)
{
    if (nMask < 0) {
        LoadPlayerFrames();
        m_DeathFrame = kPlayerDeathFrames;
        m_nStature = 0;
        return std::string(GetPlayerResType());
    }
    const bool special = nMask >= kFirstSpecialBodyMask;
    const KNpcTemplate settings = ReadSettings(special ? BodyOf(*this).specialSettingIdx : nMask);
    // Walk, run, attack and cast frames stay the player's own, so a disguise does not change how
    // long those actions take.
    CopyMaskFrames(settings);
    m_nStature = kMaskedStature;
    return special ? settings.m_szResType : g_ResTypeOrFirstKind(settings.m_szResType);
}

std::string KNpc::TakeNpcLook(int nMask)
{
    // Without a mask the NPC's own settings are read again, which also overwrites its part types
    // with those of the template.
    const KNpcTemplate settings = ReadSettings(nMask < 0 ? m_NpcSettingIdx : nMask);
    CopyFullLook(settings);
    return nMask < 0 ? settings.m_szResType : g_ResTypeOrFirstKind(settings.m_szResType);
}

void KNpc::CopyMaskFrames(const KNpcTemplate& source)
{
    m_DeathFrame = source.m_DeathFrame;
    m_HurtFrame = source.m_HurtFrame;
    m_StandFrame = source.m_StandFrame;
    m_StandFrame1 = source.m_StandFrame1;
}

void KNpc::CopyFullLook(const KNpcTemplate& source)
{
    CopyMaskFrames(source);
    m_CorpseSettingIdx = source.m_CorpseSettingIdx;
    m_WalkFrame = source.m_WalkFrame;
    m_RunFrame = source.m_RunFrame;
    m_AttackFrame = source.m_AttackFrame;
    m_CastFrame = source.m_CastFrame;
    m_ArmorType = source.m_ArmorType;
    m_HelmType = source.m_HelmType;
    m_WeaponType = source.m_WeaponType;
    m_HorseType = source.m_HorseType;
    m_nStature = source.m_nStature;
}

// The mask is applied first, since it may rebuild the appearance and the action and parts must
// land on the new one. A partner is handled before the partless masks, so it still shows its
// standard parts under one.
void KNpc::UpdateLook()
{
    // A player who hides the mask is treated as undisguised, while m_nMaskKind is kept for when it
    // is shown again.
    const int16_t mask = m_Kind == kind_player && !m_bShowMask ? int16_t{-1} : m_nMaskKind;
    SetDataRes(mask);
    ShowAction();

    const bool disguised = mask >= 0 && mask < FIRST_PARTLESS_MASK;
    if (m_Kind == kind_partner)
        return disguised && HasPlayerBody() ? ShowNoParts() : ShowStandardParts();
    if (mask >= FIRST_PARTLESS_MASK)
        return;
    if (m_Kind == kind_player)
        return disguised ? ShowNoParts() : ShowPlayerParts();
    ShowStandardParts();
}

void KNpc::ShowAction()
{
    // Under a forced speed the body holds the fighting stance, whatever it is doing.
    m_DataRes.SetAction(m_nForceSpeed != 0 ? cdo_fightstand : m_ClientDoing);
}

void KNpc::ShowRiding()
{
    // A forced speed hides the mount without clearing m_bRideHorse, so the rider is mounted again
    // once the speed is back to 0.
    m_DataRes.SetRideHorse(m_bRideHorse && m_nForceSpeed == 0);
}

void KNpc::ShowEquipment()
{
    m_DataRes.SetArmor(m_ArmorType);
    m_DataRes.SetHelm(m_HelmType);
    m_DataRes.SetHorse(m_HorseType);
    m_DataRes.SetWeapon(m_WeaponType);
}

void KNpc::ShowNoEquipment()
{
    m_DataRes.SetArmor(0);
    m_DataRes.SetHelm(0);
    m_DataRes.SetHorse(0);
    m_DataRes.SetWeapon(0);
}

void KNpc::ShowStandardParts()
{
    m_DataRes.SetArmor(m_ArmorType);
    ShowRiding();
    m_DataRes.SetHelm(m_HelmType);
    m_DataRes.SetHorse(m_HorseType);
    m_DataRes.SetWeapon(m_WeaponType);
    m_DataRes.SetGown(m_GownType);
}

void KNpc::ShowNoParts()
{
    m_DataRes.SetRideHorse(false);
    ShowNoEquipment();
    m_DataRes.SetGown(0);
}

// A costume shows its own helm and weapon only on foot and in an action before cdo_hurt, or
// sitting. A standing male in armour 43 shows helm 30 and weapon 91; in armour 46 he shows what he
// wears. The m_HelmType and m_WeaponType fields are left alone, so the real equipment returns by
// itself.
void KNpc::ShowPlayerParts()
{
    const bool atEase = m_ClientDoing < cdo_hurt || m_ClientDoing == cdo_sit;
    if (m_bRideHorse || m_ArmorType < kFirstCostume || m_ArmorType > kLastCostume || !atEase)
        return ShowStandardParts();
    m_DataRes.SetHelm(BodyOf(*this).costumeHelm);
    m_DataRes.SetWeapon(BodyOf(*this).costumeWeapon);
    m_DataRes.SetArmor(m_ArmorType);
    ShowRiding();
    m_DataRes.SetHorse(m_HorseType);
    m_DataRes.SetGown(m_GownType);
}

void KNpc::SetInstantSpr(int nNo)
{
    // A number without a sprite name changes nothing.
    if (const std::string_view sprite = NpcSet.m_cInstantSpecial.GetSprName(nNo); !sprite.empty())
        m_DataRes.SetSpecialSpr(sprite, kInstantSpriteIdBase + nNo);
}
