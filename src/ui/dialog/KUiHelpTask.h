// A picture that explains the tasks. Engine thread only.
#pragma once

#include "widgets/control/KWndImage.h"
#include "widgets/window/KGameWindow.h"

class KUiHelpTask : public KGameWindow<KUiHelpTask, KWndImage> {
public:
    KUiHelpTask() : KGameWindow({.file = "TaskHelp.ini", .layer = WL_TOPMOST, .bSound = true})
    {
        On(WND_N_BUTTON_CLICK, [](uintptr_t, intptr_t, int) {});
    }
};
