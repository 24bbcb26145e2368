/*
 * Builds one or two character figures that carry an item's look and draws them into a render
 * texture. Build makes the figures and sets the picture's size and ground line. Each DrawToRT call
 * queues their sprites behind those already waiting for the scene, then flushes from that mark on
 * into the texture. The centring offset is found at the first draw that yields bounds, and lasts
 * until Build or Clear resets it.
 */
#include "widgets/object/KItemMaskPreview.h"

#include "core/npc/KNpcRes.h"
#include "core/shell/CoreShell.h"
#include "scene/draw/W9Client.h"
#include "widgets/object/ObjectSource.h"

namespace {

constexpr std::string_view kMale = "MainMan";
constexpr std::string_view kFemale = "MainLady";
constexpr int kHorseAction = 6;
constexpr int kWeaponAction = 9;
constexpr int kDirection = 16;
constexpr int kFrames = 15;
constexpr host::Size kHorseSize{220, 190};
constexpr host::Size kWeaponSize{300, 210};
constexpr float kHorseGround = 0.7f;
constexpr float kWeaponGround = 0.8f;

} // namespace

bool KItemMaskPreview::Build(uint32_t uId)
{
    Clear();
    const KItemMask mask = GetItemMask(uId);
    if (mask.kind == KItemMask::Kind::None || (mask.nMaleStyle == 0 && mask.nFemaleStyle == 0))
        return false;
    // A look that exists for one sex serves both: styles 0 and 12 become 12 and 12.
    const int nMale = mask.nMaleStyle != 0 ? mask.nMaleStyle : mask.nFemaleStyle;
    const int nFemale = mask.nFemaleStyle != 0 ? mask.nFemaleStyle : mask.nMaleStyle;
    // BuildWeapon can fail with one figure already added, which IsBuilt would take for a success.
    if (!(mask.kind == KItemMask::Kind::Horse ? BuildHorse(nMale, nFemale) : BuildWeapon(nMale, nFemale)))
        Clear();
    return IsBuilt();
}

// The returned pointer is valid while m_Figures holds the figure. Adding another does not move it,
// since the figure itself lives on the heap.
KNpcRes* KItemMaskPreview::AddFigure(std::string_view characterType, int nAction, bool bRiding)
{
    // Only ever placed as in a menu, so the scene never learns of it and need not be told when it goes.
    const auto pFigure = std::make_shared<KNpcRes>();
    if (!pFigure->Init(0, characterType, true))
        return nullptr;
    pFigure->SetAction(nAction);
    pFigure->SetRideHorse(bRiding);
    return m_Figures.emplace_back(pFigure).get();
}

bool KItemMaskPreview::BuildHorse(int nMaleStyle, int nFemaleStyle)
{
    const bool bMale = !g_pCoreShell || g_pCoreShell->GetGameData(GDI_PLAYER_IS_MALE);
    KNpcRes* pRider = AddFigure(bMale ? kMale : kFemale, kHorseAction, true);
    if (!pRider)
        return false;
    pRider->SetHorse(bMale ? nMaleStyle : nFemaleStyle);
    pRider->HideBodyKeepHorse();
    m_Size = kHorseSize;
    m_Ground = kHorseGround;
    return true;
}

bool KItemMaskPreview::BuildWeapon(int nMaleStyle, int nFemaleStyle)
{
    KNpcRes* pMan = AddFigure(kMale, kWeaponAction, false);
    KNpcRes* pWoman = AddFigure(kFemale, kWeaponAction, false);
    if (!pMan || !pWoman)
        return false;
    pMan->SetWeapon(nMaleStyle);
    pWoman->SetWeapon(nFemaleStyle);
    m_Size = kWeaponSize;
    m_Ground = kWeaponGround;
    return true;
}

void KItemMaskPreview::DrawToRT(host::RenderTexture* pTarget)
{
    if (!pTarget || !IsBuilt() || !g_W9Client)
        return;
    const int nFirstSprite = g_W9Client->GetQueuedSpriteCount();
    // A negative tick counts as 0, as its remainder could be negative. Tick 47 gives frame 2.
    const int nFrame = std::max(GetWorldTick(), 0) % kFrames;
    const int nCount = static_cast<int>(m_Figures.size());
    for (int i = 0; i < nCount; ++i) {
        // Spreads the figures evenly: two in a width of 300 stand at 100 and 200, one in 220 at
        // 110.
        const int x = static_cast<int>(m_Size.width) * (i + 1) / (nCount + 1);
        m_Figures[i]->SetPos(0, x, static_cast<int>(m_Size.height * m_Ground), 0, false, true);
        m_Figures[i]->Draw(0, kDirection, kFrames, nFrame, true, 0, false, 0, true, false);
    }

    if (host::Rect bounds; !m_Offset && g_W9Client->GetQueuedSpritesBounds(nFirstSprite, bounds)) {
        const host::Vec2 shift = host::Rect({}, m_Size).GetCenter() - bounds.GetCenter();
        // Rounded to whole pixels: a shift of 4.6 becomes 5.
        m_Offset.emplace(std::floor(shift.x + 0.5f), std::floor(shift.y + 0.5f));
    }
    const host::Vec2 offset = m_Offset.value_or(host::Vec2());
    g_W9Client->FlushQueuedSpritesToRT(nFirstSprite, pTarget, offset.x, offset.y);
}
