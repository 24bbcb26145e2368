// The character's status and equipment: name, figures, the four attributes with the points to assign, resistances,
// the fifteen worn slots, and the buttons that lock the character, lock single items, switch the mask and open the
// bag. It shows only what the core reports and asks the core for every change. Engine thread only.
//
// | file         | section                    | keys                                                          |
// |--------------|----------------------------|---------------------------------------------------------------|
// | UiStatus.ini | Male or Female             | the window, by the player's sex                               |
// |              | a section for each control | Agname, Name, ..., Cap to Jewelry (see the constructor)       |
// | EncodeTextUi | AddPoint                   | AddStrength, AddDexterity, AddVitality, AddEnergy (titles)    |
// |              | OnLockItem                 | BtnNo, BtnConfirm, BtnConfirmLock, BtnContinue; LockExplain,  |
// |              |                            | UnlockWait, WaitUnlock, LockForever (messages with tags)      |
#pragma once

#include "core/shell/GameRecords.h"
#include "host/scene/DrawNode.h"
#include "ui/item/ItemGrid.h"
#include "ui/item/TextBatch.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

class KUiStatus : public KGameWindow<KUiStatus, KWndMovingImage> {
public:
    /// What the lock box asks for the status window. Not one of the point dialog's 1 to 4 nor the password's 0.
    static constexpr uintptr_t kLockBoxParam = 8;

    KUiStatus();

    static KUiStatus* OpenWindow();
    /// Leaves the lock statuses and the trade mode that this window entered.
    static void CloseWindow(bool bDestroy = false);
    static void UpdateAvatar(unsigned nNumber);
    static void OnNpcTradeMode(bool bOn);
    /// Both act whenever the window exists.
    static void Lock(bool bLock);
    static void SetHavePass(bool bHave);
    // What the core reports, for the window while it shows.
    static void OnObjectChanged(const KUiObjAtRegion& object, bool bAdd);
    static void OnBaseInfoChanged();

    void UpdateData() override;
    void UpdateBaseData();
    void UpdateRuntimeInfo(const KUiPlayerRuntimeInfo* pInfo);
    void UpdateRuntimeAttribute(const KUiPlayerAttribute* pAttribute);
    void UpdateAllEquips();
    void UpdateEquip(const KUiObjAtRegion* pEquip, bool bAdd);

    bool Init(const KIniFile& ini, std::string_view section) override;
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;
    void Breathe() override;
    void Visit(host::Renderer& renderer, const host::Affine& parentToWorld) override;

    bool IsLocked() const { return m_bIsLock; }
    bool HasPass() const { return m_bHavePass; }
    KWndObjectBox& GetEquipBox(int nSlot) { return m_EquipBox[nSlot]; }
    /// The slot tints as the next frame draws them.
    const host::DrawNode* GetEquipBackground() const { return m_pEquipBg; }

private:
    void Initialize() override;
    void SetPortrait(unsigned nNumber);
    void SetResistance(KWndText& main, KWndText& plus, int nValue, int nCap);
    void RebuildEquipBg();
    std::vector<KWndText*> BatchedTexts();

    // The actions
    void OnLockButton();
    void OnItemLockMode(UISYS_STATUS eMode);
    void OnAddPoint(int nAttribute);
    void OnDialogResult(uintptr_t uParam, intptr_t nParam);
    void OnOperate(const KUiDraggedObject& object, KWndWindow* pBox);
    void OnEquiptChanged(const ITEM_PICKDROP_PLACE* pPick, const ITEM_PICKDROP_PLACE* pDrop);
    void OnLockItem(const KUiDraggedObject& object, KWndWindow* pBox, bool bLock);
    void OnRepair(const KUiDraggedObject& object);
    /// The position of the slot whose box this is, or -1.
    int SlotOf(const KWndWindow* pBox) const;
    bool RefuseWhileLocked() const;

    KWndText32 m_Agname, m_Name, m_Title, m_Repute, m_BlessedFate, m_PKValue, m_Rank;
    KWndText32 m_Life, m_Mana, m_Experience, m_Stamina;
    int m_nRemainPoint = -1;
    KWndText32 m_RemainPoint;
    KWndText32 m_Strength, m_Dexterity, m_Vitality, m_Energy;
    KWndButton m_AddStrength, m_AddDexterity, m_AddVitality, m_AddEnergy;
    KWndText32 m_LeftDamage, m_RightDamage, m_Attack, m_Defence, m_MoveSpeed, m_AttackSpeed;
    KWndText32 m_PhyDef, m_CoolDef, m_LightDef, m_FireDef, m_PoisonDef;
    KWndText32 m_PhyDefplus, m_CoolDefplus, m_LightDefplus, m_FireDefplus, m_PoisonDefplus;
    KWndText32 m_Level, m_StatusDesc;
    KWndButton m_OpenItemPad, m_Close, m_BtnLock, m_BtnBind, m_BtnUnBind;
    bool m_bIsLock = false;
    bool m_bHavePass = false;
    bool m_bAskedPassword = false; ///< The password dialog that shows, if one does, is this window's.
    KWndButton m_Face;
    KWndText32 m_TransLife;
    std::array<KWndObjectBox, item::kEquipSlots> m_EquipBox;
    KWndButton m_ShowMaskBtn;
    KUiObjAtContRegion _ObjCheck;
    bool m_bStatusAttrTutorialUnionDone = false;
    KTextBatch m_TextBatch;
    host::RefPtr<host::DrawNode> m_pEquipBg;
    bool m_bEquipBgDirty = true;
    KUiPlayerAttribute m_lastAttr;
    bool m_bHaveLastAttr = false;
};
