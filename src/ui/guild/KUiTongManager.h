// The guild manager: a page set of seven guild pages. A player in a guild gets the management pages; one in no guild
// the information page and other guilds' recruitment notices. It routes every guild notification to the page that
// shows it, and bridges the member page and the rights page, which share one member list. Engine thread only.
//
// It always destroys itself when it closes, and is built anew on the next opening.
#pragma once

#include "ui/guild/VUiFunUse.h"
#include "ui/guild/VUiGuildInfo.h"
#include "ui/guild/VUiRecord.h"
#include "ui/guild/VUiRecruit.h"
#include "ui/guild/VUiRightMgr.h"
#include "ui/guild/VUiWorkshop.h"
#include "widgets/window/KGameWindow.h"

class KUiTongManager : public KGameWindow<KUiTongManager, KWndPageSet> {
public:
    KUiTongManager();

    /// The own guild for 0 (or the own id), else another guild. The flag is not used.
    static KUiTongManager* OpenWindow(uint32_t dwTongID, bool bUnused = false);
    /// Always destroys; the flag is not used.
    static void CloseWindow(bool bUnused = false);
    /// What the HUD's guild buttons do: close a visible manager, else open it on the own guild.
    static void Toggle();

    // ---- What the core reports. Each does nothing while the window is closed.

    static void TongInfoArrive(const KTongInfo* pInfo);
    static void TongInfoArriveOth(const VTHeadInfoWithMem* pInfo);
    static void NewDataArrive(const VTongMemInfo* pInfo);
    static void UnionListArrive(const VTongUnionMemInfo* pInfo, int bMemList);
    static void ResponseResult(const KUiGameObjectWithName* pResult, int nUnused = 0);
    static void GetRecResult(const void* pData, intptr_t nSize);
    static void WeekGoalInfoArrive(const void* pData, intptr_t nSize);
    static void RecruitListArrive(const void* pData, intptr_t nSize);
    static void FoundMemberResult(const void* pData, intptr_t nSize);
    static void TongListArrive(const VTongListInfo* pInfo);
    static void WorkShopHeadArrive(const void* pData, intptr_t nSize);
    static void OneWorkShopArrive(const void* pData, intptr_t nSize);
    /// Routes the guild notifications; false for any other.
    static bool OnCoreNotify(unsigned uDataId, uintptr_t uParam, intptr_t nParam);

    // ---- The bridge between the member page and the rights page

    static void ClickFunUse_BtnPrevPage();
    static void ClickFunUse_BtnNextPage();
    static void ClickFunUse_BtnJump(int nPage);
    static void ClickFunUse_BtnOnlinePriority();
    static void ClickFunUse_BtnMemberSortMenu();
    static const KPilgarlicItem* GetFunUseMemNode(int nIndex, int bFound);
    static int GetFunUseMemCurPage();
    static void ClearRightList(uint8_t btPage);
    static bool IsRightFoundShow();
    static void ShowHideRightFound(bool bShow);
    static void AddRightMsg(std::string_view text, int nNumber, bool bOffline, bool bToFound);
    static void Sync2Right_BtnOnlinePriority(int nCheck);
    static void ActionChangeCamp(bool bRequest, uint8_t btCamp);

    void UpdateMeData();
    void UpdateOtherData(uint32_t dwTongID);
    void Refresh();
    void Breathe() override { m_WorkshopPad.Breathe(); }
    /// A page button's own effect comes first, then the page set shows its page.
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;

    VUiGuildInfo m_GuildInfoPad;
    VUiFunUse m_FunUsePad;
    VUiRecruit m_RecruitPad;
    VUiOtherRecruit m_OtherRecruitPad;
    VUiWorkshop m_WorkshopPad;
    VUiRightMgr m_RightMgrPad;
    VUiRecord m_RecordPad;
    KWndButton m_BtnBaseInfo, m_BtnFunUse, m_BtnRecruit, m_BtnOtherRecruit, m_BtnWorkshop, m_BtnRightMgr, m_BtnRecord;
    KWndButton m_BtnClose;
    /// Laid out and shown; nothing is bound to it.
    KWndButton m_BtnTongList;
    KWndButton m_BtnRefresh, m_BtnEnterMap;
    std::string m_szEnterMapSprMe, m_szEnterMapSprOth;

private:
    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnDestroy() override;
    KTongPage* Page(int nIndex);
    void ShowOnlyInfoPage();
    /// The buttons of a player in a guild, or of one in none.
    void ShowMemberButtons(bool bMember);
    void ActivatePage(KWndPage& page);
    void OnRightMgr();
    void OnLeave(const KUiGameObjectWithName& result);
};
