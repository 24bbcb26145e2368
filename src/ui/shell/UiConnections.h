// The user interface's side of the interfaces through which the lower layers call up. Engine thread only.
#pragma once

/// Connects the widgets, the login logic, the core and the world's sounds to the user interface.
void UiConnectLowerLayers();
void UiDisconnectLowerLayers();
