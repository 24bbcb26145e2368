/// The sound, music and brightness settings. Engine thread.
#pragma once

class KOption {
public:
    void SetSndVolume(int nVolume) { m_nSndVolume = nVolume; }
    /// The map's music follows at once.
    void SetMusicVolume(int nVolume);
    void SetGamma(int nGamma) { m_nGamma = nGamma; }
    int GetSndVolume() const { return m_nSndVolume; }
    int GetMusicVolume() const { return m_nMusicVolume; }
    int GetGamma() const { return m_nGamma; }

    int m_nSndVolume = 100;
    int m_nMusicVolume = 100;
    int m_nGamma = 100;
};

extern KOption Option;
