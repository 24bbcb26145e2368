// Turns an appearance into the sprites and meshes of one paint.
#include "base/sound/KSoundCache.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcMesh.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/SpriteRecord.h"
#include "core/player/KOption.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreListeners.h"
#include "core/shell/KCore.h"
#include "scene/draw/W9Client.h"
#include "scene/place/KScenePlaceC.h"

namespace {

constexpr uint8_t kHiddenAlpha = 127;
constexpr int kSaddleHeight = 38;
constexpr host::Color kPoisonTint = host::Color::FromArgb(0xFF3F5B73);
constexpr host::Color kFreezeTint = host::Color::FromArgb(0xFFE0EB52);
constexpr float kSilentDistance = 1000;

/// Half the width of the range ring's picture.
constexpr float kRangeRingRadius = 410;
constexpr int kAimMarkerFrames = 10;
constexpr int kTargetRingFrames = 5;
constexpr int kHorseEffectFrames = 7;
constexpr int kHorseEffectTicks = 10;

// An empty name means that this horse style has no effect.
std::string_view HorseEffectFile(int nHorseType)
{
    constexpr std::pair<int, std::string_view> kEffects[] = {
        {22, R"(\spr\npcres\man\horse_effect_a.spr)"},
        {27, R"(\spr\effect\greenfire.spr)"},
        {28, R"(\spr\effect\pinkfire.spr)"},
        {29, R"(\spr\effect\bluefire.spr)"},
        {30, R"(\spr\effect\redfire.spr)"},
    };
    for (const auto& [nStyle, file] : kEffects) {
        if (nStyle == nHorseType)
            return file;
    }
    return {};
}

/// The layer that is drawn right after a part; -1 for none.
constexpr int EffectLayerOf(int nPart)
{
    switch (nPart) {
    case PART_LEFT_WEAPON: return PART_LEFT_WEAPON_EFFECT;
    case PART_RIGHT_WEAPON: return PART_RIGHT_WEAPON_EFFECT;
    case PART_HORSE: return PART_HORSE_EFFECT;
    case PART_HORSE_BACK: return PART_HORSE_BACK_EFFECT;
    default: return -1;
    }
}

/// The state that lasts longer gives the tint.
host::Color BodyTint(const KNpc& npc)
{
    const int nPoison = npc.m_PoisonState.nTime;
    const int nFreeze = npc.m_FreezeState.nTime;
    // With poison at 30 and freeze at 50 the freeze tint wins; it also wins a tie.
    if (nPoison != 0 && (nFreeze == 0 || nFreeze < nPoison))
        return kPoisonTint;
    return nFreeze != 0 ? kFreezeTint : host::kWhite;
}

} // namespace

/// One call of Draw.
class KNpcRes::Painter {
public:
    // Draw fills this by position, so the order of the fields must match its braces.
    struct Request {
        int nNpcIdx;
        int nDir;
        int nAllFrame;
        int nCurFrame;
        bool bInMenu;
        bool bHidden;
        int nHeadHeight;
        bool bNextHorseFrame;
        bool bHideInfo;
    };

    // An index outside the slots, as for a preview, reads NPC 0 instead. The sway of the boat is
    // added to y only while the creature stands; m_npc is declared before m_y because that sum
    // reads it.
    Painter(KNpcRes& res, const Request& request)
        : m_res(res), m_request(request), m_npc(Npc[IsNpcSlot(request.nNpcIdx) ? request.nNpcIdx : 0]),
          m_x(res.m_nXpos),
          m_y(res.m_nYpos + (m_npc.m_nForceSpeed != 0 && m_npc.m_Doing == do_stand ? m_npc.m_nBoatStand : 0)),
          m_z(res.m_nZpos), m_alpha(request.bHidden ? kHiddenAlpha : 255)
    {
    }

    void Paint();

private:
    void ChooseFrame(KSprControl& sprite) const;
    void ChooseFrames();
    void AgeEffects();
    void PlaySound() const;
    void DrawAimingAids() const;
    void DrawRangeRing() const;
    void DrawAimMarker() const;
    void DrawTargetRing() const;
    void DrawBoatAndShadow() const;
    void DrawStates(int nType, KRPosition3 position) const;
    void DrawBodyStates(bool bBehind) const;
    void DrawParts() const;
    void DrawMeshes() const;
    void DrawHorseEffect();
    void DrawAfterimage();

