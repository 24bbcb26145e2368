/*
 * Turns what the player does with items, the store box, trade, mail and dialogs into messages for
 * the server. Most methods fill one record and send it, and the answer is not awaited here. Using,
 * moving and locking items is first checked against the player's state, so that a request that
 * cannot succeed is not sent. Other methods count items in the bag and send nothing.
 */
#include "base/container/ByteWriter.h"
#include "core/npc/Direction.h"
#include "core/player/PlayerSupport.h"
#include "net/protocol/ShellRecords.h"
#include "scene/place/KScenePlaceC.h"

namespace {

/// The low bits of PLAYER_EAT_ITEM_COMMAND::m_nType.
enum UseKind { kConsume, kDiscard, kWear, kWearAsSecondRing };
// The direction sits above the two bits of the use kind: direction 10 is sent as 40, whose low
// bits 0 still read as kConsume. The type travels as 8 bits, which leaves six for the direction,
// so 0 to 63.
constexpr int kAimShift = 2;

// The numbers go over the wire as btProblem, so their order must not change.
enum StoreBoxRequest : uint8_t { kLockBox = 1, kCheckPass, kCreatePass, kChangePass };

/// Kinds of SEND_3DWORD_COMMAND.
enum Service : uint8_t { kMailReward = 8, kNextTutorial = 9, kOpenMailBox = 14, kOpenMarket = 15 };

// Each number is cut to one byte, so places and cells must lie within 0 to 255.
void SendItemUse(int nPlace, int x, int y, int nType)
{
    SendToServer(PLAYER_EAT_ITEM_COMMAND{.m_btPlace = static_cast<uint8_t>(nPlace),
                                         .m_btX = static_cast<uint8_t>(x),
                                         .m_btY = static_cast<uint8_t>(y),
                                         .m_nType = static_cast<uint8_t>(nType)});
}

void AskService(Service eService, int nValue = 0)
{
    SendToServer(SEND_3DWORD_COMMAND{.btType = eService, .dwParam1 = static_cast<uint32_t>(nValue)});
}

bool IsOfKind(const KItem& item, int nGenre, int nDetail, int nParticular)
{
    return item.GetGenre() == nGenre && item.GetDetailType() == nDetail && item.GetParticular() == nParticular;
}

// Decides whether ApplyUseItem sends a direction along with the use; the genre, the detail type
// and the particular must all match.
bool IsAimedScroll(const KItem& item)
{
    return IsOfKind(item, item_magicscript, 1, 2364) || IsOfKind(item, item_magicscript, 1, 2365);
}

bool IsCoin(const KItem& item)
{
    return IsOfKind(item, item_magicscript, 5, 4984);
}

/// The sum of what `amountOf` answers for each item in the bag.
template <typename AmountOf>
int SumBag(const KItemList& items, AmountOf amountOf)
{
    // Only the bag is walked. An item held in the hand is not in it, so callers that want it must
    // add it themselves.
    int nSum = 0;
    for (const RoomItem& entry : items.m_Room[room_equipment].GetItems())
        nSum += amountOf(Item[entry.nIdx]);
    return nSum;
}

} // namespace

bool KPlayer::ApplyUseItem(int nIdx, ItemPos SrcPos)
{
    // A busy player may use nothing, except while giving items. Only items in the bag can be used.
    if ((IsBusy() && !IsState(PLAYER_MENU_STATE_GIVE_ITEM)) || Body().IsDead() || SrcPos.nPlace != pos_equiproom)
        return false;
    const ITEM_USE_RESULT eUse = IsItemSlot(nIdx) ? m_ItemList.UseItem(nIdx) : ITEM_USE_REFUSED;
    if (eUse == ITEM_USE_REFUSED)
        return false;

    // Starts from the two ways of wearing; a consumed item replaces the kind below, and a ring
    // that needs a choice never gets as far as the sending.
    int nType = eUse == ITEM_USE_WEAR ? kWear : kWearAsSecondRing;
    if (eUse == ITEM_USE_CONSUMED) {
        nType = IsAimedScroll(Item[nIdx]) ? AimScroll() << kAimShift : kConsume;
    } else if (m_bIsLock) {
        ShowSystemNotice("Nhân vật đã bị khóa. Xin vui lòng mở khóa mới có thể thao tác."_tcvn);
        return false;
    } else if (eUse == ITEM_USE_CHOOSE_RING) {
        // With a choice of rings open, the windows are asked to let the player pick and nothing is
        // sent. False here means that the use is not settled yet.
        CoreDataChanged(GDCNI_POPUP_SELRING, static_cast<uintptr_t>(SrcPos.nX), SrcPos.nY);
        return false;
    }
    SendItemUse(pos_equiproom, SrcPos.nX, SrcPos.nY, nType);
    return true;
}

