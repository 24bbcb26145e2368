/*
 * Carries a world object through its ticks and draws it. Activate advances the sprite, plays
 * ambient sounds, counts down the life, and then either removes the object or registers it again
 * in the scene at its present spot and layers. Draw only reads what the tick left behind: the drop
 * state picks the sprite and m_nMask goes into the record. Remove takes the object out of the
 * scene and sends GWM_OBJ_DEL, but the slot keeps its contents until KObjSet releases it.
 */
#include "core/object/KObj.h"

#include "base/file/KFilePath.h"
#include "base/math/KRandom.h"
#include "base/sound/KSoundCache.h"
#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/player/KOption.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "scene/draw/W9Client.h"
#include "scene/order/KIpotLeaf.h"
#include "scene/place/KScenePlaceC.h"

constinit LateArray<KObj, MAX_OBJECT> Object;

namespace {

constexpr int kStandingLayers = IPOT_RL_OBJECT | IPOT_RL_INFRONTOF_ALL;
constexpr int kLyingLayers = IPOT_RL_COVER_GROUND | IPOT_RL_INFRONTOF_ALL;

/// The server removes a drop when its time is up; the client waits this many ticks longer for that.
constexpr int kDropGraceTicks = 100;
constexpr uint32_t kSparkleOdds = 40;
constexpr uint32_t kRandSoundOdds = 500;

/// An object's sound as the local player hears it.
struct HeardSound {
    KWavSound* pWave = nullptr;
    int nPan = 0;
    float fVolume = 0;

    void Start() const
    {
        if (pWave && !pWave->IsPlaying())
            pWave->Play(nPan, fVolume, false);
    }
};

// Distance is the sum of both axes. With the option at 80 and an object 300 pixels to the right
// and 200 up, the volume is 0.8 * (1 - 0.5) = 0.4 and the pan 1500. Past 1000 pixels the result
// turns negative and kFarVolume takes its place.
HeardSound Hear(const KObj& object)
{
    constexpr int kPanPerPixel = 5;
    constexpr float kFadeDistance = 1000;
    constexpr float kFarVolume = 0.09f;

    const int nListener = LocalPlayer().m_nIndex;
    // Without a sound name or a local creature the answer has a null pWave, which the callers test
    // for.
    if (object.m_szSoundName.empty() || !IsNpcSlot(nListener))
        return {};
    const tagPOINT source = object.GetMpsPos();
    const tagPOINT listener = Npc[nListener].GetMpsPos();
    const int dx = source.x - listener.x;
    const int dy = source.y - listener.y;
    const float fVolume = static_cast<float>(Option.GetSndVolume()) / 100 *
                          (1 - static_cast<float>(std::abs(dx) + std::abs(dy)) / kFadeDistance);
    return {g_SoundCache.GetSound(object.m_szSoundName), kPanPerPixel * dx, fVolume < 0 ? kFarVolume : fVolume};
}

} // namespace

// The index falls back to 0 too, which makes Activate and Draw pass over the slot.
void KObj::Release()
{
    const int nDataID = m_nDataID;
    *this = KObj();
    m_nDataID = nDataID;
}

tagPOINT KObj::GetMpsPos() const
{
    return SubWorld.Map2Mps(m_nRegionIdx, m_nMapX, m_nMapY, m_nOffX, m_nOffY);
}

void KObj::SetState(int nState, bool bPlaySound)
{
    if (nState < 0)
        return;
    m_nState = nState;
    // A chest or prop that enters state 1 notes its life time here. Only a chest clears the note
    // on its return to state 0.
    if (nState == 1 && (m_nKind == Obj_Kind_Prop || m_nKind == Obj_Kind_Box))
        m_nBornTime = m_nLifeTime;
    else if (nState == 0 && m_nKind == Obj_Kind_Box)
        m_nBornTime = 0;
    if (bPlaySound)
        PlaySound();
}

