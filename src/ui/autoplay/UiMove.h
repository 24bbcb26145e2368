// The move page of the auto-play window: a route of up to 15 points, a fixed point to fight around, or a player to
// follow; and moving on horseback and surrounding NPCs. Route and point belong to one map. Engine thread only.
//
// | keys of [AutoPlayer]       | what                                          |
// |----------------------------|-----------------------------------------------|
// | "M0_%d", "M1_%d", n 0..14  | x and y of route point n                      |
// | M2..M12                    | count, follow, check boxes, point, range, map |
#pragma once

#include "base/settings/KIniFile.h"
#include "core/shell/AutoPlayDef.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndPageSet.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KWndForm.h"

#include <array>
#include <span>

/// A point of the route, in the map positions the core reports for the player.
struct VAuto_Coord {
    int32_t nX = 0;
    int32_t nY = 0;
};

class UiMove : public KWndForm<KWndPage> {
public:
    static constexpr int kMaxCoords = 15;

    UiMove();

    void SBreathe() {}
    void LoadConfig(const KIniFile* pFile);
    void SaveSetting(KIniFile* pFile) const;
    void SyncSetting() const;
    void ResetDefaultSettings();

    void GetCoord();
    void DelCoord();
    void UpCoord();
    void DownCoord();
    void GetAroundCoord();
    /// Takes at most 15 points; the cursor goes back to 0 when it is not below the new count.
    void LoadCoordList(std::span<const VAuto_Coord> points);
    int GetCurCoordX() const;
    int GetCurCoordY() const;
    void NextCoordSelect();
    void ReSetCoordSel() { m_CurCoordSel = 0; }
    /// Whether a route or the fixed point is what the fight aims at on this map.
    bool IsTargetActive() const;

    bool IsFollow() const { return m_FollowChecker.IsButtonChecked(); }
    bool IsHorseMove() const { return m_UpHorseMoveBtn.IsButtonChecked(); }
    bool IsSurroundNpc() const { return m_SurroundNpcBtn.IsButtonChecked(); }
    int GetFollowRange() const { return m_FollowRange.GetIntNumber(); }
    /// At most 31 bytes.
    std::string_view GetFollowName() const;

    KWndButton m_FollowChecker;
    KWndShadow m_FollowShadow;
    KWndText32 m_FollowEdit;
    KWndButton m_FollowPopupBtn;
    KWndEdit32 m_FollowRange;
    KWndButton m_AroundChecker;
    KWndText32 m_AroundEdit;
    KWndButton m_AroundGetBtn;
    KWndButton m_MoveChecker;
    KWndButton m_UpHorseMoveBtn;
    KWndButton m_SurroundNpcBtn;
    KWndShadow m_CoordShadow;
    KWndMessageListBox m_CoordList;
    KWndButton m_CoordGetBtn, m_CoordUpBtn, m_CoordDownBtn, m_CoordDelBtn, m_CoordDelAllBtn;
    KWndText64 m_MoveMapText;

    int16_t m_CoordCount = 0;
    int16_t m_CurCoordSel = 0;
    int32_t m_nAroundX = 0;
    int32_t m_nAroundY = 0;
    std::array<VAuto_Coord, kMaxCoords> m_sCoordList{};
    std::array<char, 32> m_szFollowName{};
    std::array<TeskNearNpcData, AUTO_NEAR_PLAYERS> m_FollowNpc{};
    int32_t m_nMoveMapId = 0;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void PopUp_Follow();
    /// A line in the first game-master channel that tells how to follow.
    void ShowFollowNote() const;
    void OpenCoordEditor();
    void DeleteAll();
    void AdoptMap(int nMapId);
    void RebuildList();
    void ShowAround();
    void SetFollowName(std::string_view name);
    bool OnMoveMap() const;
};
