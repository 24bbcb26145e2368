/// The advice that goes with the game's age rating. Engine thread only.
#pragma once

#include "host/scene/ColorLayer.h"

/// Dims the screen behind a panel. Any tap removes it, and reaches nothing below.
class AgeWarning : public host::ColorLayer {
public:
    static constexpr int kZOrder = 2000;

    AgeWarning();
};
