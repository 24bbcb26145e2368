/*
 * Plays a person at the client: each action finds a window or character, taps or types through
 * WholeClient and FrontEndFixture, then steps the client until the effect shows. The first step
 * that fails ends the action with its reason in Done. Actions on the bag share OpenBag, TapBagCell
 * and FromBag, and those that end in a notice finish with TakeMessageBox. Several begin where
 * another window already stands open, such as a trade or the market, so the caller has to bring
 * that about first. Names and texts come mostly as UTF-8 and are turned into TCVN3 before they are
 * compared with what the client holds.
 */
#include "tests/support/app/PlayerTouches.h"

#include "base/text/CodePage.h"
#include "core/item/KItem.h"
#include "core/item/KItemSet.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/NpcDefs.h"
#include "core/player/KPlayer.h"
#include "host/app/Clock.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/item/KUiItem.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/market/KUiChoTroiBuy.h"
#include "ui/market/KUiChoTroiSell.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/social/PlayerActions.h"
#include "ui/trade/KUiPlayerShop.h"
#include "ui/trade/KUiTrade.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "widgets/control/KWndText.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/list/KScrollMessageListBox.h"
#include "widgets/list/KWndMessageButton.h"

#include <fmt/format.h>

using W = WholeClient;

namespace {

using UI = FrontEndFixture;

Done Ok(std::string text = {})
{
    return {true, std::move(text)};
}

Done Fail(std::string_view why)
{
    return {false, std::string(why)};
}

/// The first cell of the grid that holds something, row by row, of a name that holds `nameTcvn3` when it is given.
std::optional<std::pair<int, int>> FirstFilled(const KWndObjectMatrix& grid, std::string_view nameTcvn3 = {})
{
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            KUiDraggedObject object;
            // Without a name any object counts. With one, the id has to lie between 1 and MAX_ITEM
            // - 1 before it may index Item.
            if (grid.GetObject(object, x, y) &&
                (nameTcvn3.empty() || (object.uId > 0 && object.uId < MAX_ITEM &&
                                       Item[object.uId].GetName().find(nameTcvn3) != std::string::npos)))
                return std::pair{x, y};
        }
    }
    return std::nullopt;
}

int FreeBagCells()
{
    // TakeMail and BuyFromStall read this before their last tap and again after it: a lower count
    // is their sign that something came into the bag.
    return LocalPlayer().m_ItemList.CalcFreeItemCellCount();
}

/// Taps until the condition holds, a few times over: a tap that comes while a window still slides may go astray. The
/// wait between two taps is on the client's clock, which a loaded machine slows: on the wall clock, two taps of a cell
/// could come within the client's double tap, which uses the thing instead of describing it.
bool TapUntil(const std::function<void()>& tap, const std::function<bool()>& condition)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        tap();
        const host::Microseconds until = host::SteadyTime() + std::chrono::seconds(2);
        // The wait also ends when the two seconds are over, so the condition is asked once more to
        // tell success from a timeout. Four tries make about eight seconds of client time before
        // the caller gets false.
        if (W::StepUntil([&] { return condition() || host::SteadyTime() > until; }) && condition())
            return true;
    }
    return false;
}

} // namespace

