// The game's windows as the windows fuzzer opens them: every window of the shell's lists (the panels, the HUD and the
// dialogs that close with the game, the stages of the entry), and the windows that the server's records open (the
// prize, the pages of words, the invitation, the crafting benches, the guild's tax rates), the windows that nothing in
// the game opens (the newcomer guide at one of its steps, the pick list of the objects on the ground, the system
// message centre's requests from other players) and the maps that the mini map's buttons open (its larger layouts, the
// world map, the cave map), each with the folder below src/ui that holds it; and the windows that only another one
// opens or the game shows by itself (the auto-play's errand list, its order of series and its route, the box that asks
// before a deed, an item's actions, the item held in hand, the guild's change of camp, the store's extension, a stall's
// sale and a market's purchase), which their rows do not open but reach once the game has shown them; and the popup
// menu that a window offers, whose row chooses one of its items by the opening's argument; and the shell's list of
// panels, whose row opens one of them as the game's buttons do. The seed writer pairs each row with the records that
// the tests of its folder saw, so the order of the rows is that of the seeds: add new rows at the end. Engine thread.
#pragma once

#include "core/shell/GameRecords.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/autoplay/UiAutoCoord.h"
#include "ui/autoplay/UiAutoDTask.h"
#include "ui/autoplay/UiAutoSeries.h"
#include "ui/companion/KUiCompanion.h"
#include "ui/companion/KUiCompanionCreate.h"
#include "ui/craft/KUiEnchase.h"
#include "ui/craft/KUiItemChangeRes.h"
#include "ui/craft/KUiSignet.h"
#include "ui/craft/KUiSmelt.h"
#include "ui/craft/KUiTrembleItem.h"
#include "ui/craft/UIAnchemy.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiHelpNewMem.h"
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
#include "ui/game/KUiLuckyGamb.h"
#include "ui/game/KUiTreasure.h"
#include "ui/game/VBottleGame.h"
#include "ui/game/VUiMysBox.h"
#include "ui/game/VUiRPS.h"
#include "ui/guild/KUiTongCreateSheet.h"
#include "ui/guild/KUiTongDialogs.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/hud/KUiCustomPos.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/hud/KUiNewsMessage.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/hud/KUiSysMsgCentre.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiSkills.h"
#include "ui/item/KUiSplitItem.h"
#include "ui/item/KUiStatus.h"
#include "ui/item/UiEquipEx.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/map/KUiCavemap.h"
#include "ui/map/KUiFightBoss.h"
#include "ui/map/KUiGetPos.h"
#include "ui/map/KUiKillerNum.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/map/KUiWorldmap.h"
#include "ui/map/MapModes.h"
#include "ui/map/UiBattleAchieve.h"
#include "ui/map/UiBattleRank.h"
#include "ui/map/UiCityWarRank.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/market/KUiChoTroiBuy.h"
#include "ui/market/KUiChoTroiSell.h"
#include "ui/market/KUiDiBao.h"
#include "ui/market/KUiDiBaoSell.h"
#include "ui/market/KUiPShopOwner.h"
#include "ui/shell/UiWindowLists.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiFaceSelector.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/social/KUiNotify.h"
#include "ui/social/KUiPostMsgItem.h"
#include "ui/social/KUiRoomInput.h"
#include "ui/social/KUiSelPlayerNearby.h"
#include "ui/social/KUiStrengthRank.h"
#include "ui/social/KUiTeamManage.h"
#include "ui/social/UiAvatar.h"
#include "ui/social/UiPlayer_Interract.h"
#include "ui/task/KUiActivityDaily.h"
#include "ui/task/KUiRules.h"
#include "ui/task/KUiTaskNote.h"
#include "ui/task/UiCamNangHK.h"
#include "ui/task/UiTask.h"
#include "ui/trade/KUiBoxPass.h"
#include "ui/trade/KUiExpandWarehouse.h"
#include "ui/trade/KUiPlayerShop.h"
#include "ui/trade/KUiShop.h"
#include "ui/trade/KUiStoreBox.h"
#include "ui/trade/KUiTrade.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "ui/trade/UiMarket.h"
#include "widgets/list/KPopupMenu.h"

