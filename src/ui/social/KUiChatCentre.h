// The player's social lists and their window: friends, spouse, enemies and the blacklist, each a set of role names with
// an online state. The window exists, hidden, for the whole game, so the lists do too. Engine thread only.
//
// | group | holds     | counted by IsMyFriend, GetCount and status pushes |
// |-------|-----------|---------------------------------------------------|
// | 0     | friends   | yes                                               |
// | 1     | spouse    | yes                                               |
// | 2     | enemies   | yes                                               |
// | 3     | blacklist | no                                                |
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndImage.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>
#include <map>
#include <string>

/// Role name to state: 1 online, 0 offline. Ordered by bytes.
using FRIENDINFOLIST = std::map<std::string, uint8_t, std::less<>>;

class KUiChatCentre : public KGameWindow<KUiChatCentre, KWndMovingImage> {
public:
    static constexpr int kNumUnits = 4;
    static constexpr int kBlackListUnit = 3;
    static constexpr int kSpouseUnit = 1;
    static constexpr uint8_t kStateRemoved = 2; ///< Only a command; never stored.

    KUiChatCentre();

    static KUiChatCentre* OpenWindow(bool bShow = true);
    static void CloseWindow(bool bDestroy);

    static int AddFriendInfo(int nUnit, std::string_view name, unsigned char state, bool bSound);
    /// 1 when something changed.
    static int FriendStatus(int nUnit, std::string_view name, unsigned char state);
    static void DeleteFriend(int nUnit, std::string_view name);
    static int FindUnitIndexByRoleNameAtServerUnit(std::string_view name);
    static int IsMyFriend(std::string_view name);
    static int GetCount();
    static void SendDelete(int nUnit, std::string_view name);

    /// The names of the shown group, in row order: online ones first.
    const std::vector<KUiPlayerItem>& Rows() const { return m_pFriendList; }
    int CurrentUnit() const { return m_nCurentFriendUnit; }

protected:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
    void OnDestroy() override;

private:
    static constexpr uint32_t kFriendMenuBase = 256;
    static constexpr uint32_t kGroupMenuParam = 512;

    void UpdateGroup();
    void UpdateGroupMarker();
    void OnSelUnit(int nUnit);
    void PopupFriendMenu(int nRow);
    void PopupGroupMenu();
    void OnMenuChoice(intptr_t nParam);
    void OnFriendCommand(int nCommand);
    void StartWhisper(std::string_view name);
    void CancelMenu();
    /// The row's group and name, while that name is still in that group.
    const std::string* MenuTarget() const;

    int m_nCurentFriendUnit = 0;
    std::array<FRIENDINFOLIST, kNumUnits> m_AllFriendUnits;
    int m_nFriendUnitCount = 3;

    KWndImage m_TailImg;
    KWndButton m_FindBtn, m_CloseBtn, m_ScrollUpBtn, m_ScrollDownBtn;
    KWndLabeledButton m_UnitBtnFriend, m_UnitBtnBrother, m_UnitBtnEnemy, m_UnitBtnOther;
    KWndButton m_InvisibleBtn;
    KWndLabeledButton m_GroupBtn;
    KWndMessageListBox m_FriendList;
    KWndImage m_BgList;

    bool m_bPopupMenu = false;
    std::vector<KUiPlayerItem> m_pFriendList;
    uint32_t m_uFriendOffLineColor = 0;

    // The friend menu acts on the name it was opened for, whatever the rows have become since.
    int m_nMenuRow = -1;
    int m_nMenuUnit = -1;
    std::string m_MenuName;
};
