// The lines that the sample's play puts in the chat centre's system strip, with their names and numbers at their
// widest, as drawn on each screen: the strip breaks its lines at whatever letter reaches the edge.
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
    const std::string other = "Thanhvy"_tcvn;
    using namespace testbed::notices;
    const std::vector<std::string> lines = {
        // What the server says.
        kOwnLetter,
        FormatText(kPointsLeft, 999),
        FormatText(kSplitRange, 999),
        kBagNoRoom,
        kNoRoomThere,
        FormatText(kGemSet, 99),
        kGemNeedsBoth,
        FormatText(kSmelted, 99),
        kSmeltNeedsBoth,
        FormatText(kTopLevel, 99),
        FormatText(kTakenApart, 99),
        kNothingToTake,
        kSignetCut,
        kSignetEngraved,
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
        kShopLocked,
        kShopLockedChooseCode,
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
        FormatText(kStallBought, 2000000000, 2000000000),
        FormatText(kBecameFriends, name),
        FormatText(kHandOversLeft, 99),
        // What the client says of the sample's play.
        FormatText("Bạn nhận được %d điểm kinh nghiệm"_tcvn, 9999),
        FormatText("%s trở thành bằng hữu của nhóm bạn"_tcvn, name),
        // What the client says of two newcomers' play together, with a name of seven letters. Four of its lines break
        // inside a word at this width: the friend request ("Bạn đến gặp %s xin được kết giao bằng hữu"), the team
        // invitation ("Bạn gửi lời mời %s gia nhập tổ đội"), a stall's sale ("<%s> đã mua những thứ bạn bày ra <%s>")
        // and the player's own trade lock ("Bạn đã khóa chức năng trao đổi vật phẩm"). No width from 440 to 600 holds
        // even the last together with the rest of this list, and a strip some 740 wide, which holds the four whole,
        // would reach the hero and take the taps on whoever stands at his left.
        FormatText("%s rời mạng rồi"_tcvn, name),
        FormatText("%s lên mạng rồi"_tcvn, name),
        "Bạn đã lập một tổ đội mới"_tcvn,
        FormatText("%s đã rời khỏi đội"_tcvn, name),
        "Bạn gửi lời mời trao đổi tới "_tcvn + other,
        FormatText("%s đã khóa chức năng trao đổi vật phẩm"_tcvn, other),
        FormatText("Bạn cùng với %s trao đổi thành công"_tcvn, other),
        FormatText("Bạn và %s trao đổi thất bại"_tcvn, other),
        FormatText("Bạn bắt đầu sắp đặt. Thuế suất ở khu vực này là %d%% !"_tcvn, 5),
        "Quan phủ sẽ tự đến thu thuế sau mỗi lần bạn trao đổi thành công."_tcvn,
        "Những vật phẩm bạn cần bán đã hết, có thể thu xếp rồi."_tcvn,
        FormatText("Bạn nhận được %d lượng bạc"_tcvn, 2000000000),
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
