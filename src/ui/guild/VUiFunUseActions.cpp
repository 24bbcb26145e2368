// The member page's management actions: each checks the player's rights on both of its steps, asks, and then goes to
// the core, which checks again before the guild command goes out.
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "ui/guild/KUiTongDialogs.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/guild/TongText.h"
#include "widgets/list/KPopupMenu.h"

#include <algorithm>

namespace {

// Hands an action and its argument to the core, and drops both silently when there is no core
// shell. `uParam` is read by action: a plain number such as a member id or an amount, the address
// of a parameter block, or the address of a name text. A new caller must use the form its action
// expects.
void TongAction(uintptr_t uParam, TONG_ACTION_TYPE action)
{
    if (g_pCoreShell)
        g_pCoreShell->TongOperation(GTOI_TONG_ACTION, uParam, action);
}

// Sends the address of the caller's block. These blocks are locals of the action methods, so the
// core has to take what it needs before the call returns; an address kept for later would dangle.
void TongActionWith(const VTongParam& param, TONG_ACTION_TYPE action)
{
    TongAction(reinterpret_cast<uintptr_t>(&param), action);
}

bool IsFigure(int nFigure, std::initializer_list<int> allowed)
{
    return std::ranges::find(allowed, nFigure) != allowed.end();
}

// A string view must not be built from a null pointer. Null becomes empty text here, so one
// emptiness test in the caller covers both cases.
std::string_view Text(const char* sz)
{
    return sz ? std::string_view(sz) : std::string_view();
}

const std::string_view kBadMoney = "Số tiền không hợp lệ"_tcvn;
const std::string_view kBadPoints = "Số điểm không hợp lệ"_tcvn;

} // namespace

// The product is taken in 64 bits, because nine times an offer above 238609294 overflows an int;
// after the clamp it fits again. An offer of 100 gives 900 and is raised to 5000, 1000 gives 9000,
// and 300000 gives 2700000 and is cut to 2500000. A negative offer ends at 5000.
int VUiFunUse::KickFee(int32_t nOffer)
{
    const int64_t nFee = int64_t{9} * nOffer;
    return static_cast<int>(std::clamp<int64_t>(nFee, 5000, 2500000));
}

// Returns the selected member if the own rank lies in `nLowestOwn`..4 and the member's rank is
// 1..3 and strictly lower. Rank 3 thus reaches ranks 1 and 2 but not another 3, and rank 4 reaches
// all three. Messages are given in here, so callers simply return on null.
const KPilgarlicItem* VUiFunUse::MemberBelowOwn(bool /*bRequest*/, std::string_view refusal, int nLowestOwn)
{
    const int nOwn = TongOwnFigure();
    if (nOwn < nLowestOwn || nOwn > 4) {
        TongNoRight();
        return nullptr;
    }
    const KPilgarlicItem* pMember = GetCurMemberSel(false);
    if (!pMember)
        return nullptr;
    const int nFigure = pMember->info.MemberClass;
    if (nFigure < 1 || nFigure > 3 || nFigure >= nOwn) {
        TongRefuse(refusal);
        return nullptr;
    }
    return pMember;
}

// Runs twice. The request step opens a question that carries this page and a result id; the answer
// comes back through OnDialogResult with `bRequest` false. Rank and selection are read afresh on
// the second pass, not remembered from the first, so the id sent is that of the row selected at
// that moment.
void VUiFunUse::ActionDemise(bool bRequest)
{
    if (TongOwnFigure() != 4)
        return TongNoRight();
    const KPilgarlicItem* pMember = GetCurMemberSel(false);
    if (!pMember)
        return;
    if (bRequest)
        return TongConfirm(FormatTextLimited(127, TongStr("StrMemberDemise"), FieldText(pMember->info.szName)), this,
                           RESULT_T_DEMISE);
    TongAction(pMember->dwID, TONG_ACTION_DEMISE);
}

void VUiFunUse::ActionKickOut(bool bRequest)
{
    if (!IsFigure(TongOwnFigure(), {3, 4}))
        return TongNoRight();
    const KPilgarlicItem* pMember = GetCurMemberSel(false);
    if (!pMember)
        return;
    // The limit is on the member's rank alone, not relative to the own: even rank 4 cannot expel a
    // rank 3 member before lowering that rank through ActionDepose.
    if (pMember->info.MemberClass >= 3)
        return TongRefuse(TongStr("StrCanNotKickDirector"));
    // The fee is worked out for the question alone; the block sent below carries the id and the
    // rank but no amount.
    if (bRequest) {
        const std::string fee = FormatTongMoney(KickFee(pMember->info.nOffer));
        return TongConfirm(FormatTextLimited(179, TongStr("StrMemberKick"), fee, FieldText(pMember->info.szName)), this,
                           RESULT_T_KICK);
    }
    VTongParam param;
    param.dwID = pMember->dwID;
    param.btParam = pMember->info.MemberClass;
    TongActionWith(param, TONG_ACTION_KICK);
}

