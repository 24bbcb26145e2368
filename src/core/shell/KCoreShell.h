/// The one implementation of the facade. Its switches only route: the work is in the Shell*.cpp files. Engine thread.
#pragma once

#include "core/shell/CoreShell.h"
#include "net/login/LoginListeners.h"

// Joins two roles in one object: the facade through which the windows query and command the core,
// and the sink to which the login logic hands its messages. The general calls take an operation
// number and two untyped words, while the typed calls cover items, targets, movement, skills,
// sending and drawing. Nearly all the state they work on lies in the core's globals, so the object
// itself is little more than an entry point, and the core must have been started before it is of
// use.
class KCoreShell final : public iCoreShell, public IMessageSink {
public:
    // C++ takes default arguments from the type the call is made through, so these must stay equal
    // to those in iCoreShell.
    intptr_t OperationRequest(unsigned uOper, uintptr_t uParam = 0, intptr_t nParam = 0) override;
    intptr_t GetGameData(unsigned uDataId, uintptr_t uParam = 0, intptr_t nParam = 0) override;
    intptr_t SceneMapOperation(unsigned uOper, uintptr_t uParam = 0, intptr_t nParam = 0) override;
    intptr_t TongOperation(unsigned uOper, uintptr_t uParam = 0, intptr_t nParam = 0) override;
    intptr_t TeamOperation(unsigned uOper, uintptr_t uParam = 0, intptr_t nParam = 0) override;
    int GetKind(int nItemIndex) const override;
    int GetGenre(int nItemIndex) const override;
    bool IsBlueItem(int nItemIndex) const override;
    int GetLight(int nItemIndex) const override;
    bool ThrowAwayItem() override;
    bool FindSelectNPC(int x, int y, int nRelation, bool bSelect, KUiPlayerItem* pPlayer, int& nKind) override;
    bool FindSelectNPCEx(int x, int y, int nRelation, bool bSelect, KUiPlayerItem* pPlayer, int& nKind) override;
    bool FindSpecialNPC(std::string_view name, KUiPlayerItem* pPlayer, int& nKind) override;
    bool FindSelectObject(int x, int y, bool bSelect, int& nObjectIdx, int& nKind) override;
    bool FindSelectObjectEx(int x, int y, bool bSelect, int& nObjectIdx, int& nKind) override;
    int GetNPCRelation(int nIndex) const override;
    bool GotoWhere(int x, int y, int nMode) override;
    bool Goto(int nDir, int nMode) override;
    void Turn(int nDir) override;
    void SetNpcCurPos() override;
    void ProcessInput(unsigned uMsg, uintptr_t uParam, intptr_t nParam) override;
    bool UseSkill(int x, int y, int nSkillID, int nMode) override;
    host::Vec2 GetCustomSkillMapPos() const override;
    bool LockSomeoneUseSkill(int nTargetIndex, int nSkillID) override;
    bool LockSomeoneAction(int nTargetIndex) override;
    bool LockObjectAction(int nTargetIndex) override;
    bool ChatSpecialPlayer(const KUiPlayerItem& player, std::string_view text) override;
    void ApplyAddTeam(const KUiPlayerItem& player) override;
    void TradeApplyStart(const KUiPlayerItem& player) override;
    bool Send2Dword2Server(uint8_t byType, uint32_t dwValue1, uint32_t dwValue2) override;
    bool Send3Dword2Server(uint8_t byType, uint32_t dwValue1, uint32_t dwValue2, uint32_t dwValue3) override;
    bool Send4Dword2Server(int nType, int nValue1, int nValue2, int nValue3, int nValue4, int nValue5) override;
    // The span only views the caller's bytes, which must stay alive until the call returns.
    bool SendNewDataToServer(std::span<const uint8_t> message) override;
    void NetMsgCallbackFunc(std::span<const uint8_t> message) override;
    int GetProtocolSize(uint8_t byProtocol) const override;
    uint32_t GetPing() const override;
    void DrawGameObj(uint32_t uObjGenre, uint32_t uId, int x, int y, int nWidth, int nHeight, intptr_t nParam) override;
    void DrawGameSpace() override;
    void SetRepresentShell() override;
    void SetRepresentAreaSize(int nWidth, int nHeight) override;
    void SetCallDataChangedNofify(IClientCallback* pNotifyFunc) override;
    void SetMusicInterface() override;
    // The pointer is kept but not owned, so the timer must outlive its use here. Null is ignored
    // and leaves the earlier timer in place.
    void SetTimer(KTimer* pTimer) override;
    void InitMore() override;
    void Breathe() override;
    int Debug(uintptr_t uParam1, uintptr_t uParam2, intptr_t nParam3) override;
    // Closes the core but does not destroy the shell, which is a global object and must not be
    // deleted by the caller.
    void Release() override;

    bool HasWorld() const override;
    void LeaveWorld() override;

private:
    // The one data member that the class declares itself.
    host::Vec2 m_vCustomSkillMapPos;
};

// Naming this object does not start the core; CoreGetShell does that before it answers the
// address.
extern KCoreShell g_CoreShell;

/// Pulls a world point (x, y) in to `nRange` of (nCurX, nCurY) along the same line, when it lies farther and the range
/// is above 0. The division truncates, in 64 bits.
void g_ClampSkillAimToRange(int& x, int& y, int nCurX, int nCurY, int nRange);
