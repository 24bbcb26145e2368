/*
 * Loads the interface's schemes, opens the shared settings files, names the role's folder and
 * passes script events on. A scheme name is looked up in the theme list by GetSchemePath, which
 * sets the current name and folder, and LoadScheme then has the windows read from that folder. The
 * settings files sit behind KSettingsFile members, so nested Get and Close pairs work on one
 * content in memory. The private files and folders hang on the id that SetUserAccount builds, so
 * it must run before they are used; until then their Gets answer null.
 */
#include "ui/shell/KUiBase.h"

#include "base/file/KFilePath.h"
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "host/app/Events.h"
#include "host/device/FileUtils.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/shell/BlackList.h"
#include "ui/shell/UiWindowLists.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/object/ObjectLook.h"
#include "widgets/window/WndStation.h"

KUiBase g_UiBase;

namespace {

constexpr std::string_view kPrivateSettingName = "UiConfig.ini";
constexpr size_t kSchemeNameSize = 32;
constexpr int kDefaultMoveInterval = 20;
constexpr size_t kMaxTrainOffBlobSize = 256 * 1024;
constexpr int kNothingSent = -1;

struct Theme {
    std::string name;
    std::string path;
};

int CountThemes(const KIniFile& list)
{
    // A negative count is taken as 0, so that the loops over the themes do not run and SchemeCount
    // never answers less than 0.
    return std::max(list.GetInteger("Theme", "Count"), 0);
}

// Theme 2, for example, has its name under the key "2" and its folder under "2_Path".
Theme ReadTheme(const KIniFile& list, int nIndex)
{
    return {list.GetString("Theme", std::to_string(nIndex), {}, kSchemeNameSize),
            list.GetString("Theme", fmt::format("{}_Path", nIndex), {}, kSchemeNameSize)};
}

// A theme that is listed without a folder is passed over like an unknown name. The fallback is
// entry 0 even when the count is 0, so a caller must still test the path for being empty.
Theme FindTheme(const KIniFile& list, std::string_view name)
{
    for (int i = 0, nCount = CountThemes(list); i < nCount; ++i) {
        if (Theme theme = ReadTheme(list, i); theme.name == name && !theme.path.empty())
            return theme;
    }
    return ReadTheme(list, 0);
}

std::string CommonSettingPath()
{
    return g_GetSDcardDirPath() + "UserData/UiCommon.ini";
}

// With an empty file name this gives the folder itself, with its closing slash;
// DeletePrivateDataFile relies on that.
std::string PrivateFilePath(std::string_view accountId, std::string_view fileName)
{
    return fmt::format("{}UserData/{}/{}", g_GetSDcardDirPath(), accountId, fileName);
}

} // namespace

bool KUiBase::Init(const std::function<void()>& onFolderKnown)
{
    m_PrivateSettingFile.Release();
    g_CreatePath(GetUserTempDataFolder());

    // OpenWritable answers the address of its own member, never null, so the result can be
    // dereferenced without a test.
    const KIniFile& common = *GetCommSettingFile();
    const std::string scheme = common.GetString("Main", "LastUsedScheme", {}, kSchemeNameSize);
    KWndShowAnimate::SetInterval(common.GetInteger("Main", "WndMoveInterval", kDefaultMoveInterval));
    CloseCommSettingFile(false);
    if (const std::string path = CommonSettingPath(); !host::FileExists(path)) {
        KIniFile empty;
        empty.Create();
        empty.Save(path);
    }

    LoadScheme(scheme, onFolderKnown);
    m_bCustomPos = false;
    return true;
}

void KUiBase::Exit()
{
    m_UserAccountId.clear();
    for (KSettingsFile* pFile : {&m_CommConfigFile, &m_CommSettingFile, &m_PrivateSettingFile, &m_PrivateSettingBtn})
        pFile->Release();
}

