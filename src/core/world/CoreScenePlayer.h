/// Answers the scene's questions about the local player and his route. Engine thread.
#pragma once

#include "scene/draw/SceneListeners.h"

IScenePlayer& CoreScenePlayer();