void KObj::SetDir(int n64Dir)
{
    // A direction out of range becomes 0. Both sprites are turned, so an item faces the same way
    // while it falls and when it lies.
    m_nDir = n64Dir >= 0 && n64Dir < MAX_NPC_DIR ? n64Dir : 0;
    m_cImage.SetCurDir64(m_nDir);
    m_cImageDrop.SetCurDir64(m_nDir);
}

void KObj::SetScriptFile(std::string_view fileName)
{
    if (fileName.empty() || fileName.size() > OBJ_MAX_NAME)
        return;
    // A leading dot is cut and the case lowered before hashing, so ".\Script\A.lua" and
    // "\script\a.lua" give the same id.
    std::string path(fileName.substr(fileName.starts_with('.') ? 1 : 0));
    m_dwScriptID = g_FileName2Id(g_StrLower(path));
}

// ---- The tick

void KObj::Activate()
{
    if (m_nIndex <= 0)
        return;
    m_nMask = Animate();
    if (m_nKind == Obj_Kind_LoopSound)
        PlayLoopSound();
    else if (m_nKind == Obj_Kind_RandSound)
        PlayRandSound();

    // An object whose life has ended must not reach MoveObject below, since Remove has just taken
    // it out of the scene.
    if (Age()) {
        Remove(false);
        return;
    }
    const tagPOINT pos = GetMpsPos();
    g_ScenePlace.MoveObject(CGOG_OBJECT, m_nIndex, pos.x, pos.y, 0, m_SceneID, m_nMask, 0, true);
}

int KObj::Animate()
{
    switch (m_nKind) {
    case Obj_Kind_MapObj:
    case Obj_Kind_Light:
    case Obj_Kind_Prop:
        if (m_nState == 0)
            m_cImage.GetNextFrame(true);
        break;
    case Obj_Kind_Body: m_cImage.GetNextFrame(false); return kLyingLayers;
    case Obj_Kind_Box:
    case Obj_Kind_Door:
        // Any other state than 0 plays towards the last frame and state 0 plays back towards the
        // first, so a change of state in mid-movement turns it round from the current frame.
        if (m_nState != 0)
            m_cImage.GetNextFrame(false);
        else
            m_cImage.GetPrevFrame(false);
        break;
    case Obj_Kind_Item: {
        // Read before AnimateItem, which may end the fall: the tick that finishes the drop still
        // answers the standing layers.
        const bool bFalling = m_nDropState == OBJ_DROP_FALLING;
        AnimateItem();
        return bFalling ? kStandingLayers : kLyingLayers;
    }
    case Obj_Kind_Money: m_cImage.GetNextFrame(true); return kLyingLayers;
    case Obj_Kind_Obstacle:
        // An interval of 0 or 1 steps one frame each tick and wraps, as from frame 7 of 8 to 0.
        if (m_cImage.m_dwInterval > 1)
            m_cImage.GetNextFrame(true);
        else
            m_cImage.m_nCurFrame = (m_cImage.m_nCurFrame + 1) % m_cImage.m_nTotalFrame;
        break;
    }
    return kStandingLayers;
}

void KObj::AnimateItem()
{
    const auto playOnce = [this](KSprControl& sprite) {
        sprite.GetNextFrame(false);
        if (sprite.CheckEnd())
            m_nDropState = OBJ_DROP_IDLE;
    };
    // The order of the cases matters: a fall is finished before anything else, and an item that
    // loops never gets as far as the sparkle.
    if (m_nDropState == OBJ_DROP_FALLING)
        playOnce(m_cImageDrop);
    else if (m_bLoopAnim)
        m_cImage.GetNextFrame(true);
    else if (m_nDropState == OBJ_DROP_SPARKLE)
        playOnce(m_cImage);
    else if (g_Random(kSparkleOdds) == 0)
        m_nDropState = OBJ_DROP_SPARKLE;
    else
        m_cImage.SetDirStart();
}

