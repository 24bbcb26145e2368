// orvo-bench-window WIDTH HEIGHT: opens a window of that size on the host layer, with an empty scene, and presents one
// frame; the other side of the start-up benchmark.
#include "host/app/Engine.h"
#include "host/scene/Node.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    host::Engine& engine = host::Engine::Get();
    if (!engine.Open({.title = "ORVO", .width = std::atoi(argv[1]), .height = std::atoi(argv[2])}))
        return 1;
    engine.RunScene(host::MakeRef<host::Node>());
    engine.SetDrawingEnabled(true);
    engine.Step(1.0f / 60);
    engine.Close();
    return 0;
}
