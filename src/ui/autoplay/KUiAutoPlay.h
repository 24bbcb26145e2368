// The auto-play window: the six settings pages, the Start button that switches automatic play on and off, and the
// errand-quest runner. While Start is checked, its Breathe drives the pages' steps 18 times a second, also while the
// window is hidden. Created hidden when the game starts, hidden with the other windows, destroyed when the game ends.
// Engine thread only.
#pragma once

#include "ui/autoplay/UiFighting.h"
#include "ui/autoplay/UiHome.h"
#include "ui/autoplay/UiMove.h"
#include "ui/autoplay/UiOther.h"
#include "ui/autoplay/UiPickUp.h"
#include "ui/autoplay/UiRecover.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/window/KGameWindow.h"

#include <map>
#include <span>
#include <vector>

/// The errand quest as the server describes it.
struct VAuto_DTStruct {
    int32_t m_nStatus = 0; ///< 1 while a quest is held.
    int32_t m_nType = 0;   ///< 1..6.
    int32_t m_nFreeCancel = 0;
    int32_t m_nGSIdx = 0; ///< The city, 0..6, whose errand NPC gave it.
    int32_t m_nValue1 = 0, m_nValue2 = 0, m_nValue3 = 0, m_nValue4 = 0, m_nValue5 = 0, m_nValue6 = 0, m_nValue7 = 0,
            m_nValue8 = 0, m_nValue9 = 0;
};
static_assert(sizeof(VAuto_DTStruct) == 13 * 4);

/// The stalls already visited, by their owner's name id.
using DTMAP_SELLPLAYER = std::map<uint32_t, int>;

class KUiAutoPlay : public KGameWindow<KUiAutoPlay, KWndPageSet> {
public:
    static constexpr int kPages = 6;
    static constexpr int kPlaces = 15;
    // The runner's bounds, in game loops or ticks.
    static constexpr int kWalkDeadline = 900;
    static constexpr int kTalkTicks = 51;
    static constexpr int kRetryWalk = 90;
    /// The bound of a wait for a dialogue that never opens.
    static constexpr int kDialogueWait = 51;

    /// How a tick of the errand runner ends.
    enum class Ending {
        Wait,        ///< Recovery and the tail, without fighting.
        Free,        ///< Recovery, going home and the tail.
        FreeNoFight, ///< The same without fighting.
        Move,        ///< Recovery and the tail, fighting around the runner's target.
        FightOnly,   ///< Recovery and the tail with fighting, no going home.
        EndOfTick,   ///< Nothing more this tick.
    };

    KUiAutoPlay();

    static KUiAutoPlay* OpenWindow(bool bHide = false);
    static void CloseWindow(bool bDestroy);
    static bool IsRunning() { return m_pSelf && m_pSelf->m_StartBtn.IsButtonChecked(); }

    // ---- Starting and stopping
    static void StartAuto();
    static void ClickActiveBtn();
    /// The script's functions: each makes the window, hidden, when it is not shown.
    static void ActiveAutoByScript();
    static void AutoFightMonsterByScript();
    static void AutoFightPlayerByScript();

    // ---- Entry points for other windows; each does nothing, or answers 0, without the window.
    static void AutoFightMonster();
    static void AutoFightPlayer();
    static void SetUpLifeDefault(unsigned char bLife);
    static void InsertTalkText(std::string_view text);
    static int AddTeamInviteList(int nIndex, std::string_view name);
    static int GetCurCoordX();
    static int GetCurCoordY();
    static void GetFollowName(char* szName);
    static bool IsSpace();
    static int SellItem();
    static int SaveItem();
    static void UpdateCoorMove(std::span<const VAuto_Coord> route);
    static void NextCoordSelect();
    static void ResetAutoHome();
    static void PriUpdateTaskInfo(const int* npInfo);
    static int PriGetCurDTGSIdx();
    static void InitBeginDTTask(int nNextActTime, int nDOldChType, int nScanCity);
    /// Pushes every setting to the core; opens the window first when the core asks for it.
    static void SyncAutoTrainOffline();

    // ---- Settings (section "AutoPlayer" of the private settings file)
    static void LoadConfig(KIniFile* pFile);
    static void SaveSetting(KIniFile* pFile);
    static void SyncSetting();
    void RestoreDefaultSettings();

    void Breathe() override;
    void RefreshHelpAutoTutorialPenetration();

    KWndButton m_Close;
    KWndLabeledButton m_TrainOff;
    KWndButton m_StartBtn; ///< Checked: automatic play runs.
    KWndButton m_RestoreSettingsBtn;
    UiRecover m_RecoverPad;
    UiPickUp m_PickPad;
    UiFighting m_FightPad;
    UiMove m_MovePad;
    UiHome m_HomePad;
    UiOther m_OtherPad;
    KWndButton m_RecoverBtn, m_PickUpBtn, m_FightingBtn, m_MoveBtn, m_HomeBtn, m_OtherBtn;

