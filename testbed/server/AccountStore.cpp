/*
 * Keeps accounts, roles and entry tickets in memory behind one mutex, and mirrors accounts and
 * roles to a text file once KeepIn has named it. Each change to those two rewrites the whole file
 * before the lock is released. Tickets are never written, so they end with the store. The mutex is
 * not recursive: a method that holds it may call Save, which expects it held, but no method that
 * takes it again.
 */
#include "testbed/server/AccountStore.h"

#include "base/codec/Md5.h"

#include <charconv>
#include <random>
#include <sstream>

namespace testbed {

namespace {

// Roles read from the file may have a series from 0 to this one; a line with a higher number is
// left out.
constexpr unsigned kLastSeries = 4;

// Two digits a byte, so "ab" becomes "6162". An empty text becomes "-", because the reader splits
// at spaces and an empty field would shift those after it.
std::string TextToHex(std::string_view text)
{
    std::string hex;
    for (const char c : text)
        hex += fmt::format("{:02x}", static_cast<uint8_t>(c));
    return hex.empty() ? "-" : hex;
}

// The reverse of TextToHex. An empty field means that the line was too short, and is refused like
// an odd length.
std::optional<std::string> HexToText(std::string_view hex)
{
    if (hex == "-")
        return std::string();
    if (hex.empty() || hex.size() % 2 != 0)
        return std::nullopt;
    std::string text;
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned byte = 0;
        // The parse must use up both digits: for "6g" it stops after the first, and the text is
        // refused.
        if (std::from_chars(hex.data() + i, hex.data() + i + 2, byte, 16).ptr != hex.data() + i + 2)
            return std::nullopt;
        text += static_cast<char>(byte);
    }
    return text;
}

} // namespace

// The file has a line a record, its fields apart by spaces; names and digests are in hex, so any byte may be in them:
//   account <account> <digest>
//   role <account> <name> <gender> <series> <birthplace> <level>

void AccountStore::KeepIn(const host::Path& file)
{
    const std::lock_guard lock(m_Lock);
    m_File = file;
    // A file that cannot be read gives an empty text, so the loop does not run and whatever the
    // store already holds stays.
    std::istringstream lines(host::ReadTextFile(file).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind, account, second;
        fields >> kind >> account >> second;
        const auto accountText = HexToText(account);
        const auto secondText = HexToText(second);
        if (!accountText || !secondText)
            continue;
        // Of several lines for one account the last one counts.
        if (kind == "account") {
            m_Digests[*accountText] = *secondText;
        } else if (kind == "role") {
            // Read as plain unsigned numbers, since >> into a uint8_t would take a single
            // character instead of a number.
            unsigned gender = 0, series = 0, place = 0, level = 0;
            if (fields >> gender >> series >> place >> level && gender <= 1 && series <= kLastSeries)
                m_Roles.push_back({*accountText,
                                   {.Name = *secondText,
                                    .Gender = static_cast<uint8_t>(gender),
                                    .Attribute = static_cast<uint8_t>(series),
                                    .NativePlaceId = static_cast<uint16_t>(place),
                                    .nLevel = static_cast<uint16_t>(level)}});
        }
    }
}

// Without a file this does nothing, so callers need not ask whether there is one.
void AccountStore::Save() const
{
    if (m_File.empty())
        return;
    std::string text;
    for (const auto& [account, digest] : m_Digests)
        text += fmt::format("account {} {}\n", TextToHex(account), TextToHex(digest));
    for (const auto& [account, role] : m_Roles)
        text += fmt::format("role {} {} {} {} {} {}\n", TextToHex(account), TextToHex(role.Name), role.Gender,
                            role.Attribute, role.NativePlaceId, role.nLevel);
    host::SaveFile(m_File, text, host::FileAccess::OwnerOnly);
}