// Ranks 1 and 2 may leave, 3 and 4 are refused with a message, and a rank outside 1..4 ends
// without one.
void VUiFunUse::ActionLeave(bool bRequest)
{
    const int nOwn = TongOwnFigure();
    if (nOwn < 1 || nOwn > 4)
        return;
    if (nOwn >= 3)
        return TongRefuse(TongStr("StrLeadCanNotLeave"));
    if (!bRequest)
        return TongAction(0, TONG_ACTION_LEAVE);
    // The fee is asked from the core just before the question is shown, so no copy of it can grow
    // stale here. With no core the question shows a fee of zero.
    const auto nFee = g_pCoreShell ? static_cast<int32_t>(g_pCoreShell->GetGameData(GDI_GET_TONG_PARAM, 2, 0)) : 0;
    TongConfirm(FormatTextLimited(159, TongStr("StrSelfLeaveTong"), FormatTongMoney(nFee)), this, RESULT_T_LEAVE);
}

// The new rank reaches this method by a detour: the assign box first reports the choice, which
// OnDialogResult keeps in `m_btNextFirue`, and then the confirmation, which calls back here with
// the kept value. `btNextFigure` is not read on the request step.
void VUiFunUse::ActionDepose(bool bRequest, uint8_t btNextFigure)
{
    if (!IsFigure(TongOwnFigure(), {3, 4}))
        return TongNoRight();
    const KPilgarlicItem* pMember =
        MemberBelowOwn(bRequest, "Bạn không có quyền bổ nhiệm chức vị cho người này"_tcvn, 3);
    if (!pMember)
        return;
    if (bRequest)
        return KUiTongAssignBox::OpenWindow(FieldText(pMember->info.szName), pMember->info.MemberClass, this);
    // Choosing the rank the member already holds ends quietly, with no command sent.
    if (btNextFigure == pMember->info.MemberClass)
        return;
    VTongParam param;
    // The old rank goes in `btParam` and the new one in `btValue`.
    param.dwID = pMember->dwID;
    param.btParam = pMember->info.MemberClass;
    param.btValue = btNextFigure;
    TongActionWith(param, TONG_ACTION_ASSIGN);
}

void VUiFunUse::ActionRecruit()
{
    if (!IsFigure(TongOwnFigure(), {3, 4}))
        return TongNoRight();
    if (g_pCoreShell)
        g_pCoreShell->TongOperation(GTOI_TONG_RECRUIT, 0, 0);
}

// Rank 2 is admitted too, though MemberBelowOwn then lets it reach rank 1 members alone. The box
// opens with the present title. Null or empty text on the second step sends nothing, so a title
// cannot be blanked this way.
void VUiFunUse::ActionChangeTitle(bool bRequest, const char* szTitle)
{
    if (!IsFigure(TongOwnFigure(), {2, 3, 4}))
        return TongNoRight();
    const KPilgarlicItem* pMember = MemberBelowOwn(bRequest, "Bạn không có quyền đổi danh hiệu cho người này"_tcvn, 2);
    if (!pMember)
        return;
    if (bRequest)
        return KUiTongGetString::OpenWindow(TongStr("TitleSet"), FieldText(pMember->info.szTitle), this,
                                            RESULT_T_SET_TITLE, FieldText(pMember->info.szName), 3, 10);
    if (Text(szTitle).empty())
        return;
    VTongParam param;
    param.dwID = pMember->dwID;
    param.btParam = pMember->info.MemberClass;
    // The page on view travels with the id. ResponseResult finds the row by the page number in the
    // answer, and then goes to that page.
    param.btValue = m_nCurPage;
    SetField(param.szName, Text(szTitle));
    TongActionWith(param, TONG_ACTION_SET_TITLE);
}

