// The fixed texts that the server has the client show, by number.
#include "core/handler/HandlerSupport.h"
#include "net/protocol/PlayerStateRecords.h"
#include "scene/draw/SceneView.h"
#include "scene/draw/W9Client.h"

namespace handler {
namespace {

/// Those that need more than their text.
enum SHOW_MSG_ID : uint16_t {
    // These numbers come over the wire, so they must not be changed. Together with the cases of
    // PlainText they cover 1 to 39, each number once.
    MSG_TEAM_KICKED = 1,
    MSG_TEAM_DISMISSED = 2,
    MSG_TEAM_LEFT = 3,
    MSG_TEAM_JOINED = 5,
    MSG_CAPTAIN_TOO_WEAK = 6,
    MSG_CAPTAIN_TOO_NEW = 7,
    MSG_MONEY_LOST = 10,
    MSG_OWN_BAG_FULL = 11,
    MSG_PARTNER_BAG_FULL = 12,
    MSG_TRADE_REFUSED = 13,
    MSG_ITEM_GAINED = 15,
    MSG_ITEM_BROKEN = 16,
    MSG_BECAME_TONG_MASTER = 33,
    MSG_BECAME_TONG_MEMBER = 34,
    MSG_RAW_TEXT = 36,
    MSG_STRING_RESOURCE = 37,
    MSG_ALCHEMY_TEXT = 38,
    MSG_ALCHEMY_TEXT_2 = 39,
};

constexpr size_t kMaxText = 254;
// A resource text is cut here both before and after its marks are filled; the notice then takes what fits.
constexpr size_t kMaxResourceText = 255;
constexpr size_t kMaxAlchemyText = 299;
// ShowItemGained shows nothing for an item whose name is longer than this.
constexpr size_t kMaxItemName = 230;

/// A "%s" stands for the name that comes with the message.
std::string_view PlainText(int nMsgID)
{
    // An empty result means that the number has no plain text; ShowPlainText relies on this to
    // stay silent.
    switch (nMsgID) {
    case 4: return "%s từ chối gia nhập tổ đội của bạn"_tcvn;
    case 8: return "Bạn không thể nhặt được vật phẩm của người khác"_tcvn;
    case 9: return "Vật phẩm quá xa, không thể nhặt được"_tcvn;
    case 14: return "Vật phẩm nhiệm vụ không thể trao đổi"_tcvn;
    case 17: return "Bạn không thể nhặt được tiền của người khác"_tcvn;
    case 18: return "Bạn bị hạn chế thao tác tổ đội!"_tcvn;
    case 19: return "Người này không thể vào tổ đội!"_tcvn;
    case 20: return "Bạn hiện giờ đang trong tình trạng phi chiến đấu"_tcvn;
    case 21: return "Người mới không thể giết thù "_tcvn;
    case 22: return "Bạn hiện đang trong trạng thái thí luyện"_tcvn;
    case 23: return "Bạn hiện đang cùng với người khác giết thù."_tcvn;
    case 24: return "Bạn không thể giết người mới"_tcvn;
    case 25: return "Đối phương đang ở trạng thái phi chiến đấu!"_tcvn;
    case 26: return "Đối phương đang trong trạng thái thí luyện"_tcvn;
    case 27: return "PK từ chiến đấu chuyển sang luyện công phải mất 3 phút!"_tcvn;
    case 28: return "Bạn bị mất một cái %s"_tcvn;
    case 29: return "%s từ chối bạn gia nhập bang hội!"_tcvn;
    case 30: return "Bạn bị trục xuất khỏi bang hội!"_tcvn;
    case 31: return "Bạn đã chủ động rời khỏi bang hội!"_tcvn;
    case 32: return "Bạn chưa thể rời khỏi bang hội! Hãy thử lại!"_tcvn;
    case 35: return "Bạn không đủ tài lãnh đạo hoặc thành viên đã đầy!"_tcvn;
    default: return {};
    }
}

void ShowPlainText(int nMsgID, std::string_view name)
{
    // The name is handed over even for texts without a mark. Number 28 with the name X gives "Bạn
    // bị mất một cái X"; number 40 has no text and shows nothing.
    if (const std::string_view format = PlainText(nMsgID); !format.empty())
        ShowSystemNotice(FormatText(format, name));
}

// ---- The team

const std::string& CaptainName()
{
    return g_Team.m_szMemName[0];
}

/// Null for the captain too.
const std::string* MemberName(uint32_t dwNpcID)
{
    // Members sit one slot higher in the names than in the member list, as slot 0 is the
    // captain's: member index 2 has name slot 3.
    const int nSlot = g_Team.FindMemberID(dwNpcID);
    return nSlot >= 0 ? &g_Team.m_szMemName[nSlot + 1] : nullptr;
}

void ShowKicked(std::string_view name)
{
    // The name is all this message is read for, so the local player is recognised by comparing
    // names and not ids.
    if (name == Me().Name)
        ShowSystemNotice("Bạn bị khai trừ khỏi đội"_tcvn, SMT_TEAM, SMCT_CLICK, 1);
    else
        ShowSystemNotice(FormatText("%s bị khai trừ khỏi đội"_tcvn, name));
}

void ShowDismissed()
{
    const KPlayerTeam& role = LocalPlayer().m_cTeam;
    // The captain is tested first, as he would pass the flag test too. Someone without a team sees
    // nothing.
    if (role.IsCaptain())
        ShowSystemNotice("Bạn đã giải tán nhóm của mình"_tcvn, SMT_TEAM, SMCT_CLICK, 1);
    else if (role.m_nFlag)
        ShowSystemNotice(FormatText("%s giải tán nhóm"_tcvn, CaptainName()), SMT_TEAM, SMCT_CLICK, 1);
}

void ShowLeft(uint32_t dwNpcID)
{
    // Once s2cLeaveTeam has cleared the flag this shows nothing, so the text has to arrive before
    // that message to be seen.
    if (!LocalPlayer().m_cTeam.m_nFlag)
        return;
    const std::string* name = MemberName(dwNpcID);
    // The player's own leaving is told with the captain's name. For another, the name is null when
    // the id is the captain's or unknown, and a fixed word takes its place.
    if (dwNpcID == Me().m_dwID)
        ShowSystemNotice(FormatText("Bạn đã rời khỏi nhóm của %s"_tcvn, CaptainName()));
    else
        ShowSystemNotice(FormatText("%s đã rời khỏi đội"_tcvn, name ? *name : std::string("有人"_gbk)));
}

void ShowJoined()
{
    ShowSystemNotice(FormatText("Bạn đã gia nhập đội ngũ của %s"_tcvn, CaptainName()), SMT_TEAM, SMCT_UI_TEAM, 3);
}

void ShowCaptainRefused(uint32_t dwNpcID, bool bTooNew)
{
    const std::string* name = MemberName(dwNpcID);
    // The name is needed just for the last text, but an unknown id or the captain's own stops all
    // the notices.
    if (!name)
        return;
    ShowSystemNotice("Bổ nhiệm đội trưởng mới thất bại."_tcvn);
    if (bTooNew)
        ShowSystemNotice("Đội ngũ của bạn không thể được chuyển giao cho người mới"_tcvn);
    else
        ShowSystemNotice(FormatText("%s không đủ tài lãnh đạo"_tcvn, *name));
}

// ---- Belongings

void ShowMoneyLost(int64_t nAmount)
{
    constexpr int kFontSize = 35;
    constexpr int kAboveBottom = 100;
    constexpr uint32_t kGreen = 0x00FF00;
    constexpr int kRise = 200;
    ShowSystemNotice(FormatText("Bạn bị mất %d lượng bạc"_tcvn, nAmount));
    // The notice above goes out in any case; the drawn amount needs a W9Client. On a view 720 high
    // it is given the height 620.
    if (g_W9Client) {
        g_W9Client->OutputNotifyAnimated(kFontSize, FormatText("-%d lượng"_tcvn, nAmount),
                                         static_cast<int>(g_cVisibleSize.height) - kAboveBottom, kGreen, kRise);
    }
}

void ShowOwnBagFull()
{
    ShowSystemNotice("Khoảng trống trong hành trang không đủ "_tcvn, SMT_SYSTEM, SMCT_CLICK, 1);
}

void ShowPartnerBagFull()
{
    // The name is not read from the message but taken from the trade the player holds.
    ShowSystemNotice(FormatText("Khoảng trống trong túi của %s đã hết"_tcvn, LocalPlayer().m_cTrade.m_szDestName));
}

void ShowTradeRefused(const KNpc* npc)
{
    // A null npc leaves no name to show, so the refusal passes without a notice.
    if (npc)
        ShowSystemNotice(FormatText("%s từ chối trao đổi với bạn"_tcvn, npc->Name));
}

void ShowItemGained(const KItem* item)
{
    if (item && item->GetName().size() <= kMaxItemName)
        ShowSystemNotice(FormatText("Bạn nhận được một cái %s"_tcvn, item->GetName()));
}

void ShowItemBroken(const KItem* item)
{
    if (item)
        ShowSystemNotice(FormatText("%s đã bị hư hại hoàn toàn"_tcvn, item->GetName()), SMT_NORMAL, SMCT_NONE, 1);
}

// ---- The rest

void ShowTongFigure(std::string_view text)
{
    ShowSystemNotice(text);
    // The blank record is a temporary that lives until this call returns, so a receiver must not
    // keep a pointer to it.
    CoreDataChanged(GDCNI_TONG_ACTION_RESULT, ParamOf(KUiGameObjectWithName{}));
}

void ShowAlchemyText(UI_SETTING eWhich, ByteReader text)
{
    // Goes to the interface as a setting and not as a notice; eWhich tells the two texts apart.
    CoreDataChanged(GDCNI_SETTING_FOR_UI, eWhich, TextParam(std::string(TakeText(text, kMaxAlchemyText))));
}

// Picks the text by the message number. What follows the number depends on it: an id, a name, an
// amount, a text or nothing, so each case reads the bytes in its own way.
void s2cShowMsg(const tagSHOW_MSG_SYNC& sync, ByteReader data)
{
    // Peek must leave the reader at its start, because other cases read a name, an amount or a
    // text from the same bytes; for those this id has no meaning. A message too short for an id
    // gives 0.
    const uint32_t dwID = data.Peek<uint32_t>().value_or(0);
    switch (sync.m_wMsgID) {
    case MSG_TEAM_KICKED: ShowKicked(TakeText(data, kMaxName)); break;
    case MSG_TEAM_DISMISSED: ShowDismissed(); break;
    case MSG_TEAM_LEFT: ShowLeft(dwID); break;
    case MSG_TEAM_JOINED: ShowJoined(); break;
    case MSG_CAPTAIN_TOO_WEAK: ShowCaptainRefused(dwID, false); break;
    case MSG_CAPTAIN_TOO_NEW: ShowCaptainRefused(dwID, true); break;
    case MSG_MONEY_LOST: ShowMoneyLost(data.ReadPadded<int64_t>()); break;
    case MSG_OWN_BAG_FULL: ShowOwnBagFull(); break;
    case MSG_PARTNER_BAG_FULL: ShowPartnerBagFull(); break;
    case MSG_TRADE_REFUSED: ShowTradeRefused(FindNpc(dwID)); break;
    case MSG_ITEM_GAINED: ShowItemGained(FindItem(dwID)); break;
    case MSG_ITEM_BROKEN: ShowItemBroken(FindItem(dwID)); break;
    case MSG_BECAME_TONG_MASTER: ShowTongFigure("Bạn được giao ngôi vị Bang chủ!"_tcvn); break;
    case MSG_BECAME_TONG_MEMBER: ShowTongFigure("Bạn đã trở thành bang chúng bình thường!"_tcvn); break;
    case MSG_RAW_TEXT: ShowSystemNotice(TakeText(data, kMaxText)); break;
    case MSG_STRING_RESOURCE:
        ShowSystemNotice(ReadStringReference(data, kMaxResourceText, UnsentParameter::kKeepsMarks));
        break;
    case MSG_ALCHEMY_TEXT: ShowAlchemyText(UI_SETTING_ALCHEMY_TEXT, data); break;
    case MSG_ALCHEMY_TEXT_2: ShowAlchemyText(UI_SETTING_ALCHEMY_TEXT_2, data); break;
    default: ShowPlainText(sync.m_wMsgID, TakeText(data, kMaxName)); break;
    }
}

} // namespace

void AddTextHandlers(HandlerTable& table)
{
    table.On(s2c_msgshow, s2cShowMsg);
}

} // namespace handler