/// Turns the body to the point that the windows name, and answers the direction.
int KPlayer::AimScroll()
{
    int point[2] = {};
    // The windows write the point through the pointer, so the array must live until the call
    // returns. It starts at 0, 0 in case nobody fills it.
    CoreDataChanged(GDCNI_SETTING_FOR_UI, UI_SETTING_AIM_POINT, ParamOf(point));
    g_ScenePlace.ViewPortCoordToSpaceCoord(point[0], point[1], 0);

    KNpc& body = Body();
    // A point on the body itself has no direction (-1), which would spill into the use bits: face down instead.
    body.m_ResDir = body.m_Dir = std::max(g_GetDirIndex(body.GetMpsPos(), {point[0], point[1]}), 0);
    return body.m_Dir;
}

void KPlayer::ThrowAwayMedicine(int x, int y)
{
    SendItemUse(0, x, y, kDiscard);
}

void KPlayer::MoveItem(ItemPos DownPos, ItemPos UpPos) const
{
    // Only moves into the trade room during a trade are checked here: none once the trade is
    // locked, and none with an item in the hand that may not be sold. Other moves go out as they
    // are.
    if (IsState(PLAYER_MENU_STATE_TRADING) && UpPos.nPlace == pos_traderoom) {
        if (m_cTrade.m_nTradeLock)
            return;
        if (const int nHand = m_ItemList.Hand(); nHand && !Item[nHand].m_CommonAttrib.bCanSale) {
            ShowSystemNotice("Vật phẩm nhiệm vụ không thể trao đổi"_tcvn);
            return;
        }
    }
    SendClientCmdMoveItem(DownPos, UpPos);
}

void KPlayer::LockItem(int nIdx, bool bLock) const
{
    // The server knows the item by its id, not by the slot index of this client.
    if (IsItemSlot(nIdx) && !IsBusy())
        SendToServer(ITEM_LOCK{.dwID = Item[nIdx].m_dwID, .bLock = bLock});
}

void KPlayer::ReturnItem(bool bHand)
{
    SendToServer(RETURN_ITEM_COMMAND{.bHand = bHand});
}

void KPlayer::ReAddItem() const
{
    constexpr int kNoCell = 999;
    // With an empty hand there is nothing to give back, so nothing is sent.
    if (m_ItemList.Hand())
        SendToServer(PLAYER_THROW_AWAY_ITEM_COMMAND{.isMobileKey = 0, .m_nX = kNoCell, .m_nY = kNoCell});
}

void KPlayer::EnchaseItem()
{
    SendToServer(c2s_startenchasing);
}

void KPlayer::SetSomeStatus(unsigned uStyle, unsigned uSet)
{
    SendToServer(SET_SOME_STATUS_COMMAND{.Style = static_cast<uint8_t>(uStyle), .uSet = static_cast<uint8_t>(uSet)});
}

void KPlayer::ActiveSale() const
{
    constexpr size_t kMaxSignLength = 17;
    const std::string_view sign = FieldText(m_szAdvString).substr(0, kMaxSignLength);
    // The message varies in length, and m_wLength counts the head and the sign less one byte: a
    // sign of 5 bytes gives the size of the head plus 4. The sign is cut to 17 bytes before this,
    // so the length and the text agree.
    const ACTIVE_SALE_COMMAND head{.m_wLength = static_cast<uint16_t>(sizeof(ACTIVE_SALE_COMMAND) + sign.size() - 1)};
    SendBytesToServer(ByteWriter().Write(head).WriteText(sign).View());
}