// The one place that takes the password as typed; Admits and Knows compare digests that are
// already made. An earlier password is replaced.
void AccountStore::SetPassword(const std::string& account, std::string_view typed)
{
    const std::lock_guard lock(m_Lock);
    m_Digests[account] = DQF_StringToMD5String(typed);
    Save();
}

bool AccountStore::Admits(const std::string& account, std::string_view digest)
{
    const std::lock_guard lock(m_Lock);
    // try_emplace leaves a digest that is already there untouched. A new account is therefore
    // compared with the digest it has just been given, and gets in.
    const auto [known, bNew] = m_Digests.try_emplace(account, digest);
    if (bNew)
        Save();
    return known->second == digest;
}

bool AccountStore::Knows(const std::string& account, std::string_view digest) const
{
    const std::lock_guard lock(m_Lock);
    const auto known = m_Digests.find(account);
    // An empty digest is refused even where an empty one is stored, which Admits allows to happen.
    return known != m_Digests.end() && !digest.empty() && known->second == digest;
}

bool AccountStore::AddRole(const std::string& account, const KRoleChiefInfo& role)
{
    const std::lock_guard lock(m_Lock);
    // Names are unique across all accounts, while the limit counts only the roles of this one.
    const bool bTaken = std::ranges::any_of(m_Roles, [&](const Visitor& held) { return held.role.Name == role.Name; });
    const bool bFull = std::ranges::count(m_Roles, account, &Visitor::account) >= MAX_ROLES_PER_ACCOUNT;
    if (role.Name.empty() || bTaken || bFull)
        return false;
    m_Roles.push_back({account, role});
    Save();
    return true;
}

bool AccountStore::RemoveRole(const std::string& account, std::string_view name)
{
    {
        const std::lock_guard lock(m_Lock);
        // Both must match, so an account cannot remove another's role by its name.
        const auto isNamed = [&](const Visitor& held) { return held.account == account && held.role.Name == name; };
        if (std::erase_if(m_Roles, isNamed) == 0)
            return false;
        Save();
    }
    // Outside the lock: the observer takes the game server's lock, under which the game server takes this one.
    if (m_OnRoleRemoved)
        m_OnRoleRemoved(std::string(name));
    return true;
}

// Returns copies, which stay valid after the lock is released and other threads change the roles.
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
    // Takes no lock itself: Roles does, and locking the mutex twice on one thread would hang.
    const std::vector<KRoleChiefInfo> roles = Roles(account);
    const auto found = std::ranges::find(roles, name, &KRoleChiefInfo::Name);
    return found != roles.end() ? std::optional(*found) : std::nullopt;
}

void AccountStore::SetLevel(std::string_view name, int level)
{
    const std::lock_guard lock(m_Lock);
    const auto held = std::ranges::find_if(m_Roles, [&](const Visitor& each) { return each.role.Name == name; });
    // An unknown name is ignored, and an unchanged level spares writing the file.
    if (held == m_Roles.end() || held->role.nLevel == level)
        return;
    held->role.nLevel = static_cast<uint16_t>(level);
    Save();
}

Ticket AccountStore::IssueTicket(const Visitor& visitor)
{
    const std::lock_guard lock(m_Lock);
    // Counts up before use, so the first ticket has index 1. The index keeps the keys apart.
    Ticket ticket{.index = ++m_LastTicket};
    std::ranges::generate(ticket.guid, std::mt19937(ticket.index));
    m_Tickets[{ticket.guid, ticket.index}] = visitor;
    return ticket;
}

std::optional<Visitor> AccountStore::Redeem(const Ticket& ticket)
{
    const std::lock_guard lock(m_Lock);
    // Finds and removes in one step under the lock, so of two callers with the same ticket only
    // one gets the visitor. An unknown ticket gives an empty node and so no visitor.
    const auto issued = m_Tickets.extract({ticket.guid, ticket.index});
    return issued ? std::optional(issued.mapped()) : std::nullopt;
}

} // namespace testbed