#include <optional>
#include <string_view>
#include <vector>

namespace fuzz {

struct GameWindow {
    std::string_view family; ///< Its folder below src/ui.
    std::string_view name;
    /// Opens it; `nArg`, a byte of the input, fills what its caller would choose (a flag, a page, a number).
    void (*open)(int nArg);
    /// The window itself, when it exists, for its controls.
    KWndWindow* (*self)();
};

template <class Window>
KWndWindow* SelfOf()
{
    return Window::GetSelf();
}

/// The content of a question, as the dialogs from the server get it.
inline const KUiQuestionAndAnswer& SampleQuestion()
{
    static const KUiQuestionAndAnswer question = [] {
        KUiQuestionAndAnswer content;
        constexpr std::string_view kText = "Ngươi muốn gì?";
        std::ranges::copy(kText, content.Question);
        content.QuestionLen = static_cast<int32_t>(kText.size());
        for (const std::string_view answer : {"Mua", "Bán", "Thôi"}) {
            KUiAnswer& line = content.Answer.emplace_back();
            std::ranges::copy(answer, line.AnswerText);
            line.AnswerLen = static_cast<int32_t>(answer.size());
        }
        return content;
    }();
    return question;
}

inline const KUiObjAtContRegion& SampleCell()
{
    static const KUiObjAtContRegion cell = [] {
        KUiObjAtContRegion object{};
        object.eContainer = UOC_ITEM_TAKE_WITH;
        return object;
    }();
    return cell;
}

inline const KUiItemBuySelInfo& SamplePrice()
{
    static const KUiItemBuySelInfo price{.szItemName = "Kiếm", .nPrice = 120};
    return price;
}

/// The words of a speaker in pages, as the server's script sends them: `nArg` gives their count, from one to four.
inline void SpeakSampleWords(int nArg)
{
    static const std::vector<KUiInformationParam> pages = [] {
        std::vector<KUiInformationParam> all(4);
        for (size_t n = 0; n < all.size(); ++n) {
            const std::string text = fmt::format("Trang {}: hãy đến gặp trưởng làng.", n + 1);
            std::ranges::copy(text, all[n].sInformation);
            all[n].nInforLen = static_cast<int16_t>(text.size());
            std::ranges::copy(std::string_view("Tiếp"), all[n].sConfirmText);
            all[n].bNeedConfirmNotify = n % 2 == 1;
        }
        return all;
    }();
    g_UiInformation2.SpeakWords(std::span(pages).first(1 + nArg % pages.size()));
}

/// The pick list of the objects on the ground near the player: `nArg` gives their count, up to two past its rows.
inline void ShowSampleObjects(int nArg)
{
    static const std::vector<LISTPICKOBJECT> objects = [] {
        std::vector<LISTPICKOBJECT> all(KUiObjectPick::kMaxRows + 2);
        for (size_t n = 0; n < all.size(); ++n) {
            const std::string name = fmt::format("Vật {}", n + 1);
            std::ranges::copy(name, all[n].szObjName);
            all[n].nObjIndex = static_cast<int32_t>(n + 1);
            all[n].szColor = 0xFFFFFF00u - static_cast<uint32_t>(n);
        }
        return all;
    }();
    KUiObjectPick::OpenWindow();
    KUiObjectPick::SetObjectList(std::span(objects).first(static_cast<size_t>(nArg) % (objects.size() + 1)));
}

/// The mini map while it shows in its browsing or its large layout; in the small one, which it has all through the
/// game, its own row reaches it.
inline KWndWindow* LargeMiniMap()
{
    const MINIMAP_MODE eMode = MapGetMode();
    return eMode == MINIMAP_M_BRIEF_PIC_BROWSE || eMode == MINIMAP_M_XXL_PIC ? KUiMiniMap::GetSelf() : nullptr;
}

/// A message to the system message centre, as the login logic and the script send them and as the centre takes
/// requests from other players: `nArg` chooses its type and what a tap on it does; a request names "Friend" in its
/// block, which from the second round of `nArg` on is cut short. Four texts, so that the centre meets its duplicates.
inline void SendSampleSystemMessage(int nArg)
{
    static constexpr std::pair<SYS_MESSAGE_TYPE, SYS_MESSAGE_CONFIRM_TYPE> kKinds[] = {
        {SMT_SYSTEM, SMCT_NONE},
        {SMT_SYSTEM, SMCT_CLICK},
        {SMT_SYSTEM, SMCT_MSG_BOX},
        {SMT_PLAYER, SMCT_UI_RENASCENCE},
        {SMT_SYSTEM, SMCT_UI_ATTRIBUTE},
        {SMT_SYSTEM, SMCT_UI_SKILLS},
        {SMT_MISSION, SMCT_UI_ATTRIBUTE_SKILLS},
        {SMT_TEAM, SMCT_UI_TEAM_INVITE},
        {SMT_TEAM, SMCT_UI_TEAM_APPLY},
        {SMT_TEAM, SMCT_UI_TEAM},
        {SMT_PLAYER, SMCT_UI_INTERVIEW},
        {SMT_FRIEND, SMCT_UI_FRIEND_INVITE},
        {SMT_PLAYER, SMCT_UI_TRADE},
        {SMT_SYSTEM, SMCT_DISCONNECT},
        {SMT_CLIQUE, SMCT_UI_TONG_JOIN_APPLY},
        {SMT_PLAYER, SMCT_UI_GAMEP2P},
        {SMT_MISSION, SMCT_UI_MAIL},
        {SMT_NORMAL, SMCT_NONE},
    };
    constexpr size_t kKindCount = std::size(kKinds);
    const auto& [eType, eConfirm] = kKinds[static_cast<size_t>(nArg) % kKindCount];
    const bool bCut = static_cast<size_t>(nArg) >= kKindCount;
    std::array<uint8_t, KUiSysMsgCentre::kRequestBlockSize> block{};
    constexpr size_t kPlayerValueAt = 36;
    std::ranges::copy(std::string_view("Friend"), block.begin());
    block[kPlayerValueAt] = 9;
    KSystemMessage message{.eType = static_cast<uint8_t>(eType),
                           .byConfirmType = static_cast<uint8_t>(eConfirm),
                           .byParamSize = static_cast<uint8_t>(bCut ? 20 : block.size())};
    const std::string text = fmt::format("Thông báo {}", nArg % 4);
    std::ranges::copy(text, message.szMessage);
    KUiSysMsgCentre::AMessageArrival(&message, block.data());
}

#define ORVO_WINDOW(family, Window, ...)                                                                               \
    GameWindow                                                                                                         \
    {                                                                                                                  \
        family, #Window, [](int nArg) { (void)nArg, __VA_ARGS__; }, SelfOf<Window>                                     \
    }

/// A window that is one object all through the game, shown by a call that fills it.
#define ORVO_GLOBAL_WINDOW(family, Window, object, ...)                                                                \
    GameWindow                                                                                                         \
    {                                                                                                                  \
        family, #Window, [](int nArg) { (void)nArg, __VA_ARGS__; }, []() -> KWndWindow* { return &object; }            \
    }

/// A window that another one opens: its row opens nothing, and reaches it only while it shows.
#define ORVO_SHOWN_WINDOW(family, Window, self)                                                                        \
    GameWindow                                                                                                         \
    {                                                                                                                  \
        family, #Window, [](int) {}, []() -> KWndWindow* { return self; }                                              \
    }

/// The popup menu that a window offered (a friend's deeds, the groups of friends, the emotes, a channel), which is no
/// window: the row chooses the item of its argument's low 5 bits, as a tap on that item does (on its picture, where an
/// anchored list shows one, with the next bit), and the caller hears of the choice.
inline void ChoosePopupItem(int nArg)
{
    const KPopupMenuData* pMenu = KPopupMenu::GetMenu();
    if (!pMenu || pMenu->Items.empty())
        return;
    const int nItem = (nArg & 31) % static_cast<int>(pMenu->Items.size());
    if (nArg & 32)
        KPopupMenu::SelectItemPicture(nItem, true);
    else
        KPopupMenu::SelectItem(nItem, true);
}

inline const std::vector<GameWindow>& GameWindows();

/// The panels of the shell's list, which the game's buttons open through it. The row of the list opens the panel of its
/// argument (its place in the list) as the shell's opener does, and then stands for that panel's own row while the
/// panel shows, so that the steps after it act on the panel. The input's start forgets the panel.
inline std::optional<size_t>& OpenedPanelRow()
{
    static std::optional<size_t> row;
    return row;
}

inline KWndWindow* OpenedPanel();

inline void OpenListedPanel(int nArg)
{
    const std::vector<UiWindows::PanelView> panels = UiWindows::ListPanels();
    const UiWindows::PanelView& panel = panels[static_cast<size_t>(nArg) % panels.size()];
    OpenedPanelRow().reset();
    KWndWindow* const pOpened = panel.open ? panel.open() : nullptr;
    if (!pOpened)
        return;
    const std::vector<GameWindow>& windows = GameWindows();
    for (size_t n = 0; n < windows.size(); ++n) {
        if (windows[n].self != OpenedPanel && windows[n].self() == pOpened) {
            OpenedPanelRow() = n;
            return;
        }
    }
}

inline KWndWindow* OpenedPanel()
{
    const std::optional<size_t> row = OpenedPanelRow();
    return row ? GameWindows()[*row].self() : nullptr;
}

inline const std::vector<GameWindow>& GameWindows()
{
    static const std::vector<GameWindow> windows = {
        ORVO_WINDOW("social", KUiFaceSelector, KUiFaceSelector::OpenWindow(nullptr, 0)),
        ORVO_WINDOW("item", KUiStatus, KUiStatus::OpenWindow()),
        ORVO_WINDOW("item", KUiItem, KUiItem::OpenWindow()),
        ORVO_WINDOW("item", KUiSkills, KUiSkills::OpenWindow(nArg % 10 - 1)),
        ORVO_WINDOW("dialog", KUiOptions, KUiOptions::OpenWindow()),
        ORVO_WINDOW("trade", KUiStoreBox, KUiStoreBox::OpenWindow(nArg & 1, (nArg >> 1) & 1)),
        ORVO_WINDOW("social", KUiTeamManage, KUiTeamManage::OpenWindow()),
        ORVO_WINDOW("trade", KUiBoxPass, KUiBoxPass::OpenWindow(nullptr, 0)),
        ORVO_WINDOW("trade", UiCreatePass, UiCreatePass::OpenWindow(nullptr, 0)),
        ORVO_WINDOW("trade", KUiBoxPass2, KUiBoxPass2::OpenWindow(nullptr, 0)),
        ORVO_WINDOW("trade", KUiTradeConfirm,
                    KUiTradeConfirm::OpenWindow(&SampleCell(), &SamplePrice(), TRADE_CONFIRM_ACTION(nArg % 4))),
        ORVO_WINDOW("trade", KUiTradeConfirm2, KUiTradeConfirm2::OpenWindow(&SampleCell(), &SamplePrice())),
        ORVO_WINDOW("trade", KUiTradeConfirm3, KUiTradeConfirm3::OpenWindow(&SampleCell(), nArg % 3)),
        ORVO_WINDOW("trade", KUiShop, KUiShop::OpenWindow(100, nArg & 1)),
        ORVO_WINDOW("social", KUiSelPlayerNearby, KUiSelPlayerNearby::OpenWindow()),
        ORVO_WINDOW("dialog", KUiHelper, KUiHelper::OpenWindow(true)),
        ORVO_WINDOW("dialog", KUiHelper2, KUiHelper2::OpenWindow()),
        ORVO_WINDOW("task", UiCamNangHK, UiCamNangHK::OpenWindow(true)),
        ORVO_WINDOW("task", KUiTaskNote, KUiTaskNote::OpenWindow()),
        ORVO_WINDOW("item", KUiParadeItem, KUiParadeItem::OpenWindow(nullptr)),
        ORVO_WINDOW("social", KUiStrengthRank, KUiStrengthRank::OpenWindow()),
        ORVO_WINDOW("item", UiEquipEx, UiEquipEx::OpenWindow()),
        ORVO_WINDOW("social", KUiPostMsgItem, KUiPostMsgItem::OpenWindow(nArg % 4)),
        ORVO_WINDOW("social", UiAvatar, UiAvatar::OpenWindow()),
        ORVO_WINDOW("dialog", UiMoreOption, UiMoreOption::OpenWindow(true)),
        ORVO_WINDOW("dialog", KUiProcess, KUiProcess::OpenWindow("Đang làm", 1000 + 100 * nArg)),
        ORVO_WINDOW("task", UiTask, UiTask::OpenWindow(true)),
        ORVO_WINDOW("game", KUiTreasure, KUiTreasure::OpenWindow()),
        ORVO_WINDOW("game", KUiLuckyGamb, KUiLuckyGamb::OpenWindow()),
        ORVO_WINDOW("dialog", KUiGetString,
                    KUiGetString::OpenWindow("Tên", "", nullptr, 0, 1, 16, true, 99, (nArg & 1) != 0)),
        ORVO_WINDOW("social", KUiRoomInput, KUiRoomInput::OpenWindow("Phòng", "", nullptr, 0, 1, 16)),
        ORVO_WINDOW("social", KUiRoomInput2, KUiRoomInput2::OpenWindow("Mật khẩu", "", nullptr, 0, 1, 16)),
        ORVO_WINDOW("item", KUiSplitItem, KUiSplitItem::OpenWindow(&SampleCell(), &SamplePrice())),
        ORVO_WINDOW("item", KUiGetMoney, KUiGetMoney::OpenWindow(nArg * 10, 1000, nullptr, 0)),
        ORVO_WINDOW("trade", UiMarket, UiMarket::OpenWindow()),
        ORVO_WINDOW("trade", KUiSaleTitle, KUiSaleTitle::OpenWindow(nullptr, 0)),
        ORVO_WINDOW("trade", KUiItemSale, KUiItemSale::OpenWindow(nArg % 4)),
        ORVO_WINDOW("game", VBottleGame, VBottleGame::OpenWindow(nullptr)),
        ORVO_WINDOW("game", VUiMysBox, VUiMysBox::OpenWindow(nullptr)),
        ORVO_WINDOW("map", KUiGetPos, KUiGetPos::OpenWindow(200, 200, nullptr, 0, nullptr)),
        ORVO_WINDOW("map", UiBattleRank, UiBattleRank::OpenWindow(true)),
        ORVO_WINDOW("map", UiBattleAchieve, UiBattleAchieve::OpenWindow(true)),
        ORVO_WINDOW("map", UiCityWarRank, UiCityWarRank::OpenWindow(true)),
        ORVO_WINDOW("autoplay", KUiAutoPlay, KUiAutoPlay::OpenWindow()),
        ORVO_WINDOW("hud", KUiSkillControl, KUiSkillControl::OpenWindow()),
        ORVO_WINDOW("social", KUiNotify, KUiNotify::OpenWindow(true)),
        ORVO_WINDOW("task", KUiActivityDaily, KUiActivityDaily::OpenWindow()),
        ORVO_WINDOW("task", KUiRules, KUiRules::OpenWindow()),
        ORVO_WINDOW("craft", KUiItemChangeRes, KUiItemChangeRes::OpenWindow(nArg % 4)),
        ORVO_WINDOW("market", KUiChoTroi, KUiChoTroi::OpenWindow(nArg % 3)),
        ORVO_WINDOW("market", KUiDiBao, KUiDiBao::OpenWindow()),
        ORVO_WINDOW("mail", KUiMailBox, KUiMailBox::OpenWindow()),
        ORVO_WINDOW("companion", KUiCompanion, KUiCompanion::OpenWindow()),
        ORVO_WINDOW("market", KUiPShopOwner, KUiPShopOwner::OpenWindow()),
        ORVO_WINDOW("market", KUiPShopPlace, KUiPShopPlace::OpenWindow()),
        ORVO_WINDOW("game", VUiRPS,
                    [] {
                        static const V1Value1Name info[4] = {{1, "Kéo"}, {2, "Búa"}, {3, "Bao"}, {100, "Cược"}};
                        return VUiRPS::OpenWindow(info, true);
                    }()),
        ORVO_WINDOW("guild", KUiTongManager, KUiTongManager::OpenWindow(nArg % 3 == 0 ? 0 : 77)),
        ORVO_WINDOW("guild", KUiTongCreateSheet, KUiTongCreateSheet::OpenWindow()),
        ORVO_WINDOW("guild", KUiTongAssignBox, KUiTongAssignBox::OpenWindow("Friend", nArg % 4, nullptr)),
        ORVO_WINDOW("guild", UiTongDistribute, UiTongDistribute::OpenWindow(nArg & 1, "Chia", nullptr, 0)),
        ORVO_WINDOW("guild", KUiTongGetString, KUiTongGetString::OpenWindow("Tên", "", nullptr, 0, "Friend", 1, 16)),
        ORVO_WINDOW("craft", KUiTrembleItem, KUiTrembleItem::OpenWindow()),
        ORVO_WINDOW("craft", KUiSignet, KUiSignet::OpenWindow()),
        ORVO_WINDOW("hud", KUiPlayerBar, KUiPlayerBar::OpenWindow(false)),
        ORVO_WINDOW("dialog", KUiMsgSel, KUiMsgSel::OpenWindow(&SampleQuestion())),
        ORVO_WINDOW("dialog", KUiMsgSel2, KUiMsgSel2::OpenWindow(&SampleQuestion(), nullptr)),
        ORVO_WINDOW("hud", KUiHeaderControlBar, KUiHeaderControlBar::OpenWindow()),
        ORVO_WINDOW("hud", KUiToolsControlBar, KUiToolsControlBar::OpenWindow()),
        ORVO_WINDOW("hud", KUiESCDlg, KUiESCDlg::OpenWindow()),
        ORVO_WINDOW("hud", KUiSysMsgCentre, KUiSysMsgCentre::OpenWindow()),
        ORVO_WINDOW("hud", KUiNewsMessage, KUiNewsMessage::OpenWindow()),
        ORVO_WINDOW("hud", KUiNewsMessage2, KUiNewsMessage2::OpenWindow()),
        ORVO_WINDOW("trade", KUiTrade,
                    [] {
                        static const KUiPlayerItem other{.Name = "Friend", .uId = 9};
                        return KUiTrade::OpenWindow(&other);
                    }()),
        ORVO_WINDOW("dialog", VUiMsgSelItem, VUiMsgSelItem::OpenWindow(&SampleQuestion())),
        ORVO_WINDOW("social", KUiMsgCentrePad, KUiMsgCentrePad::OpenWindow()),
        ORVO_WINDOW("social", KUiChatCentre, KUiChatCentre::OpenWindow()),
        ORVO_WINDOW("social", UiPlayer_Interract, UiPlayer_Interract::OpenWindow(nArg & 1)),
        ORVO_WINDOW("map", KUiFightBoss, KUiFightBoss::OpenWindow()),
        ORVO_WINDOW("map", KUiKillerNum, KUiKillerNum::OpenWindow(nArg)),
        ORVO_WINDOW("map", KUiMiniMap, KUiMiniMap::OpenWindow()),
        ORVO_WINDOW("dialog", UiGive, UiGive::OpenWindow(&SampleQuestion())),
        ORVO_WINDOW("companion", KUiCompanionCreate, KUiCompanionCreate::OpenWindow()),
        ORVO_WINDOW("market", KUiChoTroiSell, KUiChoTroiSell::OpenWindow()),
        ORVO_SHOWN_WINDOW("autoplay", UiAutoDTask, UiAutoDTask::GetSelf()),
        ORVO_SHOWN_WINDOW("autoplay", UiAutoSeries, UiAutoSeries::GetSelf()),
        ORVO_SHOWN_WINDOW("autoplay", UiAutoCoord, UiAutoCoord::GetSelf()),
        ORVO_SHOWN_WINDOW("dialog", KUiInformation, &g_UiInformation),
        ORVO_GLOBAL_WINDOW("dialog", KUiInformation2, g_UiInformation2, SpeakSampleWords(nArg)),
        ORVO_GLOBAL_WINDOW("dialog", KUiInformation3, g_UiInformation3,
                           UIAcceptInvite("Friend mời bạn vào đội.", nullptr, "Đồng ý", "Từ chối", uintptr_t(nArg))),
        ORVO_WINDOW("dialog", UiShowPrize, UiShowPrize::OpenWindow(&SampleQuestion())),
        ORVO_SHOWN_WINDOW("dialog", KUiButtonDesc, KUiButtonDesc::GetSelf()),
        ORVO_SHOWN_WINDOW("dialog", KUiSaveItemInHand, KUiSaveItemInHand::GetSelf()),
        ORVO_WINDOW("craft", KUiEnchase, KUiEnchase::OpenWindow()),
        ORVO_WINDOW("craft", KUiSmelt, KUiSmelt::OnOpenRequest()),
        ORVO_WINDOW("craft", UIAnchemy, UIAnchemy::OpenWindow()),
        ORVO_WINDOW("guild", KUiTongRate, KUiTongRate::OpenWindow()),
        ORVO_SHOWN_WINDOW("guild", KUiTongChangeCamp, KUiTongChangeCamp::GetSelf()),
        ORVO_SHOWN_WINDOW("trade", KUiExpandWarehouse, KUiExpandWarehouse::GetSelf()),
        ORVO_SHOWN_WINDOW("market", KUiDiBaoSell, KUiDiBaoSell::GetSelf()),
        ORVO_SHOWN_WINDOW("market", KUiChoTroiBuy, KUiChoTroiBuy::GetSelf()),
        ORVO_SHOWN_WINDOW("hud", KUiCustomPos, KUiCustomPos::GetSelf()),
        GameWindow{"social", "KPopupMenu", ChoosePopupItem, []() -> KWndWindow* { return nullptr; }},
        ORVO_WINDOW("dialog", KUiHelpNewMem, KUiHelpNewMem::OpenWindow(nArg % (kHelpStep_Reserved31 + 1))),
        ORVO_WINDOW("dialog", KUiObjectPick, ShowSampleObjects(nArg)),
        // It only sends: the centre's own row reaches the centre.
        GameWindow{"hud", "SystemMessage", SendSampleSystemMessage, []() -> KWndWindow* { return nullptr; }},
        ORVO_WINDOW("map", KUiWorldmap, MapSetMode(MINIMAP_M_WORLD_MAP)),
        ORVO_WINDOW("map", KUiCavemap, MapSetMode(MINIMAP_M_CAVE_MAP)),
        GameWindow{"map", "KUiMiniMapLarge",
                   [](int nArg) { MapSetMode(nArg & 1 ? MINIMAP_M_XXL_PIC : MINIMAP_M_BRIEF_PIC_BROWSE); },
                   LargeMiniMap},
        GameWindow{"shell", "UiWindows::ListPanels", OpenListedPanel, OpenedPanel},
    };
    return windows;
}

#undef ORVO_WINDOW
#undef ORVO_SHOWN_WINDOW
#undef ORVO_GLOBAL_WINDOW

} // namespace fuzz
