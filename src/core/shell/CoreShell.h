/// The facade through which the windows and the scene drive the game. Engine thread.
///
/// Screen points count from the top left of the visible area; world points are map pixels. An NPC, item or object index
/// is a slot of the core's pools, and any value may be passed: one out of range is refused. The player is "busy" while
/// trading, crafting, keeping or viewing a stall, and the like.
#pragma once

#include "core/shell/CoreListeners.h"
#include "core/shell/GameDataDef.h"
#include "host/scene/Geometry.h"

class KTimer;

class iCoreShell {
public:
    // ---- The switches. Each list of ids says what the parameters carry.

    /// A GAMEOPERATION_INDEX.
    virtual intptr_t OperationRequest(unsigned uOper, uintptr_t uParam = 0, intptr_t nParam = 0) = 0;
    /// A GAMEDATA_INDEX. Never sends anything.
    virtual intptr_t GetGameData(unsigned uDataId, uintptr_t uParam = 0, intptr_t nParam = 0) = 0;
    /// A GAME_SCENE_MAP_OPERATION_INDEX.
    virtual intptr_t SceneMapOperation(unsigned uOper, uintptr_t uParam = 0, intptr_t nParam = 0) = 0;
    /// A GAME_TONG_OPERATION_INDEX.
    virtual intptr_t TongOperation(unsigned uOper, uintptr_t uParam = 0, intptr_t nParam = 0) = 0;
    /// A GAME_TEAM_OPERATION_INDEX.
    virtual intptr_t TeamOperation(unsigned uOper, uintptr_t uParam = 0, intptr_t nParam = 0) = 0;

    // ---- Items

    /// An ITEM_KIND.
    virtual int GetKind(int nItemIndex) const = 0;
    /// An ITEMGENRE.
    virtual int GetGenre(int nItemIndex) const = 0;
    virtual bool IsBlueItem(int nItemIndex) const = 0;
    virtual int GetLight(int nItemIndex) const = 0;
    /// Drops the item in the hand.
    virtual bool ThrowAwayItem() = 0;

    // ---- Picking. Each answers whether it found something. `pPlayer` may be null; `nKind` is the NPC's or the
    // object's kind. Without `bSelect` the player's selection is left empty.

    /// The NPC under a screen point whose NPC_RELATION to the player is in the mask.
    virtual bool FindSelectNPC(int x, int y, int nRelation, bool bSelect, KUiPlayerItem* pPlayer, int& nKind) = 0;
    /// The nearest NPC that the player can talk to. The point and the mask are not read.
    virtual bool FindSelectNPCEx(int x, int y, int nRelation, bool bSelect, KUiPlayerItem* pPlayer, int& nKind) = 0;
    virtual bool FindSpecialNPC(std::string_view name, KUiPlayerItem* pPlayer, int& nKind) = 0;
    virtual bool FindSelectObject(int x, int y, bool bSelect, int& nObjectIdx, int& nKind) = 0;
    /// The nearest item or money on the ground. The first three arguments are not read.
    virtual bool FindSelectObjectEx(int x, int y, bool bSelect, int& nObjectIdx, int& nKind) = 0;
    /// An NPC_RELATION.
    virtual int GetNPCRelation(int nIndex) const = 0;

    // ---- Acting. Each answers false when it was refused, as most are while the player is busy.