void VUiFunUse::ActionSetAllMemTitle(uintptr_t uRequestParam, bool bRequest, const char* szTitle)
{
    if (!IsFigure(TongOwnFigure(), {3, 4}))
        return TongNoRight();
    // The parameter comes in two forms: 8 from the request step's caller, or the dialog's result
    // id on the answer step. The result id carries the choice across the dialog, so no field has
    // to remember it.
    const bool bWomen = uRequestParam == 8 || uRequestParam == RESULT_T_SETFE_TITLE;
    if (bRequest)
        return KUiTongGetString::OpenWindow(TongStr(bWomen ? "NameFemale" : "NameMale"), {}, this,
                                            bWomen ? RESULT_T_SETFE_TITLE : RESULT_T_SETMA_TITLE, {}, 3, 10);
    if (Text(szTitle).empty())
        return;
    VTongParam param;
    param.btParam = bWomen ? 1 : 0;
    SetField(param.szName, Text(szTitle));
    TongActionWith(param, TONG_ACTION_SETALL_TITLE);
}

void VUiFunUse::ActionDispenseOffer(bool bRequest, const char* szOffer)
{
    if (TongOwnFigure() != 4)
        return TongNoRight();
    // True lets the player's own row through, so rank 4 may also give points to himself; the other
    // member actions here pass false.
    const KPilgarlicItem* pMember = GetCurMemberSel(true);
    if (!pMember)
        return;
    if (bRequest)
        return KUiTongGetString::OpenWindow(TongStr("OfferDispense"), {}, this, RESULT_T_DISPENSEOFFER,
                                            FieldText(pMember->info.szName), 1, 6);
    if (Text(szOffer).empty())
        return;
    // The number goes on the wire as an unsigned word: a typed "-5" or a figure past 2147483647 would arrive as a
    // gift of billions of points, so it is refused with the dialog's own words instead of being sent.
    const int64_t nPoints = ReadTongAmount(Text(szOffer));
    if (nPoints < 0)
        return TongRefuse(kBadPoints);
    VTongParam param;
    param.dwID = pMember->dwID;
    param.dwParam = static_cast<uint32_t>(nPoints);
    TongActionWith(param, TONG_ACTION_DISPENSE_OFF);
}

void VUiFunUse::ActionForceRetire(bool bRequest)
{
    if (!IsFigure(TongOwnFigure(), {3, 4}))
        return TongNoRight();
    const KPilgarlicItem* pMember = GetCurMemberSel(false);
    if (!pMember)
        return;
    // The member's rank must be 1..3 but is not compared with the own, unlike in MemberBelowOwn: a
    // rank 3 player passes this test for another rank 3.
    if (pMember->info.MemberClass < 1 || pMember->info.MemberClass > 3)
        return TongRefuse("Bạn không có quyền bắt buộc người này thoái ẩn"_tcvn);
    if (bRequest)
        return TongConfirm(FormatTextLimited(99, TongStr("StrForceToRetire"), FieldText(pMember->info.szName)), this,
                           RESULT_T_FRETIRE);
    VTongParam param;
    param.dwID = pMember->dwID;
    param.btParam = pMember->info.MemberClass;
    param.btValue = m_nCurPage;
    TongActionWith(param, TONG_ACTION_FORCE_RETIRE);
}

// One path for four movements. `btMoneyType` 0 is the guild fund, 1 the offer, and any other value
// the build fund. `bStore` counts for type 0 alone; the other two types can only be stored.
void VUiFunUse::ActionStoreMoney(uint8_t btMoneyType, bool bStore, bool bRequest, const char* szCost)
{
    const int nOwn = TongOwnFigure();
    if (nOwn < 1 || nOwn > 4)
        return;
    const bool bWithdraw = btMoneyType == 0 && !bStore;
    if (bWithdraw && nOwn < 3)
        return TongNoRight();
    struct Kind {
        std::string_view title, target;
        RESULT_TYPE result;
        TONG_ACTION_TYPE action;
        std::string_view invalid;
    };
    // Title, result id, action and refusal are chosen together, and by the same rule on both
    // steps. Type 0 with `bStore` false opens the box with RESULT_T_WDRMONEY; OnDialogResult
    // answers that id with type 0 and `bStore` false again, which leads to
    // TONG_ACTION_WITHDRMONEY. A new kind needs a matching case there.
    const Kind kind =
        bWithdraw          ? Kind{"FundWithdraw", {}, RESULT_T_WDRMONEY, TONG_ACTION_WITHDRMONEY, kBadMoney}
        : btMoneyType == 0 ? Kind{"FundStore", {}, RESULT_T_STOREMONEY, TONG_ACTION_STOREMONEY, kBadMoney}
        : btMoneyType == 1
            ? Kind{"OfferStore", {}, RESULT_T_STOREOFFER, TONG_ACTION_STOREOFFER, kBadPoints}
            : Kind{"BuildFund", "BuildFundStore", RESULT_T_STOREBUILDFUND, TONG_ACTION_STOREBFUND, kBadMoney};
    if (bRequest) {
        // An empty key stays empty text instead of being looked up; the build fund is the one kind
        // with a target line.
        const std::string_view target = kind.target.empty() ? std::string_view() : TongStr(kind.target);
        return KUiTongGetString::OpenWindow(TongStr(kind.title), {}, this, kind.result, target, 1, 10);
    }
    const int64_t nAmount = ReadTongAmount(Text(szCost));
    if (nAmount < 1)
        return TongRefuse(kind.invalid);
    // The amount is the argument itself here, not the address of a block.
    TongAction(static_cast<uintptr_t>(nAmount), kind.action);
}

