// Two item windows beside the status window: the extra equipment box, a grid that the player fills and empties, and
// the equipment view, which shows another player's worn items and figures. Engine thread only.
//
// | file                  | sections                                                                     |
// |-----------------------|------------------------------------------------------------------------------|
// | \Ui\Ui3\UiItemEx.ini  | Main, CloseBtn, ItemBox                                                      |
// | UiParadeItem.ini      | Male or Female (by the viewed player's sex), Face, Name, Title, Repute, Rank,  |
// |                       | PKValue, MateName, Close, TransLife, Cap to Jewelry (the worn slots)          |
#pragma once

#include "core/shell/GameRecords.h"
#include "ui/item/ItemGrid.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/object/KWndObjectMatrix.h"
#include "widgets/window/KGameWindow.h"

class UiEquipEx : public KGameWindow<UiEquipEx, KWndMovingImage> {
public:
    UiEquipEx();

    /// What the core reports, for the box while it shows.
    static void OnObjectChanged(const KUiObjAtRegion& object, bool bAdd);

    void UpdateData() override;
    /// Null refills the grid.
    void UpdateItem(const KUiObjAtRegion* pItem, bool bAdd);
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;

    KWndObjectMatrix& GetItemBox() { return m_ItemBox; }

private:
    void Initialize() override;

    KWndButton m_CloseBtn;
    KWndObjectMatrix m_ItemBox;
};

class KUiParadeItem : public KGameWindow<KUiParadeItem, KWndMovingImage> {
public:
    KUiParadeItem();

    /// Without a record only the name is shown: a view of items alone.
    static KUiParadeItem* OpenWindow(const KUiPlayerItem* pDest, std::string_view name = {});
    /// Tells the core that the looking has ended, each time.
    static void CloseWindow(bool bDestroy = false);
    static void SetMateName(std::string_view name);
    static void UpdateAllEquips();
    /// GDCNI_VIEW_PLAYERITEM: U as the VIEW_PLAYERITEM_STEP N says.
    static void OnViewChanged(uintptr_t uParam, intptr_t nStep);

    void UpdateData(const KUiPlayerItem* pDest, std::string_view name);
    /// The viewed name: in the view of items alone the player's own.
    std::string GetName() const;
    bool Init(const KIniFile& ini, std::string_view section) override;
    void PaintWindow() override {}

    bool IsMaleLayout() const { return m_bMaleLayout; }
    const std::string& GetShownName() const { return m_Name.GetText(); }
    KWndObjectBox& GetEquipBox(int nSlot) { return m_EquipBox[nSlot]; }

private:
    void UpdateBaseData(const KUiPlayerItem* pDest, std::string_view name);
    void FillEquips();
    bool ChooseMale() const;
    /// Reads the window's own section again when the viewed player's sex asks for the other one.
    void FollowSex();

    KWndButton m_FaceImg;
    KWndText m_Name, m_Title, m_Repute, m_WorldRank, m_PKValue, m_MateName;
    KWndButton m_Close;
    KWndText m_TransLife;
    std::array<KWndObjectBox, item::kEquipSlots> m_EquipBox;
    int m_NpcID = 0;
    bool m_bOnlyViewItem = false;
    bool m_bMaleLayout = true;
};
