#include "ui/login/KUserData.h"

#include "base/file/KFilePath.h"
#include "host/device/KeyStore.h"

namespace {

constexpr std::string_view kLastLogin = "LastLogin";
constexpr std::string_view kList = "List";
constexpr size_t kTitleSize = 256;
constexpr size_t kListedNameSize = 64;
/// A damaged count must not freeze the client.
constexpr int kMaxListed = 10000;

std::string AccountSection(std::string_view account)
{
    return fmt::format("Account_{}", account);
}

std::string NameKey(size_t index)
{
    return fmt::format("{}_Name", index);
}

} // namespace

KUserData::KUserData() : m_Path(g_GetFullPath("userdata.ini")), m_bReadable(m_Ini.Load(m_Path, true, true)) {}

KLoginInput KUserData::GetLastAccount() const
{
    return {m_Ini.GetString(kLastLogin, "Account", {}, kLoginTextSize), ReadPassword(kLastLogin)};
}

KServerChoice KUserData::GetLastServer(int nDefaultRegion) const
{
    return {m_Ini.GetInteger(kLastLogin, "CountryIndex"), m_Ini.GetInteger(kLastLogin, "RegionIndex", nDefaultRegion),
            m_Ini.GetInteger(kLastLogin, "ServerIndex", -1), m_Ini.GetString(kLastLogin, "ServerTitle", {}, kTitleSize),
            m_Ini.GetString(kLastLogin, "ClusterTitle", {}, kTitleSize)};
}

std::vector<KLoginInput> KUserData::GetAccounts(size_t nMaxCount) const
{
    std::vector<KLoginInput> accounts;
    for (const std::string& name : ReadNames()) {
        if (!name.empty() && accounts.size() < nMaxCount)
            accounts.push_back({name, ReadPassword(AccountSection(name))});
    }
    return accounts;
}

void KUserData::SetLastAccount(const KLoginInput& input)
{
    WriteLastAccount(input);
    Save();
}

void KUserData::SetLastServer(const KServerChoice& choice)
{
    WriteLastServer(choice);
    m_Ini.WriteString(kLastLogin, "ClusterTitle", choice.szClusterTitle);
    Save();
}

void KUserData::RememberLogin(const KLoginInput& input, const KServerChoice& choice)
{
    WriteLastAccount(input);
    WriteLastServer(choice);
    WritePassword(AccountSection(input.szAccount), input.szPassword);
    if (auto names = ReadNames(); std::ranges::find(names, input.szAccount) == names.end()) {
        names.push_back(input.szAccount);
        WriteNames(names);
    }
    Save();
}

bool KUserData::ForgetAccount(std::string_view account)
{
    const bool bWasLast = m_Ini.GetString(kLastLogin, "Account") == account;
    if (bWasLast)
        WriteLastAccount({});
    m_Ini.EraseSection(AccountSection(account));

    std::vector<std::string> names = ReadNames();
    if (const auto found = std::ranges::find(names, account); found != names.end()) {
        names.erase(found);
        WriteNames(names);
        m_Ini.EraseKey(kList, NameKey(names.size()));
    }
    Save();
    return bWasLast;
}

std::vector<std::string> KUserData::ReadNames() const
{
    std::vector<std::string> names(std::clamp(m_Ini.GetInteger(kList, "Count"), 0, kMaxListed));
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = m_Ini.GetString(kList, NameKey(i), {}, kListedNameSize);
    return names;
}

void KUserData::WriteNames(const std::vector<std::string>& names)
{
    m_Ini.WriteInteger(kList, "Count", static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        m_Ini.WriteString(kList, NameKey(i), names[i]);
}

std::string KUserData::ReadPassword(std::string_view section) const
{
    const std::string sealed = m_Ini.GetString(section, "Password");
    return sealed.empty() ? "" : host::UnsealSecret(sealed).value_or("");
}

void KUserData::WritePassword(std::string_view section, std::string_view password)
{
    m_Ini.WriteString(section, "Password", password.empty() ? "" : host::SealSecret(password).value_or(""));
}

void KUserData::WriteLastAccount(const KLoginInput& input)
{
    m_Ini.WriteString(kLastLogin, "Account", input.szAccount);
    WritePassword(kLastLogin, input.szPassword);
}

void KUserData::WriteLastServer(const KServerChoice& choice)
{
    m_Ini.WriteInteger(kLastLogin, "CountryIndex", choice.nCountry);
    m_Ini.WriteInteger(kLastLogin, "RegionIndex", choice.nRegion);
    m_Ini.WriteInteger(kLastLogin, "ServerIndex", choice.nServer);
    m_Ini.WriteString(kLastLogin, "ServerTitle", choice.szServerTitle);
}

void KUserData::Save() const
{
    if (m_bReadable)
        m_Ini.Save(m_Path);
}
