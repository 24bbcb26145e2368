// The names of the ground objects near the player, a row for each. It takes no choice. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

class KUiObjectPick : public KGameWindow<KUiObjectPick, KWndMovingImage> {
public:
    static constexpr size_t kMaxRows = 30;

    KUiObjectPick();

    /// Only while it is visible. Objects beyond the last row are left out.
    static void SetObjectList(std::span<const LISTPICKOBJECT> objects);

    int WndProc(uint32_t, uintptr_t, intptr_t, int) override { return 0; }

    std::array<KWndText, kMaxRows> m_PickName;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;

    std::array<KWndShadow, kMaxRows> m_ShadowObject;
    std::array<KWndButton, kMaxRows> m_PickBtn;
};
