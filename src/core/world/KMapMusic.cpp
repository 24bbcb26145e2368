/*
 * Loads the music tables and then decides, tick by tick, which file should sound and how loud.
 * Play compares the map and the mode with the last decision: a change goes to a Begin method,
 * which picks a stage or a time slot, and no change goes to a Keep method, which restarts the
 * music or moves to another slot. They act through PlayCurrent and ApplyVolume, which work on the
 * name and indices kept in the object. After Init nothing is chosen until Start or ScriptPlay
 * leaves the stopped state.
 */
#include "core/world/KMapMusic.h"

#include "base/math/KRandom.h"
#include "base/sound/KMusic.h"
#include "core/shell/KCore.h"

namespace {

constexpr std::string_view kMusicTable = R"(\settings\music\MusicSet.txt)";
constexpr std::string_view kFightSettings = R"(\settings\music\MusicFightSet.ini)";
constexpr int kFirstSlotColumn = 2;
constexpr int kColumnsPerSlot = 5;
constexpr size_t kNameSize = 80;
constexpr int kMostStages = 32;
constexpr int kMostStageMaps = 64;
constexpr int kMostStageTracks = 16;
constexpr int kSilence = -10000;

// Ticks.
constexpr int kDayLength = 172800;
constexpr int kWaitAfterPlaying = 300;
constexpr int kWaitAfterFailing = 600;

} // namespace

int KMapMusic::KMapAllMusic::SlotAt(int nTime) const
{
    // The first slot that covers the time wins, and slot 0 serves when none does. A slot whose
    // start lies after its end covers no time.
    const auto slot = std::ranges::find_if(m_sInfo, [=](const KMapMusicInfo& info) { return info.Covers(nTime); });
    return slot == m_sInfo.end() ? 0 : static_cast<int>(slot - m_sInfo.begin());
}

void KMapMusic::Init()
{
    *this = {};
    LoadSetFile();
    if (!m_MusicInfo.empty())
        LoadFightStages();
    SetGameVolume(kFullVolume);
}

void KMapMusic::LoadSetFile()
{
    KTabFile table;
    table.Load(kMusicTable);
    for (int nRow = 2; nRow <= table.GetHeight(); ++nRow) {
        KMapAllMusic& entry = m_MusicInfo.emplace_back();
        entry.m_nMapID = table.GetInteger(nRow, 1);
        // The four slots begin at columns 2, 7, 12 and 17. A missing end means the last tick of
        // the day, 172799.
        for (int nColumn = kFirstSlotColumn; KMapMusicInfo & info : entry.m_sInfo) {
            info = {table.GetString(nRow, nColumn, {}, kNameSize), table.GetInteger(nRow, nColumn + 1, kFullVolume),
                    table.GetInteger(nRow, nColumn + 2), table.GetInteger(nRow, nColumn + 3, kDayLength - 1)};
            nColumn += kColumnsPerSlot;
        }
    }
}

void KMapMusic::LoadFightStages()
{
    KIniFile ini;
    ini.Load(kFightSettings);
    m_sFightMusic.resize(static_cast<size_t>(std::clamp(ini.GetInteger("Stage", "StageNum"), 0, kMostStages)));
    for (int nStage = 0; KMapFightMusic & stage : m_sFightMusic) {
        const std::string section = fmt::format("Stage{}", nStage++);
        const int nMaps = std::min(ini.GetInteger(section, "MapNum"), kMostStageMaps);
        for (int i = 0; i < nMaps; ++i)
            stage.m_nMapID.push_back(ini.GetInteger(section, fmt::format("Map{:03}", i)));
        const int nTracks = std::min(ini.GetInteger(section, "MusicNum"), kMostStageTracks);
        for (int i = 0; i < nTracks; ++i) {
            // The first missing name ends the list, even if later numbers are filled in.
            std::string name = ini.GetString(section, fmt::format("Music{:03}", i), {}, kNameSize);
            if (name.empty())
                break;
            stage.m_szMusicName.push_back(std::move(name));
        }
    }
}

void KMapMusic::Start(int nMapID, int nGameTime, bool bFightMode)
{
    m_nState = State::Map;
    // Play accepts no map below 1, so -1 matches none and the next decision begins afresh.
    m_nCurMapID = -1;
    Play(nMapID, nGameTime, bFightMode);
}

void KMapMusic::Stop()
{
    if (g_pMusic)
        g_pMusic->Stop();
    m_nState = State::Stopped;
}

void KMapMusic::SetGameVolume(int nVolume)
{
    m_nGameVolume = std::clamp(nVolume, 0, kFullVolume);
    if (g_pMusic && !m_MusicInfo.empty())
        ApplyVolume();
}

void KMapMusic::ScriptPlay(std::string_view musicName)
{
    if (musicName.empty())
        return;
    // This also leaves the stopped state: once the file has ended, Play returns to the map's
    // music.
    m_nState = State::Script;
    m_szCurName = musicName.substr(0, kNameSize - 1);
    if (g_pMusic)
        PlayCurrent();
}

