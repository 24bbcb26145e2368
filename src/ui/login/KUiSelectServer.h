// The first window of the login road: the clusters of the server list, and the servers of the chosen one. It hands
// the choice to the login window. Engine thread only.
#pragma once

#include "net/login/LoginTypes.h"
#include "widgets/control/KWndButton.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

class KUiSelectServer : public KGameWindow<KUiSelectServer, KWndImage> {
public:
    KUiSelectServer();

    /// A region or a server that is not listed stands for the first.
    static KUiSelectServer* OpenWindow(int nCountryIndex, int nRegionIndex, int nServerIndex);
    static KUiSelectServer* OpenWindowFromLastLogin();
    static void CloseWindow() { KGameWindow::CloseWindow(true); }

private:
    struct Cluster {
        int nRegion;
        std::string szTitle;
    };

    void OnSchemeLoaded(const KIniFile& ini) override;
    void LoadClusterList(int nWantedRegion, int nWantedServer);
    void LoadServerListForCluster(int nRow, int nWantedServer);
    void OnClusterSelected(int nRow, int nWantedServer = -1);
    void OnServerSelected(int nRow);
    void ApplyAndClose();
    void OnClose();

    KWndMessageListBox m_ClusterServer;
    KWndMessageListBox m_ServerList;
    KWndButton m_OKBtn;
    KWndButton m_CloseBtn;
    std::vector<Cluster> m_Clusters;
    std::vector<KLoginServer> m_Servers;
    int m_nCountryIndex = -1;
    int m_nCurClusterListIndex = -1;
    int m_nCurServerIndex = -1;
};