bool KUiBase::LoadScheme(std::string_view scheme, const std::function<void()>& onFolderKnown)
{
    // Must be worked out before GetSchemePath, which overwrites m_CurScheme: compared afterwards,
    // a newly found scheme would pass for a loaded one and the windows would not be told. A name
    // that is not in the list never equals the current one, so it loads the first scheme again
    // each time.
    const bool bLoaded = !m_CurScheme.empty() && m_CurScheme == scheme;
    if (!bLoaded && !GetSchemePath(scheme))
        return false;
    if (onFolderKnown)
        onFolderKnown();
    if (bLoaded)
        return true;
    if (const auto pCommon = g_OpenIniFile(fmt::format("{}\\{}", m_CurSchemePath, "公共.ini"_gbk)))
        WndObjContainerInit(*pCommon);
    LoadSchemeForEachWnd();
    return true;
}

bool KUiBase::GetSchemePath(std::string_view scheme)
{
    const KIniFile* pList = GetCommConfigFile();
    if (!pList)
        return false;
    // The theme has strings of its own, so the list can be closed before they are used.
    Theme theme = FindTheme(*pList, scheme);
    CloseCommConfigFile();
    // The name changes only with a folder: a name without one would pass later for a scheme that is loaded.
    if (theme.path.empty())
        return false;
    m_CurScheme = std::move(theme.name);
    m_CurSchemePath = R"(\Ui\)" + theme.path;
    return true;
}

// Goes through the same lookup as GetSchemePath but leaves m_CurScheme and m_CurSchemePath as they
// are.
std::string KUiBase::FindLastUsedSchemeFolder()
{
    const KIniFile& common = *GetCommSettingFile();
    const std::string scheme = common.GetString("Main", "LastUsedScheme", {}, kSchemeNameSize);
    CloseCommSettingFile(false);
    const KIniFile* pList = GetCommConfigFile();
    if (!pList)
        return {};
    const Theme theme = FindTheme(*pList, scheme);
    CloseCommConfigFile();
    return theme.path.empty() ? std::string() : R"(\Ui\)" + theme.path;
}

void KUiBase::LoadSchemeForEachWnd()
{
    UiWindows::LoadScheme(m_CurSchemePath);
}

int KUiBase::SchemeCount()
{
    const KIniFile* pList = GetCommConfigFile();
    if (!pList)
        return 0;
    const int nCount = CountThemes(*pList);
    CloseCommConfigFile();
    return nCount;
}

KIniFile* KUiBase::GetCommConfigFile()
{
    return m_CommConfigFile.OpenResource(R"(\Ui\Setting.ini)");
}

void KUiBase::CloseCommConfigFile()
{
    m_CommConfigFile.Close(false);
}

KIniFile* KUiBase::GetCommSettingFile()
{
    return m_CommSettingFile.OpenWritable(CommonSettingPath());
}

void KUiBase::CloseCommSettingFile(bool bSave)
{
    m_CommSettingFile.Close(bSave);
}

// Without an account the file is not touched and its open count does not rise, so a null answer
// must not be followed by a Close.
KIniFile* KUiBase::OpenPrivateFile(KSettingsFile& file, std::string_view fileName)
{
    return m_UserAccountId.empty() ? nullptr : file.OpenWritable(PrivateFilePath(m_UserAccountId, fileName));
}

KIniFile* KUiBase::GetPrivateSettingFile()
{
    return OpenPrivateFile(m_PrivateSettingFile, kPrivateSettingName);
}

void KUiBase::ClosePrivateSettingFile(bool bSave)
{
    m_PrivateSettingFile.Close(bSave);
}

KIniFile* KUiBase::GetPrivatePosBtn()
{
    return OpenPrivateFile(m_PrivateSettingBtn, "UiBtnSettings.ini");
}

void KUiBase::ClosePrivatePosBtn(bool bSave)
{
    m_PrivateSettingBtn.Close(bSave);
}

