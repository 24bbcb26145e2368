// A gateway's reply, as any bytes may be, in each state that waits for one. A permit's address is pinned to a closed
// loopback port, so that no input sends the fuzzer to a real host.
#include "fuzz/FuzzStage.h"
#include "net/protocol/LoginRecords.h"
#include "tests/support/LoopbackClient.h"

#include <cstddef>

namespace {

constexpr LOGIN_LOGIC_STATUS kAwaitingReply[] = {LL_S_ACCOUNT_CONFIRMING, LL_S_WAIT_ROLE_LIST, LL_S_CREATING_ROLE,
                                                 LL_S_DELETING_ROLE, LL_S_WAIT_TO_LOGIN_GAMESERVER};

void PinAddress(Bytes& reply)
{
    constexpr size_t kAddress = offsetof(tagNotifyPlayerLogin, nIPAddr);
    constexpr uint8_t kClosedLoopback[] = {127, 0, 0, 1, 1, 0};
    if (reply.size() >= kAddress + sizeof(kClosedLoopback))
        std::ranges::copy(kClosedLoopback, reply.begin() + kAddress);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Stage<LoopbackClient>();
    if (size == 0)
        return 0;
    Bytes reply(data + 1, data + size);
    PinAddress(reply);

    g_LoginLogic.SetAccountPassword(LoopbackClient::kAccount, DigestPassword(LoopbackClient::kPassword));
    g_LoginLogic.m_Choices.szProcessingRoleName = LoopbackClient::kRole;
    g_LoginLogic.m_Status = kAwaitingReply[data[0] % std::size(kAwaitingReply)];
    g_LoginLogic.AcceptNetMsg(reply);
    for (int nRole = 0; nRole < 16; ++nRole)
        g_LoginLogic.GetRoleInfo(nRole);
    g_LoginLogic.Update();
    g_LoginLogic.ReturnToIdle();
    return 0;
}
