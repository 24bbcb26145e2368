/// One-line notices (experience, money, kills) that rise across the middle of the screen and fade within two seconds.
/// Engine thread only.
#pragma once

#include "host/scene/Node.h"

class FloatingNotices {
public:
    explicit FloatingNotices(host::Node& parent) : m_parent(parent) {}

    /// The notice starts lower for each one that is still showing, up to six lines.
    void Add(int nFontSize, std::string_view taggedText, int nYStart, host::Color color, int nRise);
    void Animate(float seconds);
    void Clear();

private:
    struct NotifyAnimation {
        host::RefPtr<host::Node> pText;
        float fLine; ///< from the top of the screen down to the foot of the text
        float fRise;
        float fElapsed = 0;
    };

    host::Node& m_parent;
    std::vector<NotifyAnimation> m_NotifyAnimations;
};