Done Touches::Say(const std::string& channel, const std::string& text)
{
    KUiPlayerBar* pBar = KUiPlayerBar::GetIfVisible();
    // The channels may not be there yet when the bar already shows, and the menu is made of them,
    // so the wait comes before the tap.
    if (!pBar || !W::StepUntil([] { return KUiMsgCentrePad::GetChannelCount() > 0; }))
        return Fail("no chat bar");
    // The channel button offers the channels; the line goes on the one of that name.
    UI::TapOn(pBar, "ChannelBtn");
    if (!W::StepUntil([] { return KPopupMenu::GetMenu() != nullptr; }))
        return Fail("no channel menu");
    const auto& items = KPopupMenu::GetMenu()->Items;
    const std::string wanted = Utf8ToTcvn3(channel);
    const auto found = std::ranges::find_if(items, [&](const KPopupMenuItem& item) {
        // Part of the entry's text is enough, and the first entry that holds it wins, so a name
        // contained in another channel's may pick that one.
        return std::string_view(item.szData).find(wanted) != std::string_view::npos;
    });
    if (found == items.end())
        return Fail("no such channel");
    KPopupMenu::SelectItem(static_cast<int>(found - items.begin()), true);
    // Typed after what the box holds: a linked item's name stays in front.
    W::Tap(UI::Control(pBar, "InputEdit"));
    W::TypeText(text);
    W::PressKey(host::Key::Enter);
    UI::TapOn(pBar, "SendBtn");
    // Nothing is awaited after the tap: success here means that the line was handed to the client,
    // and Heard can tell whether it arrived.
    return Ok();
}

Done Touches::Heard(const std::string& text)
{
    const std::string wanted = Utf8ToTcvn3(text);
    std::string line;
    // Each step reads all six lists from their first message, so a line that came before this call
    // counts as well. The scan stops at the match, which leaves that message in `line` for the
    // answer.
    const bool bHeard = W::StepUntil([&] {
        KUiMsgCentrePad* pPad = KUiMsgCentrePad::GetSelf();
        if (!pPad)
            return false;
        for (const KWndMessageListBox* pRoom : {&pPad->m_ChatRoom, &pPad->m_WhisperRoom, &pPad->m_FactionRoom,
                                                &pPad->m_SocietyRoom, &pPad->m_OtherRoom, &pPad->m_Sys}) {
            for (int i = 0; i < pRoom->GetMsgCount(); ++i) {
                line = pRoom->GetOneMessage(i, true).value_or("");
                if (line.find(wanted) != std::string::npos)
                    return true;
            }
        }
        return false;
    });
    return bHeard ? Ok(Tcvn3ToUtf8(line)) : Fail("not heard");
}

std::optional<std::pair<int, int>> Touches::OpenBag(const std::string& thingUtf8)
{
    if (!KUiItem::GetIfVisible() && W::HudButton("Tool_Player_Items"))
        W::Tap(*W::HudButton("Tool_Player_Items"));
    // A bag that does not open and a bag without a matching thing both give nullopt, so callers
    // report them with the same words.
    if (!W::StepUntil([] { return KUiItem::GetIfVisible() != nullptr; }))
        return std::nullopt;
    // It slides in.
    W::Pause(600);
    return FirstFilled(KUiItem::GetSelf()->GetItemBox(), Utf8ToTcvn3(thingUtf8));
}

void Touches::TapBagCell(std::pair<int, int> cell)
{
    KWndObjectMatrix& bag = KUiItem::GetSelf()->GetItemBox();
    W::CenterOf(bag);
    // The cell's rectangle is in the bag's own coordinates, while a tap needs those of the screen.
    // The bag has to be open, and the cell is one that OpenBag found.
    W::Tap(bag.ToWorldSpace(bag.GetCellRect(cell.first, cell.second).GetCenter()));
}

Done Touches::FromBag(const std::string& thing, int nButton)
{
    const auto cell = OpenBag(thing);
    if (!cell)
        return Fail("nothing of that name in the bag");
    // TapUntil returns true just when the description shows, which is why the next line may use it
    // without a check.
    if (!TapUntil([&] { TapBagCell(*cell); }, [] { return KUiButtonDesc::GetIfVisible() != nullptr; }))
        return Fail("no description");
    // `nButton` indexes the description's buttons: LinkItem passes kChat, SendMail and
    // ListOnMarket pass kMain. A button can exist and yet be hidden for this thing, hence the
    // check.
    KWndButton& button = KUiButtonDesc::GetIfVisible()->m_pDescBtn[nButton];
    if (!button.IsVisible())
        return Fail("the description has no such button");
    // It slides in.
    W::Pause(400);
    W::Tap(button);
    return Ok();
}

