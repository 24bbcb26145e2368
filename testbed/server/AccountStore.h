/// What the loopback gateway and game servers share: accounts, their roles, and the tickets that let a role into a game
/// server. It lives in memory, and in a file when it is told to keep one. Any thread may call it.
#pragma once

#include "host/device/FileUtils.h"
#include "net/login/LoginTypes.h"
#include "net/protocol/LoginRecords.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace testbed {

/// Who is playing.
struct Visitor {
    std::string account;
    KRoleChiefInfo role;
};

struct Ticket {
    LoginGuid guid{};
    uint32_t index = 0;
};

class AccountStore {
public:
    /// Takes the accounts and roles that the file holds, and writes them there after each change from now on. A file
    /// that is missing or unreadable starts the store empty; its lines that cannot be read are left out.
    void KeepIn(const host::Path& file);

    void SetPassword(const std::string& account, std::string_view typed);
    /// An account that was never given a password takes any, and keeps it from then on.
    bool Admits(const std::string& account, std::string_view digest);
    /// Only an account that has logged in before, with that digest; it never takes a new one.
    bool Knows(const std::string& account, std::string_view digest) const;

    /// False when any account has a role of that name, the name is empty, or the account is full.
    bool AddRole(const std::string& account, const KRoleChiefInfo& role);
    /// The observer of removals hears of each, by name, after it.
    bool RemoveRole(const std::string& account, std::string_view name);
    /// Set before any caller comes.
    void OnRoleRemoved(std::function<void(const std::string& name)> observe) { m_OnRoleRemoved = std::move(observe); }
    std::vector<KRoleChiefInfo> Roles(const std::string& account) const;
    std::optional<KRoleChiefInfo> FindRole(const std::string& account, std::string_view name) const;
    /// The level that the role list shows for the role of that name, in whichever account.
    void SetLevel(std::string_view name, int level);

    Ticket IssueTicket(const Visitor& visitor);
    /// A ticket works once.
    std::optional<Visitor> Redeem(const Ticket& ticket);

private:
    /// Under the lock.
    void Save() const;

    mutable std::mutex m_Lock;
    host::Path m_File;
    std::map<std::string, std::string> m_Digests;
    std::vector<Visitor> m_Roles;
    std::map<std::pair<LoginGuid, uint32_t>, Visitor> m_Tickets;
    uint32_t m_LastTicket = 0;
    std::function<void(const std::string& name)> m_OnRoleRemoved;
};

} // namespace testbed
