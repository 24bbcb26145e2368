// The model preview of the appearance changer: a body wearing the shown styles, drawn through the scene's sprite queue
// into a render texture.
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcResNode.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "core/world/KSubWorldSet.h"
#include "host/render/RenderTexture.h"
#include "scene/draw/SceneView.h"
#include "scene/draw/W9Client.h"
#include "ui/craft/KUiItemChangeRes.h"

#include <cmath>

namespace {

constexpr std::string_view kMaleBody = "MainMan";
constexpr std::string_view kFemaleBody = "MainLady";

/// The first of the four appearance parts of each tab's category.
constexpr std::array<int, KUiItemChangeRes::kTabCount> kFirstPartOfTab = {8, 4, 0, 12};
// With four parts to a category, tab 0 covers parts 8 to 11, tab 1 parts 4 to 7, tab 2 parts 0 to
// 3 and tab 3 parts 12 to 15. The table above must stay in tab order.
constexpr int kPartsPerCategory = 4;

constexpr int kFrames = 15; ///< one cycle of the shown action, in game ticks
// The share of the area's height at which the body is placed: 160 in an area 200 high. The
// centring offset is added afterwards.
constexpr float kGround = 0.8f;
// Facing 0 to 7 times 8 gives the direction passed to Draw, so facing 7 is direction 56.
constexpr int kDirectionSteps = 8; ///< of 64, for each facing
constexpr host::Color kBackground{20, 24, 32, 255};
constexpr host::Color kInvalidTint{128, 128, 128, 255};
constexpr int kBackgroundOrder = 50;
constexpr int kTextureOrder = 100;
constexpr float kTextureScale = 2.0f;

/// The local player's body, when it is a player's.
const KNpc* PlayerNpc()
{
    if (!g_pCoreShell)
        return nullptr;
    // The index is checked before it is used on Npc; 0 counts as no player here.
    const int nIndex = LocalPlayer().m_nIndex;
    if (nIndex < 1 || nIndex >= MAX_NPC || Npc[nIndex].m_Kind != kind_player)
        return nullptr;
    return &Npc[nIndex];
}

/// What the player does, as the preview shows it: a run forced by the server is shown in the fighting pose.
int PlayerDoing(const KNpc& npc)
{
    return npc.m_nForceSpeed != 0 ? cdo_fightstand : npc.m_ClientDoing;
}

} // namespace

// The order is not that of the tabs: element 0 is the helm, while tab 0 is the weapon.
std::array<int, KUiItemChangeRes::kTabCount> KUiItemChangeRes::GetPreviewStyles() const
{
    return {m_PreviewHelm, m_PreviewArmor, m_PreviewWeapon, m_PreviewHorse};
}

void KUiItemChangeRes::InitPreviewFromPlayer()
{
    // Checked before the shutdown, so a preview that already runs is kept when there is no player
    // to copy.
    if (!PlayerNpc())
        return;
    ShutdownPreview();
    // Always the male body first, whatever the player's sex.
    if (!BindPreviewBody(true))
        return;
    CopyPlayerLook();
}

void KUiItemChangeRes::ShutdownPreview()
{
    // Remove is called only after a successful Init, which the flag records. The texture goes in
    // either case, while the shown styles stay in their members for a later binding.
    if (m_bPreviewInited) {
        m_PreviewRes.Remove(0, false);
        m_bPreviewInited = false;
    }
    RemovePreviewTexture();
}

void KUiItemChangeRes::RemovePreviewTexture()
{
    if (m_pPreviewRT)
        m_pPreviewRT->RemoveFromParent();
    if (m_pPreviewBg)
        m_pPreviewBg->RemoveFromParent();
    m_pPreviewRT = nullptr;
    m_pPreviewBg = nullptr;
    m_nPreviewRTWidth = m_nPreviewRTHeight = 0;
}

bool KUiItemChangeRes::BindPreviewBody(bool bMale)
{
    // On failure the flag, the sex and the two buttons keep their values. Callers shut the old
    // body down first, so the preview then stays unbound and PaintWindow draws nothing.
    if (!m_PreviewRes.Init(0, bMale ? kMaleBody : kFemaleBody, true))
        return false;
    m_bPreviewInited = true;
    m_bPreviewMale = bMale;
    m_bPreviewOffsetValid = false;
    m_Man.CheckButton(bMale);
    m_Woman.CheckButton(!bMale);
    return true;
}