    std::optional<uint32_t> AdjustColor() const;
    // A rider's pictures are lifted to the saddle, so that they stay on the body and not on the
    // horse.
    KRPosition3 SeatPosition() const { return PointAt(m_x, m_y, m_z + (m_res.m_bRideHorse ? kSaddleHeight : 0)); }
    void Queue(const KRUImage& image, GAME_SPR_TYPE type, host::Color tint = host::kWhite) const
    {
        g_W9Client->getIniDataForNPC({&image, 1}, m_request.bInMenu, type, tint);
    }
    // Free state slots have no file, so callers may pass them unchecked.
    void QueueEffect(const KSprControl& sprite, KRPosition3 position, uint8_t alpha) const
    {
        if (sprite.HasFile())
            g_W9Client->getIniDataForMissle(SpriteRecord(sprite, position, alpha), m_request.bInMenu);
    }

    KNpcRes& m_res;
    const Request m_request;
    const KNpc& m_npc;
    const int m_x;
    const int m_y;
    const int m_z;
    const uint8_t m_alpha;
    // Those of the last part that has a file.
    int m_nBodyDir = 0;
    int m_nBodyFrame = 0;
};

// Frames are chosen first, since the sort order and the boat depend on the body's direction and
// frame. Then the ground marks are queued, then the foot states, the body between its rear and
// front states, and last the effects above it.
void KNpcRes::Painter::Paint()
{
    const KNpcResNode* pNode = m_res.m_pcResNode;
    if (pNode)
        ChooseFrames();
    AgeEffects();
    DrawAimingAids();
    DrawTargetRing();
    if (pNode) {
        PlaySound();
        // Without a sort order the figure cannot be put together, so this paint ends with the
        // aiming aids and the target ring.
        if (!pNode->GetSort(m_res.m_nAction, m_nBodyDir, m_nBodyFrame, m_res.m_nSortTable))
            return;
        DrawBoatAndShadow();
    }

    if (!m_request.bHideInfo)
        DrawStates(STATE_MAGIC_FOOT, PointAt(m_x, m_y));
    DrawBodyStates(true);
    // Draw has made sure that a mesh exists when there is no node.
    pNode ? DrawParts() : DrawMeshes();
    DrawBodyStates(false);
    DrawHorseEffect();
    QueueEffect(m_res.m_cSpecialSpr, SeatPosition(), 255);
    DrawStates(STATE_MAGIC_HEAD, PointAt(m_x - 2, m_y, m_request.nHeadHeight - 72));
    if (pNode)
        DrawAfterimage();
}

void KNpcRes::Painter::ChooseFrame(KSprControl& sprite) const
{
    // An action without a length has no progress to map, so the sprite runs at its own pace, and
    // only if it accepts the direction.
    if (m_request.nAllFrame < 1) {
        if (sprite.SetCurDir64(m_request.nDir))
            sprite.GetNextFrame(true);
        return;
    }
    const int nFrames = sprite.GetOneDirFrames();
    // An action that overruns its length holds its last frame, and does not reach into the next direction.
    const int64_t nStep = std::min<int64_t>(int64_t{nFrames} * m_request.nCurFrame / m_request.nAllFrame, nFrames - 1);
    // The frames of a direction lie together: direction 3 with 8 frames and step 2 is frame 3 * 8
    // + 2 = 26.
    sprite.SetCurFrame(KSprControl::MapDir64(g_WrapDir(m_request.nDir), sprite.m_nTotalDir) * nFrames +
                       static_cast<int>(nStep));
}

void KNpcRes::Painter::ChooseFrames()
{
    // Handled apart from the parts, so that the shadow does not supply the body's direction and
    // frame.
    if (m_res.m_cNpcShadow.HasFile())
        ChooseFrame(m_res.m_cNpcShadow);
    for (KSprControl& part : m_res.m_cNpcImage) {
        if (!part.HasFile())
            continue;
        ChooseFrame(part);
        m_nBodyDir = part.m_nCurDir;
        m_nBodyFrame = part.m_nCurFrame;
    }
}

// Runs once in each paint, before anything is queued, so both passes over the body states see the
// same frame.
void KNpcRes::Painter::AgeEffects()
{
    for (KStateSpr& state : m_res.m_cStateSpr) {
        if (state.m_nID == 0)
            continue;
        state.m_SprContrul.GetNextFrame(true);
        // A state without a limit has 0 here and is not counted down. One that runs out is reset
        // as a whole, which frees its slot and drops its sprite.
        if (state.m_nLightTime > 0 && --state.m_nLightTime == 0)
            state = {};
    }
    // Advances without looping and is released at its end, which makes it play once.
    if (KSprControl& special = m_res.m_cSpecialSpr; special.GetNextFrame(false) && special.CheckEnd())
        special.Release();
}

