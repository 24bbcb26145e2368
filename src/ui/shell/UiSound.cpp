#include "ui/shell/UiSound.h"

#include "base/file/KFilePath.h"
#include "base/file/KPakList.h"
#include "base/settings/KIniFile.h"
#include "core/player/KOption.h"
#include "ui/shell/SoundFiles.h"
#include "ui/shell/SoundPlayer.h"

namespace {

constexpr size_t kSoundNameSize = 80;
/// The list's "Count" is the file's word; past this many keys a damaged list would only spin on missing names.
constexpr int kMaxCharacterSounds = 10000;

std::array<std::string, UI_SOUND_COUNT> s_SoundFileName;
SoundFiles s_Files;
SoundPlayer s_Player;

/// Answers the name that the list gives, and copies its file out of the archives.
std::string ExtractListedSound(const KIniFile& list, std::string_view section, int nKey)
{
    std::string name = list.GetString(section, std::to_string(nKey), {}, kSoundNameSize);
    if (!name.empty())
        g_StrCopy(g_GetSDcardDirPath(), name);
    return name;
}

float OptionVolume()
{
    return static_cast<float>(Option.GetSndVolume()) / 100;
}

} // namespace

bool UiSoundLoadSetting()
{
    KIniFile list;
    if (!list.Load(R"(\Settings\SoundList.txt)") && !list.Load("Settings/SoundList.txt"))
        return false;

    // An update may have brought sounds that were missing.
    s_Files = {};
    host::SetMaxEffects(SoundPlayer::kMaxInstances);
    for (int i = 0; i < UI_SOUND_COUNT; ++i) {
        s_SoundFileName[i] = ExtractListedSound(list, "Ui", i);
        if (const auto file = s_Files.ResolveSoundNow(s_SoundFileName[i]))
            s_Player.Pin(*file);
    }
    for (int i = 0, nCount = std::min(list.GetInteger("Character", "Count"), kMaxCharacterSounds); i < nCount; ++i)
        ExtractListedSound(list, "Character", i);
    return true;
}

void UiSoundPlay(UI_SOUND_INDEX eIndex)
{
    if (static_cast<size_t>(eIndex) < s_SoundFileName.size())
        UiSoundPlay(s_SoundFileName[eIndex]);
}

void UiSoundPlay(std::string_view fileName)
{
    UiPlaySound(fileName, OptionVolume());
}

void UiPlaySound(UI_SOUND_INDEX eIndex, float fVolume)
{
    if (fVolume <= 0 || static_cast<size_t>(eIndex) >= s_SoundFileName.size())
        return;
    if (const auto file = s_Files.ResolveSoundNow(s_SoundFileName[eIndex]))
        s_Player.SafePlay2d(*file, OptionVolume());
}

host::AudioId UiPlaySound(std::string_view fileName, float fVolume)
{
    const host::Path* pFile = fVolume > 0 ? s_Files.ResolveSoundForPlay(fileName) : nullptr;
    return pFile ? s_Player.SafePlay2d(*pFile, fVolume) : host::kNoAudio;
}
