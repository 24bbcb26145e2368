// Game messages from outside, as a server sends them back to back, into the running core with its windows open in the
// sample village; then game ticks and a paint of the world and the windows.
#include "fuzz/GameStage.h"

namespace {

constexpr int kMaxMessages = 256;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GameStage& stage = Stage<GameStage>();
    stage.Refresh();
    GameStage::FeedMessages(FuzzBytes(data, size), kMaxMessages);
    stage.Beat(2);
    stage.Beat(1, true);
    return 0;
}
