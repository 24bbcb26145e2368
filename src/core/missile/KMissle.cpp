/*
 * Fills missile templates from table rows and turns a slot into a flying copy of one.
 * GetInfoFromTabFile stores a row's settings and both sets of looks; CopyTemplate takes the
 * settings and one set of looks from such a template, and Release puts the slot back into its free
 * state. CopyTemplate also resets the values of the flight, so a caller sets launcher, skill and
 * direction after it.
 */
#include "core/missile/KMissle.h"

#include "base/math/KRandom.h"
#include "base/settings/KTabFile.h"
#include "core/shell/GameDataDef.h"
#include "scene/place/KScenePlaceC.h"

#include <fmt/format.h>

KMissle g_MisslesLib[MAX_MISSLESTYLE];
constinit LateArray<KMissle, MAX_MISSLE> Missle;

namespace {

// The sizes of texts, each with room for a terminator.
constexpr size_t kNameSize = 30;
constexpr size_t kFileSize = 64;
constexpr int kDefaultFrames = 100;

bool Is3DEffect(std::string_view file)
{
    return file.size() > 3 && (file.ends_with(".3e") || file.ends_with(".3E"));
}

/// Only the first set can hold 3-D effects.
TMissleRes ReadLook(const KTabFile& table, int nRow, int nStatus, bool bSecondSet)
{
    // Columns count from 1 and the second set adds a B: status 0 reads AnimFile1 or AnimFileB1.
    const std::string suffix = fmt::format("{}{}", bSecondSet ? "B" : "", nStatus + 1);
    TMissleRes look;
    look.AnimFileName = table.GetString(nRow, "AnimFile" + suffix, "", kFileSize);
    look.SndFileName = table.GetString(nRow, "SndFile" + suffix, "", kFileSize);
    look.bSFX = !bSecondSet && Is3DEffect(look.AnimFileName);
    look.ReadInfo(table.GetCell(nRow, "AnimFileInfo" + suffix), kDefaultFrames);
    return look;
}

} // namespace

void KMissle::GetInfoFromTabFile(const KTabFile& table, int nRow)
{
    const auto number = [&](std::string_view column, int nDefault = 0) {
        return table.GetInteger(nRow, column, nDefault);
    };

    m_szMissleName = table.GetString(nRow, "MissleName", "", kNameSize);
    m_eMoveKind = static_cast<eMissleMoveKind>(number("MoveKind"));
    m_nLifeTime = number("LifeTime");
    m_nSpeed = number("Speed");
    // The table gives pixels, so 20 becomes 20480. The product is formed in 64 bits and then cut,
    // so a huge cell cannot overflow.
    m_nHeight = BoundMissleValue(int64_t{number("MissleHeight")} * 1024);
    m_nHeightSpeed = number("Zspeed");
    m_nZAcceleration = number("Zacc");
    m_nParam1 = number("Param1");
    m_nParam2 = number("Param2");
    m_nCollideRange = number("CollidRange");
    m_nDamageRange = number("DmgRange");
    m_bCollideVanish = number("ColVanish") != 0;
    m_bAutoExplode = number("AutoExplode") != 0;
    m_bMultiShow = number("MultiShow") != 0;
    m_bFollowNpcWhenCollid = number("ColFollowTarget") != 0;
    m_btRedLum = static_cast<uint8_t>(number("RedLum", 255));
    m_btGreenLum = static_cast<uint8_t>(number("GreenLum", 255));
    m_btBlueLum = static_cast<uint8_t>(number("BlueLum", 255));
    m_usLightRadius = static_cast<uint16_t>(number("LightRadius", 50));

    m_MissleRes.m_bLoopAnim = number("LoopPlay") != 0;
    m_MissleRes.m_bSubLoop = number("SubLoop") != 0;
    m_MissleRes.m_nSubStart = number("SubStart");
    m_MissleRes.m_nSubStop = number("SubStop");
    // Both sets lie in one array: entry i is status i of the first set, entry MS_Count + i the
    // same status of the second.
    for (int i = 0; i < 2 * MS_Count; ++i)
        m_MissleRes.m_MissleRes[i] = ReadLook(table, nRow, i % MS_Count, i >= MS_Count);
}

void KMissle::CopyTemplate(const KMissle& source)
{
    // These two assignments replace just the base parts. Slot number, list node, scene id and map
    // cell belong to the slot and stay.
    static_cast<MissleSettings&>(*this) = source;
    static_cast<MissleFlight&>(*this) = {};
    m_nCurrentMapZ = m_nHeight >> 10;

    const KMissleRes& looks = source.m_MissleRes;
    // Drops the effects, pictures and end mark that an earlier flight left in this slot.
    m_MissleRes.Clear();
    m_MissleRes.m_bLoopAnim = looks.m_bLoopAnim;
    m_MissleRes.m_bSubLoop = looks.m_bSubLoop;
    m_MissleRes.m_nSubStart = looks.m_nSubStart;
    m_MissleRes.m_nSubStop = looks.m_nSubStop;
    // The chosen set always lands in the first MS_Count entries, where a status is the index, so
    // drawing need not know which set was taken.
    const int nFirstLook = m_bMultiShow && g_Random(2) != 0 ? MS_Count : 0;
    std::copy_n(looks.m_MissleRes.begin() + nFirstLook, MS_Count, m_MissleRes.m_MissleRes.begin());
}

void KMissle::Release()
{
    // The scene finds the object by its slot number, so this comes before the number is reset.
    g_ScenePlace.RemoveObject(CGOG_MISSLE, m_nMissleId, m_SceneID);
    m_MissleRes.Clear();
    m_nFollowNpcIdx = 0;
    m_nMissleId = -1;
    m_MissleID = 0;
    m_nSubWorldId = 0;
    m_nRegionId = -1;
}
