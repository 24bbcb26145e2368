/*
 * Records copies of a body's sprites in a ring of steps and fades them out. A caller picks a step,
 * clears it, fills in its parts with SetFile and gives it a place with SetMapPos; ChangeAlpha then
 * puts waiting steps into the scene and dims the images. Draw paints one step.
 */
#include "core/npc/KNpcBlur.h"

#include "core/npc/SpriteRecord.h"
#include "core/shell/GameDataDef.h"
#include "scene/draw/W9Client.h"
#include "scene/place/KScenePlaceC.h"

namespace {

// From 128 in steps of 16 every 2 ticks, a copy is gone after 8 fadings.
constexpr uint8_t kFirstAlpha = 128;
constexpr uint8_t kFadeStep = 16;
constexpr int kTicksPerFade = 2;

// The step goes above the low 16 bits, so that steps sharing one creature index are separate scene
// objects.
uint32_t GenreOfStep(int nStep)
{
    return static_cast<uint32_t>(nStep) << 16 | CGOG_NPC_BLUR;
}

} // namespace

void KNpcBlur::Init(int nNpcIdx)
{
    // Must come before the reset, which forgets the scene ids.
    Remove();
    *this = {};
    m_nNpcIdx = nNpcIdx;
}

void KNpcBlur::Remove()
{
    for (int nStep = 0; m_pSteps && nStep < kSteps; ++nStep) {
        Step& step = GetSteps()[nStep];
        step.bToBePlaced = false;
        if (step.sceneId)
            g_ScenePlace.RemoveObject(GenreOfStep(nStep), m_nNpcIdx, step.sceneId);
    }
}

void KNpcBlur::ClearCurNo()
{
    GetSteps()[m_nCurNo].images.fill(SpriteRecord("", 0, {}, 0));
}

void KNpcBlur::SetFile(int nNo, const KSprControl& sprite, KRPosition3 position)
{
    if (nNo < 0 || nNo >= MAX_PART)
        return;
    GetSteps()[m_nCurNo].images[nNo] = SpriteRecord(sprite, position, kFirstAlpha);
    m_bActive = true;
}

void KNpcBlur::SetMapPos(KRPosition3 position, bool bInScene)
{
    Step& step = GetSteps()[m_nCurNo];
    step.position = position;
    step.bToBePlaced = bInScene;
}

void KNpcBlur::AddBlurVideo(const KRUImage& image)
{
    for (Step& step : GetSteps()) {
        for (KRUImage& record : step.images) {
            if (record.szImage[0] == '\0') {
                record = image;
                return;
            }
        }
    }
}

void KNpcBlur::ChangeAlpha()
{
    if (!m_bActive)
        return;
    PlaceSteps();
    m_dwTimer = (m_dwTimer + 1) % kTicksPerFade;
    const bool bFades = m_dwTimer == 0;
    // On a fading tick the trail counts as over unless an image was still visible before this
    // fading.
    m_bActive = !bFades;
    for (Step& step : GetSteps()) {
        for (KRUImage& image : step.images) {
            uint8_t& alpha = image.Color.Color_b.a;
            if (alpha == 0)
                continue;
            m_bActive = true;
            image.oPosition = step.position;
            if (bFades)
                alpha -= std::min(alpha, kFadeStep);
        }
    }
}

void KNpcBlur::Draw(int nIdx) const
{
    if (!m_bActive || !g_W9Client || nIdx < 0 || nIdx >= kSteps)
        return;
    // The steps exist here, because m_bActive is first set by SetFile, which makes them.
    for (const KRUImage& image : (*m_pSteps)[nIdx].images) {
        if (image.Color.Color_b.a != 0)
            g_W9Client->getIniDataForGame(image);
    }
}

KNpcBlur::Steps& KNpcBlur::GetSteps()
{
    if (!m_pSteps)
        m_pSteps = std::make_unique<Steps>();
    return *m_pSteps;
}

void KNpcBlur::PlaceSteps()
{
    for (int nStep = 0; nStep < kSteps; ++nStep) {
        Step& step = GetSteps()[nStep];
        // Each recorded position is sent to the scene once.
        if (std::exchange(step.bToBePlaced, false)) {
            g_ScenePlace.MoveObject(GenreOfStep(nStep), m_nNpcIdx, step.position.nX, step.position.nY, step.position.nZ,
                                    step.sceneId, IPOT_RL_OBJECT);
        }
    }
}
