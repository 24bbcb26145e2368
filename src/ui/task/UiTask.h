// The task guide: the player's current tasks in cells on two tabs (4 gold cells, 7 task cells; the event tab is
// empty), fed one entry at a time by the core. Tapping a task line walks the player towards it. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndPageSet.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>
#include <list>

/// One stored task. Its text and route are fixed when it first arrives.
struct VTaskOneMsg {
    uint16_t nTaskID = 0;
    bool bDone = false;
    std::string szContent;
    int32_t nMoveType = 0;
    std::array<int32_t, MAX_GUIDE_POINTS> nMap{}, nMapX{}, nMapY{};
};

/// A tab of N cells, each a button and a list of the cell's finished tasks, then its unfinished ones.
template <int N>
class TaskTab : public KWndForm<KWndPage> {
public:
    explicit TaskTab(std::string_view imageSection);

    /// Merges one entry of cell 1 to N; other cells are ignored.
    void UpdateTask(const VTaskGuide& entry);
    /// Rebuilds the list of cell nMsgBox (0-based).
    void UpdateData(int nMsgBox);
    /// The way-guide request for line nIndex of cell nBox.
    void ClickMsg(int nBox, int nIndex);

    std::array<KWndButton, N> ChildBtn;
    std::array<KWndMessageListBox, N> MsgBox;
    KWndImage ItemImage, SelectImage;
    std::array<std::list<VTaskOneMsg>, N> m_DoneMsgData, m_UnDoneMsgData;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void SelectCell(int nCell);
    const VTaskOneMsg* Find(int nCell, uint16_t nTaskID) const;

    const std::string_view m_ImageSection;
    std::array<std::string, N> m_CellImage;
};

using TabGold = TaskTab<4>;
using TabTask = TaskTab<7>;

class TabEvent : public KWndForm<KWndPage> {
public:
    TabEvent();
};

class UiTask : public KGameWindow<UiTask, KWndPageSet> {
public:
    static constexpr std::string_view kSchemeFile = R"(\Ui\Ui3\taskguide.ini)";

    UiTask();

    /// Made hidden on first use; bShow shows it on top with the opening sound, else it is hidden.
    static UiTask* OpenWindow(bool bShow);
    /// Hides; bDestroy also forgets every task.
    static void CloseWindow(bool bDestroy);
    /// What the core reports: makes the window hidden if need be and merges the entry.
    static void UpdateTask(const VTaskGuide* pEntry);
    void PriUpdateTask(const VTaskGuide* pEntry);

    KWndButton m_Close;
    TabGold m_TabGold{"GoldImgList"};
    TabTask m_TabTask{"TaskImgList"};
    TabEvent m_TabEvent;
    KWndButton BtnGut, BtnTask, BtnEvent;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
};

/// The way a player toggles the guide: hides it when shown, else shows it on top.
void UiTask_Toggle();