void KNpcRes::Painter::PlaySound() const
{
    const std::string_view name = m_res.m_pcResNode->GetActionSoundName(m_res.m_nAction);
    // Plays only in the first quarter of an action: in 20 ticks, at ticks 0 to 4. An action
    // without a length has no first quarter and stays silent.
    if (name.empty() || m_request.nCurFrame >= m_request.nAllFrame / 4)
        return;
    const tagPOINT focus = g_ScenePlace.GetFocusPosition();
    const int dx = m_res.m_nXpos - focus.x;
    // The distance is the sum of both axes: 300 and 200 from the focus give 1 - 500 / 1000 = 0.5,
    // which at volume 80 plays at 0.4. From 1000 on the sound is not even fetched.
    const float fNearness = 1 - static_cast<float>(std::abs(dx) + std::abs(m_res.m_nYpos - focus.y)) / kSilentDistance;
    if (KWavSound* pWave = fNearness > 0 ? g_SoundCache.GetSound(name) : nullptr)
        pWave->Play(5 * dx, static_cast<float>(Option.m_nSndVolume) / 100 * fNearness, false);
}

// Goes by the index that SetPos entered in the scene, not by the request's, so the aids belong to
// the player's figure in the world.
void KNpcRes::Painter::DrawAimingAids() const
{
    if (!IsNpcSlot(m_res.m_SceneID_NPCIdx) || m_res.m_SceneID_NPCIdx != Player[1].m_nIndex)
        return;
    if (g_W9Client->m_IsControlingSkill)
        DrawRangeRing();

    const ICoreControls& controls = CoreControls();
    const bool bSteering = controls.IsMoveJoystickHeld() || controls.IsMoveJoystickRunning();
    // A skill that blocks movement hides the arrow while the joystick is in use, unless the arrow
    // is forced.
    if ((bSteering && !controls.IsMoveBlockedBySkill()) || controls.IsMoveArrowForced()) {
        Queue(SpriteRecord(R"(\spr\npcres\direction_arrow.spr)", KSprControl::MapDir64(g_WrapDir(m_request.nDir), 8),
                           PointAt(m_x - 79, m_y - 79, m_z + 79)),
              SPR_TYPE_PLAYER);
    }
    if (g_W9Client->m_IsControlingSkill)
        DrawAimMarker();
}

void KNpcRes::Painter::DrawRangeRing() const
{
    // The radius is in map units, the picture in pixels. A point one radius to the side is
    // projected to the screen and its distance from the centre measured, which assumes that the
    // view is centred on the player. 205 pixels give a scale of 205 / 410 = 0.5.
    int nEdgeX = m_x + static_cast<int>(g_W9Client->m_CurrentAuxiliarySkillRadius);
    int nEdgeY = m_y;
    g_SceneView.GetLocalPositionByMps(nEdgeX, nEdgeY, 0);
    const tagPOINT centre{static_cast<int>(g_cVisibleSize.width / 2), static_cast<int>(g_cVisibleSize.height / 2)};
    const float fScale = static_cast<float>(g_GetDistance(centre, {nEdgeX, nEdgeY})) / kRangeRingRadius;
    const KRUImage ring = SpriteRecord(R"(\spr\attack_radius.spr)", 0, PointAt(m_x, m_y, m_z));
    g_W9Client->getIniDataForNPC({&ring, 1}, m_request.bInMenu, SPR_TYPE_RADIUS, host::kWhite, {fScale, fScale});
}

void KNpcRes::Painter::DrawAimMarker() const
{
    const host::Vec2 touch = g_W9Client->m_AttackDirectionGLPoint;
    // The touch point counts y from the bottom, the viewport from the top.
    tagPOINT aim{static_cast<int>(touch.x), static_cast<int>(g_cVisibleSize.height - touch.y)};
    g_ScenePlace.ViewPortCoordToSpaceCoord(aim.x, aim.y, 0);

    const tagPOINT self = m_npc.GetMpsPos();
    // 64 bits wide, so that the products below cannot overflow an int.
    const auto nRadius = static_cast<int64_t>(g_W9Client->m_CurrentAuxiliarySkillRadius);
    // A point beyond the radius is pulled back along the same line: with radius 300 and distance
    // 600, an offset of 400 becomes 200. A radius of 0 sets no limit, and testing the distance
    // against it also rules out a division by zero.
    if (const int nDistance = g_GetDistance(self, aim); nRadius > 0 && nDistance > nRadius) {
        aim = {self.x + static_cast<int>((aim.x - self.x) * nRadius / nDistance),
               self.y + static_cast<int>((aim.y - self.y) * nRadius / nDistance)};
    }
    Queue(SpriteRecord(R"(\spr\npcres\attack_direction.spr)", m_request.nCurFrame % kAimMarkerFrames,
                       PointAt(aim.x - 45, aim.y - 40, m_z)),
          SPR_TYPE_ATTACK_ARROW);
}

