// Every window of the game's table that a button opens, as the sample server fills it, on every screen.
#include "base/text/Literals.h"
#include "core/item/KItemList.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "testbed/server/SampleTrading.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/guild/KUiTongDialogs.h"
#include "ui/hud/KUiCustomPos.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/item/KUiSplitItem.h"
#include "ui/map/KUiGetPos.h"
#include "ui/shell/UiShell.h"
#include "ui/shell/UiWindowLists.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiRoomInput.h"
#include "ui/trade/KUiShop.h"
#include "ui/trade/KUiStoreBox.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "widgets/list/KWndMessageButton.h"
#include "widgets/window/KWndWindow.h"

#include <algorithm>
#include <functional>

namespace {

/// The first thing in the hero's bag, as a window that asks about it names it.
KUiObjAtContRegion FirstInTheBag()
{
    KUiObjAtContRegion obj;
    KItemList& items = LocalPlayer().m_ItemList;
    for (const PlayerItem* pItem = items.GetFirstItem(); pItem; pItem = items.GetNextItem()) {
        if (pItem->nPlace == pos_equiproom) {
            obj.Obj = {CGOG_ITEM, static_cast<uint32_t>(pItem->nIdx), 0};
            obj.nContainer = UOC_ITEM_TAKE_WITH;
            break;
        }
    }
    return obj;
}

class PanelGallery : public OnScreens<FrontEndFixture> {
protected:
    /// With the shop open, as a tap on a thing in the bag asks: what it sells for, and how many of a stack to take.
    static void ShootTradeDialogs()
    {
        const KUiObjAtContRegion thing = FirstInTheBag();
        ASSERT_NE(thing.Obj.uId, 0u) << "the bag is empty";
        KUiItemBuySelInfo price;
        price.nPrice = 12;
        ShootWindow(Named("panel_sell"), KUiTradeConfirm::OpenWindow(&thing, &price, TCA_SALE));
        ShootWindow(Named("panel_split"), KUiSplitItem::OpenWindow(&thing, &price));
    }

    static KWndWindow* OpenGuildDialog(const std::function<KWndWindow*()>& open)
    {
        KWndWindow* pWnd = open();
        Beat(2);
        return pWnd;
    }
};
GALLERY_ON_SCREENS(PanelGallery);

/// The picture's name: the scheme's file without its folder and its ending, where that is a plain name.
std::string PictureOf(const KWndWindow& wnd, size_t nIndex)
{
    std::string name = wnd.GetName();
    if (const size_t slash = name.find_last_of("\\/"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    const bool bPlain = !name.empty() && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    return bPlain ? name : fmt::format("window{:02}", nIndex);
}

TEST_P(PanelGallery, EveryWindowWithAnOpener)
{
    ASSERT_NO_FATAL_FAILURE(LogInAndPlay());
    Beat(10);
    std::vector<std::string> shot;
    for (const UiWindows::PanelView& panel : UiWindows::ListPanels()) {
        if (!panel.open)
            continue;
        UiCloseWndsInGame(false);
        Beat(2);
        KWndWindow* pWnd = panel.open();
        if (!pWnd)
            continue;
        // What the window asked the server for comes back, and some windows slide in.
        Beat(20);
        if (pWnd->HasStyle(WND_S_DUMMY) || !panel.isShown())
            continue;
        const std::string name = PictureOf(*pWnd, shot.size());
        shot.push_back(name);
        ShootWindow(Named(fmt::format("panel_{}", name)), pWnd);
    }
    UiCloseWndsInGame(false);
    EXPECT_GE(shot.size(), 20u);
    fmt::print("{} windows: {}\n", shot.size(), fmt::join(shot, " "));
}

TEST_P(PanelGallery, TheShopkeepersWindowsAndThoseThatAnswerACaller)
{
    ASSERT_NO_FATAL_FAILURE(LogInAndPlay());
    Beat(10);
    // As the shopkeeper opens them, with his wares and what the hero keeps with him.
    enum Answer { kShop, kStorage };
    const std::pair<Answer, std::function<KWndWindow*()>> keeper[] = {
        {kShop, [] { return KUiShop::GetIfVisible(); }},
        {kStorage, [] { return KUiStoreBox::GetIfVisible(); }},
    };
    for (const auto& [answer, shown] : keeper) {
        int nKeeper = 0;
        ASSERT_TRUE(BeatUntil([&] { return (nKeeper = NpcSet.SearchName(testbed::kShopkeeperName)) > 0; }));
        LocalPlayer().DialogNpc(nKeeper, false);
        ASSERT_TRUE(BeatUntil([] { return ShownDialogue::GetIfVisible() != nullptr; }));
        const std::vector<const KWndWindow*> before = ShownWindows();
        Tap(*ShownDialogue::Answers().FindLabelBtn(answer));
        ASSERT_TRUE(BeatUntil([&] { return shown() != nullptr; }));
        Beat(10);
        // The shop opens the bag and the character window beside it, and the storage box the bag.
        ExpectOpenedApart(before);
        ShootWindow(Named(answer == kShop ? "panel_shop" : "panel_storage"), shown());
        if (answer == kShop)
            ShootTradeDialogs();
        UiCloseWndsInGame(false);
        Beat(4);
    }

    ShootWindow(Named("panel_guild_figure"), OpenGuildDialog([] {
                    KUiTongAssignBox::OpenWindow("Vân Nhi"_tcvn, 2, nullptr);
                    return KUiTongAssignBox::GetIfVisible();
                }));
    ShootWindow(Named("panel_guild_offer"), OpenGuildDialog([] {
                    UiTongDistribute::OpenWindow(true, "Chia 500 lượng cho các huynh đệ"_tcvn, nullptr, 0);
                    return UiTongDistribute::GetIfVisible();
                }));
    ShootWindow(Named("panel_guild_name"), OpenGuildDialog([] {
                    KUiTongGetString::OpenWindow("Đổi danh hiệu"_tcvn, "Hộ pháp"_tcvn, nullptr, 0, "Vân Nhi"_tcvn, 1,
                                                 16);
                    return KUiTongGetString::GetIfVisible();
                }));
    ShootWindow(Named("panel_money"), KUiGetMoney::OpenWindow(0, 12500, nullptr, 0));
    ShootWindow(Named("panel_place"), KUiGetPos::OpenWindow(185, 203, nullptr, 0, nullptr));
    ShootWindow(Named("panel_room"), KUiRoomInput::OpenWindow("Tên phòng"_tcvn, "Rừng heo"_tcvn, nullptr, 0, 1, 16));
    ShootWindow(Named("panel_menu"), KUiESCDlg::OpenWindow());
    ShootWindow(Named("panel_chat"), KUiChatCentre::OpenWindow(true));
    ShootWindow(Named("panel_layout"), KUiCustomPos::OpenWindow());
}

} // namespace
