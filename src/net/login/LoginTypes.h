/// What the login logic and the front-end windows say to each other. Names and titles are TCVN3.
#pragma once

#include <cstdint>
#include <string>

enum LOGIN_LOGIC_STATUS {
    LL_S_IDLE,
    LL_S_WAIT_INPUT_ACCOUNT, ///< The gateway is connected.
    LL_S_ACCOUNT_CONFIRMING,
    LL_S_WAIT_ROLE_LIST,
    LL_S_ROLE_LIST_READY,
    LL_S_CREATING_ROLE,
    LL_S_DELETING_ROLE,
    LL_S_WAIT_TO_LOGIN_GAMESERVER, ///< A role is chosen; the permit, then the connect, are awaited.
    LL_S_ENTERING_GAME,            ///< The game server is connected; the world is awaited.
    LL_S_IN_GAME,
    LL_S_WAITING_OUT, ///< Never entered.
};

enum LOGIN_LOGIC_RESULT_INFO {
    LL_R_NOTHING,
    LL_R_CONNECT_FAILED,
    LL_R_CONNECT_SERV_BUSY,
    LL_R_CONNECT_TIMEOUT,
    LL_R_ACCOUNT_PWD_ERROR,
    LL_R_ACCOUNT_FREEZE,
    LL_R_ACCOUNT_LOCKED,
    LL_R_INVALID_ROLENAME,
    LL_R_SERVER_SHUTDOWN,
    LL_R_INVALID_PROTOCOLVERSION,
    LL_R_INVALID_PASSWORD,
    LL_R_ACCOUNT_CONFIRM_SUCCESS,
    LL_R_CREATE_ROLE_SUCCESS,
    LL_R_LOGIN_TO_GAMESERVER,
    LL_R_ACCOUNT_NOT_ENOUGH_POINT,
    LL_R_MAXWIN,
};

/// How busy the server list says that a server or a region is. A colour that the list leaves out is 0.
struct KLoginServerState {
    uint32_t dwStateColor = 0;
    uint32_t dwStateBgColor = 0;
    std::string szStateText;
};

/// A server, or a region (then only its title), of the server list.
struct KLoginServer : KLoginServerState {
    std::string Title;
    std::string Address; ///< Dotted IPv4 text.
};

struct KRoleChiefInfo {
    std::string Name;
    uint8_t Gender = 0;
    uint8_t Attribute = 0;      ///< The five-element series, 0 to 4.
    uint16_t NativePlaceId = 0; ///< Only when creating a role.
    uint16_t nLevel = 0;        ///< Only in the role list.
};
