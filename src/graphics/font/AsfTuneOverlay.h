// A debugging panel that edits the glyph tuning values while the game runs and shows their effect on sample lines.
// Add it on top of the scene. Engine thread only.
#pragma once

#include "graphics/font/AsfTune.h"
#include "host/scene/Node.h"

namespace host {
class Button;
class Label;
} // namespace host

class AsfTuneOverlay : public host::Node {
public:
    AsfTuneOverlay();

    /// Makes the current values take effect and shows them.
    void apply();

private:
    using Value = int AsfTuneParams::*;

    void addPanel();
    host::Label* addStepper(std::string_view name, float y, Value value, int step, int lowest, int highest);
    host::Label* addSwitch(std::string_view name, std::string_view caption, float y, Value value);
    void addPreview(float height);
    void showPanel(bool show);
    void rebuildPreview();

    // All owned by the node's subtree.
    host::Node* m_panel = nullptr;
    host::Button* m_tab = nullptr;
    host::Node* m_previewHost = nullptr;
    host::Node* m_previewLines = nullptr;
    host::Label* m_summary = nullptr;
    host::Label* m_vFill = nullptr;
    host::Label* m_vStrokeDil = nullptr;
    host::Label* m_vStrokeA = nullptr;
    host::Label* m_vMul = nullptr;
    host::Label* m_vFilter = nullptr;
    host::Label* m_vNhood = nullptr;
};

host::RefPtr<AsfTuneOverlay> AsfCreateTuneOverlay();