void VUiFunUse::ActionDistribute(uint8_t btMoneyType, bool bRequest, int nDirect, int nManager, int nMember)
{
    // An unknown type or a rank outside 1..4 ends silently, while ranks 1 to 3 are told that they
    // lack the right.
    if (btMoneyType > 1)
        return;
    const int nOwn = TongOwnFigure();
    if (nOwn < 1 || nOwn > 4)
        return;
    if (nOwn != 4)
        return TongNoRight();
    if (bRequest)
        return UiTongDistribute::OpenWindow(btMoneyType == 1, TongStr("StrForOnline"), this,
                                            btMoneyType == 1 ? RESULT_T_DISTRIBUTEOFFER : RESULT_T_DISTRIBUTEMONEY);
    // The braces fill the fields in their declared order, so the order of these three values must
    // match VTongDistribute.
    VTongDistribute payout{nDirect, nManager, nMember};
    TongAction(reinterpret_cast<uintptr_t>(&payout),
               btMoneyType == 1 ? TONG_ACTION_DISTR_OFFER : TONG_ACTION_DISTR_MONEY);
}

void VUiFunUse::ActionUpgrade(bool bRequest)
{
    if (!IsFigure(TongOwnFigure(), {3, 4}))
        return TongNoRight();
    // The text goes through "%s" so that a percent sign in it stays a plain character.
    if (bRequest)
        return TongConfirm(FormatTextLimited(179, "%s", TongStr("StrTongUpgradeInfo")), this, RESULT_T_UPGRADEBLDLV);
    // This command bypasses TongAction, and ResponseResult has no case for it, so the build labels
    // are not updated by that route.
    if (g_pCoreShell)
        g_pCoreShell->Send2Dword2Server(7, 0, 10);
}

void VUiFunUse::ActionTransForm(bool bRequest, int64_t nMoney)
{
    if (!IsFigure(TongOwnFigure(), {3, 4}))
        return TongNoRight();
    if (bRequest)
        return KUiTongGetString::OpenWindow(TongStr("BuildTransform"), {}, this, RESULT_T_TRANSFORM, {}, 1, 10);
    // Takes 1..1000000000, so the conversion to 32 bits below cannot lose anything; 0 and
    // 1000000001 are both refused.
    if (nMoney < 1 || nMoney > 1000000000)
        return TongRefuse(kBadMoney);
    if (g_pCoreShell)
        g_pCoreShell->Send2Dword2Server(7, static_cast<uint32_t>(nMoney), 11);
}

void VUiFunUse::ActionChangeCamp(bool bRequest, uint8_t nCamp)
{
    if (!IsFigure(TongOwnFigure(), {3, 4}))
        return TongNoRight();
    if (nCamp < 1 || nCamp > 3)
        return;
    // The camp has to survive the question, so it is folded into the result id: camp 2 goes out as
    // RESULT_T_CAMP_FACE + 1. The three camp result ids must therefore stay consecutive and in
    // camp order.
    if (bRequest)
        return TongConfirm(FormatTextLimited(149, TongStr("StrChangeCamp"), TongCampName(nCamp)), this,
                           RESULT_T_CAMP_FACE + nCamp - 1);
    TongAction(nCamp, TONG_ACTION_CHANGECAMP);
}

