// The login window: the account, the password, the chosen country and server, and the button that starts the
// connection. Engine thread only.
#pragma once

#include "net/login/LoginTypes.h"
#include "ui/login/KUserData.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/window/KGameWindow.h"

class KUiLoginEx : public KGameWindow<KUiLoginEx, KWndShowAnimate> {
public:
    /// The "Ver" that \Settings\Version.ini must hold for a login.
    static constexpr int kClientVersion = 51;

    KUiLoginEx();

    static KUiLoginEx* OpenWindow();
    /// Destroys it, with the windows and the menu that it opened.
    static void CloseWindow();
    static KUiLoginEx* GetIfVisible() { return GetSelf(); }
    /// In the device's browser.
    static void OpenWebView(const std::string& url);

    void SetLoginInfo(std::string_view account, std::string_view password);
    /// An empty cluster title is looked up. The choice is saved.
    void SetSelectedServer(int nCountry, int nRegion, int nServer, const KLoginServer& server,
                           std::string_view clusterTitle);

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnLoginButton();
    void mLogin();
    void OnViewPassword();
    void OnSelectServer();
    void PopupCountryMenu();
    void OnCountryChosen(int nCountry);

    KServerChoice GetChoice() const;
    void LoadLastServerSelection(const KServerChoice& last);
    void SaveLastServerSelection() const;
    /// False, and no change, when the region has no server; else whether the chosen server has an address. A server
    /// that the region lacks stands for its first.
    bool ResolveServerFromIndices(int nCountry, int nRegion, int nServer);
    void EnsureDefaultServerSelection();
    void UpdateSelectionLabels();

    KWndEdit32 m_pAccountEdit;
    KWndEdit32 m_pPasswordEdit;
    KWndButton m_pLoginBtn;
    KWndButton m_pCancelBtn;
    KWndButton m_RememberAccount; ///< Not consulted: every login is remembered.
    KWndButton m_BtnSettings;
    KWndButton m_AccListBtn;
    KWndButton m_ViewPassword;
    KWndButton m_BtnSelectRegion;
    KWndButton m_BtnSelectServer;
    KWndText128 m_CountryNameTxt;
    KWndText128 m_ServerNameTxt;
    bool m_bPasswordShown = false;
    int m_nCountryIndex = 0;
    int m_nRegionIndex = 0;
    int m_nServerIndex = -1;
    KLoginServer m_SelectedServer;
    std::string m_szClusterTitle;
};
