// The turning circle that a window shows while it waits: fourteen strokes that fade in around it, one turn every
// 0.85 s. Engine thread only.
#pragma once

#include "host/scene/DrawNode.h"

host::RefPtr<host::DrawNode> MakeSpinner(host::Vec2 centre, float fRadius, float fLineWidth);
