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
        FormatText(kBecameFriends, name),
        FormatText(kHandOversLeft, 99),
        // What the client says of the sample's play.
        FormatText("Bạn nhận được %d điểm kinh nghiệm"_tcvn, 9999),
        FormatText("%s trở thành bằng hữu của nhóm bạn"_tcvn, name),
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