// Only the player's selected target gets a ring, and not when that is the player himself.
void KNpcRes::Painter::DrawTargetRing() const
{
    const int nIdx = m_request.nNpcIdx;
    if (!IsNpcSlot(nIdx) || nIdx != Player[1].m_nPeapleIdx || nIdx == Player[1].m_nIndex)
        return;
    // Uses the full relation, so a companion of another player is judged by its owner.
    const bool bEnemy = KNpcSet::GetRelation(Player[1].m_nIndex, nIdx) == relation_enemy;
    Queue(
        SpriteRecord(bEnemy ? R"(\spr\npcres\focused_enemy_circle.spr)" : R"(\spr\npcres\focused_non_enemy_circle.spr)",
                     m_request.nCurFrame % kTargetRingFrames, PointAt(m_x - 36, m_y - 36, m_z)),
        SPR_TYPE_SKILL);
}

void KNpcRes::Painter::DrawBoatAndShadow() const
{
    // The body's direction serves as the frame number of the boat, so boat and creature turn
    // together.
    if (m_npc.m_nForceSpeed != 0)
        Queue(SpriteRecord(R"(\Spr\npcres\teskboat.spr)", m_nBodyDir, PointAt(m_x, m_y), m_alpha), SPR_TYPE_OTHER);
    if (!m_res.m_bUseShadowEx && m_res.m_cNpcShadow.HasFile())
        Queue(SpriteRecord(m_res.m_cNpcShadow, PointAt(m_x, m_y), m_alpha), SPR_TYPE_NPC);
}

void KNpcRes::Painter::DrawStates(int nType, KRPosition3 position) const
{
    for (const KStateSpr& state : m_res.StatesOfType(nType))
        QueueEffect(state.m_SprContrul, position, m_alpha);
}

void KNpcRes::Painter::DrawBodyStates(bool bBehind) const
{
    for (const KStateSpr& state : m_res.StatesOfType(STATE_MAGIC_BODY)) {
        // Whether a picture is behind depends on its current frame: with a back range from 4 to 8
        // it is behind in frames 4 to 7 and in front in the others. The two passes ask opposite
        // questions, so a state is queued exactly once in a paint.
        if (state.m_nID != 0 && state.IsBehindBody() == bBehind)
            QueueEffect(state.m_SprContrul, SeatPosition(), m_alpha);
    }
}

void KNpcRes::Painter::DrawParts() const
{
    const host::Color tint = BodyTint(m_npc);
    const std::optional<uint32_t> adjust = AdjustColor();
    for (const int nPart : m_res.m_nSortTable) {
        // Negative entries are unused places. The weapon effects are left out because they follow
        // their weapon below and would otherwise be drawn twice.
        if (nPart < 0 || nPart >= MAX_PART || nPart == PART_LEFT_WEAPON_EFFECT || nPart == PART_RIGHT_WEAPON_EFFECT)
            continue;
        if (const KSprControl& part = m_res.m_cNpcImage[nPart]; part.HasFile()) {
            // The vertical shift goes to the height and not to y, so it moves the picture without
            // changing where the part stands on the ground.
            const SprOffsets::Entry shift = part.m_Offsets.For(m_nBodyDir);
            KRUImage image =
                SpriteRecord(part, PointAt(m_x + shift.nX + m_res.m_nOffsetX, m_y, m_z + shift.nY + m_res.m_nOffsetY));
            if (adjust) {
                image.bRenderStyle = IMAGE_RENDER_STYLE_ALPHA_COLOR_ADJUST;
                image.Color.Color_dw = *adjust;
            }
            // Has to follow the colour adjustment, which overwrites the whole colour including its
            // alpha.
            if (m_request.bHidden)
                image.Color.Color_b.a /= 2;
            Queue(image, SPR_TYPE_NPC, tint);
        }
        // Does not depend on the part itself: an effect layer is drawn even where the part has no
        // file.
        if (const int nLayer = EffectLayerOf(nPart); nLayer >= 0 && m_res.m_cNpcImage[nLayer].HasFile()) {
            KRUImage image = SpriteRecord(m_res.m_cNpcImage[nLayer], PointAt(m_x, m_y, m_z), m_alpha);
            image.uColor = m_res.m_cNpcImage[nLayer].m_uColor;
            Queue(image, SPR_TYPE_NPC);
        }
    }
}

