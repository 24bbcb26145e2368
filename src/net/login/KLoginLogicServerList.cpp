// The server list, "\settings\serverlist.ini":
//
//   [List]       RegionCount; for region n from 0: Region_<n> (its title), Region_<n>_State
//   [Country]    Count; for variant c from 0: <c>_Title, <c>_AddrSuffix
//   [Region_<n>] Count; for server i from 1: <i>_Title, <i>_Address, <i>_Address<suffix>, <i>_State
//   [Server]     GameServPort, the port of every gateway
//
// A state is "text|colour|background colour".
#include "base/settings/KIniFile.h"
#include "base/text/KColors.h"
#include "net/login/KLoginLogic.h"

namespace {

constexpr std::string_view SERVER_LIST_FILE = R"(\settings\serverlist.ini)";

constexpr size_t TITLE_SIZE = 256;
constexpr size_t ADDRESS_SIZE = 64;
constexpr size_t MAX_STATE_TEXT = 31;
/// The list is downloaded; a wild count must not freeze the client.
constexpr int MAX_ENTRIES = 10000;

constexpr int DEFAULT_COUNTRY_COUNT = 2;
constexpr int FOREIGN_COUNTRY = 1;
constexpr std::string_view FOREIGN_ADDRESS_SUFFIX = "_NN";

// A missing key counts as 0; -5 becomes 0 and 50000 becomes 10000, so callers can loop up to the
// result as it is.
int ReadCount(const KIniFile& list, std::string_view section, std::string_view key)
{
    return std::clamp(list.GetInteger(section, key), 0, MAX_ENTRIES);
}

/// Cuts the text before the next '|' off the front of `rest`.
std::string_view TakeStatePart(std::string_view& rest)
{
    // Without a further '|', find gives npos and substr takes all that is left.
    const std::string_view part = rest.substr(0, rest.find('|'));
    // The extra 1 skips the '|'. The last part has none, so the minimum keeps the cut within the
    // text: for "abc" it removes 3, not 4.
    rest.remove_prefix(std::min(part.size() + 1, rest.size()));
    return part;
}

KLoginServerState ParseState(std::string_view text)
{
    // A colour that was left out is 0 and is not looked up.
    const auto colour = [](std::string_view part) { return part.empty() ? 0 : g_GetColorArgb(part, UINT32_MAX); };
    KLoginServerState state;
    // The three calls must stay in this order, as each one shortens the text. Of "Full|red" the
    // text is "Full", the colour comes from "red", and the background is 0.
    state.szStateText = TakeStatePart(text).substr(0, MAX_STATE_TEXT);
    state.dwStateColor = colour(TakeStatePart(text));
    state.dwStateBgColor = colour(TakeStatePart(text));
    return state;
}

} // namespace

// Fills the object that the getters below read; false when the file cannot be loaded.
bool KLoginLogic::Init()
{
    return m_cSvrListFile->Load(SERVER_LIST_FILE);
}

/// Reads the file anew, into an object of its own, as the connect thread calls it too.
std::optional<uint16_t> KLoginLogic::ReadGatewayPort()
{
    KIniFile list;
    // Without the file there is no port and the connect fails; a file that merely lacks the key
    // gives DEFAULT_GATEWAY_PORT.
    if (!list.Load(SERVER_LIST_FILE))
        return std::nullopt;
    return static_cast<uint16_t>(list.GetInteger("Server", "GameServPort", DEFAULT_GATEWAY_PORT));
}

int KLoginLogic::GetRegionCount() const
{
    return ReadCount(*m_cSvrListFile, "List", "RegionCount");
}

std::string KLoginLogic::GetServerRegionTitle(int nRegion) const
{
    return nRegion < 0 ? "" : m_cSvrListFile->GetString("List", fmt::format("Region_{}", nRegion), "", TITLE_SIZE);
}

std::optional<KLoginServerState> KLoginLogic::GetServerRegionState(int nRegion) const
{
    const std::string text = m_cSvrListFile->GetString("List", fmt::format("Region_{}_State", nRegion));
    // No value tells a region without a state from one whose state has empty parts.
    if (nRegion < 0 || text.empty())
        return std::nullopt;
    return ParseState(text);
}

