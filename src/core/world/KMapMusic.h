/// Chooses the background music by map, time of day and fight mode, and drives g_pMusic. Every file plays once and is
/// started again after a pause. Without a music player nothing is decided. Engine thread.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

class KMapMusic {
public:
    /// Loads the settings.
    void Init();
    /// One decision; once a tick.
    void Play(int nMapID, int nGameTime, bool bFightMode);
    /// Switches the decisions on, and chooses afresh.
    void Start(int nMapID, int nGameTime, bool bFightMode);
    void Stop();
    /// From 0 to 100.
    void SetGameVolume(int nVolume);
    /// Plays a file through before the map's music goes on.
    void ScriptPlay(std::string_view musicName);

private:
    static constexpr int kFullVolume = 100;

    enum class State { Stopped, Map, Script };

    struct KMapMusicInfo {
        std::string m_szFileName;
        int m_nVolume = kFullVolume;
        int m_nStartTime = 0;
        int m_nEndTime = 0;

        bool Covers(int nTime) const { return nTime >= m_nStartTime && nTime <= m_nEndTime; }
    };

    struct KMapAllMusic {
        int m_nMapID = 0;
        std::array<KMapMusicInfo, 4> m_sInfo;

        int SlotAt(int nTime) const;
    };

    struct KMapFightMusic {
        std::vector<int> m_nMapID;
        std::vector<std::string> m_szMusicName;
    };

    void LoadSetFile();
    void LoadFightStages();
    bool BeginFightMusic(int nMapID);
    void KeepFightMusic();
    void BeginMapMusic(int nMapID, int nTime);
    void KeepMapMusic(int nTime);
    bool IsDueAgain(int& nWait) const;
    void DrawFightTrack();
    bool PlayCurrent() const;
    void ApplyVolume() const;

    State m_nState = State::Stopped;
    int m_nCurMapID = -1;
    int m_nCurInfoNo = 0;
    int m_nCurMusicNo = 0; ///< the entry's slot
    int m_nCurStage = -1;
    bool m_bFightMode = false;
    int m_nGameVolume = kFullVolume;
    std::string m_szCurName;
    /// Ticks of silence before a file starts again.
    int m_nMapWait = 0;
    int m_nFightWait = 0;
    std::vector<KMapAllMusic> m_MusicInfo;
    std::vector<KMapFightMusic> m_sFightMusic;
};
