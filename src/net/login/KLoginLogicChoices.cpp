// The remembered login, in memory and in the settings files.
#include "base/codec/Md5.h"
#include "base/settings/ClientConfig.h"
#include "base/settings/KIniFile.h"
#include "base/text/FixedField.h"
#include "host/device/KeyStore.h"
#include "net/login/KLoginLogic.h"

namespace {

constexpr std::string_view LOGIN_SECTION = "Login";

/// Only keeps a name from being read at a glance.
std::array<uint8_t, LOGIN_NAME_SIZE> ScrambleName(std::string_view name)
{
    const std::string_view key = FieldText(g_ClientConfig.login.accountDataKey);
    std::array<uint8_t, LOGIN_NAME_SIZE> record{};
    for (size_t i = 0; i < std::min(name.size(), record.size()); ++i)
        record[i] = static_cast<uint8_t>(name[i] ^ key[i % key.size()]);
    return record;
}

/// The digest sealed by the key store and padded with zeros, as the text of a 64-byte ini struct.
std::optional<std::string> SealPassword(const DQF_PASSWORD& password)
{
    constexpr size_t DIGITS = 2 * sizeof(DQF_PASSWORD);
    auto sealed = host::SealSecret(FieldText(password.szPassword));
    if (!sealed || sealed->size() > DIGITS)
        return std::nullopt;
    std::ranges::transform(*sealed, sealed->begin(), [](char digit) { return static_cast<char>(std::toupper(digit)); });
    sealed->resize(DIGITS, '0');
    return sealed;
}

} // namespace

DQF_PASSWORD DigestPassword(std::string_view typed)
{
    DQF_PASSWORD password;
    SetField(password.szPassword, DQF_StringToMD5String(typed));
    return password;
}

void KLoginLogic::SetAccountPassword(std::string_view account, const DQF_PASSWORD& password)
{
    std::array<char, LOGIN_NAME_SIZE> field{};
    SetField(field, account);
    m_Choices.Account.Set(field);
    m_Choices.Password.Set(password);
}

void KLoginLogic::GetAccountPassword(std::string& account, DQF_PASSWORD& password) const
{
    account = GetAccount();
    password = GetPassword();
}

std::string KLoginLogic::GetAccount() const
{
    return std::string(FieldText(m_Choices.Account.Get()));
}

std::optional<std::string> KLoginLogic::GetLoginAccount() const
{
    return m_Choices.bRememberAccount ? std::optional(GetAccount()) : std::nullopt;
}

void KLoginLogic::ClearAccountPassword(bool bAccount, bool bPassword)
{
    if (bAccount)
        m_Choices.Account.Set({});
    if (bPassword)
        m_Choices.Password.Set({});
}

bool KLoginLogic::IsAutoLoginEnable() const
{
    return !GetAccount().empty() && GetPassword().szPassword[0] != '\0' && !m_Choices.szProcessingRoleName.empty() &&
           !m_Choices.AccountServer.Title.empty();
}

void KLoginLogic::SaveLoginChoice()
{
    KIniFile* pCommon = m_Files->GetCommSettingFile();
    if (!pCommon)
        return;
    pCommon->WriteInteger(LOGIN_SECTION, "SelServerRegion", m_Choices.nServerRegionIndex);
    if (!m_Choices.AccountServer.Title.empty())
        pCommon->WriteString(LOGIN_SECTION, "LastGameServer", m_Choices.AccountServer.Title);
    pCommon->EraseKey(LOGIN_SECTION, "LastAccount");
    pCommon->EraseKey(LOGIN_SECTION, "LastPassword");
    if (m_Choices.bRememberAccount)
        SaveRememberedAccount(*pCommon);
    m_Files->CloseCommSettingFile(true);
}

void KLoginLogic::SaveRememberedAccount(KIniFile& common)
{
    common.WriteStruct(LOGIN_SECTION, "LastAccount", ScrambleName(GetAccount()));
    if (m_Choices.bRememberAll) {
        if (const auto sealed = SealPassword(GetPassword()))
            common.WriteString(LOGIN_SECTION, "LastPassword", *sealed);
    }

    KIniFile* pPrivate = m_Files->GetPrivateSettingFile();
    if (!pPrivate)
        return;
    // As a struct: a scrambled name may hold zeros and line ends.
    if (!m_Choices.szProcessingRoleName.empty())
        pPrivate->WriteStruct("Main", "LastSelCharacter", ScrambleName(m_Choices.szProcessingRoleName));
    m_Files->ClosePrivateSettingFile(true);
}
