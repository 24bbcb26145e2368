/// What the game core tells and asks the user interface. Engine thread. Calls are synchronous, and the receiver may
/// call back into the core. The default bodies are what happens while nothing is connected.
#pragma once

#include "core/shell/GameDataDef.h"

/// Changes of the game, and the traffic of chat and friends. Names and texts live only for the call; a chat text is
/// encoded, and may hold zero bytes.
class IClientCallback {
public:
    /// The channel of the server's own lines.
    static constexpr uint32_t kSystemChannel = 0xFFFFFFFF;

    virtual ~IClientCallback() = default;

    virtual intptr_t CoreDataChanged(unsigned /*uDataId*/, uintptr_t /*uParam*/, intptr_t /*nParam*/) { return 0; }

    virtual void ChannelMessageArrival(uint32_t /*nChannelID*/, std::string_view /*sender*/, std::string_view /*text*/,
                                       bool /*bSucc*/, uint8_t /*bMaster*/)
    {
    }
    virtual void MSNMessageArrival(std::string_view /*from*/, std::string_view /*to*/, std::string_view /*text*/,
                                   bool /*bSucc*/)
    {
    }
    virtual void ManagerMSNMessage(uint32_t /*dwType*/, std::string_view /*sender*/, std::string_view /*text*/,
                                   uint8_t /*bMaster*/)
    {
    }
    virtual void NotifyChannelID(std::string_view /*channel*/, uint32_t /*nChannelID*/, uint8_t /*cost*/) {}

    virtual void FriendInvite(std::string_view /*role*/) {}
    virtual void AddFriend(std::string_view /*role*/, uint8_t /*answer*/) {}
    virtual void FriendStatus(std::string_view /*role*/, uint8_t /*state*/) {}
    virtual void FriendInfo(std::string_view /*role*/, uint8_t /*nUnit*/, uint8_t /*state*/) {}
    virtual void AddPeople(int /*nUnit*/, std::string_view /*role*/) {}

    virtual void ChatroomCreate(std::string_view /*room*/, std::string_view /*master*/, std::string_view /*member*/,
                                int /*nReTime*/, uint16_t /*nMemNum*/)
    {
    }
    virtual void SyncFullChatRooms(std::span<const uint8_t> /*record*/) {}
    virtual void SyncChatRoomMem(std::span<const uint8_t> /*record*/) {}
    virtual void ChatroomLoginNotify(std::string_view /*room*/, uint16_t /*nMemNum*/, uint32_t /*roomid*/) {}
    virtual void SyncOutChatRoom() {}
};

/// The state of the touch controls and of the auto-play window.
class ICoreControls {
public:
    virtual ~ICoreControls() = default;

    virtual bool IsSkillPanelVisible() const { return false; }
    /// The skill in a slot of the panel, below IMMEDIA_SKILL_NUM.
    virtual int GetPanelSkill(int /*nSlot*/) const { return 0; }

    virtual bool IsMoveJoystickHeld() const { return false; }
    /// It is held far enough out to run.
    virtual bool IsMoveJoystickRunning() const { return false; }
    /// A cast blocks the move stick for the moment.
    virtual bool IsMoveBlockedBySkill() const { return false; }
    /// The move arrow is kept on after an aimed skill.
    virtual bool IsMoveArrowForced() const { return false; }

    /// The auto-play window exists and its start button is checked.
    virtual bool IsAutoPlayRunning() const { return false; }
};

/// Null disconnects. A listener must be disconnected before it dies.
void ConnectClientCallback(IClientCallback* pCallback);
void ConnectCoreControls(ICoreControls* pControls);

/// The connected listener, or one that does nothing.
IClientCallback& ClientCallback();
ICoreControls& CoreControls();

/// Tells the windows of a change; see GAMEDATA_CHANGED_NOTIFY_INDEX.
intptr_t CoreDataChanged(unsigned uDataId, uintptr_t uParam = 0, intptr_t nParam = 0);

/// Sends a GDCNI_SYSTEM_MESSAGE; the text is cut to fit. An invitation names its sender in `pPlayer`.
void ShowSystemNotice(std::string_view text, SYS_MESSAGE_TYPE eType = SMT_NORMAL,
                      SYS_MESSAGE_CONFIRM_TYPE eConfirm = SMCT_NONE, uint8_t byPriority = 0,
                      const KUiPlayerItem* pPlayer = nullptr);

/// Has the windows replace the face codes of a text. The result is cut at `maxLength` bytes.
void ConvertFaceCodes(std::string& text, size_t maxLength);