bool KObj::Age()
{
    if (m_nKind != Obj_Kind_Body && m_nKind != Obj_Kind_Item && m_nKind != Obj_Kind_Money)
        return false;
    // The guard keeps the countdown from overflowing at the lowest int.
    if (m_nLifeTime > INT32_MIN)
        --m_nLifeTime;
    // With a life time of 200 a corpse goes on tick 200, an item or money on tick 300, when the
    // count reaches -100.
    return m_nLifeTime <= (m_nKind == Obj_Kind_Body ? 0 : -kDropGraceTicks);
}

void KObj::Remove(bool bSoundFlag)
{
    if (bSoundFlag && m_nKind == Obj_Kind_Money)
        PlaySound();
    m_Image.uImage = 0;
    g_ScenePlace.RemoveObject(CGOG_OBJECT, m_nIndex, m_SceneID);
    SubWorld.m_WorldMessage.Send(GWM_OBJ_DEL, m_nIndex, m_nID);
}

// ---- Drawing

void KObj::Draw()
{
    constexpr uint32_t kFallingMark = 0x10;
    const bool bHidden = m_bDrawFlag || (m_nKind == Obj_Kind_Prop && m_nState != 0);
    if (m_nIndex <= 0 || bHidden || !m_cImage.HasFile() || !KSubWorld::IsRegionSlot(m_nRegionIdx) || !g_W9Client)
        return;

    const bool bFalling = m_nKind == Obj_Kind_Item && m_nDropState == OBJ_DROP_FALLING;
    const KSprControl& sprite = bFalling ? m_cImageDrop : m_cImage;
    const tagPOINT pos = GetMpsPos();
    m_Image.oPosition = {pos.x, pos.y, 0};
    m_Image.Color.Color_b.a = 255;
    m_Image.bRenderStyle = IMAGE_RENDER_STYLE_ALPHA;
    m_Image.bRenderFlag = RUIMAGE_RENDER_FLAG_REF_SPOT;
    m_Image.nType = ISI_T_SPR;
    m_Image.nISPosition = -1;
    m_Image.nFrame = static_cast<int16_t>(sprite.m_nCurFrame);
    // Packs the layers from bit 0, the slot from bit 8 and the template from bit 16: layers 6,
    // slot 3 and template 20 give 0x140306, or 0x140316 during a fall. A slot is below 256, so it
    // does not run into the template.
    m_Image.uColor = static_cast<uint32_t>(m_nMask | m_nIndex << 8 | m_nDataID << 16) | (bFalling ? kFallingMark : 0);
    SetField(m_Image.szImage, FieldText(sprite.m_szName));
    g_W9Client->getIniDataForGame(m_Image);
}

void KObj::DrawInfo() const
{
    constexpr int kFontSize = 22;
    constexpr int kRise = 50;
    if ((m_nKind != Obj_Kind_Item && m_nKind != Obj_Kind_Money) || !g_W9Client)
        return;
    const tagPOINT pos = GetMpsPos();
    // The share of the letters is cut to whole pixels before it is taken off the spot.
    const auto nLeftShift = static_cast<int>(static_cast<double>(m_szDrawName.size()) * kFontSize / 3.5);
    // The size counts bytes: a name of 7 bytes is moved 7 * 22 / 3.5 = 44 pixels to the left.
    g_W9Client->OutputText(kFontSize, m_szDrawName, pos.x - nLeftShift, pos.y - kRise, m_dwNameColor);
}

// ---- Sounds

void KObj::PlaySound()
{
    Hear(*this).Start();
}

void KObj::PlayLoopSound()
{
    // While the sound runs, pan and volume follow the listener. Once it has ended, the next tick
    // starts it again, which is what makes it loop.
    const HeardSound sound = Hear(*this);
    if (sound.pWave && sound.pWave->IsPlaying()) {
        sound.pWave->SetPan(sound.nPan);
        sound.pWave->SetVolume(sound.fVolume);
    } else {
        sound.Start();
    }
}

void KObj::PlayRandSound()
{
    if (g_Random(kRandSoundOdds) == 0)
        PlaySound();
}
