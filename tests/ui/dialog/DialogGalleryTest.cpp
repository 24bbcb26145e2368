// Opens every dialog and saves its picture, for a person to look at.
#include "base/text/Literals.h"
#include "core/item/KItemSet.h"
#include "core/player/KPlayer.h"
#include "net/protocol/ItemRecords.h"
#include "tests/support/ui/Screens.h"
#include "tests/ui/dialog/DialogFixture.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/dialog/KUiHelpTask.h"
#include "ui/dialog/KUiHelper.h"
#include "ui/dialog/KUiHelper2.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/dialog/KUiInformation3.h"
#include "ui/dialog/KUiMsgSel.h"
#include "ui/dialog/KUiMsgSel2.h"
#include "ui/dialog/KUiObjectPick.h"
#include "ui/dialog/KUiOptions.h"
#include "ui/dialog/KUiProcess.h"
#include "ui/dialog/KUiSaveItemInHand.h"
#include "ui/dialog/UiGive.h"
#include "ui/dialog/UiMoreOption.h"
#include "ui/dialog/UiShowPrize.h"
#include "ui/dialog/VUiMsgSelItem.h"

namespace {

// Runs the one test below once for each screen the suite is set up with. Every window is opened
// with made-up content, left to settle, and then photographed and checked for its layout.
class DialogGallery : public OnScreens<DialogFixture> {
protected:
    static void Shoot(std::string_view name, KWndWindow* pWnd, const LayoutAllowance& allowance = {})
    {
        // Ask() settles by itself, but windows opened directly have not yet slid into place, and a
        // picture taken at once would catch them on the way.
        Settle();
        ShootWindow(Named(fmt::format("dialog_{}", name)), pWnd, allowance);
    }
};
GALLERY_ON_SCREENS(DialogGallery);

TEST_P(DialogGallery, EveryWindowFitsTheScreen)
{
    // Written, as the sample's are, to break at blanks in the narrowest of the boxes that show it.
    const std::string text("Đường vào rừng dạo này\nnhiều heo hoang lắm, đi đâu\ncũng phải coi chừng."_tcvn);
    const std::string yes("Đồng ý"_tcvn);
    const std::string no("Để sau"_tcvn);

    // No caller is given here or for the next two boxes, as nobody waits for their results.
    UIMessageBox(text, nullptr, yes, no);
    Shoot("message", &g_UiInformation);
    UIMessageBox2(text);
    Shoot("speech", &g_UiInformation2);
    UIAcceptInvite(text, nullptr, yes, no, 0);
    Shoot("invite", &g_UiInformation3);
    Shoot("input", KUiGetString::OpenWindow("Nhập vào"_tcvn, "Lan", nullptr, 0, 1, 16));

    // The first part is the question and the rest are answers, so these three parts announce two
    // options. The carter's seven below announce six.
    Ask(UI_SELECTDIALOG, {text, yes, no});
    Shoot("say", KUiMsgSel::GetIfVisible());
    // As the village's carter asks: a long question and every place he drives to.
    Ask(UI_SELECTDIALOG,
        {"Ta có thể đưa ngươi đến bất cứ nơi nào ngươi đã\ntừng đặt chân tới. Đường xa, nhớ mang theo đủ\n"
         "thuốc men và lương khô, kẻo giữa đường lại phải\nquay về."_tcvn,
         "Rừng heo (100 lượng)"_tcvn, "Lâm An (300 lượng)"_tcvn, "Nhiệm vụ Dã Tẩu"_tcvn, "Hỏi thăm đường đi"_tcvn,
         "Để ta suy nghĩ thêm"_tcvn, "Không đi đâu cả"_tcvn});
    Shoot("say_long", KUiMsgSel::GetIfVisible());
    Ask(UI_SAYNEW, {text, yes, no}, 10000);
    Shoot("portrait", KUiMsgSel2::GetIfVisible());
    Ask(UI_SAYITEM, {text, yes + "/0,0,0,1,0", no + "/1,0,0,1,0#0", "/"});
    // Each answer's item box stands on the answer's row.
    Shoot("items", VUiMsgSelItem::GetIfVisible(), {.stacked = {{"ItemBox", "Select"}}});
    // The style in the parameter goes with the kind: the thousands choose the window, so a give
    // question needs kGiveStyle, as the prize below needs kPrizeStyle.
    Ask(UI_GIVE, {text, yes}, kGiveStyle);
    Shoot("give", UiGive::GetIfVisible());
    Ask(UI_SHOWPRIZE, {text, yes + "/1", no + "/2", yes + "/6"}, kPrizeStyle);
    Shoot("prize", UiShowPrize::GetIfVisible());

    // The tap turns the options to the shortcut settings before the picture is taken.
    Tap(KUiOptions::OpenWindow()->m_ShortcutSetView);
    Shoot("options", KUiOptions::GetIfVisible());
    // The options are closed first, so that they don't stand in the picture of the window that
    // follows.
    KUiOptions::CancelMenu();
    Shoot("options_more", UiMoreOption::OpenWindow(true));
    Shoot("progress", KUiProcess::OpenWindow("Đang hái thuốc"_tcvn, 60));
    Shoot("help", KUiHelper2::OpenWindow());
    Shoot("help_picture", KUiHelper::OpenWindow(true));
    Shoot("help_task", KUiHelpTask::OpenWindow());
    Shoot("guide", KUiHelpNewMem::OpenWindow(kHelpStep_IntroNpc));

    const LISTPICKOBJECT objects[] = {{.szObjName = "Nanh heo", .szColor = 0xFFFFFFFF},
                                      {.szObjName = "Dao", .szColor = 0xFF80C0FF}};
    // The window is opened before it gets its list, as the rows belong to it.
    KUiObjectPick::OpenWindow();
    KUiObjectPick::SetObjectList(objects);
    // The rows start at the window's lower right corner by design: the window is only their anchor.
    Shoot("pick", KUiObjectPick::GetIfVisible(), {.outside = {"ShadowObject", "PickBtn", "PickName"}});

    // Add() returns the item's index in Item. The lock is set before the item reaches the hand, so
    // the window sees a locked item from the start.
    const int nItem = ItemSet.Add(ITEM_SYNC{.m_ID = 1, .m_Level = 1});
    Item[nItem].m_bLock = 1;
    LocalPlayer().m_ItemList.Add(nItem, pos_hand, 0, 0);
    // Nothing opens this window explicitly: it appears because an item has been put in the hand.
    // As that item is locked, the button that throws it away must be disabled.
    Shoot("hand", KUiSaveItemInHand::GetIfVisible());
    ASSERT_NE(KUiSaveItemInHand::GetSelf(), nullptr);
    EXPECT_TRUE(KUiSaveItemInHand::GetSelf()->m_ThrowBtn.IsDisabled());
}

} // namespace