std::optional<SEC_SAVE> KUiBase::LoadPrivateBtn(std::string_view section)
{
    const KIniFile* pFile = GetPrivatePosBtn();
    if (!pFile)
        return std::nullopt;
    // The values are copied out before the Close, which drops the content if it is the outermost
    // one.
    SEC_SAVE place{std::string(section), pFile->GetInteger(section, "Left"), pFile->GetInteger(section, "Top"),
                   pFile->GetFloat(section, "ScaleX"), pFile->GetFloat(section, "ScaleY")};
    ClosePrivatePosBtn(false);
    return place;
}

void KUiBase::SavePrivateBtn(const SEC_SAVE& data)
{
    KIniFile* pFile = GetPrivatePosBtn();
    if (!pFile)
        return;
    pFile->WriteInteger(data.szKey, "Left", data.nLeft);
    pFile->WriteInteger(data.szKey, "Top", data.nTop);
    // The scales are written with six decimals, so 1.5 is stored as "1.500000".
    pFile->WriteString(data.szKey, "ScaleX", fmt::format("{:f}", data.ScaleX));
    pFile->WriteString(data.szKey, "ScaleY", fmt::format("{:f}", data.ScaleY));
    // Saves at once, even when another user of the file still has it open, because Close writes
    // before it counts down.
    ClosePrivatePosBtn(true);
}

void KUiBase::SetUserAccount(std::string_view account, std::string_view role)
{
    if (account.empty() || role.empty())
        return;
    // Players' stored folders carry this name.
    m_UserAccountId =
        fmt::format("{:x}{:x}l{:x}{:x}", g_FileName2Id(account), account.size(), role.size(), ~g_FileName2Id(role));
}

void KUiBase::LoadPrivateConfig()
{
    CreateBlackListUnit();
    KIniFile* pFile = GetPrivateSettingFile();
    if (!pFile)
        return;
    const std::string scheme = pFile->GetString("Main", "Scheme", {}, kSchemeNameSize);
    // The windows read their settings only after the stored scheme has loaded. The file stays open
    // meanwhile, so a nested GetPrivateSettingFile gets the same content.
    if (!scheme.empty() && LoadScheme(scheme))
        UiWindows::LoadPrivateSettings(*pFile);
    ClosePrivateSettingFile(false);
}

bool KUiBase::SavePrivateConfig()
{
    KIniFile* pFile = SubWorld.m_SubWorldID == -1 ? nullptr : GetPrivateSettingFile();
    if (!pFile)
        return true;
    // Emptied first, so that keys which are not written again do not survive from an earlier save.
    for (const std::string_view section : {"Main", "Player", "ScriptAuto"})
        pFile->EraseSection(section);
    pFile->WriteString("Main", "Scheme", m_CurScheme);
    UiWindows::SavePrivateSettings(*pFile);
    // Closed directly, because ClosePrivateSettingFile does not pass on whether the save worked.
    return m_PrivateSettingFile.Close(true);
}

std::optional<std::string> KUiBase::BuildTrainOffBlob(std::string_view serverIp, int nServerPort,
                                                      std::string_view serverName, int nTrainType)
{
    constexpr std::string_view kSection = "AutoPlayer";
    // A copy of its own, so that the stored settings do not change. It is read in memory, so no temporary file is
    // written and read back, nor left empty when the section is missing.
    KSettingsFile snapshot;
    // Read from disk, so changes that m_PrivateSettingFile holds unsaved are not in it. No Close
    // is needed: the content goes with the local object, and nothing is written back.
    KIniFile* pFile = OpenPrivateFile(snapshot, kPrivateSettingName);
    KUiAutoPlay::SaveSetting(pFile);
    if (!pFile || !pFile->IsSectionExist(kSection))
        return std::nullopt;

    const KPlayer& player = LocalPlayer();
    // A negative index is raised to 0, so that the lookup does not reach before the start of Npc.
    pFile->WriteString(kSection, "PlayerName", Npc[std::max(player.m_nIndex, 0)].Name);
    pFile->WriteString(kSection, "ServerIp", serverIp);
    pFile->WriteInteger(kSection, "ServerPort", nServerPort);
    pFile->WriteString(kSection, "ServerName", serverName);
    pFile->WriteInteger(kSection, "LeftSkill", player.m_nLeftSkillID);
    pFile->WriteInteger(kSection, "RightSkill", player.m_nRightSkillID);
    pFile->WriteInteger(kSection, "TrainType", nTrainType);

    std::string blob = pFile->ToText();
    // Text over 262144 bytes is given up as a whole; cut short, it could lose keys or end in the
    // middle of one.
    if (blob.size() > kMaxTrainOffBlobSize)
        return std::nullopt;
    return blob;
}

