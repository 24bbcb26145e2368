/*
 * Turns the choices of the options windows into requests to the core or flags on the scene;
 * nothing is remembered here, and without a core shell a request is dropped.
 */
#include "ui/dialog/SceneOptions.h"

#include "core/shell/CoreShell.h"
#include "scene/place/KScenePlaceC.h"

namespace SceneOptions {
namespace {

void Request(unsigned uOper, uintptr_t uParam, intptr_t nParam)
{
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(uOper, uParam, nParam);
}

} // namespace

void SetHidden(Hideable what, bool bHidden)
{
    switch (what) {
    case Hideable::Npcs: Request(GOI_SHOW_NPC, 0, bHidden); break;
    case Hideable::ModeOption1: g_ScenePlace.m_ModeOption[1] = !bHidden; break;
    case Hideable::ModeOption2:
        g_ScenePlace.m_ModeOption[2] = !bHidden;
        g_ScenePlace.ChangeProcessArea();
        break;
    case Hideable::PlayerNames: Request(GOI_SHOW_PLAYERS_NAME, 0, !bHidden); break;
    }
}

void SetPlayerLevel(int nLevel)
{
    Request(GOI_SET_PLAYER_WILL_DRAW, 0, nLevel);
}

void SetImageLevel(int nLevel)
{
    // Shares its operation with SetPlayerLevel; the first parameter tells them apart, 0 for
    // players and 1 for the image.
    Request(GOI_SET_PLAYER_WILL_DRAW, 1, nLevel);
}

void SetOption(int nOption, int nValue)
{
    Request(GOI_OPTION_SETTING, nOption, nValue);
}

} // namespace SceneOptions