void VUiFunUse::PopUpChangeCampMenu()
{
    KPopupMenuData menu = KPopupMenu::InitMenuData(3);
    // Item 0 is camp 1, so whoever handles the choice has to add one.
    for (int i = 0; i < 3; ++i)
        menu.Items[i].szData = TongCampName(i + 1);
    KPopupMenu::Popup(std::move(menu), this, 2);
    const tagPOINT at = BtnChangeCamp.GetPosition();
    KPopupMenu::SetPos(at.x + m_nAbsoluteLeft, at.y + m_nAbsoluteTop - 49);
}

// ---- Unions and rivals

const VUnionMember* VUiFunUse::SelectedUnion() const
{
    // The row number is itself the index into `m_UnionData`, so list and vector must keep the same
    // order. A row past the end is held to the last entry: with 3 entries, row 5 gives index 2.
    // The test for an empty vector is needed because `size() - 1` would wrap round.
    const int nRow = UnionList.GetSelAbsIndex();
    if (nRow < 0 || m_UnionData.empty())
        return nullptr;
    return &m_UnionData[std::min<size_t>(static_cast<size_t>(nRow), m_UnionData.size() - 1)];
}

const VTongList* VUiFunUse::SelectedTong() const
{
    // Here the row carries its index as a parameter, so the order of the rows need not match
    // `m_TongData`. An index outside the vector gives null. The pointer returned holds until the
    // vector next changes.
    const int nRow = TongList.GetSelAbsIndex();
    const int nIndex = nRow < 0 ? -1 : TongList.GetMsgPosParam(nRow);
    if (nIndex < 0 || nIndex >= static_cast<int>(m_TongData.size()))
        return nullptr;
    return &m_TongData[nIndex];
}

bool VUiFunUse::IsUnionMaster() const
{
    // A union bears the id of its master guild. The test for zero keeps a player with neither
    // union nor guild, where both ids are 0, from counting as master.
    return m_dwCurUnionID != 0 && m_dwCurUnionID == TongOwnId();
}

void VUiFunUse::ActionCreateUnion(bool bRequest, const char* szName)
{
    if (!IsFigure(TongOwnFigure(), {3, 4}))
        return TongNoRight();
    // Tested on both steps, since the guild may have entered a union while the name box was open.
    if (m_dwCurUnionID)
        return TongRefuse(TongStr("StrBelongToUnion"));
    if (bRequest)
        return KUiTongGetString::OpenWindow(TongStr("UnionCreate"), {}, this, RESULT_T_CREATE_UNION, {}, 1, 10);
    if (Text(szName).empty())
        return;
    // The text's own address is the argument, so the text must stay valid until the core returns.
    TongAction(reinterpret_cast<uintptr_t>(szName), TONG_ACTION_CREATE_UNION);
}

void VUiFunUse::ActionJoinUnion(bool bRequest)
{
    if (!IsFigure(TongOwnFigure(), {3, 4}))
        return TongNoRight();
    if (m_dwCurUnionID)
        return TongRefuse(TongStr("StrBelongToUnion"));
    const VUnionMember* pEntry = SelectedUnion();
    if (!pEntry)
        return;
    if (bRequest)
        return TongConfirm(FormatTextLimited(79, TongStr("StrUnionJoin"), FieldText(pEntry->szName)), this,
                           RESULT_T_JOINUNION);
    TongAction(pEntry->dwID, TONG_ACTION_JOIN_UNION);
}

void VUiFunUse::ActionAcceptUnion()
{
    if (!IsFigure(TongOwnFigure(), {3, 4}))
        return TongNoRight();
    if (!IsUnionMaster())
        return TongRefuse(TongStr("StrUnionOnlyMaster"));
    const VUnionMember* pEntry = SelectedUnion();
    // A nonzero `btSubVal` marks an entry that can be accepted. Acceptance goes out at once, with
    // no question first.
    if (!pEntry || pEntry->btSubVal == 0)
        return TongRefuse(TongStr("StrAcceptUnionNoSelect"));
    TongAction(pEntry->dwID, TONG_ACTION_ACCEPT_UNION);
}

