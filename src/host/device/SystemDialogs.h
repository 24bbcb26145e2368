/// The update overlay, dialogs and message boxes that a desktop has no system windows for. They are nodes of the
/// engine's overlay, drawn with the host's own font. Engine thread only; with the engine closed they do nothing.
#pragma once

#include "host/device/Device.h"

#include <vector>

namespace host {

struct DialogChoice {
    std::string label;
    std::function<void()> onChosen;
};

/// Replaces an open dialog of the same name. A choice closes the dialog before its callback runs.
void ShowSystemDialog(std::string_view name, const std::string& title, const std::string& message,
                      std::vector<DialogChoice> choices);

void ShowProgressOverlay();
void HideProgressOverlay();
void SetOverlayProgress(const UpdateProgress& progress);

} // namespace host
