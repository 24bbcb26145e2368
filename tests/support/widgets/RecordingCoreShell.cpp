/*
 * Puts itself in the place of the global core shell, logs the operations and queries it gets, and
 * answers them from handlers set per id, until its destructor puts the former shell back.
 */
#include "tests/support/RecordingCoreShell.h"

RecordingCoreShell::RecordingCoreShell() : m_pFormer(std::exchange(g_pCoreShell, this))
{
    const auto recorder = [](std::vector<CoreCall>& calls, std::map<unsigned, Handler>& handlers) {
        // Logs before answering, so a call without a handler is recorded too and gets 0. The maps
        // are captured by reference, so handlers added later count.
        return [&calls, &handlers](unsigned uId, uintptr_t uParam, intptr_t nParam) -> intptr_t {
            calls.push_back({uId, uParam, nParam});
            const auto found = handlers.find(uId);
            return found != handlers.end() ? found->second(uParam, nParam) : 0;
        };
    };
    ON_CALL(*this, OperationRequest).WillByDefault(recorder(operations, m_Operations));
    ON_CALL(*this, GetGameData).WillByDefault(recorder(queries, m_Queries));
}

RecordingCoreShell::~RecordingCoreShell()
{
    g_pCoreShell = m_pFormer;
}

void RecordingCoreShell::Answer(unsigned uDataId, intptr_t nValue)
{
    OnQuery(uDataId, [nValue](uintptr_t, intptr_t) { return nValue; });
}

void RecordingCoreShell::AnswerText(unsigned uDataId, std::string text)
{
    OnQuery(uDataId, [text = std::move(text)](uintptr_t, intptr_t nParam) {
        // The caller passes the address of its std::string in nParam.
        ParamRef<std::string>(nParam) = text;
        return 1;
    });
}