    // ---- The errand-quest runner
    VAuto_DTStruct m_sDTInfo;
    int m_nDTStep = 0;
    int m_nNextDTime = 0; ///< A deadline in some steps, a tick counter in others.
    bool m_bDTStop = false;
    int m_nDCheckType = 0;
    int m_nDOldChType = 0;
    int m_nDCheckVal = 0;
    int m_nDNextActTime = 0;
    int m_nDPosCount = 0;
    int m_nDLoadedMapId = 0;
    int m_nDCurMoveSel = -1;
    int m_nDTempX = 0;
    int m_nDTempY = 0;
    int m_nTempSelect = 0;
    int m_nDTSaveID = 0;
    int m_nPassOldType = 0;
    int m_nScanCity = 0;
    int m_nCurCheckId = 0;
    std::vector<VAuto_Coord> m_pDTPos;
    DTMAP_SELLPLAYER m_DTSellPMap;
    std::array<int, kPlaces> m_nPlace2Go{};
    int m_nGoPlaceCount = 0;
    int64_t m_nOldExp = 0;
    int m_nNextTimeCheckViewShop = 0;

    // ---- Wander points while hunting
    void LoadDTMapPos(int nMapId);
    void GetCurMoveMapPos(int& nTGX, int& nTGY, int nCurTime);
    void NextDTSelMoveMapPos();

private:
    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnStartClicked(int nStartNotice, int nStopNotice);
    void Toggle(int nStartNotice, int nStopNotice);
    void OnStart();
    void OnStop();
    void HideEditors();
    void OnClose();
    void OnTrainOff();
    void AdvanceGuide(const KWndWindow* pClicked);
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;
    void ResetRunner();
    int SendSortRules(unsigned uStep);

    // The tick
    void CheckShopWatchdog();
    void RunTail(bool bStopFight, int nTGX, int nTGY, int bDTProc);
    void RunErrandTick();

    // The runner (its own files)
    Ending RunErrandStep(int nNow);
    /// Whether the player stands in one of the errand towns, and in the one of the errand that he holds.
    bool InErrandTown();
    Ending StepStart(int nNow);
    Ending StepStopped();
    Ending StepToTown(int nNow);
    Ending StepTakeQuest(int nNow);
    Ending StepHandIn(int nNow);
    Ending StepPrize(int nNow);
    Ending StepRoom(int nNow);
    Ending StepShopTrip(int nNow);
    Ending StepBuyFromShop(int nNow);
    Ending StepGive(int nNow);
    Ending StopErrands();
    Ending TurnOff(int nNotice, bool bEarlyStep);
    Ending Done(int nNow);
    Ending NeedRoom(int nWidth, int nHeight, int nNow);
    Ending NextMethod();
    void Restart(int nNextActTime, int nOldType, int nScanCity);
    void TalkToErrandNpc();
    void ChoosePrize(int nNow);
    int CurrentList() const;
    int LastPosition() const;
    Ending Dispatch(int nNow);
    Ending StartMethod(int nOption, int nNow);
    Ending WalkTheList(int nNow);
    Ending MethodStep11(int nNow);
    Ending MethodStep12(int nNow);
    Ending MethodStep13(int nNow);
    Ending MethodStep14(int nNow);
    Ending Hunt(int nNow);
    Ending GiveCancelItem(int nNow);
    Ending UseProgressItems(int nNow);
    Ending FindInBoxes(unsigned uStep, KAutoItemSearch search, int nNow);
    /// Goes on at `nArrivedStep` once arrived; a walk whose deadline `m_nNextDTime` passes starts over in the city.
    Ending WalkOrGiveUp(bool bArrived, int nNow, int nArrivedStep);
    Ending WalkToErrandNpc(int nNow, int nArrivedStep);
    /// Talks to the errand NPC for 51 ticks, then walks to it again from `nWalkStep`.
    Ending TalkOrWalkAgain(int nNow, int nWalkStep);
    /// Gives the answer that holds the text and goes on at `nNextStep`; without one, the next method.
    Ending AnswerOrNextMethod(std::string_view answer, int nNextStep, int nNow);
    /// Counts a tick without a dialogue; after 51 the runner starts over from the quest's city.
    Ending WaitForDialogue();
    bool GoalMet();
    int64_t ProgressValue() const;
    int FindQuestItem(KAutoItemSearch& search) const;
    KAutoItemSearch WantedItem() const;
    KAutoItemSearch MagicItem() const;
    // The stall search
    Ending StallStep11(int nNow);
    Ending StallStep12(int nNow);
    Ending StallStep13(int nNow);
    Ending StallStep14(int nNow);
    Ending StallStep23(int nNow);
    Ending StallStep24(int nNow);
    Ending StallStep25(int nNow);
    void CloseStall();
    KAutoItemSearch StallItem() const;
    int StallPriceLimit() const;
    int ScanMap() const;

    int m_nTGX = 0, m_nTGY = 0; ///< The target of a move ending.
};