Done Touches::LinkItem()
{
    // The empty name makes FirstFilled accept whatever lies in the first filled cell.
    if (const Done linked = FromBag({}, KUiButtonDesc::kChat); !linked.bOk)
        return linked;
    if (UI::TextOf(KUiPlayerBar::GetIfVisible(), "InputEdit").empty())
        return Fail("no link in the chat box");
    // The bag is closed so that the chat bar is left free; the link stays in the box, and Say
    // types behind it.
    UI::TapOn(KUiItem::GetSelf(), "CloseBtn");
    return Ok(Tcvn3ToUtf8(UI::TextOf(KUiPlayerBar::GetIfVisible(), "InputEdit")));
}

Done Touches::TradeLock(const std::string& money)
{
    if (!W::StepUntil([] { return KUiTrade::GetIfVisible() != nullptr; }))
        return Fail("no trade");
    KUiTrade& trade = *KUiTrade::GetSelf();
    // The money is typed before the tap on m_Ok, since that tap locks the offer as it stands.
    UI::TypeInto(&trade, "SelfMoney", money);
    W::Tap(trade.m_Ok);
    return Ok();
}

Done Touches::TradeConfirm()
{
    KUiTrade* pTrade = KUiTrade::GetIfVisible();
    // The button stays disabled until the trade may be confirmed, so this wait is what holds the
    // action back until the other side is ready too.
    if (!pTrade || !W::StepUntil([&] { return !pTrade->m_Trade.IsDisabled(); }))
        return Fail("the trade cannot be confirmed");
    W::Tap(pTrade->m_Trade);
    return Ok();
}

Done Touches::Walk()
{
    const KNpc& me = Npc[LocalPlayer().m_nIndex];
    // Going north lowers y. From 5000, for instance, the walk counts once y is under 4850. The
    // start is taken once, so ground gained in a failed try counts towards the next.
    const int nFrom = me.GetMpsPos().y;
    const host::Vec2 stick(250, 200);
    if (!KUiSkillControl::IsTouchOnMoveJoystick(stick))
        return Fail("no move stick");
    // Right after entering, a notice that slides in may take the first touch, as it would a player's: he tries again.
    for (int nTry = 0; nTry < 3; ++nTry) {
        W::TouchDown(stick);
        W::TouchMove(stick + host::Vec2(0, 60));
        int nFrames = 0;
        // The wait ends by distance or after 1200 frames, so the distance is tested again to know
        // which it was.
        const bool bWalked = W::StepUntil([&] { return me.GetMpsPos().y < nFrom - 150 || ++nFrames > 20 * 60; }) &&
                             me.GetMpsPos().y < nFrom - 150;
        // The finger is lifted after a failed try as well, or the next one would begin with the
        // stick still held.
        W::TouchUp(stick + host::Vec2(0, 60));
        if (bWalked)
            return Ok();
    }
    return Fail("the hero stays");
}

