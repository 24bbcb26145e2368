// A core facade for the tests of windows. It is g_pCoreShell while it lives, records the requests that it gets and
// answers the queries that a test has set. Every call is a mock method, so EXPECT_CALL and ON_CALL work as well; one
// that nobody has set answers 0.
//
//     RecordingCoreShell core;
//     core.Answer(GDI_PLAYER_IS_MALE, 1);
//     core.AnswerText(GDI_GAME_OBJ_DESC, "A sword");
//     ...
//     EXPECT_THAT(core.operations, ElementsAre(Field(&CoreCall::uId, GOI_USE_ITEM)));
#pragma once

#include "core/shell/CoreShell.h"

#include <gmock/gmock.h>

class MockCoreShell : public iCoreShell {
public:
    virtual ~MockCoreShell() = default;

    MOCK_METHOD(intptr_t, OperationRequest, (unsigned, uintptr_t, intptr_t), (override));
    MOCK_METHOD(intptr_t, GetGameData, (unsigned, uintptr_t, intptr_t), (override));
    MOCK_METHOD(intptr_t, SceneMapOperation, (unsigned, uintptr_t, intptr_t), (override));
    MOCK_METHOD(intptr_t, TongOperation, (unsigned, uintptr_t, intptr_t), (override));
    MOCK_METHOD(intptr_t, TeamOperation, (unsigned, uintptr_t, intptr_t), (override));
    MOCK_METHOD(int, GetKind, (int), (const, override));
    MOCK_METHOD(int, GetGenre, (int), (const, override));
    MOCK_METHOD(bool, IsBlueItem, (int), (const, override));
    MOCK_METHOD(int, GetLight, (int), (const, override));
    MOCK_METHOD(bool, ThrowAwayItem, (), (override));
    MOCK_METHOD(bool, FindSelectNPC, (int, int, int, bool, KUiPlayerItem*, int&), (override));
    MOCK_METHOD(bool, FindSelectNPCEx, (int, int, int, bool, KUiPlayerItem*, int&), (override));
    MOCK_METHOD(bool, FindSpecialNPC, (std::string_view, KUiPlayerItem*, int&), (override));
    MOCK_METHOD(bool, FindSelectObject, (int, int, bool, int&, int&), (override));
    MOCK_METHOD(bool, FindSelectObjectEx, (int, int, bool, int&, int&), (override));
    MOCK_METHOD(int, GetNPCRelation, (int), (const, override));
    MOCK_METHOD(bool, GotoWhere, (int, int, int), (override));
    MOCK_METHOD(bool, Goto, (int, int), (override));
    MOCK_METHOD(void, Turn, (int), (override));
    MOCK_METHOD(void, SetNpcCurPos, (), (override));
    MOCK_METHOD(void, ProcessInput, (unsigned, uintptr_t, intptr_t), (override));
    MOCK_METHOD(bool, UseSkill, (int, int, int, int), (override));
    MOCK_METHOD(host::Vec2, GetCustomSkillMapPos, (), (const, override));
    MOCK_METHOD(bool, LockSomeoneUseSkill, (int, int), (override));
    MOCK_METHOD(bool, LockSomeoneAction, (int), (override));
    MOCK_METHOD(bool, LockObjectAction, (int), (override));
    MOCK_METHOD(bool, ChatSpecialPlayer, (const KUiPlayerItem&, std::string_view), (override));
    MOCK_METHOD(void, ApplyAddTeam, (const KUiPlayerItem&), (override));
    MOCK_METHOD(void, TradeApplyStart, (const KUiPlayerItem&), (override));
    MOCK_METHOD(bool, Send2Dword2Server, (uint8_t, uint32_t, uint32_t), (override));
    MOCK_METHOD(bool, Send3Dword2Server, (uint8_t, uint32_t, uint32_t, uint32_t), (override));
    MOCK_METHOD(bool, Send4Dword2Server, (int, int, int, int, int, int), (override));
    MOCK_METHOD(bool, SendNewDataToServer, (std::span<const uint8_t>), (override));
    MOCK_METHOD(void, NetMsgCallbackFunc, (std::span<const uint8_t>), (override));
    MOCK_METHOD(int, GetProtocolSize, (uint8_t), (const, override));
    MOCK_METHOD(uint32_t, GetPing, (), (const, override));
    MOCK_METHOD(void, DrawGameObj, (uint32_t, uint32_t, int, int, int, int, intptr_t), (override));
    MOCK_METHOD(void, DrawGameSpace, (), (override));
    MOCK_METHOD(void, SetRepresentShell, (), (override));
    MOCK_METHOD(void, SetRepresentAreaSize, (int, int), (override));
    MOCK_METHOD(void, SetCallDataChangedNofify, (IClientCallback*), (override));
    MOCK_METHOD(void, SetMusicInterface, (), (override));
    MOCK_METHOD(void, SetTimer, (KTimer*), (override));
    MOCK_METHOD(void, InitMore, (), (override));
    MOCK_METHOD(void, Breathe, (), (override));
    MOCK_METHOD(int, Debug, (uintptr_t, uintptr_t, intptr_t), (override));
    MOCK_METHOD(void, Release, (), (override));
};

/// A parameter that was an address is dead by the time a test reads it: look at records in a handler.
struct CoreCall {
    unsigned uId;
    uintptr_t uParam;
    intptr_t nParam;

    bool operator==(const CoreCall&) const = default;
};

class RecordingCoreShell : public ::testing::NiceMock<MockCoreShell> {
public:
    using Handler = std::function<intptr_t(uintptr_t uParam, intptr_t nParam)>;

    RecordingCoreShell();
    ~RecordingCoreShell() override;

    /// What GetGameData does for this id.
    void OnQuery(unsigned uDataId, Handler handler) { m_Queries[uDataId] = std::move(handler); }
    void Answer(unsigned uDataId, intptr_t nValue);
    /// For the queries that fill the string that nParam points to.
    void AnswerText(unsigned uDataId, std::string text);
    /// What OperationRequest does for this id, once it has been recorded.
    void OnOperation(unsigned uOper, Handler handler) { m_Operations[uOper] = std::move(handler); }

    std::vector<CoreCall> operations; ///< Of OperationRequest.
    std::vector<CoreCall> queries;    ///< Of GetGameData.

private:
    std::map<unsigned, Handler> m_Queries;
    std::map<unsigned, Handler> m_Operations;
    iCoreShell* m_pFormer;
};
