// The smelting window: a page that smelts and a page that takes a smelting apart, each with a big and a small box of
// the crafting room, whose contents only the core reports. The action button plays an effect over the page, and at its
// end the window asks the server for the operation. Engine thread only.
//
// | file                   | sections                                                                         |
// |------------------------|----------------------------------------------------------------------------------|
// | \Ui\Ui3\Smelt.ini      | Main, CloseBtn, SmeltBtn, UnSmeltBtn; RuleInfo (Smelt, UnSmelt); ReturnInfo (0 on)|
// | \Ui\Ui3\SmeltSteel.ini | Main, SmeltBtn, CancelBtn, EquipText, StoneText, GuideList, EquipEffect, BigBox, |
// |                        | SmallBox                                                                         |
// | \Ui\Ui3\SmeltStone.ini | the same, with UnSmeltBtn for the action button                                  |
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndPageSet.h"
#include "widgets/list/KScrollMessageListBox.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"
#include "widgets/window/KUiDraggedObject.h"

/// What both pages are. The rule and the result texts go into the page's guide list.
class KUiSmeltPage : public KWndForm<KWndPage> {
public:
    /// Reads the page's own file; nothing when it is missing.
    void LoadScheme();
    /// Empties both boxes.
    void Clear();
    /// A change of the crafting room at column `nRegionH`.
    void UpdateItem(int nRegionH, unsigned uGenre, unsigned uId, bool bAdd);
    void OnItemPickDrop(const ITEM_PICKDROP_PLACE* pPickPos, const ITEM_PICKDROP_PLACE* pDropPos);
    /// The page's rule, in place of what the guide list showed.
    void ViewGuide();
    /// The server's result message of this number, below the guide; a number without a text shows nothing.
    void AddInfoMessage(unsigned short usWarning);
    bool IsEffect() const { return m_EffectTime != 0; }
    void StopEffect();
    /// One heartbeat of the effect; at its end the request goes out.
    void BreatheEffect();

    KWndButton m_ForgeBtn;
    KWndButton m_CancelBtn;
    KWndObjectBox m_BigBox;
    KWndObjectBox m_SmallBox;
    KScrollMessageListBox m_GuideList;
    KWndText32 m_EquipText;
    KWndText32 m_StoneText;
    KWndImage m_Effect;
    /// 0 while idle, else the heartbeats since the action button, plus 1.
    unsigned m_EffectTime = 0;

protected:
    KUiSmeltPage(std::string_view file, std::string_view actionSection, std::string_view ruleKey);

private:
    void OnAction();
    void OnCancel();
    KWndObjectBox* BoxAt(int nRegionH);

    const std::string_view m_File;
    const std::string_view m_RuleKey;
};

class KUiSteel : public KUiSmeltPage {
public:
    KUiSteel();
};

class KUiStone : public KUiSmeltPage {
public:
    KUiStone();
};

class KUiSmelt : public KGameWindow<KUiSmelt, KWndPageSet> {
public:
    KUiSmelt();

    /// Makes the window if need be, opens the bag beside it and shows the smelting page.
    static KUiSmelt* OpenWindow();
    /// Gives the UI status back and tells the server that smelting has ended.
    static void CloseWindow(bool bDestroy);
    /// Whether an effect runs on either page; the bag moves nothing meanwhile.
    static bool IsEffect();

    /// The server's notice that opens the window, unless it shows.
    static void OnOpenRequest();
    /// A change of the crafting room, while the window shows.
    static void OnObjectChanged(const KUiObjAtRegion& item, bool bAdd);
    /// A result message for the smelting window, while it shows.
    static void OnWarning(unsigned short usWarning);

    void UpdateAllBoard(const KUiObjAtRegion* pItem, bool bAdd);
    void UpdateWarning(unsigned short usWarning);
    void Breathe() override;

    KUiSteel m_SteelPad;
    KUiStone m_StonePad;
    KWndLabeledButton m_SteelBtn;
    KWndLabeledButton m_StoneBtn;
    KWndButton m_Close;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
    void OnTab(int nStatus, KUiSmeltPage& page, const KWndButton& tab);
    /// The page of the core's smelting status; null for any other status.
    KUiSmeltPage* PageOfStatus();
};