Done Touches::ComeBelow(const std::string& nameUtf8, int nDepth)
{
    // An index of zero or less means that no character of that name is known here.
    const int nOther = NpcSet.SearchName(Utf8ToTcvn3(nameUtf8));
    if (nOther <= 0)
        return Fail("the player is not shown");
    const tagPOINT at = Npc[nOther].GetMpsPos();
    // A greater y lies nearer the eye: with the player at y 3000 and a depth of 100, the goal is y
    // 3100. It is fixed now and does not follow him if he moves.
    const testbed::Spot goal{at.x, at.y + nDepth};
    const KNpc& me = Npc[LocalPlayer().m_nIndex];
    const host::Vec2 stick(250, 200);
    if (!KUiSkillControl::IsTouchOnMoveJoystick(stick))
        return Fail("no move stick");
    // The stick is pushed towards the goal as it is seen, whose depth the screen shows at half size, and aimed anew as
    // the hero goes.
    const auto aim = [&] {
        const tagPOINT now = me.GetMpsPos();
        // The vertical part is turned round because the stick's y grows upwards while the map's
        // grows downwards. A hero 80 left of the goal and 120 below it gets the way (80, 60).
        return host::Vec2(static_cast<float>(goal.x - now.x), static_cast<float>(now.y - goal.y) / 2);
    };
    host::Vec2 pushed = stick;
    W::TouchDown(stick);
    int nFrames = 0;
    (void)W::StepUntil([&] {
        const host::Vec2 way = aim();
        const float length = std::hypot(way.x, way.y);
        // Stopping under a length of 6 also keeps the division below away from zero. The limit of
        // 900 frames ends the walk when something blocks the hero; the check at the end then
        // reports where he stands.
        if (length < 6 || ++nFrames > 15 * 60)
            return true;
        // The push is scaled to a length of 60 whatever the distance: the way (80, 60) is 100 long
        // and becomes (48, 36).
        pushed = stick + way * (60 / length);
        W::TouchMove(pushed);
        return false;
    });
    W::TouchUp(pushed);
    (void)W::StepUntil([&] { return me.m_Doing == do_stand; });
    // The position is read after he stands, since he may still move for a moment once the stick is
    // let go. Up to 24 units off on either axis is accepted.
    const tagPOINT now = me.GetMpsPos();
    if (std::abs(now.x - goal.x) > 24 || std::abs(now.y - goal.y) > 24)
        return Fail(fmt::format("the hero stands at {}, {}, not at {}, {}", now.x, now.y, goal.x, goal.y));
    return Ok();
}

Done Touches::SendMail(const std::string& toTcvn3, const std::string& subject, const std::string& body,
                       const std::vector<std::string>& things)
{
    // Names may hold the game's hard space, which nobody types: the player's menu fills in the addressee.
    if (!W::ActOnPlayer(toTcvn3, kActMail))
        return Fail("no mail in the player's menu");
    // The bag has to show along with the letter, because the things are attached from it.
    if (!W::StepUntil(
            [] { return KUiMailBox::GetIfVisible() && KUiMailBox::IsComposeMode() && KUiItem::GetIfVisible(); }))
        return Fail("no letter to write");
    KUiMailBox& mail = *KUiMailBox::GetSelf();
    // The addressee is compared whole, before anything is typed or attached, so that a letter to
    // somebody else does not go out.
    if (mail.m_EditTo.GetText() != toTcvn3)
        return Fail("the letter is not to him");
    UI::TypeInto(&mail, "EditSubject", subject);
    UI::TypeInto(&mail, "EditBody", body);
    // Its description puts each into the letter, where the player sees it.
    const auto attached = [&] {
        // Counts the letter's boxes that hold something; the object itself is of no interest.
        return std::ranges::count_if(mail.m_AttachBox, [](const KWndObjectBox& box) {
            KUiDraggedObject held;
            return box.GetObject(held);
        });
    };
    for (size_t i = 0; i < things.size(); ++i) {
        if (const Done put = FromBag(things[i], KUiButtonDesc::kMain); !put.bOk)
            return put;
        // The count has to reach i + 1 before the next thing is taken: 1 after the first, 2 after
        // the second. Otherwise a thing that did not arrive would be hidden by the one after it.
        if (!W::StepUntil([&] { return attached() == static_cast<long>(i + 1); }))
            return Fail(things[i] + " is not seen in the letter");
    }
    // A quick answer may have closed the letter before a step sees it being sent, so a letter no
    // longer composed counts as sent too.
    if (!TapUntil([&] { W::Tap(mail.m_BtnSend); }, [&] { return mail.IsSending() || !mail.IsComposing(); }))
        return Fail("the letter is not sent");
    if (!W::StepUntil([&] { return !mail.IsSending() && !mail.IsComposing(); }))
        return Fail("the letter does not leave");
    return Ok();
}