void VUiFunUse::ActionKickUnion(bool bRequest)
{
    if (!IsFigure(TongOwnFigure(), {3, 4}))
        return TongNoRight();
    if (!IsUnionMaster())
        return TongRefuse(TongStr("StrUnionOnlyMaster"));
    const VUnionMember* pEntry = SelectedUnion();
    if (!pEntry)
        return TongRefuse(TongStr("StrKickUnionNoSelect"));
    // The master cannot expel itself; ending the union goes through ActionLeaveUnion.
    if (pEntry->dwID == TongOwnId())
        return TongRefuse(TongStr("StrUnionCannotKickMaster"));
    // Entries with a nonzero `btSubVal`, the kind ActionAcceptUnion takes, skip the question: the
    // request step falls through and sends at once. With 0 the first pass stops at the question
    // and the confirmed pass sends.
    if (bRequest && pEntry->btSubVal == 0)
        return TongConfirm(FormatTextLimited(99, TongStr("StrUnionKickTong"), FieldText(pEntry->szName)), this,
                           RESULT_T_KICKUNION);
    TongAction(pEntry->dwID, TONG_ACTION_KICK_UNION);
}

void VUiFunUse::ActionLeaveUnion(bool bRequest)
{
    if (!IsFigure(TongOwnFigure(), {3, 4}))
        return TongNoRight();
    // The name for the question is read back from the label, cut to 15 bytes. The action needs
    // both a union id and a filled label, so clearing either one blocks it.
    const std::string unionName = TongUnion.value.GetLabel().substr(0, 15);
    if (m_dwCurUnionID == 0 || unionName.empty())
        return;
    // The master is asked about dismissing the union and others about leaving it, yet the same
    // command goes out for both.
    if (bRequest)
        return TongConfirm(
            FormatTextLimited(99, TongStr(IsUnionMaster() ? "StrUnionDismiss" : "StrUnionLeave"), unionName), this,
            RESULT_T_LEAVEUNION);
    TongAction(0, TONG_ACTION_LEAVE_UNION);
}

void VUiFunUse::ActionChallenge(bool bRequest)
{
    if (TongOwnFigure() != 4)
        return TongNoRight();
    const VTongList* pEntry = SelectedTong();
    if (!pEntry)
        return TongRefuse(TongStr("StrChallNoSelect"));
    if (pEntry->dwID == TongOwnId())
        return TongRefuse(TongStr("StrCannotChallMe"));
    if (bRequest)
        return TongConfirm(FormatTextLimited(99, TongStr("ChallConfirm"), FieldText(pEntry->szName)), this,
                           RESULT_T_CHALLACCEPT);
    TongAction(pEntry->dwID, TONG_ACTION_CHALLENGE);
}

// ---- Answers

void VUiFunUse::OnDialogResult(uintptr_t uParam, intptr_t nParam)
{
    // `uParam` decides what `nParam` is: a button number, where 0 means go ahead, the address of
    // typed text, or the address of a VTongDistribute. Both common readings are prepared here, but
    // a case must use the one its dialog sends; a button number read as text would be followed as
    // an address.
    const char* szText = reinterpret_cast<const char*>(nParam);
    const bool bFirst = nParam == 0;
    switch (uParam) {
    case RESULT_T_DEMISE:
        if (bFirst)
            ActionDemise(false);
        break;
    case RESULT_T_KICK:
        if (bFirst)
            ActionKickOut(false);
        break;
    case RESULT_T_LEAVE:
        if (bFirst)
            ActionLeave(false);
        break;
    case RESULT_T_ASSIGN:
        if (bFirst)
            ActionDepose(false, m_btNextFirue);
        break;
    // Has to arrive before RESULT_T_ASSIGN, which passes the stored rank on to ActionDepose.
    case RESULT_T_SET_ASSIGNFIGURE: m_btNextFirue = static_cast<uint8_t>(nParam); break;
    case RESULT_T_SET_TITLE: ActionChangeTitle(false, szText); break;
    case RESULT_T_SETMA_TITLE:
    case RESULT_T_SETFE_TITLE: ActionSetAllMemTitle(uParam, false, szText); break;
    case RESULT_T_CAMP_FACE:
    case RESULT_T_CAMP_HEAL:
    case RESULT_T_CAMP_CENTER:
        // ActionChangeCamp sent RESULT_T_CAMP_FACE + camp - 1. Subtracting 8 restores the camp as
        // long as RESULT_T_CAMP_FACE is 9: id 10 becomes camp 2. Renumbering the result ids would
        // break this.
        if (bFirst)
            ActionChangeCamp(false, static_cast<uint8_t>(uParam - 8));
        break;
    case RESULT_T_STOREMONEY: ActionStoreMoney(0, true, false, szText); break;
    case RESULT_T_WDRMONEY: ActionStoreMoney(0, false, false, szText); break;
    case RESULT_T_STOREOFFER: ActionStoreMoney(1, true, false, szText); break;
    case RESULT_T_STOREBUILDFUND: ActionStoreMoney(2, true, false, szText); break;
    case RESULT_T_DISTRIBUTEMONEY:
    case RESULT_T_DISTRIBUTEOFFER:
        if (const auto* pPayout = reinterpret_cast<const VTongDistribute*>(nParam))
            ActionDistribute(uParam == RESULT_T_DISTRIBUTEOFFER ? 1 : 0, false, pPayout->nDirectCost,
                             pPayout->nManagerCost, pPayout->nMemberCost);
        break;
    case RESULT_T_DISPENSEOFFER: ActionDispenseOffer(false, szText); break;
    case RESULT_T_FRETIRE:
        if (bFirst)
            ActionForceRetire(false);
        break;
    case RESULT_T_CREATE_UNION: ActionCreateUnion(false, szText); break;
    case RESULT_T_JOINUNION:
        if (bFirst)
            ActionJoinUnion(false);
        break;
    case RESULT_T_KICKUNION:
        if (bFirst)
            ActionKickUnion(false);
        break;
    case RESULT_T_LEAVEUNION:
        if (bFirst)
            ActionLeaveUnion(false);
        break;
    case RESULT_T_FINDNAME:
        if (szText)
            ActionFindName(szText);
        break;
    case RESULT_T_CHALLACCEPT:
        if (bFirst)
            ActionChallenge(false);
        break;
    case RESULT_T_UPGRADEBLDLV:
        if (bFirst)
            ActionUpgrade(false);
        break;
    case RESULT_T_TRANSFORM:
        // The text is parsed here, before the action is entered, so null must be stopped at this
        // point.
        if (szText)
            ActionTransForm(false, ReadTongAmount(szText));
        break;
    default: break;
    }
}

