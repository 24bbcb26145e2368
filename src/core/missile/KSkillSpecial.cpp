/*
 * Turns a look and the current tick into one sprite or mesh for the scene. KSkillSpecial::Draw
 * checks the effect's lifetime, asks FollowNpc for the place and GetImageDir for the direction,
 * and passes the frame to KMisslePicture. A sprite record is built anew for each drawing, while
 * the mesh record lives on between drawings.
 */
#include "core/missile/KSkillSpecial.h"

#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "scene/draw/W9Client.h"

void TMissleRes::ReadInfo(std::string_view info, int nDefaultFrames)
{
    // Each call cuts its number and the comma off `info`, so the calls must stay in the order of
    // the fields.
    const auto next = [&info](int nDefault) {
        const int nValue = DQF_StringGetInt(info, nDefault);
        DQF_StringSkipSymbol(info, ',');
        return nValue;
    };
    nTotalFrame = next(nDefaultFrames);
    nDir = next(16);
    nInterval = next(1);
    // bSFX must be set before this runs: for a sprite the rest of the text is dropped here, and
    // the last three fields take their defaults.
    if (!bSFX)
        info = {};
    nRotX = next(0);
    nScaleP = next(100);
    nBlur = next(0);
}

int TMissleRes::GetImageDir(int nDir64) const
{
    // Keeps nSteps at 1 or more and gives each direction at least one frame. Draw relies on the
    // latter when it divides by frames per direction.
    if (nDir < 1 || nDir > MAX_NPC_DIR || nTotalFrame < nDir)
        return -1;
    if (nDir64 < 0)
        return 0;
    const int nSteps = MAX_NPC_DIR / nDir;
    // Rounds to the nearest direction. With 16 directions a step is 4 and half a step 2, so 6
    // gives 1 + 1 = 2. 63 gives 15 + 1 = 16, which wraps to 0 below.
    const int nImageDir = nDir64 / nSteps + (nDir64 % nSteps >= MAX_NPC_DIR / 2 / nDir);
    return nImageDir < nDir ? nImageDir : 0;
}

void KMisslePicture::Clear()
{
    if (m_sfxImage)
        *m_sfxImage = {};
}

void KMisslePicture::DrawSprite(const TMissleRes& look, const KRPosition3& position, int nFrame, uint32_t uNameId,
                                RUIMAGE_RENDER_STYLE eStyle)
{
    if (!g_W9Client || look.AnimFileName.empty())
        return;
    KRUImage image = BlankSpriteRecord();
    SetField(image.szImage, look.AnimFileName);
    image.oPosition = position;
    image.bRenderStyle = eStyle;
    image.nFrame = static_cast<int16_t>(nFrame);
    image.uColor = uNameId;
    g_W9Client->getIniDataForMissle(image);
}

void KMisslePicture::DrawMesh(const TMissleRes& look, const KRPosition3& position, int nImageDir, float fProgress,
                              uint32_t uNameId)
{
    if (!g_W9Client)
        return;
    if (!m_sfxImage)
        m_sfxImage = std::make_unique<TESKMeshInfo>();

    TESKMeshInfo& mesh = *m_sfxImage;
    // An empty mesh name marks a blank record. What comes from the look is copied only then, so a
    // changed look shows only after Clear.
    if (mesh.szMesh[0] == '\0') {
        SetField(mesh.szMesh, look.AnimFileName);
        mesh.nImagePos = mesh.nImagePos2 = mesh.nImagePos3 = -1;
        mesh.fRotateX = static_cast<float>(look.nRotX);
        mesh.fScaleX = mesh.fScaleY = mesh.fScaleZ = static_cast<float>(look.nScaleP) / 100;
        mesh.Blur = static_cast<uint8_t>(look.nBlur);
    }
    mesh.Position = position;
    mesh.uNameId2 = uNameId;
    // A 64th of a turn for each direction, however few the look has: 3-D looks are meant to have all 64.
    mesh.fRotateY = static_cast<float>(nImageDir) * (360.0f / MAX_NPC_DIR);
    mesh.fPercent = fProgress;
    g_W9Client->DrawMesh(mesh);
}

int KSkillSpecial::FollowNpc()
{
    if (!IsNpcSlot(m_nNpcIndex))
        return m_nPZ;
    const KNpc& npc = Npc[m_nNpcIndex];
    // A slot can pass to another NPC, so the id must match too. Otherwise the effect stays at the
    // last point it took.
    if (npc.m_dwID != m_dwMatchID || !npc.IsInWorld())
        return m_nPZ;
    const tagPOINT point = npc.GetMpsPos();
    m_nPX = point.x;
    m_nPY = point.y + 1;
    // An NPC's position is always on the ground; a jump only lifts its picture. The effect keeps its own height for
    // when the NPC is gone.
    return 0;
}

void KSkillSpecial::Draw(const TMissleRes& look, KMisslePicture& picture, uint32_t nCurLifeFrame)
{
    // Both ends are included. The first test also keeps the unsigned subtraction below from
    // wrapping.
    if (nCurLifeFrame < m_nBeginTime || nCurLifeFrame > m_nEndTime)
        return;
    const int nHeight = FollowNpc();
    const int nImageDir = look.GetImageDir(m_nCurDir);
    if (nImageDir < 0 || look.nInterval <= 0)
        return;

    const KRPosition3 position{m_nPX, m_nPY, nHeight, 0, 0};
    const int64_t nFrame = int64_t{nCurLifeFrame - m_nBeginTime} / look.nInterval;
    const uint32_t uNameId = KMisslePicture::NameId(m_eStatus, m_MsSpecialID);
    if (look.bSFX) {
        // The share of one direction's frames that has passed: with 64 frames in 16 directions,
        // frame 2 of 4 gives 0.5.
        const float fProgress = static_cast<float>(nFrame) / static_cast<float>(look.nTotalFrame / look.nDir);
        picture.DrawMesh(look, position, nImageDir, fProgress, uNameId);
    } else {
        // The directions lie one after another in the file: with 64 frames in 16 directions,
        // direction 3 begins at frame 12.
        const int64_t nFirstFrame = int64_t{nImageDir} * look.nTotalFrame / look.nDir;
        KMisslePicture::DrawSprite(look, position, static_cast<int>(nFirstFrame + nFrame),
                                   m_MsSpecialID != 0 ? uNameId : 0, IMAGE_RENDER_STYLE_ALPHA);
    }
}
