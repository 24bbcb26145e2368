/// Counts the touches that no window kept from the world, in the whole client: it listens where the world's taps are
/// heard, after the world itself.
#pragma once

#include "host/input/Touch.h"
#include "scene/draw/W9Client.h"

class WorldProbe {
public:
    WorldProbe() : m_pListener(g_W9Client->AddTouchListener())
    {
        m_pListener->onBegan = [this](const host::Touch&) {
            ++m_nReached;
            return false;
        };
    }
    WorldProbe(const WorldProbe&) = delete;
    WorldProbe& operator=(const WorldProbe&) = delete;
    ~WorldProbe() { m_pListener->Remove(); }

    int Reached() const { return m_nReached; }

private:
    host::RefPtr<host::TouchListener> m_pListener;
    int m_nReached = 0;
};
