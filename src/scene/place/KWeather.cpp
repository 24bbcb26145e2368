/*
 * Makes a weather object for an id and decides whether it may start. Create comes first, then
 * ReadInfoFromIniFile, whose false means that this weather should not run. Rain alone has a sound,
 * which it starts there and stops when it is destroyed.
 */
#include "scene/place/KWeather.h"

#include "base/file/KFilePath.h"
#include "base/settings/KIniFile.h"
#include "base/sound/KSoundCache.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view kWeatherFile = R"(\settings\Weather\Weather.ini)";
constexpr size_t kSoundNameSize = 80;
constexpr float kFullVolume = 100;

enum WeatherId { kSnow = 7, kFlowers = 8, kOtherFlowers = 9, kLeaves = 10 };

} // namespace

std::unique_ptr<KWeather> KWeather::Create(int nWeatherID)
{
    switch (nWeatherID) {
    case kSnow: return std::make_unique<KWeatherSnow>();
    case kFlowers:
    case kOtherFlowers: return std::make_unique<KWeatherFlower>();
    case kLeaves: return std::make_unique<KWeatherLeaf>();
    default: return std::make_unique<KWeatherRain>();
    }
}

KWeatherRain::~KWeatherRain()
{
    if (m_pSound)
        m_pSound->Stop();
}

bool KWeatherRain::ReadInfoFromIniFile(int nWeatherID, int nSoundVolume)
{
    KIniFile settings;
    if (nWeatherID >= kNone || !settings.Load(kWeatherFile))
        return false;

    // Id 3 reads the section Weather003.
    const std::string sound =
        settings.GetString(fmt::format("Weather{:03}", nWeatherID), "RainSound", "", kSoundNameSize);
    g_SetFilePath("\\");
    m_pSound = std::static_pointer_cast<KWavSound>(g_SoundCache.GetNode(sound)->m_lpData);
    // Without a sound the rain still starts, just silently. A volume of 50 is passed on as 0.5.
    if (m_pSound)
        m_pSound->Play(0, static_cast<float>(nSoundVolume) / kFullVolume, true);
    return true;
}

bool KWeatherSnow::ReadInfoFromIniFile(int /*nWeatherID*/, int /*nSoundVolume*/)
{
    return KIniFile().Load(kWeatherFile);
}
