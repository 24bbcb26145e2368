/*
 * Looks up the length of a game message by its id and measures the message at the front of a
 * buffer. The rows are spread at compile time into a table with one entry per id, and
 * g_InitProtocol later adds the extension messages, which measure as 0 until then.
 * g_MeasureMessage takes the first byte as the id, asks g_GetProtocolSize, and reads the length
 * from the message itself where the table says it varies. A caller can walk a frame by advancing
 * by each result until it gets 0.
 */
#include "net/protocol/ProtocolSize.h"

#include <array>

namespace {

// One id with its whole size in bytes, id included, or VARIABLE_PROTOCOL_SIZE.
struct SizeRow {
    s2c_PROTOCOL id;
    int32_t nSize;
};

// The order of the rows does not matter, as each is stored by its id; of two rows for one id the
// later would win. The fixed sizes must equal those that the record headers assert, such as 14 for
// defWORLD_SYNC, but nothing here compares them.
constexpr SizeRow SIZE_ROWS[] = {
    {s2c_login, VARIABLE_PROTOCOL_SIZE},
    {s2c_logout, VARIABLE_PROTOCOL_SIZE},
    {s2c_syncend, 1},
    {s2c_synccurplayer, 45},
    {s2c_synccurplayerskill, VARIABLE_PROTOCOL_SIZE},
    {s2c_synccurplayernormal, 12},
    {s2c_sync_a_byte, 3},
    {s2c_sync_2_dword, 10},
    {s2c_syncworld, 14},
    {s2c_syncplayer, VARIABLE_PROTOCOL_SIZE},
    {s2c_syncplayermin, 28},
    {s2c_syncnpc, VARIABLE_PROTOCOL_SIZE},
    {s2c_syncnpcmin, 36},
    {s2c_syncnpcminplayer, 18},
    {s2c_objadd, VARIABLE_PROTOCOL_SIZE},
    {s2c_syncobjstate, 6},
    {s2c_syncobjdir, 6},
    {s2c_objremove, 6},
    {s2c_objTrapAct, 13},
    {s2c_npcremove, 5},
    {s2c_npcwalk, 13},
    {s2c_npcrun, 13},
    {s2c_sync_aword, 4},
    {s2c_battle_selfinfo, 53},
    {s2c_npcjump, 13},
    {s2c_invitep2p, VARIABLE_PROTOCOL_SIZE},
    {s2c_npchurt, 17},
    {s2c_npcdeath, 5},
    {s2c_playerdelmagic, 3},
    {s2c_battleinfo, 6},
    {s2c_skillcast, 23},
    {s2c_bigpack, 505},
    {s2c_playerexp, 9},
    {s2c_viewequip_item, 427},
    {s2c_teamselfinfo, 306},
    {s2c_globalinfosync, VARIABLE_PROTOCOL_SIZE},
    {s2c_teamcreatesuccess, 5},
    {s2c_teamcreatefalse, 2},
    {s2c_teamopenclose, 2},
    {s2c_teamgetapply, 5},
    {s2c_teamaddmember, 38},
    {s2c_teamleave, 5},
    {s2c_teamchangecaptain, 9},
    {s2c_playerfactiondata, 3},
    {s2c_playerleavefaction, 1},
    {s2c_bottlesync, 81},
    {s2c_challtongsync, VARIABLE_PROTOCOL_SIZE},
    {s2c_playersyncleadexp, 5},
    {s2c_playerlevelup, 18},
    {s2c_teammatelevel, 6},
    {s2c_playersyncattribute, 14},
    {s2c_playerskilllevel, 13},
    {s2c_syncitem, 114},
    {s2c_removeitem, 5},
    {s2c_syncmoney, 21},
    {s2c_playermoveitem, 7},
    {s2c_scriptaction, VARIABLE_PROTOCOL_SIZE},
    {s2c_chatapplyaddfriend, VARIABLE_PROTOCOL_SIZE},
    {s2c_chataddfriend, VARIABLE_PROTOCOL_SIZE},
    {s2c_chatrefusefriend, VARIABLE_PROTOCOL_SIZE},
    {s2c_chataddfriendfail, VARIABLE_PROTOCOL_SIZE},
    {s2c_chatloginfriendnoname, VARIABLE_PROTOCOL_SIZE},
    {s2c_chatloginfriendname, VARIABLE_PROTOCOL_SIZE},
    {s2c_chatonefrienddata, VARIABLE_PROTOCOL_SIZE},
    {s2c_chatfriendonline, VARIABLE_PROTOCOL_SIZE},
    {s2c_chatdeletefriend, VARIABLE_PROTOCOL_SIZE},
    {s2c_chatfriendoffline, VARIABLE_PROTOCOL_SIZE},
    {s2c_syncrolelist, 106},
    {s2c_tradechangestate, 6},
    {s2c_tradedecision, 2},
    {s2c_chatscreensingleerror, VARIABLE_PROTOCOL_SIZE},
    {s2c_syncnpcstate, VARIABLE_PROTOCOL_SIZE},
    {s2c_teaminviteadd, VARIABLE_PROTOCOL_SIZE},
    {s2c_tradepressoksync, 9},
    {s2c_ping, 5},
    {s2c_npcsit, 5},
    {s2c_opensalebox, 39},
    {s2c_castskilldirectly, 23},
    {s2c_msgshow, VARIABLE_PROTOCOL_SIZE},
    {s2c_syncstateeffect, VARIABLE_PROTOCOL_SIZE},
    {s2c_openstorebox, 5},
    {s2c_playerrevive, 6},
    {s2c_requestnpcfail, 5},
    {s2c_tradeapplystart, 9},
    {s2c_rolenewdelresponse, 34},
    {s2c_marketitem, 254},
    {s2c_itemexchangefinish, 3},
    {s2c_changeweather, 2},
    {s2c_pksyncnormalflag, 2},
    {s2c_pksyncenmitystate, VARIABLE_PROTOCOL_SIZE},
    {s2c_pksyncexercisestate, VARIABLE_PROTOCOL_SIZE},
    {s2c_pksyncpkvalue, 5},
    {s2c_npcsleepmode, 6},
    {s2c_viewequip, 47},
    {s2c_ladderresult, 375},
    {s2c_ladderlist, 38},
    {s2c_tongcreate, 22},
    {s2c_replyclientping, 5},
    {s2c_npctitle, VARIABLE_PROTOCOL_SIZE},
    {s2c_itemdurabilitychange, 9},
    {s2c_playerhorseapplyattrib, 5},
    {s2c_playerhorseremoveattrib, 5},
    {s2c_playerskillexp, 9},
    {s2c_openwh, 4},
    {s2c_openenchaseboard, 1},
    {s2c_updatepoint, 9},
    {s2c_playeritemshop, VARIABLE_PROTOCOL_SIZE},
    {s2c_finishclickshop, 9},
    {s2c_syncdate, 18},
    {s2c_npcstand, 5},
    {s2c_position, 19},
    {s2c_battlerank_info, VARIABLE_PROTOCOL_SIZE},
    {s2c_updatebasepoint, 47},
    {s2c_tax, 68},
    {s2c_endskill, 9},
    {s2c_itemdata_arrive, VARIABLE_PROTOCOL_SIZE},
    {s2c_updateskillposition, 23},
    {s2c_newshop, 228},
    {s2c_meridian_sync, 22},
    {s2c_queryitem_sync, VARIABLE_PROTOCOL_SIZE},
};

// Both bounds are inclusive and rely on the order of the enum. A row with an id outside them stops
// the build, because the table is filled in a constant expression.
constexpr int FIRST_GAME_MESSAGE = s2c_login;
constexpr int LAST_GAME_MESSAGE = s2c_extendtong;

/// Indexed by id - FIRST_GAME_MESSAGE.
constinit auto g_nProtocolSize = [] {
    // The braces zero the table, so an id without a row reads as 0, meaning unknown.
    std::array<int32_t, LAST_GAME_MESSAGE - FIRST_GAME_MESSAGE + 1> sizes{};
    for (const SizeRow& row : SIZE_ROWS)
        sizes[row.id - FIRST_GAME_MESSAGE] = row.nSize;
    // constinit has this done before any code runs, so no start-up order matters. The table is not
    // const because g_InitProtocol still writes to it.
    return sizes;
}();

} // namespace