std::vector<KLoginServer> KLoginLogic::GetServerRegionList(int& nAdviceChoice)
{
    std::vector<KLoginServer> regions;
    for (int nRegion = 0, nCount = GetRegionCount(); nRegion < nCount; ++nRegion) {
        if (std::string title = GetServerRegionTitle(nRegion); !title.empty())
            regions.emplace_back().Title = std::move(title);
    }
    // A remembered index of 7 in a list of 5 falls back to 0, as does any index when the list is
    // empty. ssize keeps the comparison signed.
    if (m_Choices.nServerRegionIndex < 0 || m_Choices.nServerRegionIndex >= std::ssize(regions))
        m_Choices.nServerRegionIndex = 0;
    nAdviceChoice = m_Choices.nServerRegionIndex;
    return regions;
}

// More than a getter: it remembers the region and makes the advised server the chosen one, whose
// address AutoLogin connects to.
std::vector<KLoginServer> KLoginLogic::GetServerList(int nRegion, int& nAdviceChoice)
{
    nAdviceChoice = 0;
    if (GetRegionCount() < 1)
        return {};
    m_Choices.nServerRegionIndex = nRegion;

    const std::string section = fmt::format("Region_{}", nRegion);
    const std::string suffix = GetCountryAddrSuffix(m_Choices.nCountryIndex);
    std::vector<KLoginServer> servers;
    // Servers count from 1, so the last one is nCount itself; regions count from 0.
    for (int nServer = 1, nCount = ReadCount(*m_cSvrListFile, section, "Count"); nServer <= nCount; ++nServer) {
        KLoginServer server{ParseState(m_cSvrListFile->GetString(section, fmt::format("{}_State", nServer))),
                            m_cSvrListFile->GetString(section, fmt::format("{}_Title", nServer), "", TITLE_SIZE),
                            FindServerAddress(section, nServer, suffix)};
        // A server needs both a title and an address to be listed, so a position in the result may
        // differ from its number in the file.
        if (!server.Title.empty() && !server.Address.empty())
            servers.push_back(std::move(server));
    }
    // With nothing to offer, the earlier chosen server is kept.
    if (servers.empty())
        return servers;

    KLoginServer& chosen = m_Choices.AccountServer;
    // Matched by title, since the address depends on the country variant. A title that is no
    // longer listed leaves the advice at 0, the first server.
    if (const auto found = std::ranges::find(servers, chosen.Title, &KLoginServer::Title); found != servers.end())
        nAdviceChoice = static_cast<int>(found - servers.begin());
    chosen.Title = servers[nAdviceChoice].Title;
    // Taken anew even when the title was found, so that a changed suffix or list takes effect.
    chosen.Address = servers[nAdviceChoice].Address;
    return servers;
}

// For server 3 and the suffix "_NN" it reads 3_Address_NN and, if that is empty, 3_Address.
std::string KLoginLogic::FindServerAddress(std::string_view section, int nServer, std::string_view suffix) const
{
    const auto read = [&](std::string_view variant) {
        return m_cSvrListFile->GetString(section, fmt::format("{}_Address{}", nServer, variant), "", ADDRESS_SIZE);
    };
    const std::string address = read(suffix);
    return address.empty() ? read("") : address;
}

int KLoginLogic::GetCountryCount() const
{
    const int nCount = ReadCount(*m_cSvrListFile, "Country", "Count");
    // A list without a Count, or with 0, still offers two variants.
    return nCount > 0 ? nCount : DEFAULT_COUNTRY_COUNT;
}

std::string KLoginLogic::GetCountryTitle(int nCountry) const
{
    return nCountry < 0 ? "" : m_cSvrListFile->GetString("Country", fmt::format("{}_Title", nCountry));
}

std::string KLoginLogic::GetCountryAddrSuffix(int nCountry) const
{
    if (nCountry < 0)
        return {};
    // Used when the file names no suffix: variant 1 then gets "_NN", the others none.
    const std::string_view fallback = nCountry == FOREIGN_COUNTRY ? FOREIGN_ADDRESS_SUFFIX : "";
    return m_cSvrListFile->GetString("Country", fmt::format("{}_AddrSuffix", nCountry), fallback);
}
