/// The weather of the open place. It is neither moved nor drawn: all that a player notices is the sound of rain.
/// Engine thread.
#pragma once

#include <memory>

class KWavSound;

class KWeather {
public:
    static constexpr int kNone = 255;

    /// The kind that the id stands for; rain, unless it names another.
    static std::unique_ptr<KWeather> Create(int nWeatherID);
    virtual ~KWeather() = default;

    /// Whether the weather may start. `nSoundVolume` is from 0 to 100.
    virtual bool ReadInfoFromIniFile(int nWeatherID, int nSoundVolume) = 0;

    /// Asked to end. It lasts until its place closes all the same.
    bool m_bIsShutingDown = false;
    int m_nLeftTopX = 0;
    int m_nLeftTopY = 0;
    int m_nFocusPosX = 0;
    int m_nFocusPosY = 0;
};

class KWeatherRain final : public KWeather {
public:
    ~KWeatherRain() override;
    bool ReadInfoFromIniFile(int nWeatherID, int nSoundVolume) override;

private:
    /// Shared with the sound cache, which may drop its own reference first.
    std::shared_ptr<KWavSound> m_pSound;
};

class KWeatherSnow final : public KWeather {
public:
    bool ReadInfoFromIniFile(int nWeatherID, int nSoundVolume) override;
};

class KWeatherFlower final : public KWeather {
public:
    bool ReadInfoFromIniFile(int /*nWeatherID*/, int /*nSoundVolume*/) override { return true; }
};

class KWeatherLeaf final : public KWeather {
public:
    bool ReadInfoFromIniFile(int /*nWeatherID*/, int /*nSoundVolume*/) override { return true; }
};