void KUiItemChangeRes::CopyPlayerLook()
{
    const KNpc* pNpc = PlayerNpc();
    if (!pNpc)
        return;
    // Each value goes both to the shown style and to the last seen one, so the next sync finds no
    // difference until the player's look really changes.
    m_PreviewHelm = m_LastPlayerHelm = pNpc->m_HelmType;
    m_PreviewArmor = m_LastPlayerArmor = pNpc->m_ArmorType;
    m_PreviewWeapon = m_LastPlayerWeapon = pNpc->m_WeaponType;
    m_PreviewHorse = m_LastPlayerHorse = pNpc->m_HorseType;
    m_PreviewGown = m_LastPlayerGown = pNpc->m_GownType;
    m_bPreviewRideHorse = m_bLastPlayerRideHorse = pNpc->m_bRideHorse;
    m_PreviewDoing = m_LastPlayerDoing = PlayerDoing(*pNpc);
    m_nPreviewDirIndex = 0;
    m_bPreviewOffsetValid = false;
    ApplyPreviewParts();
}

void KUiItemChangeRes::ApplyPreviewParts()
{
    if (!m_bPreviewInited)
        return;
    // The whole look is passed on again at each call, so callers set the members first and then
    // come here. The validity check at the end reads the action from m_PreviewRes and therefore
    // has to follow these calls.
    m_PreviewRes.SetAction(m_PreviewDoing);
    m_PreviewRes.SetRideHorse(m_bPreviewRideHorse);
    m_PreviewRes.SetHelm(m_PreviewHelm);
    m_PreviewRes.SetArmor(m_PreviewArmor);
    m_PreviewRes.SetHorse(m_PreviewHorse);
    m_PreviewRes.SetWeapon(m_PreviewWeapon);
    m_PreviewRes.SetGown(m_PreviewGown);
    m_bPreviewOffsetValid = false;
    UpdatePreviewResValid();
}

void KUiItemChangeRes::UpdatePreviewResValid()
{
    // Without a body or with a tab out of range the look counts as valid, so no gray tint is
    // chosen for it.
    m_bPreviewResValid = true;
    if (!m_bPreviewInited || m_nActiveTab < 0 || m_nActiveTab >= kTabCount)
        return;
    // In tab order, to match kFirstPartOfTab. On tab 2 with helm style 5, parts 0 to 3 are
    // searched for a file of style 5.
    const std::array<int, kTabCount> styles = {m_PreviewWeapon, m_PreviewArmor, m_PreviewHelm, m_PreviewHorse};
    m_bPreviewResValid = IsPreviewPartValid(kFirstPartOfTab[m_nActiveTab], styles[m_nActiveTab]);
    ApplyPreviewTint();
}

bool KUiItemChangeRes::IsPreviewPartValid(int nPartBase, int nResId) const
{
    const KNpcResNode* pNode = m_PreviewRes.m_pcResNode;
    if (nResId < 0 || !pNode)
        return false;
    // One existing part with a file for the current action is enough. A style can thus be valid in
    // one action and not in another, which is why it is checked again whenever the action changes.
    for (int nPart = nPartBase; nPart < nPartBase + kPartsPerCategory; ++nPart) {
        if (pNode->CheckPartExist(nPart) && !pNode->GetFileName(nPart, m_PreviewRes.m_nAction, nResId).empty())
            return true;
    }
    return false;
}

void KUiItemChangeRes::ApplyPreviewTint()
{
    if (m_pPreviewRT)
        m_pPreviewRT->GetSprite()->SetColor(m_bPreviewResValid ? host::kWhite : kInvalidTint);
}

void KUiItemChangeRes::SetPreviewSex(bool bMale)
{
    if (m_bPreviewInited && m_bPreviewMale == bMale) {
        // The tap has let the button of the body shown up, and it stays pressed while that body is shown.
        m_Man.CheckButton(bMale);
        m_Woman.CheckButton(!bMale);
        return;
    }
    // The shown styles, riding, action and facing are members, which the rebinding leaves as they are.
    ShutdownPreview();
    // If the other body can't be bound, the preview stays empty; the flag is then false, so a
    // later tap on either button tries again.
    if (!BindPreviewBody(bMale))
        return;
    ApplyPreviewParts();
}