// ---- Results

template <typename Change>
void VUiFunUse::ChangeMember(uint32_t dwID, uint8_t btPage, Change change)
{
    const auto changeFirst = [&](std::vector<KPilgarlicItem>& members) {
        const auto member = std::ranges::find(members, dwID, &KPilgarlicItem::dwID);
        if (member == members.end())
            return false;
        change(member->info);
        return true;
    };
    // While the search is shown, the cached pages are tried in turn until one holds the member,
    // and the separate copy among the search rows is changed too; otherwise the two lists would
    // disagree. Without the search, page `btPage` alone is tried, and nothing happens if it is not
    // cached.
    if (KUiTongManager::IsRightFoundShow()) {
        for (auto& [page, members] : m_MemberData)
            if (changeFirst(members))
                break;
        changeFirst(m_FoundData);
    } else if (const auto page = m_MemberData.find(btPage); page != m_MemberData.end()) {
        changeFirst(page->second);
    }
}

void VUiFunUse::UnionReset()
{
    // The counter starts at 0 and the box at 1, so these two values are the same page.
    m_nUniCurPage = 0;
    EditBoxUniPage.SetIntText(1);
    ClearUnionData();
}

// Brings cached rows and labels into line with a finished action. The fields of `result` change
// meaning with `nData`: `btParam` may be a page or a sex, and `dwParam` a member id, a rights word
// or a union id. Check the case before reusing a field.
void VUiFunUse::ResponseResult(const KUiGameObjectWithName& result)
{
    const auto money = [&] {
        TongMoney.value.SetLabel(FormatTongMoney(result.nValue));
        TongMoney2.value.SetLabel(FormatTongMoney(result.nValue));
    };
    switch (result.nData) {
    case TONG_ACTION_DEMISE:
    case TONG_ACTION_ASSIGN:
        // Ranks have changed, so the cached pages are dropped rather than patched.
        ClearData();
        if (KUiTongManager::IsRightFoundShow())
            ProcessSubPage(0);
        break;
    case TONG_ACTION_KICK:
        money();
        // Removing a member moves all later ones up a place, so his page and those after it are
        // stale. With `btParam` 1, pages 1, 2 and up go while page 0 stays.
        std::erase_if(m_MemberData, [&](const auto& page) { return page.first >= result.btParam; });
        MemberList.Clear();
        KUiTongManager::ClearRightList(m_nCurPage);
        if (KUiTongManager::IsRightFoundShow())
            ProcessSubPage(0);
        break;
    case TONG_ACTION_LEAVE:
        ClearData();
        ClearUnionData();
        TongList.Clear();
        m_TongData.clear();
        m_nTongCurPage = m_nUniCurPage = 0;
        m_dwCurUnionID = 0;
        EditBoxTongPage.SetIntText(1);
        EditBoxUniPage.SetIntText(1);
        ProcessSubPage(0);
        break;
    case TONG_ACTION_DISTRIBRIGHT:
        // The member's id is in `nValue` here, because `dwParam` holds the new rights word, which
        // replaces the old one whole.
        ChangeMember(static_cast<uint32_t>(result.nValue), result.btParam,
                     [&](VTMemInfomation& m) { m.dwParam = result.dwParam; });
        GoToPage(result.btParam);
        break;
    case TONG_ACTION_SET_TITLE:
        ChangeMember(result.dwParam, result.btParam,
                     [&](VTMemInfomation& m) { SetField(m.szTitle, FieldText(result.szName)); });
        GoToPage(result.btParam);
        break;
    case TONG_ACTION_SETALL_TITLE: {
        // Retitles rank 1 members of the given sex and leaves higher ranks alone. All cached pages
        // are covered, since the change is not limited to the page shown.
        const auto retitle = [&](std::vector<KPilgarlicItem>& members) {
            for (KPilgarlicItem& member : members)
                if (member.info.MemberClass == 1 && member.info.btSex == result.btParam)
                    SetField(member.info.szTitle, FieldText(result.szName));
        };
        for (auto& [page, members] : m_MemberData)
            retitle(members);
        if (KUiTongManager::IsRightFoundShow())
            retitle(m_FoundData);
        GoToPage(m_nCurPage);
        break;
    }
    case TONG_ACTION_CHANGECAMP:
    case TONG_ACTION_STOREMONEY:
    case TONG_ACTION_WITHDRMONEY: money(); break;
    case TONG_ACTION_STOREOFFER:
        TotalOffer.value.SetLabel(FormatText("%d", result.nValue));
        // The answer brings the guild's total; the player's own figure is read from the core.
        PersonalOffer.value.SetLabel(
            FormatText("%d", static_cast<int>(g_pCoreShell ? g_pCoreShell->GetGameData(GDI_GET_TONG_PARAM, 0, 0) : 0)));
        break;
    case TONG_ACTION_STOREBFUND:
        BuildFund.value.SetLabel(FormatTongMoney(result.nValue));
        BuildFund2.value.SetLabel(FormatTongMoney(result.nValue));
        break;
    case TONG_ACTION_FORCE_RETIRE:
        // Sets the lowest bit of the word that also holds the rights and keeps the other bits: 6
        // becomes 7.
        ChangeMember(result.dwParam, result.btParam, [](VTMemInfomation& m) { m.dwParam |= 1; });
        GoToPage(result.btParam);
        break;
    case TONG_ACTION_CREATE_UNION: {
        // The reset must come first, or it would wipe the entry added below. `dwParam` serves both
        // as the union's id and as the founding guild's, which is what IsUnionMaster relies on.
        UnionReset();
        m_dwCurUnionID = result.dwParam;
        TongUnion.value.SetLabel(FieldText(result.szName));
        if (UnionList.IsVisible())
            SetUnionHeadings(true);
        VUnionMember own;
        own.dwID = result.dwParam;
        own.btValue = result.btParam;
        SetField(own.szName, TongName.value.GetLabel().substr(0, 15));
        m_UnionData.push_back(own);
        std::string row = "1";
        TongPadTo(row, 5);
        row += FieldText(own.szName);
        TongPadTo(row, 25);
        row += FormatText("%d", result.btParam);
        UnionList.AddOneMessage(row, {.nPos = 0});
        break;
    }
    case TONG_ACTION_GETUNI_INFO_FAIL:
        UnionReset();
        // The answer still carries a union id, possibly zero, and the headings follow it. They are
        // left alone while the union list is hidden.
        m_dwCurUnionID = result.dwParam;
        if (UnionList.IsVisible())
            SetUnionHeadings(m_dwCurUnionID != 0);
        break;
    case TONG_ACTION_JOIN_UNION: UnionReset(); break;
    case TONG_ACTION_ACCEPT_UNION:
        UnionReset();
        m_dwCurUnionID = result.dwParam;
        TongUnion.value.SetLabel(FieldText(result.szName));
        if (UnionList.IsVisible())
            SetUnionHeadings(true);
        break;
    case TONG_ACTION_LEAVE_UNION:
        UnionReset();
        m_dwCurUnionID = 0;
        TongUnion.value.SetLabel({});
        if (UnionList.IsVisible())
            SetUnionHeadings(false);
        break;
    default: break;
    }
}
