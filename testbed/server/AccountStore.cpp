#include "testbed/server/AccountStore.h"

#include "base/codec/Md5.h"

#include <random>

namespace testbed {

void AccountStore::SetPassword(const std::string& account, std::string_view typed)
{
    const std::lock_guard lock(m_Lock);
    m_Digests[account] = DQF_StringToMD5String(typed);
}

bool AccountStore::AcceptsDigest(const std::string& account, std::string_view digest) const
{
    const std::lock_guard lock(m_Lock);
    const auto known = m_Digests.find(account);
    return known == m_Digests.end() || known->second == digest;
}

bool AccountStore::AddRole(const std::string& account, const KRoleChiefInfo& role)
{
    const std::lock_guard lock(m_Lock);
    const bool bTaken = std::ranges::any_of(m_Roles, [&](const Visitor& held) { return held.role.Name == role.Name; });
    const bool bFull = std::ranges::count(m_Roles, account, &Visitor::account) >= MAX_ROLES_PER_ACCOUNT;
    if (role.Name.empty() || bTaken || bFull)
        return false;
    m_Roles.push_back({account, role});
    return true;
}

bool AccountStore::RemoveRole(const std::string& account, std::string_view name)
{
    const std::lock_guard lock(m_Lock);
    const auto isNamed = [&](const Visitor& held) { return held.account == account && held.role.Name == name; };
    return std::erase_if(m_Roles, isNamed) > 0;
}

std::vector<KRoleChiefInfo> AccountStore::Roles(const std::string& account) const
{
    const std::lock_guard lock(m_Lock);
    std::vector<KRoleChiefInfo> roles;
    for (const Visitor& held : m_Roles) {
        if (held.account == account)
            roles.push_back(held.role);
    }
    return roles;
}

std::optional<KRoleChiefInfo> AccountStore::FindRole(const std::string& account, std::string_view name) const
{
    const std::vector<KRoleChiefInfo> roles = Roles(account);
    const auto found = std::ranges::find(roles, name, &KRoleChiefInfo::Name);
    return found != roles.end() ? std::optional(*found) : std::nullopt;
}

Ticket AccountStore::IssueTicket(const Visitor& visitor)
{
    const std::lock_guard lock(m_Lock);
    Ticket ticket{.index = ++m_LastTicket};
    std::ranges::generate(ticket.guid, std::mt19937(ticket.index));
    m_Tickets[{ticket.guid, ticket.index}] = visitor;
    return ticket;
}

std::optional<Visitor> AccountStore::Redeem(const Ticket& ticket)
{
    const std::lock_guard lock(m_Lock);
    const auto issued = m_Tickets.extract({ticket.guid, ticket.index});
    return issued ? std::optional(issued.mapped()) : std::nullopt;
}

} // namespace testbed