void KUiItemChangeRes::RevertPreviewToPlayer()
{
    // Styles, riding, action and facing go back to the player's, but the body keeps the sex chosen
    // in the window.
    if (m_bPreviewInited && PlayerNpc())
        CopyPlayerLook();
}

void KUiItemChangeRes::SetPreviewAction(int nDoing)
{
    if (nDoing < 0 || !m_bPreviewInited || nDoing == m_PreviewDoing)
        return;
    m_PreviewDoing = nDoing;
    ApplyPreviewParts();
}

void KUiItemChangeRes::SyncPreviewFromPlayerIfChanged()
{
    const KNpc* pNpc = PlayerNpc();
    if (!m_bPreviewInited || !pNpc)
        return;
    bool bChanged = false;
    // A part that the player's own look changes takes the new value; the other picked styles stay.
    const auto follow = [&bChanged](auto& lastSeen, auto& shown, auto now) {
        // The comparison is with the last seen value, not the shown one. If the player wears helm
        // 3 and 7 was picked, 7 stays as long as the player's is 3; once it becomes 4, both
        // members become 4.
        if (lastSeen == now)
            return;
        lastSeen = shown = now;
        bChanged = true;
    };
    follow(m_LastPlayerHelm, m_PreviewHelm, pNpc->m_HelmType);
    follow(m_LastPlayerArmor, m_PreviewArmor, pNpc->m_ArmorType);
    follow(m_LastPlayerWeapon, m_PreviewWeapon, pNpc->m_WeaponType);
    follow(m_LastPlayerHorse, m_PreviewHorse, pNpc->m_HorseType);
    follow(m_LastPlayerGown, m_PreviewGown, static_cast<int>(pNpc->m_GownType));
    follow(m_bLastPlayerRideHorse, m_bPreviewRideHorse, pNpc->m_bRideHorse);
    // A change in what the player does also replaces a run started by the stick; the next stick
    // update sets the run again.
    follow(m_LastPlayerDoing, m_PreviewDoing, PlayerDoing(*pNpc));
    if (bChanged)
        ApplyPreviewParts();
}

// ---- The move stick

void KUiItemChangeRes::PreviewDriveMove(float glDx, float glDy)
{
    if (KUiItemChangeRes* pSelf = GetIfVisible(); pSelf && pSelf->m_bPreviewInited)
        pSelf->DriveMoveFromJoystick(glDx, glDy);
}

void KUiItemChangeRes::PreviewStopMove()
{
    if (KUiItemChangeRes* pSelf = GetIfVisible(); pSelf && pSelf->m_bPreviewInited)
        pSelf->StopMoveAnim();
}

void KUiItemChangeRes::DriveMoveFromJoystick(float glDx, float glDy)
{
    // The map's y runs down.
    const int nDir = g_GetDirIndex(0, 0, static_cast<int>(glDx), static_cast<int>(-glDy));
    // A negative direction means there is none to take from the offset: the facing stays, and the
    // body runs all the same.
    if (nDir >= 0) {
        // Rounds 64 directions to the nearest of 8 facings. Direction 3 gives 0 and 4 gives 1; 61
        // gives 65 >> 3 = 8, which the mask wraps back to 0.
        const auto nFacing = static_cast<uint8_t>(((nDir + 4) >> 3) & 7);
        if (std::exchange(m_nPreviewDirIndex, nFacing) != nFacing)
            m_bPreviewOffsetValid = false;
    }
    // The stick reports on every update, so the parts are applied only when the run begins.
    if (m_PreviewDoing != cdo_run) {
        m_PreviewDoing = cdo_run;
        ApplyPreviewParts();
    }
}

void KUiItemChangeRes::StopMoveAnim()
{
    // Returns to the player's last seen action, or to standing while none has been copied (-1).
    const int nIdle = m_LastPlayerDoing >= 0 ? m_LastPlayerDoing : cdo_stand;
    if (nIdle == m_PreviewDoing)
        return;
    m_PreviewDoing = nIdle;
    ApplyPreviewParts();
}

