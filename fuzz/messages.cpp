// Game messages from outside, as a server sends them back to back, into the running core with its windows open in the
// sample village; then game ticks and a paint of the world and the windows.
#include "fuzz/GameStage.h"

namespace {

constexpr int kMaxMessages = 256;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // libFuzzer's first call, before any input, has no bytes and keeps none of the coverage that it gives: the game is
    // set up on the first input instead, so that what only its start runs counts as reached.
    if (size == 0)
        return 0;
    GameStage& stage = Stage<GameStage>();
    stage.Refresh();
    GameStage::FeedMessages(FuzzBytes(data, size), kMaxMessages);
    stage.Beat(2);
    stage.Beat(1, true);
    return 0;
}