// Must run before the first extension message is measured. Calling it again only stores the same
// values.
void g_InitProtocol()
{
    for (const s2c_PROTOCOL id : {s2c_extend, s2c_extendchat, s2c_extendfriend, s2c_extendtong})
        g_nProtocolSize[id - FIRST_GAME_MESSAGE] = VARIABLE_PROTOCOL_SIZE;
}

int g_GetProtocolSize(int nId)
{
    // The range test has to come before the indexing. The answer for a foreign id is 0 and not -1,
    // since -1 already means a variable size.
    return nId >= FIRST_GAME_MESSAGE && nId <= LAST_GAME_MESSAGE ? g_nProtocolSize[nId - FIRST_GAME_MESSAGE] : 0;
}

size_t g_MeasureMessage(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return 0;
    int nSize = g_GetProtocolSize(bytes[0]);
    if (nSize == VARIABLE_PROTOCOL_SIZE) {
        // The count ends at the third byte. With fewer than 3 bytes it cannot be read yet, and the
        // message is reported as not fitting.
        if (bytes.size() < 1 + sizeof(uint16_t))
            return 0;
        // Low byte first, put together by hand so that neither alignment nor the byte order of the
        // machine matters. Bytes 0x2C 0x01 give 44 + 256 = 300, and the id makes it 301. An int
        // holds even the largest result, 65536.
        nSize = 1 + (bytes[1] | bytes[2] << 8);
    }
    // The -1 has been replaced by now, so nSize is not negative and the cast cannot turn it into a
    // huge number.
    const auto size = static_cast<size_t>(nSize);
    // An exact fit counts: a 45-byte message is measured with 45 bytes left, but yields 0 with 44.
    // An unknown id arrives here as 0 and stays 0, so the caller cannot tell it from a message cut
    // short.
    return size <= bytes.size() ? size : 0;
}
