// The errand-quest settings: the reward, what to do after the errands stop, the item boxes and places the runner may
// use, the price limits, keeping a team, and for each of the seven quest types an ordered list of options. The window
// is also the store of these settings, which the runner reads from its controls. Modal. Engine thread only.
//
// | keys of [AutoPlayer]     | what                                                       |
// |--------------------------|------------------------------------------------------------|
// | DT0, DT1                 | reward choice, after-stop choice (0..2)                    |
// | "DT2_%d", "DT3_%d"       | the four item boxes, the eight places                      |
// | DT4..DT7                 | price limits, in ten thousands                             |
// | "DT8_%d".."DT21_%d"      | per type t: check key 8 + 2t and order key 9 + 2t, by row  |
// | DT22                     | keep a team                                                |
#pragma once

#include "ui/autoplay/AutoPlaySupport.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndPureTextBtn.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>

class UiAutoDTask : public KGameWindow<UiAutoDTask, KWndMovingImage> {
public:
    static constexpr int kTypes = 7;
    static constexpr int kMaxRows = 7;
    static constexpr int kPlaces = 8;
    static constexpr int kBoxes = 4;
    /// The options of each type; each has one more check box, the crystal box of its cancel option.
    static constexpr std::array<int, kTypes> kOptionCount = {4, 6, 5, 5, 5, 3, 6};

    /// One quest type's option panel; panel t holds what the members named with t + 1 hold.
    struct Panel {
        KWndShadow shadow;                      ///< m_DChildSdw
        KWndText32 text;                        ///< m_DChildText
        KWndPureTextBtn done;                   ///< m_DChildDoneBtn
        KWndMessageListBox list;                ///< m_DChildList
        KWndButton up, down;                    ///< m_UpChildBtn, m_DownChildBtn
        std::array<KWndButton, kMaxRows> boxes; ///< m_DProcListCK1 to m_DProcListCK7, kOptionCount[t] + 1 used
        std::array<uint8_t, kMaxRows> values{}; ///< m_DListValue1 to m_DListValue7, as many
        KWndEdit32* pPrice = nullptr;
        int nOffsetX = 0, nOffsetY = 0, nOffsetXBuy = 0, nOffsetYBuy = 0;
    };

    UiAutoDTask();

    static UiAutoDTask* OpenWindow(int nLeft, int nTop, bool bHide);
    static void CloseWindow(bool bDestroy);

    void Show(int nLeft, int nTop);
    void Hide() override;
    void PaintWindow() override;

    void PriLoadConfig(const KIniFile* pFile);
    void PriSaveSetting(KIniFile* pFile) const;
    void PriResetDefault();

    /// The option id of that row when its box is checked, else -1. Row n(t) is the crystal box and answers n(t).
    int Pri_IsSettingActive(int nType, int nListNumber) const;
    void UpdateChildList(int nType);
    void ShowSettings(int nType);
    void HideSettings(int nType);
    void UpSelMsg(int nType);
    void DownSelMsg(int nType);
    bool IsPanelOpen() const;
    /// The price limit of a type's buy option, in ten thousands, at least 1.
    int PriceLimit(int nEdit) const { return std::max(m_PriceEdit[nEdit].GetIntNumber(), 1); }

    KWndShadow m_Shadow, m_TitleShadow;
    KWndText32 m_TitleText;
    KWndLabeledButton m_CloseBtn;
    std::array<KWndShadow, kTypes> m_TypeShadow;
    std::array<KWndText32, kTypes> m_TypeText;
    std::array<KWndButton, kTypes> m_TypeBtn;
    std::array<Panel, kTypes> m_Panels;
    /// Quest item, reputation potion, fortune potion, map pieces: m_DFindItemMaxPrizeEdit, m_DFindDVLMaxPrizeEdit,
    /// m_DFindPDLMaxPrizeEdit and m_DFindSHXTMaxPrizeEdit.
    std::array<KWndEdit32, 4> m_PriceEdit;
    KWndText32 m_DGoWhereText;
    std::array<KWndButton, kPlaces> m_DGoPlaceCK;
    std::array<KWndText32, kPlaces> m_DGoPlaceText;
    KWndText32 m_PrizeTypeText;
    KWndShadow m_PrizeTypeShadow;
    KWndText32 m_PrizeTypeEdit;
    KWndButton m_PrizeTypePopupBtn;
    int16_t m_PrizeTypeSel = 0;
    KWndText32 m_AfterStopText;
    KWndShadow m_AfterStopShadow;
    KWndText32 m_AfterStopEdit;
    KWndButton m_AfterStopPopupBtn;
    int16_t m_AfterStopSel = 0;
    KWndText32 m_ItemBoxText;
    std::array<KWndButton, kBoxes> m_ItemBoxCK;
    std::array<KWndText32, kBoxes> m_ItemBoxTxt;
    KWndButton m_PTDTrainCK;
    KWndText32 m_PTDTrainTxt;

private:
    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void SetPrizeType(int nSel);
    void SetAfterStop(int nSel);
    void PopUpMenuPrizeType();
    void PopUpMenuAfterStop();
    void EnableMain(bool bEnable);
    void DefaultType(int nType);
    void SwapRows(int nType, int nRow);

    bool m_bLaidOut = false;
    autoplay::ModalBlocker m_Blocker;
};
