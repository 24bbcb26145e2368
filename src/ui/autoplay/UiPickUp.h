// The pick-up page of the auto-play window: what is picked up, what is left lying, and the keep filter that also
// decides on the way home what is stored and what sold. Engine thread only.
//
// | keys of [AutoPlayer]      | what                                                      |
// |---------------------------|-----------------------------------------------------------|
// | P0..P11, P17, P18         | the check boxes, the mode and the numbers                 |
// | P12, "P14_%d", "P15_%d"   | the filter: its count, then each entry's attribute, value |
// | P13, "P16_%d"             | the names never picked up: count, then each name          |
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

class UiPickUp : public KWndForm<KWndPage> {
public:
    static constexpr int kFilterBlock = 47;

    UiPickUp();

    void SBreathe(int nTGX, int nTGY, int bDTProc);
    void LoadConfig(const KIniFile* pFile);
    void SaveSetting(KIniFile* pFile) const;
    void SyncSetting() const;
    void ResetDefaultSettings();

    void AddFilterSample();
    void DelFilterSample();
    void AddNoPickName();
    void DelNoPickName();
    /// The block for storing and selling: the filter, the spared item and the two checks.
    KAutoSortRules SortRules(uint32_t dwSparedId) const;

    KWndButton m_PickChecker;
    KWndShadow m_PickShadow;
    KWndText32 m_PickEdit;
    KWndButton m_PickPopupBtn;
    KWndButton m_FolPickChecker;
    KWndEdit32 m_FolPickEdit;
    KWndButton m_FilterChecker;
    KWndShadow m_FilterShadow;
    KWndText32 m_FilterEdit;
    KWndButton m_FilterPopupBtn;
    KWndEdit32 m_FilterNum;
    KWndButton m_FilterAddBtn, m_FilterDelBtn, m_FilterDelAllBtn;
    KWndShadow m_FilterListSdw;
    KWndMessageListBox m_FilterList;
    KWndMessageListBox m_PickIndex;
    KWndButton m_SaveChecker;
    KWndEdit32 m_SavePrice;
    KWndButton m_SaveRingCK;
    KWndButton m_SaveLevelChecker;
    KWndEdit32 m_SaveLevel;
    KWndButton m_NoPickCK;
    KWndShadow m_NoPickShadow;
    KWndSizedText<128> m_NoPickEdit;
    KWndButton m_NoPickPopupBtn;
    KWndShadow m_NoPickListSdw;
    KWndMessageListBox m_NoPickList;
    KWndButton m_NoPickAddBtn, m_NoPickDelBtn, m_NoPickDelAllBtn;
    KWndButton m_ArangeCK;
    KWndButton m_ArangeBoxCK; ///< The storage box is arranged on arrival in town.
    KWndButton m_PickInCityCK;

    uint32_t m_uLoop = 0;
    int16_t m_PickSel = 0;
    int16_t m_FilterSel = 0;
    int16_t m_FCount = 0;
    int16_t m_NoPkCount = 0;
    /// Entries 0..39 the filter, then the limits and the errand's item (KAutoKeepRules).
    std::array<TeskAutoFilterList, kFilterBlock> m_MagicList{};
    /// The filter values as typed; the block holds them within 0..32,767.
    std::array<int, AUTO_FILTERS> m_FilterTyped{};
    std::array<uint64_t, AUTO_FILTERS> m_NoPickListID{};
    TeskPickName m_szNoPick{};

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void SelectMode(int nMode);
    void SelectSample(int nSample);
    void ClearFilter();
    void ClearNoPick();
    bool AppendFilterLine(int nMagic, int nValue);
    void PopUp_PickSel();
    void PopUp_NoPick();
    void SendPickRequest(int nTGX, int nTGY, int bDTProc);
    void SendKeepRules();
};