// ---- Drawing

void KUiItemChangeRes::EnsurePreviewRT(int nW, int nH)
{
    // A size below 1 leaves the present texture alone, and an unchanged size reuses it, so a new
    // one is made only on the first paint or after a resize.
    if (nW < 1 || nH < 1 || (m_pPreviewRT && nW == m_nPreviewRTWidth && nH == m_nPreviewRTHeight))
        return;
    RemovePreviewTexture();
    m_pPreviewRT = host::RenderTexture::Create(nW, nH);
    if (!m_pPreviewRT)
        return;
    m_nPreviewRTWidth = nW;
    m_nPreviewRTHeight = nH;
    m_bPreviewOffsetValid = false;

    const host::Size size(static_cast<float>(nW), static_cast<float>(nH));
    m_pPreviewBg = host::MakeRef<host::ColorLayer>(kBackground, size);
    m_pPreviewBg->SetAnchor({});
    m_pPreviewBg->SetPosition({0, 0});
    m_PreviewArea.AttachChild(m_pPreviewBg, kBackgroundOrder);
    // Twice the drawn size, centred on the area.
    m_pPreviewRT->SetPosition({size.width * 0.5f, size.height * 0.5f});
    m_pPreviewRT->SetScale(kTextureScale);
    m_PreviewArea.AttachChild(m_pPreviewRT, kTextureOrder);
    // The new texture has not had the tint yet, so the current validity is applied to it here.
    ApplyPreviewTint();
}

void KUiItemChangeRes::PaintWindow()
{
    KGameWindow::PaintWindow();
    if (m_bPreviewInited && IsVisible() && g_W9Client) {
        const auto [w, h] = m_PreviewArea.GetSize();
        if (w >= 1 && h >= 1)
            DrawPreview(w, h);
        return;
    }
    if (m_pPreviewRT)
        m_pPreviewRT->SetVisible(false);
}

void KUiItemChangeRes::DrawPreview(int w, int h)
{
    // Comes first because a changed look drops the centring offset, which is worked out again
    // below in the same paint.
    SyncPreviewFromPlayerIfChanged();
    EnsurePreviewRT(w, h);
    if (!m_pPreviewRT)
        return;
    m_pPreviewRT->SetVisible(true);
    ApplyPreviewTint();

    // Marks where the preview's own sprites begin, so that the bounds and the flush leave out what
    // was queued earlier. The return above comes before anything is queued.
    const int nStart = g_W9Client->GetQueuedSpriteCount();
    m_PreviewRes.SetPos(0, w / 2, static_cast<int>(h * kGround), 0, false, true, false);
    const int nLoop = g_SubWorldSet.m_nLoopRate;
    // The frame follows the game's loop counter: loop 37 shows frame 7 of 15. A counter of zero or
    // less shows frame 0.
    m_PreviewRes.Draw(0, m_nPreviewDirIndex * kDirectionSteps, kFrames, nLoop > 0 ? nLoop % kFrames : 0, true, 0, false,
                      0, true, false);

    // The offset is kept from frame to frame, since centring each frame on its own bounds would
    // make the body jitter as its outline changes. A new size, look or facing clears the flag.
    if (!m_bPreviewOffsetValid) {
        if (host::Rect bounds; g_W9Client->GetQueuedSpritesBounds(nStart, bounds)) {
            const host::Vec2 middle = bounds.GetCenter();
            // Adding 0.5 before floor rounds to a whole pixel: with w = 200 and the middle at
            // 90.4, 10.1 becomes 10.
            m_fPreviewOffsetX = std::floor(w * 0.5f - middle.x + 0.5f);
            m_fPreviewOffsetY = std::floor(h * 0.5f - middle.y + 0.5f);
            m_bPreviewOffsetValid = true;
        } else {
            // Nothing to centre on yet: tried again on the next paint.
            m_fPreviewOffsetX = std::floor(0.5f - g_cOrigin.x);
            m_fPreviewOffsetY = std::floor(h - (g_cOrigin.y + g_cVisibleSize.height) + 0.5f);
        }
    }
    g_W9Client->FlushQueuedSpritesToRT(nStart, m_pPreviewRT, m_fPreviewOffsetX, m_fPreviewOffsetY);
}