bool KPlayer::HaveItemPriced() const
{
    // Each priced item counts as 1, so a sum above 0 means that there is at least one.
    return SumBag(m_ItemList, [](const KItem& item) { return item.m_Priced != 0; }) > 0;
}

int KPlayer::GetSameItemNum(int nIdx) const
{
    if (!IsItemSlot(nIdx))
        return 0;
    const KItem& sample = Item[nIdx];
    const auto countOf = [&](const KItem& item) {
        return IsOfKind(item, sample.GetGenre(), sample.GetDetailType(), sample.GetParticular()) ? item.GetCount() : 0;
    };
    // The sample itself is counted if it lies in the bag or the hand. Stacks of 5 and 2 in the bag
    // and 4 in the hand give 11.
    return SumBag(m_ItemList, countOf) + (m_ItemList.Hand() ? countOf(Item[m_ItemList.Hand()]) : 0);
}

int KPlayer::GetExtPointItem(bool bIsLock) const
{
    return SumBag(m_ItemList, [&](const KItem& item) {
        // An item is locked here only if the forever flag is set and the insured flag is not; one
        // with both flags counts among the unlocked.
        const bool bLocked = (item.m_bLock & (ITEM_LOCK_INSURED | ITEM_LOCK_FOREVER)) == ITEM_LOCK_FOREVER;
        return IsCoin(item) && bLocked == bIsLock ? item.GetCount() : 0;
    });
}

void KPlayer::LockStoreBox()
{
    SendToServer(WH_COMMAND_TOSERVER{.btProblem = kLockBox});
}

void KPlayer::CheckPass(uint32_t uPass)
{
    SendToServer(WH_COMMAND_TOSERVER{.btProblem = kCheckPass, .uPassWord = uPass});
}

void KPlayer::ChangePass(uint32_t uOld, uint32_t uNew, bool bCreate)
{
    // Creating and changing use the same two fields, and only btProblem tells the server which is
    // meant.
    SendToServer(WH_COMMAND_TOSERVER{
        .btProblem = bCreate ? kCreatePass : kChangePass, .uPassWord = uOld, .nPassToChange = uNew});
}

void KPlayer::SendOffLineCommand()
{
    SendToServer(c2s_offline);
}

void KPlayer::RequestTax()
{
    SendToServer(c2s_requesttax);
}

void KPlayer::SendMailBoxCommand()
{
    AskService(kOpenMailBox);
}

void KPlayer::SendChoTroiCommand()
{
    AskService(kOpenMarket);
}

void KPlayer::MailReward(int nIdxMail)
{
    AskService(kMailReward, nIdxMail);
}

void KPlayer::GetNextTut(int nIdx)
{
    AskService(kNextTutorial, nIdx);
}

void KPlayer::AutoActiveEx(unsigned gmType, uint32_t uPass, unsigned nChildType, int nValue)
{
    SendToServer(THE_COMMAND_OF_GOD{.nType = static_cast<uint8_t>(gmType),
                                    .nTypeChild = static_cast<uint8_t>(nChildType),
                                    .nValue = nValue,
                                    .dwParam = uPass});
}

void KPlayer::GetInputToServer(uint8_t bOk, std::string_view text)
{
    PLAYER_GETSTRING_COMMAND answer{.bOk = bOk};
    // Cut to 31 bytes, so that the server always finds the zero that ends the text.
    SetField(answer.szString, text);
    SendToServer(answer);
}

void KPlayer::OnSelectFromUI(int nSelectIndex, int bPutItem, UIInfo eUIInfo)
{
    // Answers from windows other than these two are dropped. The index is sent as one byte, so it
    // must lie within 0 to 255.
    if (eUIInfo == UI_SELECTDIALOG || eUIInfo == UI_TALKDIALOG)
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = static_cast<uint8_t>(nSelectIndex),
                                             .bPutItem = static_cast<uint8_t>(bPutItem)});
}
