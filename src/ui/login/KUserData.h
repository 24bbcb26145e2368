// "userdata.ini" in the writable folder: the last login and the accounts that this device remembers. The object reads
// the file, and each call that changes something saves it. Engine thread only.
//
//   [LastLogin]       Account, Password, CountryIndex, RegionIndex, ServerIndex, ServerTitle, ClusterTitle
//   [Account_<name>]  Password
//   [List]            Count; for account i from 0: <i>_Name
//
// A password is sealed by the host's key store. One that cannot be sealed or unsealed is empty.
#pragma once

#include "base/settings/KIniFile.h"
#include "ui/login/LoginInput.h"

/// A place in the server list.
struct KServerChoice {
    int nCountry = 0;
    int nRegion = 0;
    int nServer = -1;
    std::string szServerTitle;
    std::string szClusterTitle;
};

class KUserData {
public:
    KUserData();

    KLoginInput GetLastAccount() const;
    KServerChoice GetLastServer(int nDefaultRegion) const;
    /// In the order of their first logins.
    std::vector<KLoginInput> GetAccounts(size_t nMaxCount) const;

    void SetLastAccount(const KLoginInput& input);
    void SetLastServer(const KServerChoice& choice);
    /// Makes it the last login and lists the account, unless it is listed. The cluster's title stays as it was.
    void RememberLogin(const KLoginInput& input, const KServerChoice& choice);
    /// Answers whether it was also the last login's account.
    bool ForgetAccount(std::string_view account);

private:
    std::vector<std::string> ReadNames() const;
    void WriteNames(const std::vector<std::string>& names);
    std::string ReadPassword(std::string_view section) const;
    void WritePassword(std::string_view section, std::string_view password);
    void WriteLastAccount(const KLoginInput& input);
    void WriteLastServer(const KServerChoice& choice);
    void Save() const;

    std::string m_Path;
    KIniFile m_Ini;
    bool m_bReadable; ///< A file that exists but could not be read is not written over.
};
