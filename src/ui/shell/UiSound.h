// The short sounds of the windows and of the world: finds each file, loose or in the archives, and bounds how many
// play and how many stay decoded. Engine thread only, as the host's audio is. Volumes run from 0 to 1.
#pragma once

#include "host/audio/Audio.h"

#include <string_view>

/// The keys of the section "Ui" of \Settings\SoundList.txt.
enum UI_SOUND_INDEX {
    UI_SI_WND_OPENCLOSE,
    UI_SI_POPUP_OUTGAME_WND,
    UI_SI_OVER_OUTGAME_WND_BTN, ///< Every button's press.
    UI_SI_PICKPUT_ITEM,
    UI_SI_PLAYER_ATTRIB,
    UI_SI_FRIEND_ONLINE,
    UI_SI_PIGEON_FLY,
    UI_SI_CHAT_MESSAGE,
    UI_SI_MONEY_CASH,
    UI_SOUND_COUNT,
};

/// Reads the sound list and preloads the windows' sounds. False when the list is missing.
bool UiSoundLoadSetting();

/// These two play at the sound volume of the options.
void UiSoundPlay(UI_SOUND_INDEX eIndex);
void UiSoundPlay(std::string_view fileName);
/// As UiSoundPlay, unless `fVolume` is 0, but the file is looked for anew each time: a button's sound that was
/// missing plays as soon as it is there.
void UiPlaySound(UI_SOUND_INDEX eIndex, float fVolume);
/// host::kNoAudio when nothing was started.
host::AudioId UiPlaySound(std::string_view fileName, float fVolume);
