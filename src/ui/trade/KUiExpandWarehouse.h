// Up to three extra storage pages beside the storage box, one grid each, of which only the pages that the player owns
// can be shown or touched. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndPageSet.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectMatrix.h"
#include "widgets/window/KGameWindow.h"

#include <array>

/// One page of the warehouse; page N shows container 10 + N and moves items in room N + 1.
template <int N>
class WareHouse : public KWndForm<KWndPage> {
public:
    static constexpr int kContainer = UOC_STORE_BOX + N;
    static constexpr int kRoom = N + 1;

    WareHouse();

    void UpdateData() override;
    void Breathe() override;
    /// The page and its grid become owned or not.
    void SetOwned(bool bOwned);
    /// The grid listens to touches exactly while the window shows and the page is owned.
    void FollowTouches(bool bWindowShown);

    KWndObjectMatrix m_ExpItemBox;
    bool m_bActive = false;

private:
    void OnMove(const ITEM_PICKDROP_PLACE& pick, const ITEM_PICKDROP_PLACE& drop);
};

using WareHouse1 = WareHouse<1>;
using WareHouse2 = WareHouse<2>;
using WareHouse3 = WareHouse<3>;

class KUiExpandWarehouse : public KGameWindow<KUiExpandWarehouse, KWndPageSet> {
public:
    static constexpr int kPages = 3;

    KUiExpandWarehouse();

    static KUiExpandWarehouse* OpenWindow(unsigned char usNum);
    /// Every page stops being owned.
    static void CloseWindow(bool bDestroy = false);
    /// The page shown while the window shows, else 0.
    static int GetCurVisibleBox();
    static void SetActiveExBox(unsigned char usWHNo);
    /// Does not look at what is owned: its callers do.
    static void SwitchToPage(unsigned char page);

    /// usWHNo is the page, 1 to 3; a null item refreshes it.
    void UpdateItem(const KUiObjAtRegion* pItem, int bAdd, unsigned short usWHNo);
    void UpdateData() override;
    void Breathe() override;

    WareHouse1 m_WarePad1;
    WareHouse2 m_WarePad2;
    WareHouse3 m_WarePad3;
    std::array<KWndButton, kPages> m_Expand;
    KWndText m_PageInfo;
    KWndText m_ActiveInfo;
    KWndButton m_CloseBtn;
    unsigned char m_ActiveNum = 0;
    unsigned char m_CurPage = 1;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
    void ForEachPage(const auto& action);
    KWndObjectMatrix* GridOf(int nPage);
};