Done Touches::WriteMail(const std::string& toUtf8, const std::string& subject, const std::string& body)
{
    if (!KUiMailBox::GetIfVisible()) {
        KWndWindow* pButton = W::HudButton("Tool_Player_Mail");
        if (!pButton)
            return Fail("no mail button");
        W::Tap(*pButton);
    }
    if (!W::StepUntil([] { return KUiMailBox::GetIfVisible() != nullptr; }))
        return Fail("no mailbox");
    KUiMailBox& mail = *KUiMailBox::GetSelf();
    // A letter may already be open, and then the button is not needed.
    if (!mail.IsComposing())
        UI::TapOn(&mail, "BtnCompose");
    if (!W::StepUntil([&] { return mail.IsComposing(); }))
        return Fail("no letter to write");
    UI::TypeInto(&mail, "EditTo", toUtf8);
    UI::TypeInto(&mail, "EditSubject", subject);
    UI::TypeInto(&mail, "EditBody", body);
    // The body's keyboard stays up after its Enter, which begins a new line: the first tap puts it away.
    if (!TapUntil([&] { W::Tap(mail.m_BtnSend); }, [&] { return mail.IsSending(); }))
        return Fail("the letter is not sent");
    // Sending ends with the answer, whichever it is. What tells them apart is the next check: a
    // refused letter is open for writing again, an accepted one is not.
    if (!W::StepUntil([&] { return !mail.IsSending(); }))
        return Fail("no answer to the letter");
    if (mail.IsComposing())
        return Fail("the letter came back");
    // The mailbox says that it went.
    return TakeMessageBox();
}

Done Touches::StartStall(const std::string& thing, const std::string& price, const std::string& sign)
{
    const auto cell = OpenBag(thing);
    if (!cell)
        return Fail("nothing to sell");
    // This has to come before the cell is tapped: after it, the tap asks for a price, whereas in
    // FromBag the same tap brings up the description.
    UI::TapOn(KUiItem::GetSelf(), "MarkPriceBtn");
    W::Pause(600);
    TapBagCell(*cell);
    if (!W::StepUntil([] { return KUiSetPrice::GetIfVisible() != nullptr; }))
        return Fail("no price to set");
    UI::TypeInto(KUiSetPrice::GetSelf(), "PriceInput", price);
    UI::TapOn(KUiSetPrice::GetSelf(), "OkBtn");
    // The stall is opened after the price is confirmed, and the sign is asked for next. The hero's
    // own status, not the closing of a window, proves that the stall stands.
    UI::TapOn(KUiItem::GetSelf(), "MakeStallBtn");
    if (!W::StepUntil([] { return KUiSaleTitle::GetIfVisible() != nullptr; }))
        return Fail("no sign to write");
    UI::TypeInto(KUiSaleTitle::GetSelf(), "AdvEditor", sign);
    UI::TapOn(KUiSaleTitle::GetSelf(), "OkBtn");
    return W::StepUntil([] { return g_UiBase.GetStatus() == UIS_S_SITDOWN_SALE; }) ? Ok() : Fail("no stall");
}

Done Touches::LookAt(const std::string& name)
{
    const int nIdx = NpcSet.SearchName(Utf8ToTcvn3(name));
    if (nIdx <= 0)
        return Fail("not shown");
    const KNpc& npc = Npc[nIdx];
    // The sign is given just while he keeps a stall and it has text. Otherwise the part after the
    // bar is empty, as in "standing | ". Nothing is awaited: the answer is what the client shows
    // at this moment.
    const bool bSign = npc.GetMenuState() == PLAYER_MENU_STATE_ACTIVED_SALE && !npc.m_szSaleInfo.empty();
    return Ok(fmt::format("{} | {}", npc.m_Doing == do_sit ? "seated" : "standing",
                          bSign ? Tcvn3ToUtf8(npc.m_szSaleInfo) : std::string()));
}