void KMapMusic::Play(int nMapID, int nGameTime, bool bFightMode)
{
    if (nMapID < 1 || m_nState == State::Stopped || m_MusicInfo.empty() || !g_pMusic)
        return;
    if (m_nState == State::Script) {
        if (g_pMusic->IsPlaying()) {
            ApplyVolume();
            return;
        }
        g_pMusic->Stop();
        m_nState = State::Map;
        m_nCurMapID = -1;
    }

    // The game time may run over many days; 180000 becomes 7200.
    const int nTime = nGameTime % kDayLength;
    const bool bUnchanged = nMapID == m_nCurMapID && bFightMode == m_bFightMode;
    if (bUnchanged && bFightMode)
        KeepFightMusic();
    else if (bUnchanged)
        KeepMapMusic(nTime);
    else if (!bFightMode || !BeginFightMusic(nMapID))
        BeginMapMusic(nMapID, nTime);
}

bool KMapMusic::BeginFightMusic(int nMapID)
{
    const auto stage = std::ranges::find_if(
        m_sFightMusic, [=](const KMapFightMusic& music) { return std::ranges::count(music.m_nMapID, nMapID) > 0; });
    if (stage == m_sFightMusic.end())
        return false;
    m_nCurMapID = nMapID;
    m_bFightMode = true;
    m_nCurStage = static_cast<int>(stage - m_sFightMusic.begin());
    // A chosen track that also belongs to this stage goes on, so moving between maps of one stage
    // does not restart it. A stage without tracks gets an empty name, and PlayCurrent then
    // silences the player.
    if (std::ranges::count(stage->m_szMusicName, m_szCurName) == 0) {
        DrawFightTrack();
        PlayCurrent();
    }
    return true;
}

void KMapMusic::KeepFightMusic()
{
    // IsDueAgain comes first because it also keeps up the volume and the count, with or without
    // tracks.
    if (!IsDueAgain(m_nFightWait) || m_sFightMusic[m_nCurStage].m_szMusicName.empty())
        return;
    DrawFightTrack();
    m_nFightWait = PlayCurrent() ? kWaitAfterPlaying : kWaitAfterFailing;
}

void KMapMusic::DrawFightTrack()
{
    const std::vector<std::string>& tracks = m_sFightMusic[m_nCurStage].m_szMusicName;
    m_szCurName = tracks.empty() ? "" : tracks[g_Random(static_cast<uint32_t>(tracks.size()))];
}

void KMapMusic::BeginMapMusic(int nMapID, int nTime)
{
    m_nCurMapID = nMapID;
    m_bFightMode = false;
    const auto entry = std::ranges::find(m_MusicInfo, nMapID, &KMapAllMusic::m_nMapID);
    // A map without an entry leaves the earlier indices in place, and KeepMapMusic goes on with
    // them.
    if (entry == m_MusicInfo.end())
        return;
    m_nCurInfoNo = static_cast<int>(entry - m_MusicInfo.begin());
    m_nCurMusicNo = entry->SlotAt(nTime);

    const std::string& name = entry->m_sInfo[m_nCurMusicNo].m_szFileName;
    // The same file plays on without a cut, but the new slot may have another volume.
    if (name == m_szCurName && g_pMusic->IsPlaying()) {
        ApplyVolume();
        return;
    }
    m_szCurName = name;
    if (!name.empty())
        PlayCurrent();
}

void KMapMusic::KeepMapMusic(int nTime)
{
    const KMapAllMusic& entry = m_MusicInfo[m_nCurInfoNo];
    if (entry.m_sInfo[m_nCurMusicNo].Covers(nTime)) {
        if (IsDueAgain(m_nMapWait))
            m_nMapWait = PlayCurrent() ? kWaitAfterPlaying : kWaitAfterFailing;
        return;
    }
    m_nCurMusicNo = entry.SlotAt(nTime);
    if (const std::string& name = entry.m_sInfo[m_nCurMusicNo].m_szFileName; name == m_szCurName) {
        ApplyVolume();
    } else {
        m_szCurName = name;
        PlayCurrent();
    }
}

/// Looks after a file that still plays, and counts down the silence after one that has ended.
bool KMapMusic::IsDueAgain(int& nWait) const
{
    // The wait shrinks only in silence, so 300 set at a restart is the pause after that file ends.
    if (g_pMusic->IsPlaying())
        ApplyVolume();
    else if (nWait > 0)
        --nWait;
    else
        return true;
    return false;
}

bool KMapMusic::PlayCurrent() const
{
    // Stopping first makes an empty name mean silence, and a file that fails to open leaves
    // silence too.
    g_pMusic->Stop();
    if (m_szCurName.empty() || !g_pMusic->Open(m_szCurName))
        return false;
    ApplyVolume();
    g_pMusic->Play(false);
    return true;
}

void KMapMusic::ApplyVolume() const
{
    const bool bHasSlot = !m_bFightMode && !m_MusicInfo.empty();
    const int64_t nPercent = bHasSlot ? m_MusicInfo[m_nCurInfoNo].m_sInfo[m_nCurMusicNo].m_nVolume : kFullVolume;
    // The product of the two percentages normally spans 0 to 10000: 80 and 50 give 4000, so a
    // volume of -6000, and 100 and 100 give 0.
    g_pMusic->SetVolume(static_cast<int>(std::clamp<int64_t>(nPercent * m_nGameVolume + kSilence, kSilence, 0)));
}
