// The user interface as the core sees it: passes changes on to the windows, and turns the friends' events into system
// messages. Engine thread only.
#pragma once

#include "core/shell/CoreListeners.h"

/// The groups of the friends window.
enum FRIEND_UNIT { UNIT_FRIENDS, UNIT_SPOUSE, UNIT_ENEMIES, UNIT_BLACK_LIST };

class KClientCallback final : public IClientCallback {
public:
    intptr_t CoreDataChanged(unsigned uDataId, uintptr_t uParam, intptr_t nParam) override;

    void FriendInvite(std::string_view role) override;
    void AddFriend(std::string_view role, uint8_t answer) override;
    void AddPeople(int nUnit, std::string_view role) override;
    void FriendStatus(std::string_view role, uint8_t state) override;
    void FriendInfo(std::string_view role, uint8_t nUnit, uint8_t state) override;

    void ChannelMessageArrival(uint32_t nChannelID, std::string_view sender, std::string_view text, bool bSucc,
                               uint8_t bMaster) override;
    void MSNMessageArrival(std::string_view from, std::string_view to, std::string_view text, bool bSucc) override;
    void NotifyChannelID(std::string_view channel, uint32_t nChannelID, uint8_t cost) override;
};

extern KClientCallback g_ClientCallback;
