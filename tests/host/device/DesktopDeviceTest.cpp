/*
 * Drives a desktop device through the host fixture, whose engine supplies the frames and the
 * overlay in which dialogs appear. Flags are written through one device and read through others.
 * Dialogs are found by the text of their buttons, tapped, and judged by the answers that their
 * callbacks leave.
 */
#include "host/device/DesktopDevice.h"
#include "host/device/Log.h"
#include "tests/support/HostFixture.h"

#include <gmock/gmock.h>

using namespace host;
using testing::ElementsAre;

namespace {

class Desktop : public HostFixture {
protected:
    static Node* Find(std::string_view name) { return FindDescendant(Engine::Get().GetOverlay(), name); }

    DesktopDevice device;
};

} // namespace

TEST_F(Desktop, FlagsLastAndOnlyWebAddressesOpen)
{
    const std::string player = "Người chơi [1]\n";
    EXPECT_FALSE(device.GetFlag(player));
    device.SetFlag(player, true);
    device.SetFlag("tutorial", true);
    device.SetFlag("tutorial", false);
    // A new device has no members in common with `device`, so its answer must come from what was
    // stored.
    EXPECT_TRUE(DesktopDevice().GetFlag(player));
    EXPECT_FALSE(DesktopDevice().GetFlag("tutorial"));
    EXPECT_FALSE(DesktopDevice().GetFlag("Người chơi"));

    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.invalid/", "", "HTTP:x"})
        EXPECT_FALSE(device.OpenUrl(url)) << url;
}

TEST_F(Desktop, AMessageBoxDoesNotWaitAndDialogsCloseBeforeTheyAnswer)
{
    ShowMessageBox("Thiếu tệp settings\\npc.txt", "Lỗi");
    EXPECT_EQ(ShownMessageBoxes().back().title, "Lỗi");
    StepFrames();
    Tap(*Find("OK"));
    EXPECT_FALSE(Find("OK"));

    std::vector<std::string> answers;
    device.ShowRetryDialog("Lỗi mạng", "Không tải được", [&] { answers.push_back("retry"); });
    const auto answer = [&](bool accepted) {
        // Looks for the button while the callback runs, so "accepted" also proves that the dialog
        // had already gone.
        answers.push_back(Find("Đồng ý") ? "still open" : accepted ? "accepted" : "declined");
    };
    device.ShowConsentDialog({"Tải về", "200 MB", "Đồng ý", "Để sau"}, answer);
    // The consent dialog has taken the retry dialog's place, and no "retry" is logged for it.
    EXPECT_FALSE(Find("Thử lại"));
    Tap(*Find("Đồng ý"));
    device.ShowConsentDialog({"Tải về", "200 MB", "Đồng ý", "Để sau"}, answer);
    Tap(*Find("Để sau"));
    EXPECT_THAT(answers, ElementsAre("accepted", "declined"));
}
