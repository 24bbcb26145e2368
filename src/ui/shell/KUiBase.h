// What the whole user interface shares: the scheme, the settings files, the status and the script's event listeners.
// Engine thread only.
//
// | file                               | where                | opened by             |
// |------------------------------------|----------------------|-----------------------|
// | \Ui\Setting.ini                    | archives, read-only  | GetCommConfigFile     |
// | UserData/UiCommon.ini              | writable folder      | GetCommSettingFile    |
// | UserData/<id>/UiConfig.ini         | writable folder      | GetPrivateSettingFile |
// | UserData/<id>/UiBtnSettings.ini    | writable folder      | GetPrivatePosBtn      |
//
// Each Get that answers a file is matched by one Close. The pairs may nest: the file lives until the outermost Close.
#pragma once

#include "core/shell/GameEnums.h"
#include "net/login/LoginListeners.h"
#include "ui/shell/KSettingsFile.h"
#include "widgets/window/WndShell.h"

#include <functional>
#include <map>

class KUiBase final : public IAccountFiles {
public:
    /// Makes the settings folders and loads the last used scheme. `onFolderKnown` runs once the scheme's folder is the
    /// current one, before the windows load the scheme.
    bool Init(const std::function<void()>& onFolderKnown = {});
    /// Forgets the account and closes every file unsaved.
    void Exit();

    // ---- Schemes

    /// A name that is not listed stands for the first scheme. False when there is no usable one.
    bool LoadScheme(std::string_view scheme, const std::function<void()>& onFolderKnown = {});
    /// Makes a scheme the current one without telling the windows.
    bool GetSchemePath(std::string_view scheme);
    /// The folder of the scheme that `Init` would load now, without loading it; empty when there is no usable one.
    std::string FindLastUsedSchemeFolder();
    void LoadSchemeForEachWnd();
    /// Such as "\Ui\Ui3".
    const std::string& GetCurSchemePath() const { return m_CurSchemePath; }
    const std::string& GetCurScheme() const { return m_CurScheme; }
    int SchemeCount();

    // ---- Settings files

    /// Null when it is missing.
    KIniFile* GetCommConfigFile();
    void CloseCommConfigFile();
    KIniFile* GetCommSettingFile() override;
    void CloseCommSettingFile(bool bSave) override;
    /// This one and GetPrivatePosBtn are null while no account is set.
    KIniFile* GetPrivateSettingFile() override;
    void ClosePrivateSettingFile(bool bSave) override;
    KIniFile* GetPrivatePosBtn();
    void ClosePrivatePosBtn(bool bSave);
    std::optional<SEC_SAVE> LoadPrivateBtn(std::string_view section);
    void SavePrivateBtn(const SEC_SAVE& data);

    // ---- The account

    /// Ignored when either name is empty.
    void SetUserAccount(std::string_view account, std::string_view role) override;
    /// Names one role of one account; empty while none is set.
    const std::string& GetUserAccountId() const { return m_UserAccountId; }
    /// Has the windows read their settings, or write them. Saving needs an account and a map; without either it does
    /// nothing and answers true.
    void LoadPrivateConfig();
    bool SavePrivateConfig();
    /// The role's settings with what the offline training must know, as ini text. Nothing without auto-play settings.
    std::optional<std::string> BuildTrainOffBlob(std::string_view serverIp, int nServerPort,
                                                 std::string_view serverName, int nTrainType);

    // ---- Folders, named from the writable folder

    /// "UserData\<id>\", which it creates. Empty while no account is set.
    std::string GetUserPrivateDataFolder() const;
    static std::string_view GetUserTempDataFolder() { return "UserData//Temp//"; }
    void DeletePrivateDataFile(std::string_view fileName);
    void CleanTempDataFolder();
    void CleanPrivateDataFolder() override;
    /// Deletes the folder's files and its empty sub-folders.
    static void ClearFolder(std::string_view folder, bool bDeleteFolder);

    // ---- Status

    UISYS_STATUS GetStatus() const { return m_Status; }
    /// The world takes touches only while the status is idle.
    void SetStatus(UISYS_STATUS eStatus);

    // ---- Script events. Each is an engine event of the listener's name, whose data is the text as a std::string.

    /// The handle only tells owners apart; 0 is none. A name that is taken keeps its handle.
    void RegisterEvent(std::string_view name, uintptr_t hWnd);
    void UnregisterEvent(std::string_view name, uintptr_t hWnd);
    /// Both answer 0, or -1 when nothing was sent. The script sees these values.
    int NotifyOneEvent(std::string_view name, std::string_view event);
    int NotifyEvent(std::string_view event);

    /// The player is rearranging the HUD's controls.
    bool m_bCustomPos = false;

private:
    KIniFile* OpenPrivateFile(KSettingsFile& file, std::string_view fileName);

    UISYS_STATUS m_Status = UIS_S_IDLE;
    std::string m_CurScheme;
    std::string m_CurSchemePath;
    std::string m_UserAccountId;
    KSettingsFile m_CommConfigFile;
    KSettingsFile m_CommSettingFile;
    KSettingsFile m_PrivateSettingFile;
    KSettingsFile m_PrivateSettingBtn;
    std::map<std::string, uintptr_t, std::less<>> m_EventWndList;
};

extern KUiBase g_UiBase;
