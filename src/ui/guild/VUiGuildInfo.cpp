/*
 * Shows one guild's head figures and its first members, for the player's own guild or for another.
 * Both arrival methods pass their record through ShowHead and ShowMembers, then fill or blank the
 * labels that differ between the two records. ShowHead also stores the id of the guild on view,
 * and ResponseResult compares later answers with it, so a record must have arrived before most
 * answers can change a label. The player's personal figures are not in the records; they are read
 * from the core each time.
 */
#include "ui/guild/VUiGuildInfo.h"

#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "ui/guild/TongText.h"

#include <algorithm>

namespace {

// Upper limit on the rows listed, however many members the record counts.
constexpr unsigned kShownMembers = 8;

// Kind 0 is the player's offer and kind 1 the weekly offer, as the labels below use them. Gives 0
// when there is no core shell.
int TongParam(uintptr_t uKind)
{
    return g_pCoreShell ? static_cast<int>(g_pCoreShell->GetGameData(GDI_GET_TONG_PARAM, uKind, 0)) : 0;
}

} // namespace

VUiGuildInfo::VUiGuildInfo() : KTongPage(R"(\Ui\Ui3\SheedTong0.ini)")
{
    AddControl(TitleTongInfo, "TitleTongInfo");
    const std::pair<KTongFigurePair*, std::string_view> pairs[] = {
        {&TongName, "TongName"},       {&Master, "Master"},
        {&League, "League"},           {&Camp, "Camp"},
        {&TongLevel, "TongLevel"},     {&MemberNum, "MemberNum"},
        {&TongCapital, "TongCapital"}, {&TotalOffer, "TotalOffer"},
        {&BuildLevel, "BuildLevel"},   {&BuildFund, "BuildFund"},
        {&Experience, "Experience"}};
    // Both control names grow from one stem: "Master" gives "TitleMaster" and "TxtMaster".
    // Changing a stem changes two names that the page's scheme has to match.
    const auto addPair = [this](KTongFigurePair& pair, std::string_view name) {
        AddControl(pair.title, FormatText("Title%s", name));
        AddControl(pair.value, FormatText("Txt%s", name));
    };
    for (const auto& [pPair, name] : pairs)
        addPair(*pPair, name);
    AddControl(TitlePersonalInfo, "TitlePersonalInfo");
    addPair(PersonalOffer, "PersonalOffer");
    addPair(WeeklyOffer, "WeeklyOffer");
    AddControl(TxtHelpTitle, "TxtHelpTitle");
    AddControl(TxtHelp, "TxtHelp");
    AddControl(BtnOnlinePriority, "BtnOnlinePriority");
    AddControl(BtnPrevPage, "BtnPrevPage");
    AddControl(BtnNextPage, "BtnNextPage");
    AddControl(BtnJump, "BtnJump");
    AddControl(EditBoxDestPage, "EditBoxDestPage");
    AddControl(BtnMemberSortMenu, "BtnMemberSortMenu");
    AddControl(TxtRank, "TxtRank");
    AddControl(TxtTitle, "TxtTitle");
    AddControl(TxtType, "TxtType");
    AddControl(MemberList, "MemberList");
    // Nothing sends it yet: a help text for the page.
    On(WND_N_HELP_TEXT, [this](uintptr_t, intptr_t nParam, int) {
        if (nParam)
            TxtHelp.SetText(reinterpret_cast<const char*>(nParam));
    });
}

void VUiGuildInfo::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    EditBoxDestPage.SetIntText(1);
    // The list holds a single batch of members, so the paging, sorting and jump controls are
    // switched off as soon as the scheme is loaded.
    for (KWndWindow* pWnd : std::initializer_list<KWndWindow*>{&BtnOnlinePriority, &BtnPrevPage, &BtnNextPage, &BtnJump,
                                                               &EditBoxDestPage, &BtnMemberSortMenu})
        pWnd->Enable(false);
    TxtTitle.SetText(TongStr("defMemberTitle"));
    TxtType.SetText(TongStr("defFigureTitle"));
    MemberList.m_MsgColor = TongListColor();
}

void VUiGuildInfo::Refresh()
{
    // An own id of zero, meaning no guild, sends no request.
    if (const uint32_t dwId = TongOwnId())
        g_pCoreShell->TongOperation(GTOI_REQUEST_PLAYER_TONG, dwId, 0);
}

void VUiGuildInfo::ShowHead(std::string_view name, const VTOneMem* pMembers, unsigned nCount, unsigned nCamp,
                            unsigned nLevel, unsigned nMemNum, int32_t nMoney)
{
    // The id is computed from the name, not taken from the record. It has to equal the guild ids
    // in later answers, so the name must be passed on unaltered.
    m_CurTongID = g_FileName2Id(name);
    TongName.value.SetLabel(name);
    // The first member of the record is shown as the master, so the record's order matters. With a
    // count of zero the label is emptied and `pMembers` is not read.
    Master.value.SetLabel(nCount ? FieldText(pMembers[0].m_szName) : std::string_view());
    Camp.value.SetLabel(TongCampName(nCamp));
    TongLevel.value.SetLabel(FormatText("%d", nLevel));
    MemberNum.value.SetLabel(FormatText("%d", nMemNum));
    TongCapital.value.SetLabel(FormatTongMoney(nMoney));
}