    /// Moves to a screen point in a MOVE_MODE, at most once a game tick.
    virtual bool GotoWhere(int x, int y, int nMode) = 0;
    /// Steps in a direction, 0 to 63, in a MOVE_MODE.
    virtual bool Goto(int nDir, int nMode) = 0;
    /// A TURN_DIRECTION.
    virtual void Turn(int nDir) = 0;
    /// Stops the player where he stands.
    virtual void SetNpcCurPos() = 0;
    /// Hands a raw input message to the local player (KPlayer::ProcessInputMsg), who takes none.
    virtual void ProcessInput(unsigned uMsg, uintptr_t uParam, intptr_t nParam) = 0;
    /// `nMode` is a SKILL_AIM_MODE.
    virtual bool UseSkill(int x, int y, int nSkillID, int nMode) = 0;
    /// The world point of the last cast without a target.
    virtual host::Vec2 GetCustomSkillMapPos() const = 0;
    /// Makes an enemy the target of a skill, and closes in on it.
    virtual bool LockSomeoneUseSkill(int nTargetIndex, int nSkillID) = 0;
    /// Makes anyone but an enemy the one to walk and talk to; 0 lets go.
    virtual bool LockSomeoneAction(int nTargetIndex) = 0;
    /// Makes a ground object the one to pick up; 0 lets go.
    virtual bool LockObjectAction(int nTargetIndex) = 0;
    /// Shows an encoded text in a player's bubble.
    virtual bool ChatSpecialPlayer(const KUiPlayerItem& player, std::string_view text) = 0;
    virtual void ApplyAddTeam(const KUiPlayerItem& player) = 0;
    virtual void TradeApplyStart(const KUiPlayerItem& player) = 0;

    // ---- The game server. Each sender answers whether its message was written.

    virtual bool Send2Dword2Server(uint8_t byType, uint32_t dwValue1, uint32_t dwValue2) = 0;
    virtual bool Send3Dword2Server(uint8_t byType, uint32_t dwValue1, uint32_t dwValue2, uint32_t dwValue3) = 0;
    virtual bool Send4Dword2Server(int nType, int nValue1, int nValue2, int nValue3, int nValue4, int nValue5) = 0;
    virtual bool SendNewDataToServer(std::span<const uint8_t> message) = 0;
    /// Handles one whole game message.
    virtual void NetMsgCallbackFunc(std::span<const uint8_t> message) = 0;
    /// In bytes; -1 for a message that carries its length, 0 for no game message.
    virtual int GetProtocolSize(uint8_t byProtocol) const = 0;
    virtual uint32_t GetPing() const = 0;
    // There is no SetClient: the core's senders go through net/protocol/Send.h to the one game connection that
    // ReplaceGameConnection owns. A copy of that pointer kept here could outlive the connection it names, which is
    // retired on a thread of its own, and the senders already send nothing while it is absent.

    // ---- Drawing

    /// Draws an object of a CORE_GAME_OBJ_GENRE in a window; CoreDrawGameObj.h says what `nParam` is.
    virtual void DrawGameObj(uint32_t uObjGenre, uint32_t uId, int x, int y, int nWidth, int nHeight,
                             intptr_t nParam) = 0;
    virtual void DrawGameSpace() = 0;
    /// Resets the scene's drawing state.
    virtual void SetRepresentShell() = 0;
    virtual void SetRepresentAreaSize(int nWidth, int nHeight) = 0;

    // ---- The core's life

    /// Null disconnects.
    virtual void SetCallDataChangedNofify(IClientCallback* pNotifyFunc) = 0;
    /// Makes the music player if there is none, and applies the music volume.
    virtual void SetMusicInterface() = 0;
    /// The timer that g_GetTimeElapse reads. Null is ignored.
    virtual void SetTimer(KTimer* pTimer) = 0;
    /// The part of the start that needs the image store.
    virtual void InitMore() = 0;
    /// One game tick.
    virtual void Breathe() = 0;
    /// A debugging hook of the facade; it does nothing and answers 0.
    virtual int Debug(uintptr_t uParam1, uintptr_t uParam2, intptr_t nParam3) = 0;
    virtual void Release() = 0;

protected:
    ~iCoreShell() = default;
};

/// Runs the whole start of the core, each time it is called.
iCoreShell* CoreGetShell();

/// Where the user interface keeps what CoreGetShell answered; null until then.
extern iCoreShell* g_pCoreShell;

/// iCoreShell::OperationRequest, for code inside the core.
intptr_t OperationRequest(unsigned uOper, uintptr_t uParam = 0, intptr_t nParam = 0);

/// The milliseconds on the timer of SetTimer, or 0 without one.
uint32_t g_GetTimeElapse();
