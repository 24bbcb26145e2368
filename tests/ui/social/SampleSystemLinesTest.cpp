// The lines that the sample's play puts in the chat centre's system strip, with their names and numbers at their
// widest, as drawn on each screen: the strip breaks its lines at whatever letter reaches the edge, so the sample's strip
// is wide enough that each of them fits on one line or breaks between words.
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "testbed/sample/SampleWorld.h"
#include "testbed/server/SampleGuildMessages.h"
#include "testbed/server/SampleNotices.h"
#include "tests/support/ui/LayoutCheck.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/social/KUiMsgCentrePad.h"

#include <set>

namespace {

class SampleSystemLines : public OnScreens<UiFixture> {};
GALLERY_ON_SCREENS(SampleSystemLines);

TEST_P(SampleSystemLines, EveryLineBreaksAtBlanks)
{
    EnterGame(testbed::kVillage.id);
    KUiMsgCentrePad::OpenWindow();
    // The system channel, which the server opens as play begins, takes the lines.
    KUiMsgCentrePad::OpenChannel("GM", 9, 0);
    // The longest ware of the coin shop and a long name of a role; coins and counts at their widest.
    const std::string ware = "Thuốc Xanh 1"_tcvn;
    const std::string name = "Nguyễn Thị Hương"_tcvn;
    using namespace testbed::notices;
    const std::vector<std::string> lines = {
        // What the server says.
        kOwnLetter,
        FormatText(kPointsLeft, 999),
        FormatText(kSplitRange, 999),
        kBagNoRoom,
        kNoRoomThere,
        kGemSet,
        kGemNeedsBoth,
        kSignetCut,
        kNoSignet,
        kGuildWantsLeavers,
        FormatText(kGuildLevel, 99),
        std::string(testbed::kNotRecruiting),
        kBagFullBoughtNone,
        FormatText(kBagFullBoughtSome, 999),
        kNotBought,
        kNeedsNoRepair,
        kRepairTooDear,
        kLockedWithChest,
        kLockedChooseCode,
        kHasCode,
        FormatText(kCoinGift, 999),
        kNotForSale,
        FormatText(kWrongPrice, ware, 999, 999),
        FormatText(kLackLockedCoins, 999, ware, 999),
        FormatText(kLackCoins, 999, ware, 999),
        FormatText(kNoRoomFor, ware),
        FormatText(kBoughtLocked, ware, 999, 999),
        FormatText(kBought, ware, 999, 999),
        kTradeNoRoom,
        FormatText(kStallTooDear, 2000000000, 2000000000),
        FormatText(kBecameFriends, name),
        FormatText(kHandOversLeft, 99),
        // What the client itself says of the sample's play: gains, trades, stalls, friends and teams.
        FormatText("Bạn nhận được %d điểm kinh nghiệm"_tcvn, 9999),
        FormatText("Bạn nhận được %s điểm kinh nghiệm"_tcvn, "999999999"),
        FormatText("Bạn nhận được %d lượng bạc"_tcvn, 999999),
        FormatText("Bạn bị mất %d lượng bạc"_tcvn, 999999),
        FormatText("Bạn nhận được một cái %s"_tcvn, ware),
        FormatText("Bạn cùng với %s trao đổi thành công"_tcvn, name),
        FormatText("Bạn và %s trao đổi thất bại"_tcvn, name),
        FormatText("%s từ chối trao đổi với bạn"_tcvn, name),
        FormatText("%s đã khóa chức năng trao đổi vật phẩm"_tcvn, name),
        FormatText("Khoảng trống trong túi của %s đã hết"_tcvn, name),
        "Quan phủ sẽ tự đến thu thuế sau mỗi lần bạn trao đổi thành công."_tcvn,
        FormatText("Bạn bắt đầu sắp đặt. Thuế suất ở khu vực này là %d%% !"_tcvn, 99),
        "Bạn hiện giờ có thể trao đổi"_tcvn,
        "Bạn hiện giờ không thể trao đổi"_tcvn,
        "Bạn đã khóa chức năng trao đổi vật phẩm"_tcvn,
        FormatText("%s trở thành bằng hữu của nhóm bạn"_tcvn, name),
        FormatText("Bạn đến gặp %s xin được kết giao bằng hữu"_tcvn, name),
        FormatText("%s từ chối yêu cầu kết bạn"_tcvn, name),
        FormatText("Không thể gửi lời mời kết bạn đến %s"_tcvn, name),
        FormatText("Bạn gửi lời mời %s gia nhập tổ đội"_tcvn, name),
        FormatText("Bạn xin gia nhập đội ngũ của %s"_tcvn, name),
        FormatText("Bạn đã gia nhập đội ngũ của %s"_tcvn, name),
        FormatText("Bạn đã rời khỏi nhóm của %s"_tcvn, name),
        FormatText("%s đã rời khỏi đội"_tcvn, name),
        FormatText("%s bị khai trừ khỏi đội"_tcvn, name),
        FormatText("%s giải tán nhóm"_tcvn, name),
        FormatText("%s đã bổ nhiệm bạn làm đội trưởng"_tcvn, name),
        "Bạn đã giải tán nhóm của mình"_tcvn,
        "Nhóm của bạn được phép tiếp nhận thành viên mới"_tcvn,
        "Nhóm của bạn hiện giờ không được phép tiếp nhận thành viên mới"_tcvn,
        "Bạn không thể vào tổ đội của người mới!"_tcvn,
        "Đội ngũ của bạn không thể được chuyển giao cho người mới"_tcvn,
        "Nhân vật đã bị khóa. Xin vui lòng mở khóa mới có thể thao tác."_tcvn,
        "Rương đang bị khóa. Xin vui lòng mở khóa mới có thể thao tác."_tcvn,
        "Nhập sai mật khẩu! Không thể mở khóa!"_tcvn,
        "Mở khóa thành công!"_tcvn,
    };
    // Each fault once, though the line stays in the strip while the next ones come.
    std::set<std::string> faults;
    for (const std::string& line : lines) {
        KUiMsgCentrePad::SystemMessageArrival(line.c_str(), static_cast<unsigned short>(line.size() + 1));
        Beat(3);
        for (const LayoutFault& fault : FindCutWords(*KUiMsgCentrePad::GetSelf())) {
            if (faults.insert(fault.text).second)
                ADD_FAILURE() << fault.text;
        }
    }
}

} // namespace
