/*
 * Lets the player choose a cluster and a server in it, then passes the choice to the login window.
 * Opening sets the country and calls LoadClusterList, which restores the wanted cluster; that,
 * like a click on a cluster, runs through OnClusterSelected and reloads the servers. Rows of the
 * cluster list index m_Clusters, rows of the server list index m_Servers, and an index of -1 means
 * that nothing is selected.
 */
#include "ui/login/KUiSelectServer.h"

#include "net/login/KLoginLogic.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/shell/UiSound.h"

namespace {

constexpr size_t kMaxClusters = 32;

void AddRow(KWndMessageListBox& list, std::string_view title, int nRow, const KLoginServerState& state)
{
    list.AddLabelBtn(title, nRow, {.extraText = state.szStateText, .uExtraColor = state.dwStateColor});
}

} // namespace

KUiSelectServer::KUiSelectServer() : KGameWindow({.file = "UiSelectServer.ini"})
{
    AddControl(m_ServerList, "ServerList");
    AddControl(m_ClusterServer, "ClusterServer");
    AddButton(m_OKBtn, "OKBtn", [this] { ApplyAndClose(); });
    AddButton(m_CloseBtn, "CloseBtn", [this] { OnClose(); });
    On(WND_N_LIST_SELECT, m_ClusterServer, [this](intptr_t nRow) { OnClusterSelected(static_cast<int>(nRow)); });
    On(WND_N_LIST_SELECT, m_ServerList, [this](intptr_t nRow) { OnServerSelected(static_cast<int>(nRow)); });
}

KUiSelectServer* KUiSelectServer::OpenWindow(int nCountryIndex, int nRegionIndex, int nServerIndex)
{
    KUiSelectServer* pSelf = Create();
    UiSoundPlay(UI_SI_POPUP_OUTGAME_WND);
    KUiLoginBackGround::SetBackground(KUiLoginBackGround::kLoginPicture);
    pSelf->m_nCountryIndex = std::max(nCountryIndex, 0);
    // Comes before LoadClusterList, whose queries to the login logic name a region but no country.
    g_LoginLogic.SetCountryIndex(pSelf->m_nCountryIndex);
    pSelf->LoadClusterList(nRegionIndex, nServerIndex);
    return KGameWindow::OpenWindow();
}

KUiSelectServer* KUiSelectServer::OpenWindowFromLastLogin()
{
    const KServerChoice last = KUserData().GetLastServer(-1);
    return OpenWindow(last.nCountry, last.nRegion, last.nServer);
}

void KUiSelectServer::OnSchemeLoaded(const KIniFile&)
{
    m_ServerList.JumpTop();
    m_ClusterServer.JumpTop();
}

void KUiSelectServer::LoadClusterList(int nWantedRegion, int nWantedServer)
{
    m_ClusterServer.Clear();
    m_Clusters.clear();
    int nRowToRestore = 0;
    const int nRegionCount = g_LoginLogic.GetRegionCount();
    // The limit counts listed rows, so regions without a title do not use it up.
    for (int nRegion = 0; nRegion < nRegionCount && m_Clusters.size() < kMaxClusters; ++nRegion) {
        std::string title = g_LoginLogic.GetServerRegionTitle(nRegion);
        if (title.empty())
            continue;
        // Row and region drift apart once a region is skipped. If region 1 has no title, region 2
        // gets row 1, and a wanted region 2 restores row 1.
        const int nRow = static_cast<int>(m_Clusters.size());
        AddRow(m_ClusterServer, title, nRow, g_LoginLogic.GetServerRegionState(nRegion).value_or(KLoginServerState{}));
        m_Clusters.push_back({nRegion, std::move(title)});
        if (nRegion == nWantedRegion)
            nRowToRestore = nRow;
    }
    // Fills the server list too. With no clusters, row 0 is out of range, and both lists end up
    // empty with nothing selected.
    OnClusterSelected(nRowToRestore, nWantedServer);
}

void KUiSelectServer::LoadServerListForCluster(int nRow, int nWantedServer)
{
    m_ServerList.Clear();
    m_Servers.clear();
    // Cleared before the range check, so a bad row leaves no old selection for ApplyAndClose to
    // use.
    m_nCurClusterListIndex = m_nCurServerIndex = -1;
    if (nRow < 0 || nRow >= std::ssize(m_Clusters))
        return;

    m_nCurClusterListIndex = nRow;
    g_LoginLogic.SetCountryIndex(m_nCountryIndex);
    int nAdvice = 0;
    m_Servers = g_LoginLogic.GetServerList(m_Clusters[nRow].nRegion, nAdvice);
    for (int i = 0; i < std::ssize(m_Servers); ++i)
        AddRow(m_ServerList, m_Servers[i].Title, i, m_Servers[i]);
    // With three servers, a wanted 5 becomes 0. With none, OnServerSelected refuses the 0 and the
    // index stays -1.
    OnServerSelected(nWantedServer >= 0 && nWantedServer < std::ssize(m_Servers) ? nWantedServer : 0);
}

// A click passes no wanted server, so the default of -1 selects the first.
void KUiSelectServer::OnClusterSelected(int nRow, int nWantedServer)
{
    LoadServerListForCluster(nRow, nWantedServer);
    m_ClusterServer.SetCurSel(m_nCurClusterListIndex);
}

void KUiSelectServer::OnServerSelected(int nRow)
{
    if (nRow < 0 || nRow >= std::ssize(m_Servers))
        return;
    m_nCurServerIndex = nRow;
    m_ServerList.SetCurSel(nRow);
}

void KUiSelectServer::ApplyAndClose()
{
    if (m_nCurServerIndex < 0)
        return;
    // The members outlive Destroy by some heartbeats.
    Destroy();
    KUiLoginEx* pLogin = KUiLoginEx::GetIfVisible() ? KUiLoginEx::GetIfVisible() : KUiLoginEx::OpenWindow();
    // A valid server index implies a valid cluster index, because servers are loaded only after
    // the cluster row has been accepted.
    const Cluster& cluster = m_Clusters[m_nCurClusterListIndex];
    pLogin->SetSelectedServer(m_nCountryIndex, cluster.nRegion, m_nCurServerIndex, m_Servers[m_nCurServerIndex],
                              cluster.szTitle);
}

void KUiSelectServer::OnClose()
{
    Destroy();
    if (!KUiLoginEx::GetIfVisible())
        KUiLoginEx::OpenWindow();
}