Done Touches::TakeMail(const std::string& subject)
{
    KWndWindow* pButton = W::HudButton("Tool_Player_Mail");
    if (!pButton)
        return Fail("no mail button");
    W::Tap(*pButton);
    const std::string wanted = Utf8ToTcvn3(subject);
    int nRow = -1;
    if (!W::StepUntil([&] {
            const KUiMailBox* pMail = KUiMailBox::GetIfVisible();
            // The search starts over in each step, as the rows may come after the mailbox shows.
            // The test of nRow stops it at the first match, so a later row cannot overwrite the
            // find.
            for (int i = 0; pMail && i < pMail->RowCount() && nRow < 0; ++i)
                nRow = pMail->Row(i).szLine.find(wanted) != std::string::npos ? i : -1;
            return nRow >= 0;
        }))
        return Fail("no such letter");
    KUiMailBox& mail = *KUiMailBox::GetSelf();
    W::Pause(300);
    W::Tap(*mail.m_MailList.FindLabelBtn(nRow));
    // The tapped letter itself has to be the one shown, with its things loaded; a preview left
    // from another letter would otherwise pass.
    if (!W::StepUntil([&] { return mail.ShownMailId() == mail.Row(nRow).nMailId && mail.PreviewCount() > 0; }))
        return Fail("the letter carries nothing");
    const int nFree = FreeBagCells();
    // Two signs are needed: the preview empties, and then the bag has fewer free cells. The count
    // was taken before the tap, so a thing that arrives at once is not missed.
    if (!TapUntil([&] { W::Tap(mail.m_BtnTake); }, [&] { return mail.PreviewCount() == 0; }))
        return Fail("the letter keeps its things");
    if (!W::StepUntil([&] { return FreeBagCells() < nFree; }))
        return Fail("nothing came into the bag");
    return Ok();
}

Done Touches::BuyFromStall(const std::string& owner)
{
    W::PutAwayNotices();
    const int nOwner = NpcSet.SearchName(Utf8ToTcvn3(owner));
    if (nOwner <= 0)
        return Fail("no such player here");
    // The player may be known here before his stall is, so his state is awaited instead of read
    // once.
    if (!W::StepUntil([&] { return Npc[nOwner].GetMenuState() == PLAYER_MENU_STATE_ACTIVED_SALE; }))
        return Fail("he keeps no stall here");
    const tagPOINT at = Npc[nOwner].GetMpsPos();
    if (!TapUntil(
            [&] {
                W::Tap(W::TouchOn({at.x, at.y - 40}));
            },
            [] { return KUiItemSale::GetIfVisible() && FirstFilled(KUiItemSale::GetSelf()->m_ItemBox); })) {
        return Fail("no stall");
    }
    KWndObjectMatrix& wares = KUiItemSale::GetSelf()->m_ItemBox;
    const auto cell = *FirstFilled(wares);
    W::Pause(600);
    W::Tap(wares.ToWorldSpace(wares.GetCellRect(cell.first, cell.second).GetCenter()));
    if (!W::StepUntil([] { return KUiTradeConfirm::GetIfVisible() != nullptr; }))
        return Fail("no price to confirm");
    // Counted before the purchase is confirmed, so that the bag's change can be put down to it.
    const int nFree = FreeBagCells();
    W::Tap(KUiTradeConfirm::GetSelf()->m_OkBtn);
    return W::StepUntil([&] { return FreeBagCells() < nFree; }) ? Ok() : Fail("nothing bought");
}

