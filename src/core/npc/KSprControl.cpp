/*
 * Works out which frame of a sprite file is current from the game's tick counter. Frames lie
 * direction after direction, so a direction's first frame is its number times the frames per
 * direction. Changing file, frame or direction restarts the timer from which playback measures.
 */
#include "core/npc/KSprControl.h"

#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "core/npc/Direction.h"
#include "core/world/KSubWorld.h"

namespace {

uint32_t Now()
{
    return SubWorld.m_dwCurrentTime;
}

} // namespace

SprOffsets::Entry SprOffsets::For(int nDir) const
{
    // The first match wins, so an entry below 1 hides those after it. Direction 2 matches an entry
    // numbered 3. nDirCount must be 0 to 8, the room in the array.
    for (const Entry& entry : std::span(entries).first(static_cast<size_t>(nDirCount))) {
        if (entry.nDir < 1 || entry.nDir == nDir + 1)
            return entry;
    }
    return {};
}

int KSprControl::MapDir64(int nDir, int nTotalDir)
{
    if (nTotalDir > MAX_NPC_DIR)
        return 0;
    // Adding half a step rounds to the nearest. With 8 directions a step is 8: 3 gives 0, 4 gives
    // 1, and 60 gives 8, which wraps to 0. nTotalDir must be at least 1.
    const int nMapped = (nDir + MAX_NPC_DIR / 2 / nTotalDir) / (MAX_NPC_DIR / nTotalDir);
    return nMapped < nTotalDir ? nMapped : nMapped - nTotalDir;
}

void KSprControl::SetSprFile(std::string_view name, int nTotalFrame, int nTotalDir, int nInterVal, uint16_t SkillId)
{
    if (name.empty()) {
        Release();
        return;
    }
    if (name == FieldText(m_szName))
        return;
    SetFileName(name);
    m_dwNameID = g_Name2IdLow(FieldText(m_szName));
    m_nTotalDir = std::max(nTotalDir, 1);
    // Leaves at least one frame for each direction.
    m_nTotalFrame = std::max(nTotalFrame, m_nTotalDir);
    m_SpecialSkillId = SkillId;
    m_dwTimer = Now();
    m_dwInterval = static_cast<uint32_t>(nInterVal);
    // A direction that the new file lacks would name frames beyond its end.
    if (m_nCurDir >= m_nTotalDir)
        m_nCurDir = 0;
}

void KSprControl::SetFileName(std::string_view name)
{
    // Release resets the whole object, so an empty name also loses counts, offsets and colour.
    if (name.empty())
        Release();
    SetField(m_szName, name);
    m_bChange = true;
}

void KSprControl::SetTotalFrame(int nTotalFrame)
{
    if (nTotalFrame > 0)
        m_nTotalFrame = nTotalFrame;
}

void KSprControl::SetTotalDir(int nTotalDir)
{
    if (nTotalDir > 0)
        m_nTotalDir = nTotalDir;
}

void KSprControl::SetCenterPos(int x, int y)
{
    m_nCgXpos = x;
    m_nCgYpos = y;
}

void KSprControl::SetCurFrame(int nCurFrame)
{
    if (nCurFrame < 0 || nCurFrame >= m_nTotalFrame)
        return;
    const int nDirFrames = GetOneDirFrames();
    m_nCurFrame = nCurFrame;
    // With 80 frames in 8 directions, frame 25 belongs to direction 2. The count per direction is
    // 0 when the setters left fewer frames than directions.
    m_nCurDir = nDirFrames > 0 ? nCurFrame / nDirFrames : 0;
    m_dwTimer = Now();
}

bool KSprControl::SetCurDir(int nDir)
{
    if (nDir == m_nCurDir)
        return true;
    if (nDir >= 0 && nDir < m_nTotalDir) {
        m_nCurDir = nDir;
        SetDirStart();
    }
    return false;
}

bool KSprControl::SetCurDir64(int nDir)
{
    return nDir >= 0 && nDir < MAX_NPC_DIR && SetCurDir(MapDir64(nDir, m_nTotalDir));
}

bool KSprControl::CheckEnd() const
{
    return m_nCurFrame == LastFrame();
}

void KSprControl::SetDirStart()
{
    m_dwTimer = Now();
    m_nCurFrame = FirstFrame();
}

bool KSprControl::GetNextFrame(bool bLoop)
{
    if (!HasFile())
        return false;
    m_dwInterval = std::max(m_dwInterval, 1u);
    // Unsigned subtraction stays right when the tick counter wraps. With 10 frames and an interval
    // of 20, 7 elapsed ticks give the direction's frame 3.
    const uint32_t dwElapsed = Now() - m_dwTimer;
    if (dwElapsed < m_dwInterval)
        m_nCurFrame =
            FirstFrame() + static_cast<int>(static_cast<uint32_t>(GetOneDirFrames()) * dwElapsed / m_dwInterval);
    else if (bLoop)
        SetDirStart();
    else
        m_nCurFrame = LastFrame();
    return true;
}

bool KSprControl::GetPrevFrame(bool bLoop)
{
    // Here the interval is the wait before a single step, not the length of a cycle.
    if (!HasFile() || Now() - m_dwTimer < m_dwInterval)
        return false;
    m_dwTimer = Now();
    if (m_nCurFrame > FirstFrame())
        --m_nCurFrame;
    else
        m_nCurFrame = bLoop ? LastFrame() : FirstFrame();
    return true;
}
