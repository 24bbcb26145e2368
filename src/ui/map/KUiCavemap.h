// The cave map: the cave's picture with a marker on the player's map. Engine thread only.
//
// "UiCavemap.ini" of the scheme folder: [CaveMap] the window and its "SignOffset", [Sign] the marker, [CloseBtn].
#pragma once

#include "ui/map/KUiBigMap.h"

class KUiCavemap : public KUiBigMap<KUiCavemap> {
public:
    KUiCavemap();

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
};