std::string KUiBase::GetUserPrivateDataFolder() const
{
    if (m_UserAccountId.empty())
        return {};
    std::string folder = fmt::format(R"(UserData\{}\)", m_UserAccountId);
    g_CreatePath(folder);
    return folder;
}

void KUiBase::DeletePrivateDataFile(std::string_view fileName)
{
    if (m_UserAccountId.empty())
        return;
    if (const auto path = host::ContainedPath(PrivateFilePath(m_UserAccountId, {}), fileName))
        host::RemoveFile(*path);
}

void KUiBase::CleanTempDataFolder()
{
    // False keeps the folder itself, which Init has created, and removes only what is in it.
    ClearFolder(GetUserTempDataFolder(), false);
}

void KUiBase::CleanPrivateDataFolder()
{
    // Without an id the folder would be that of all accounts.
    if (!m_UserAccountId.empty())
        ClearFolder(R"(UserData\)" + m_UserAccountId, true);
}

void KUiBase::ClearFolder(std::string_view folder, bool bDeleteFolder)
{
    // A folder that does not exist counts as already cleared.
    const auto path = host::WritableFile(folder);
    if (!path || !host::FolderExists(*path))
        return;
    for (const host::Path& entry : host::ListFolder(*path))
        host::RemoveFile(entry);
    if (bDeleteFolder)
        host::RemoveFolder(*path);
}

void KUiBase::SetStatus(UISYS_STATUS eStatus)
{
    // Input is switched only when the status really changes. Going from one busy status to another
    // passes false again, which repeats the state already set.
    if (std::exchange(m_Status, eStatus) != eStatus)
        Wnd_GameSpaceHandleInput(eStatus == UIS_S_IDLE);
}

void KUiBase::RegisterEvent(std::string_view name, uintptr_t hWnd)
{
    if (hWnd)
        m_EventWndList.emplace(name, hWnd);
}

void KUiBase::UnregisterEvent(std::string_view name, uintptr_t hWnd)
{
    // The handle must match as well: a listener that came too late for a taken name would
    // otherwise remove the entry of the one that holds it.
    if (const auto entry = m_EventWndList.find(name); entry != m_EventWndList.end() && entry->second == hWnd)
        m_EventWndList.erase(entry);
}

int KUiBase::NotifyOneEvent(std::string_view name, std::string_view event)
{
    if (event.empty() || !m_EventWndList.contains(name))
        return kNothingSent;
    host::EmitEvent(name, std::string(event));
    return 0;
}

int KUiBase::NotifyEvent(std::string_view event)
{
    int nResult = kNothingSent;
    // Over a copy: a listener may register or unregister.
    for (const auto listeners = m_EventWndList; const auto& [name, hWnd] : listeners) {
        // NotifyOneEvent looks the name up in the live map again, so a listener that was
        // unregistered during the loop gets nothing more, and one registered during it waits for
        // the next event. One delivery is enough to make the result 0.
        if (NotifyOneEvent(name, event) == 0)
            nResult = 0;
    }
    return nResult;
}
