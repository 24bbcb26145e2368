/*
 * Holds one unowned pointer for each listener interface; while it is null, the accessor answers
 * with a static object of the base class, so callers need no test.
 */
#include "scene/draw/SceneListeners.h"

namespace {

ISceneWindows* s_pWindows = nullptr;
IScenePlayer* s_pPlayer = nullptr;

} // namespace

void ConnectSceneWindows(ISceneWindows* pWindows)
{
    s_pWindows = pWindows;
}

void ConnectScenePlayer(IScenePlayer* pPlayer)
{
    s_pPlayer = pPlayer;
}

ISceneWindows& SceneWindows()
{
    static ISceneWindows unconnected;
    return s_pWindows ? *s_pWindows : unconnected;
}

IScenePlayer& ScenePlayer()
{
    static IScenePlayer unconnected;
    return s_pPlayer ? *s_pPlayer : unconnected;
}
