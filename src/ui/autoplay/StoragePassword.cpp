/*
 * Keeps one number sealed in an ini file that belongs to the current account. Store seals the
 * decimal text and writes it, Load reads and unseals it, and Forget erases the section. These
 * three get their path from FilePath and do nothing without an account. BlankInSettings works on
 * the shared settings file instead.
 */
#include "ui/autoplay/StoragePassword.h"

#include "base/file/KFilePath.h"
#include "host/device/KeyStore.h"
#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/shell/KSettingsFile.h"
#include "ui/shell/KUiBase.h"

#include <fmt/format.h>

#include <charconv>

namespace StoragePassword {

namespace {

constexpr std::string_view kSectionName = "Lock";
constexpr std::string_view kKey = "Sealed";

std::optional<std::string> FilePath()
{
    const std::string& account = g_UiBase.GetUserAccountId();
    // An empty account would give a path with no folder of its own, shared by whoever has not
    // logged in.
    if (account.empty())
        return std::nullopt;
    return fmt::format("{}UserData/{}/AutoPlayLock.ini", g_GetSDcardDirPath(), account);
}

} // namespace

std::optional<uint32_t> Load()
{
    const auto path = FilePath();
    if (!path)
        return std::nullopt;
    KSettingsFile file;
    const KIniFile* pIni = file.OpenWritable(*path);
    const std::string sealed = pIni->GetString(kSectionName, kKey);
    file.Close(false);
    if (sealed.empty())
        return std::nullopt;
    const std::optional<std::string> secret = host::UnsealSecret(sealed);
    if (!secret)
        return std::nullopt;
    return autoplay::PasswordNumber(*secret);
}

bool Store(uint32_t uPassword)
{
    const auto path = FilePath();
    if (!path)
        return false;
    // Sealing comes before the file is opened, so a failure here leaves the stored value
    // untouched.
    const std::optional<std::string> sealed = host::SealSecret(std::to_string(uPassword));
    if (!sealed)
        return false;
    KSettingsFile file;
    KIniFile* pIni = file.OpenWritable(*path);
    // Two seals of the same number may differ as text, so a mismatch is settled by unsealing the
    // stored one and comparing numbers.
    if (pIni->GetString(kSectionName, kKey) != *sealed) {
        // A new seal each time would rewrite the file on every save: keep the one that says the same.
        if (const auto kept = Load(); kept && *kept == uPassword)
            return file.Close(false);
        pIni->WriteString(kSectionName, kKey, *sealed);
    }
    return file.Close(true);
}

void Forget()
{
    const auto path = FilePath();
    if (!path)
        return;
    KSettingsFile file;
    KIniFile* pIni = file.OpenWritable(*path);
    // Read before the erase, since afterwards the key is always empty; the file is only written
    // back when there was something to remove.
    const bool bHad = !pIni->GetString(kSectionName, kKey).empty();
    pIni->EraseSection(kSectionName);
    file.Close(bHad);
}

void BlankInSettings()
{
    if (KIniFile* pFile = g_UiBase.GetPrivateSettingFile()) {
        pFile->WriteString(autoplay::kSection, "H19", "");
        g_UiBase.ClosePrivateSettingFile(true);
    }
}

} // namespace StoragePassword
