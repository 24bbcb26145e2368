// Says that this client is not the version that the servers want, and leads to the update. It cannot be closed.
// Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

class KUiUpdateNow : public KGameWindow<KUiUpdateNow, KWndImage> {
public:
    KUiUpdateNow();

    static KUiUpdateNow* OpenWindow(int nCurrentVersion, int nNewVersion, std::string_view link);
    void SetVersionInfo(int nCurrentVersion, int nNewVersion, std::string_view link);

private:
    KWndText m_CurrentVersion;
    KWndText m_NewVersion;
    KWndButton m_UpdateBtn;
    std::string szLinkUpdate;
};