Done Touches::GuildPage(const std::string& button)
{
    KWndWindow* pGuildButton = W::HudButton("Tool_Player_Faction");
    if (!KUiTongManager::GetIfVisible() && pGuildButton)
        W::Tap(*pGuildButton);
    if (!W::StepUntil([] { return KUiTongManager::GetIfVisible() != nullptr; }))
        return Fail("no guild manager");
    KUiTongManager& manager = *KUiTongManager::GetSelf();
    // Ties each page's button to the list that it fills. A new page needs a line here, or it is
    // refused as unknown before its button is tapped.
    const std::pair<std::string_view, KWndMessageListBox*> pages[] = {
        {"BtnBaseInfo", &manager.m_GuildInfoPad.MemberList},
        {"BtnFunUse", &manager.m_FunUsePad.MemberList},
        {"BtnRightManage", &manager.m_RightMgrPad.MemberList}};
    const auto page = std::ranges::find(pages, button, [](const auto& each) { return each.first; });
    if (page == std::end(pages))
        return Fail("no such page");
    KWndMessageListBox& rows = *page->second;
    // Visible rows alone do not do, as the members may arrive after the page opens; an empty page
    // therefore ends as a failure.
    if (!TapUntil([&] { UI::TapOn(&manager, button); }, [&] { return rows.IsVisible() && rows.GetMsgCount() > 0; }))
        return Fail("the page shows no members");
    std::string shown;
    for (int i = 0; i < rows.GetMsgCount(); ++i)
        shown += (i ? " | " : "") + Tcvn3ToUtf8(rows.GetOneMessage(i, true).value_or(""));
    return Ok(shown);
}

Done Touches::TalkTo(const std::string& npc, const std::string& answer)
{
    int nNpc = 0;
    // The search is repeated in each step, since the NPC may appear only some time after the hero
    // arrives; the index found last is kept for use below.
    if (!W::StepUntil([&] { return (nNpc = NpcSet.SearchName(Utf8ToTcvn3(npc))) > 0; }))
        return Fail("no such NPC here");
    const tagPOINT at = Npc[nNpc].GetMpsPos();
    // A window of the screen may lie on him: the player walks towards him first.
    if (!W::WalkIntoReach([&] { return std::optional(testbed::Spot{at.x, at.y - 40}); }))
        return Fail("out of reach");
    if (!TapUntil(
            [&] {
                // The touch aims 40 up the map from the point where he stands, the same spot that
                // WalkIntoReach brought within reach.
                W::Tap(W::TouchOn({at.x, at.y - 40}));
            },
            [] { return ShownDialogue::GetIfVisible() != nullptr; }))
        return Fail("no question");
    // Looked up once, in the dialogue that has just opened. For a question that follows another,
    // AnswerQuestion keeps looking instead.
    const int nAnswer = ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3(answer));
    if (nAnswer < 0)
        return Fail("no such answer");
    W::Tap(*ShownDialogue::Answers().FindLabelBtn(nAnswer));
    return Ok();
}

Done Touches::AnswerQuestion(const std::string& answer)
{
    // The question before it may still show.
    int nAnswer = -1;
    if (!W::StepUntil([&] {
            // The wait is for the wanted answer and not just for a dialogue, so an older question
            // without that answer is passed over. One that has it too would be taken.
            return ShownDialogue::GetIfVisible() &&
                   (nAnswer = ShownDialogue::FindSelAnswerStr(Utf8ToTcvn3(answer))) >= 0;
        }))
        return Fail("no question with that answer");
    W::Pause(300);
    W::Tap(*ShownDialogue::Answers().FindLabelBtn(nAnswer));
    return Ok();
}

Done Touches::TakeMessageBox()
{
    if (!W::StepUntil([] { return g_UiInformation.IsVisible(); }))
        return Fail("no answer");
    // The text is read before the button is tapped, as the tap puts the box away.
    const std::string text = Tcvn3ToUtf8(UIMessageBox_GetString());
    W::Tap(g_UiInformation.m_FirstBtn);
    return Ok(text);
}