void VUiGuildInfo::ShowMembers(const VTOneMem* pMembers, unsigned nCount)
{
    MemberList.Clear();
    for (unsigned i = 0; i < std::min(nCount, kShownMembers); ++i) {
        // The number fills 4 columns and the name 17, so the rank starts at column 21, counted
        // from 0. Row 3 begins with "3" and three blanks.
        const std::string line =
            FormatTextLimited(127, "%-4d%-17s%s", static_cast<int>(i + 1), FieldText(pMembers[i].m_szName),
                              TongFigureName(pMembers[i].m_Figure));
        MemberList.AddOneMessage(line, {.nPos = 0, .bOffline = pMembers[i].m_bOnline == 0});
    }
}

void VUiGuildInfo::TongInfoArrive(const KTongInfo* pInfo)
{
    // Null leaves the page as it was, with the former guild still on view.
    if (!pInfo)
        return;
    const TTongStructFirst& head = pInfo->m_TStruct;
    ShowHead(FieldText(head.szName), pInfo->m_sMember, pInfo->m_nCount, head.nCamp, head.nLevel, pInfo->MemNum,
             head.nMoney);
    League.value.SetLabel(FieldText(head.szUnion));
    // The unary plus yields a plain value, so no reference to a field inside the record is handed
    // to FormatText.
    TotalOffer.value.SetLabel(FormatText("%d", +head.nTotalOffer));
    BuildLevel.value.SetLabel(FormatText("%d", head.nBuildLevel));
    BuildFund.value.SetLabel(FormatTongMoney(head.nBuildFund));
    // Shows the experience held against the figure for the guild's present level.
    Experience.value.SetLabel(FormatText("%d / %d", +head.nExp, static_cast<int64_t>(TongLevelExp(head.nLevel))));
    PersonalOffer.value.SetLabel(FormatText("%d", TongParam(0)));
    WeeklyOffer.value.SetLabel(FormatText("%d", TongParam(1)));
    ShowMembers(pInfo->m_sMember, pInfo->m_nCount);
}

void VUiGuildInfo::TongInfoArriveOth(const VTHeadInfoWithMem* pInfo)
{
    if (!pInfo)
        return;
    ShowHead(FieldText(pInfo->m_szTongName), pInfo->m_sMember, pInfo->m_nCount, pInfo->m_btCamp, pInfo->m_btLevel,
             pInfo->m_MemNum, pInfo->m_nMoney);
    League.value.SetLabel(FieldText(pInfo->m_szUnion));
    // This record has no such figures. The labels are blanked so that those of the guild shown
    // before do not stay beside the new name.
    for (KTongFigurePair* pPair : {&TotalOffer, &BuildLevel, &BuildFund, &Experience})
        pPair->value.SetLabel({});
    PersonalOffer.value.SetLabel(FormatText("%d", TongParam(0)));
    MemberList.Clear();
    MemberList.m_MsgColor = TongListColor();
    ShowMembers(pInfo->m_sMember, pInfo->m_nCount);
}

void VUiGuildInfo::ResponseResult(const KUiGameObjectWithName& result)
{
    // Holds for answers whose `dwParam` is a guild id. Cases where that field means something else
    // must make their own comparison.
    const bool bShown = result.dwParam == m_CurTongID;
    switch (result.nData) {
    case TONG_ACTION_KICK:
        // The answer brings the new capital but no member count, so the count is read back from
        // the label and lowered by one: "12" becomes "11". This is right only while the own guild
        // is on view.
        if (m_CurTongID == TongOwnId()) {
            const std::string number = MemberNum.value.GetLabel().substr(0, 19);
            MemberNum.value.SetLabel(FormatText("%d", std::atoi(number.c_str()) - 1));
            TongCapital.value.SetLabel(FormatTongMoney(result.nValue));
        }
        break;
    case TONG_ACTION_LEAVE:
        // Done whichever guild is on view.
        for (KTongFigurePair* pPair : {&TotalOffer, &BuildLevel, &BuildFund, &PersonalOffer, &WeeklyOffer})
            pPair->value.SetLabel({});
        break;
    case TONG_ACTION_CHANGECAMP:
        if (bShown) {
            Camp.value.SetLabel(TongCampName(result.btParam));
            TongCapital.value.SetLabel(FormatTongMoney(result.nValue));
        }
        break;
    case TONG_ACTION_STOREMONEY:
    case TONG_ACTION_WITHDRMONEY:
        if (bShown)
            TongCapital.value.SetLabel(FormatTongMoney(result.nValue));
        break;
    case TONG_ACTION_STOREOFFER:
        if (bShown)
            TotalOffer.value.SetLabel(FormatTextLimited(15, "%d", result.nValue));
        // Outside the test on purpose of scope: this figure is the player's own and changes even
        // when another guild is on view.
        PersonalOffer.value.SetLabel(FormatText("%d", TongParam(0)));
        break;
    case TONG_ACTION_STOREBFUND:
        if (bShown)
            BuildFund.value.SetLabel(FormatTongMoney(result.nValue));
        break;
    case TONG_ACTION_CREATE_UNION:
        if (bShown)
            League.value.SetLabel(FieldText(result.szName));
        break;
    case TONG_ACTION_ACCEPT_UNION:
        // Guild ids are unsigned 32-bit values, whatever the field's type.
        if (static_cast<uint32_t>(result.nValue) == m_CurTongID)
            League.value.SetLabel(FieldText(result.szName));
        break;
    case TONG_ACTION_LEAVE_UNION:
        if (bShown)
            League.value.SetLabel({});
        break;
    default: break;
    }
}