// Progress is passed as a fraction: tick 5 of 20 is 0.25. An action without a length stays at 0
// instead of dividing by zero.
void KNpcRes::Painter::DrawMeshes() const
{
    const auto fLength = static_cast<float>(m_request.nAllFrame);
    m_res.m_pMesh->Draw({.position = PointAt(m_x, m_y, m_z),
                         .nDir = m_request.nDir,
                         .nDoing = m_res.m_nDoing,
                         .fPercent = fLength < 1 ? 0 : static_cast<float>(m_request.nCurFrame) / fLength,
                         .uColor = AdjustColor().value_or(0xFFFFFFFF),
                         .nWeaponType = m_res.m_nWeaponType,
                         .bRideHorse = m_res.m_bRideHorse});
}

void KNpcRes::Painter::DrawHorseEffect()
{
    // On foot the name is empty, so the effect vanishes on dismounting without the horse style
    // being changed.
    const std::string_view file = m_res.m_bRideHorse ? HorseEffectFile(m_res.m_nHorseType) : std::string_view();
    if (file.empty())
        return;
    KSprControl& effect = m_res.m_cHorseEffect;
    effect.SetSprFile(file, kHorseEffectFrames, 1, kHorseEffectTicks);
    if (m_request.bNextHorseFrame && m_res.m_pcResNode)
        effect.GetNextFrame(true);
    // Only the drawing is suppressed; the frame above moves on all the same.
    if (!m_request.bHideInfo)
        QueueEffect(effect, PointAt(m_x, m_y, m_z), m_alpha);
}

void KNpcRes::Painter::DrawAfterimage()
{
    if (m_res.m_nBlurState && m_res.m_cNpcBlur.NowGetBlur()) {
        // The copies start where the parts were drawn; the step itself stands where the creature is.
        m_res.RecordBlurStep(PointAt(m_x, m_y, m_z), PointAt(m_x, m_res.m_nYpos, m_z), true);
    } else if (m_res.m_BlurTimeSpecial > 0) {
        // The dash's trail was laid out beforehand, so the steps are only shown, for as many
        // paints as the counter allows. The ordinary trail takes precedence, and the counter rests
        // meanwhile.
        --m_res.m_BlurTimeSpecial;
        for (int nStep = 0; nStep < KNpcBlur::kSteps; ++nStep)
            m_res.m_cNpcBlur.Draw(nStep);
    }
}

// Ids count from 1: id 3 takes entry 2 of the table. Id 0 and ids beyond the table mean no
// adjustment.
std::optional<uint32_t> KNpcRes::Painter::AdjustColor() const
{
    const size_t id = m_res.m_ulAdjustColorId;
    return id >= 1 && id <= g_pAdjustColorTab.size() ? std::optional(g_pAdjustColorTab[id - 1]) : std::nullopt;
}

// Negative values are refused here, because the painter uses the tick in products and remainders
// that become frame numbers.
void KNpcRes::Draw(int nNpcIdx, int nDir, int nAllFrame, int nCurFrame, bool bInMenu, int nHideState, bool /*bPlayer*/,
                   int nHeadHeight, bool bNextHorseFrame, bool bHideInfo)
{
    if (!g_W9Client || nDir < 0 || nAllFrame < 0 || nCurFrame < 0 || (!m_pcResNode && !m_pMesh))
        return;
    Painter(*this,
            {nNpcIdx, nDir, nAllFrame, nCurFrame, bInMenu, nHideState != 0, nHeadHeight, bNextHorseFrame, bHideInfo})
        .Paint();
}

// Works apart from the painter and uses the plain position, so the icons do not sway with a boat.
// `bNextFr` lets a caller draw again without speeding the animation up.
void KNpcRes::DrawMenuState(int nHeightOffset, bool bNextFr)
{
    for (KSprControl* pIcon : {&m_cTeamOpenSpr, &m_cMenuStateSpr}) {
        if (!pIcon->HasFile() || !g_W9Client)
            continue;
        if (bNextFr)
            pIcon->GetNextFrame(true);
        g_W9Client->getIniDataForGame(SpriteRecord(*pIcon, PointAt(m_nXpos, m_nYpos, nHeightOffset + 10)));
    }
}
