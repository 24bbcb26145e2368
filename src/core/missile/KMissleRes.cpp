/*
 * Draws and sounds a missile from the looks it was given. Draw shows the flying body and, on top,
 * the effects in the list, each with the look of its own status; ActiveSpecialNode removes effects
 * whose time is over. GetBodyFrame turns the age into a frame, and g_PlaySkillSound sets volume
 * and pan by the distance from the scene's focus.
 */
#include "core/missile/KMissleRes.h"

#include "base/sound/KSoundCache.h"
#include "base/text/Literals.h"
#include "core/player/KOption.h"
#include "core/world/KSubWorldSet.h"
#include "scene/place/KScenePlaceC.h"

namespace {

constexpr size_t kMaxFileLength = 99;

// Stands in for the flying look when Draw is called with bSameMode; its 64 frames in 16 directions
// give 4 for each direction.
const TMissleRes& PlainLook()
{
    static const TMissleRes look{.AnimFileName = std::string(R"(\spr\skill\峨嵋\mag_em_02_四象同归.spr)"_gbk),
                                 .SndFileName = {},
                                 .nTotalFrame = 64,
                                 .nDir = 16,
                                 .nInterval = 1};
    return look;
}

uint32_t Now()
{
    return static_cast<uint32_t>(g_SubWorldSet.m_nLoopRate);
}

} // namespace

void g_PlaySkillSound(std::string_view file, tagPOINT point, bool bRetrigger)
{
    constexpr float kEarshot = 1000;
    constexpr int kPanPerPixel = 5;
    if (file.empty())
        return;
    const tagPOINT focus = g_ScenePlace.GetFocusPosition();
    const int64_t nDX = int64_t{point.x} - focus.x;
    // Loudness falls evenly with the sum of both distances. A point 300 to the right and 200 down
    // has nearness 0.5, so an option volume of 80 plays at 0.4 with pan 1500.
    const float fNearness = 1 - static_cast<float>(std::abs(nDX) + std::abs(int64_t{point.y} - focus.y)) / kEarshot;
    // Out of earshot the sound is not even fetched from the cache.
    KWavSound* pSound = fNearness > 0 ? g_SoundCache.GetSound(file) : nullptr;
    if (!pSound)
        return;

    const int nPan = static_cast<int>(nDX) * kPanPerPixel;
    const float fVolume = static_cast<float>(Option.m_nSndVolume) / 100 * fNearness;
    if (bRetrigger)
        pSound->PlayRetrigger(nPan, fVolume, false);
    else
        pSound->Play(nPan, fVolume, false);
}

// Looks and loop settings stay; what belongs to one flight goes.
void KMissleRes::Clear()
{
    m_bHaveEnd = false;
    m_wMissleID = 0;
    m_SkillSpecialList.clear();
    for (KMisslePicture& picture : m_Pictures)
        picture.Clear();
}

// Replaces the two names only; frames, directions and interval keep their values until ReadInfo is
// called.
void KMissleRes::LoadResource(eMissleStatus eStatus, std::string_view image, std::string_view sound)
{
    m_MissleRes[eStatus].AnimFileName = image.substr(0, kMaxFileLength);
    m_MissleRes[eStatus].SndFileName = sound.substr(0, kMaxFileLength);
}

void KMissleRes::Draw(eMissleStatus eStatus, const KRPosition3& position, int nDir, int nAllFrame, int nCurLifeFrame,
                      bool bSameMode)
{
    // A waiting or ended missile has no body and shows just its effects.
    if (eStatus == MS_DoFly)
        DrawBody(bSameMode ? PlainLook() : m_MissleRes[MS_DoFly], position, nDir, nAllFrame, nCurLifeFrame);
    for (KSkillSpecial& effect : m_SkillSpecialList)
        effect.Draw(m_MissleRes[effect.m_eStatus], m_Pictures[effect.m_eStatus], Now());
}

void KMissleRes::DrawBody(const TMissleRes& look, const KRPosition3& position, int nDir, int nAllFrame,
                          int nCurLifeFrame)
{
    const int nImageDir = look.GetImageDir(nDir);
    // A total of 0 means no limit on the age.
    if (nImageDir < 0 || nCurLifeFrame < 0 || (nAllFrame != 0 && nAllFrame < nCurLifeFrame))
        return;
    const int nFramesPerDir = look.nTotalFrame / look.nDir;
    const int nFrame = GetBodyFrame(nFramesPerDir, look.nInterval, nAllFrame, nCurLifeFrame);
    if (nFrame < 0)
        return;

    const uint32_t uNameId = KMisslePicture::NameId(MS_DoFly, m_wMissleID);
    if (look.bSFX) {
        const float fProgress = static_cast<float>(nFrame) / static_cast<float>(nFramesPerDir);
        m_Pictures[MS_DoFly].DrawMesh(look, position, nImageDir, fProgress, uNameId);
    } else {
        // Frames lie direction after direction: with 4 for each, frame 2 of direction 3 is picture
        // 14.
        KMisslePicture::DrawSprite(look, position, nImageDir * nFramesPerDir + nFrame, uNameId,
                                   IMAGE_RENDER_STYLE_ALPHA_NOT_BE_LIT);
    }
}

int KMissleRes::GetBodyFrame(int nFramesPerDir, int nInterval, int nAllFrame, int nCurLifeFrame) const
{
    const int64_t nAge = nCurLifeFrame;
    int64_t nFrame = -1;
    if (!m_bLoopAnim) {
        // Spreads the frames over the whole flight. With 4 frames and 20 ticks, age 10 shows frame
        // 2; age 20 gives 4, which is out of range, so nothing is drawn.
        nFrame = nFramesPerDir * nAge / (nAllFrame != 0 ? nAllFrame : nFramesPerDir);
    } else if (nInterval > 0) {
        nFrame = nAge / nInterval;
        const int64_t nSubLength = int64_t{m_nSubStop} - m_nSubStart;
        if (!m_bSubLoop)
            nFrame %= nFramesPerDir;
        else if (nFrame >= m_nSubStart)
            nFrame = m_nSubStart + (nSubLength == 0 ? 0 : (nAge - m_nSubStart) / nInterval % nSubLength);
    }
    // Callers take -1 as nothing to draw, which also covers a looping animation without a positive
    // interval.
    return nFrame >= 0 && nFrame < nFramesPerDir ? static_cast<int>(nFrame) : -1;
}

void KMissleRes::ActiveSpecialNode()
{
    // An effect is gone in the tick that equals its end time, so one of no length goes at the
    // first call.
    std::erase_if(m_SkillSpecialList,
                  [nNow = Now()](const KSkillSpecial& effect) { return effect.m_nEndTime <= nNow; });
}

void KMissleRes::PlaySound(eMissleStatus eStatus, tagPOINT point) const
{
    g_PlaySkillSound(m_MissleRes[eStatus].SndFileName, point, false);
}