Done Touches::ListOnMarket(const std::string& thing, const std::string& price)
{
    if (!W::StepUntil([] { return KUiChoTroi::GetIfVisible() != nullptr; }))
        return Fail("no market");
    W::Pause(600);
    UI::TapOn(KUiChoTroi::GetSelf(), "BtnSell");
    if (!W::StepUntil([] { return KUiChoTroiSell::GetIfVisible() != nullptr; }))
        return Fail("no sale to fill in");
    // Its description puts it on the sale; the player sees it there before he prices it, and puts it again if not.
    bool bHeld = false;
    for (int nTry = 0; nTry < 3 && !bHeld; ++nTry) {
        // A try that cannot find the thing or its button ends the whole action at once; just a tap
        // without effect is repeated.
        if (const Done put = FromBag(thing, KUiButtonDesc::kMain); !put.bOk)
            return put;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The wait ends after five seconds as well, so the sale is looked at again to see whether
        // it holds the thing.
        bHeld = W::StepUntil([&] {
                    const KUiChoTroiSell* pSale = KUiChoTroiSell::GetIfVisible();
                    return (pSale && pSale->HeldItem() != 0) || std::chrono::steady_clock::now() > until;
                }) &&
                KUiChoTroiSell::GetIfVisible() && KUiChoTroiSell::GetSelf()->HeldItem() != 0;
    }
    if (!bHeld)
        return Fail("the thing stays in the bag");
    UI::TypeInto(KUiChoTroiSell::GetSelf(), "SellPrice", price);
    UI::TapOn(KUiChoTroiSell::GetSelf(), "SellSubmit");
    // The market's refusal comes in the same box as its consent, so success here says that it
    // answered; the text says what.
    return TakeMessageBox();
}

Done Touches::BuyListing(const std::string& seller, const std::string& tab)
{
    const std::string name = Utf8ToTcvn3(seller);
    if (!W::StepUntil([] { return KUiChoTroi::GetIfVisible() != nullptr; }))
        return Fail("no market");
    W::Pause(600);
    UI::TapOn(KUiChoTroi::GetSelf(), tab);
    int nRow = -1;
    if (!W::StepUntil([&] {
            const KUiChoTroi* pMarket = KUiChoTroi::GetIfVisible();
            for (int i = 0; pMarket && i < pMarket->RowCount() && nRow < 0; ++i)
                nRow = pMarket->Row(i).szSeller == name ? i : -1;
            return nRow >= 0;
        }))
        return Fail("no listing of that seller");
    KUiChoTroi& market = *KUiChoTroi::GetSelf();
    // The row is tapped where it shows the seller. A page that arrives later (the tab's own, after the one the
    // market asked for on opening) lays the rows out again and clears the choice, so each try finds the row anew.
    const auto sellerText = [&]() -> KWndWindow* {
        // Looks through the market's direct children for a visible text equal to the name, and
        // gives the first one. Null means that the row is not laid out at the moment.
        for (KWndWindow* pChild = market.GetFirstChild(); pChild; pChild = pChild->GetNextWnd()) {
            const auto* pText = dynamic_cast<const KWndText*>(pChild);
            if (pText && pText->IsVisible() && pText->GetText() == name)
                return pChild;
        }
        return nullptr;
    };
    const auto chosen = [&] {
        const int nSel = market.SelectedRow();
        // The choice is checked by the seller's name, since the row's number may change when a
        // page arrives. The range is tested first because the selection may be -1 or point past a
        // shorter page.
        return nSel >= 0 && nSel < market.RowCount() && market.Row(nSel).szSeller == name;
    };
    if (!sellerText())
        return Fail("the seller's row is not shown");
    W::Pause(600);
    if (!TapUntil(
            [&] {
                // When the row is missing just now, this try taps nothing and the next one looks
                // again.
                if (KWndWindow* pSeller = sellerText())
                    W::Tap(*pSeller);
            },
            chosen))
        return Fail("the row is not chosen");
    UI::TapOn(&market, "BtnBuy");
    if (!W::StepUntil([] { return KUiChoTroiBuy::GetIfVisible() != nullptr; }))
        return Fail("no purchase to confirm");
    UI::TapOn(KUiChoTroiBuy::GetSelf(), "BuySubmit");
    return TakeMessageBox();
}
