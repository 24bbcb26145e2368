// A trade with another player: the goods carried, the own offer, the partner's offer and the money of each side, with
// the lock and the confirmation that the core and the server keep. The window only mirrors what the core reports.
// Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectMatrix.h"
#include "widgets/window/KGameWindow.h"

class KUiTrade : public KGameWindow<KUiTrade, KWndMovingImage> {
public:
    KUiTrade();

    /// While the UI is busy with something else the trade is cancelled at once, and there is no window.
    static KUiTrade* OpenWindow(const KUiPlayerItem* pOther);
    /// Gives the UI status back and destroys the window.
    static void CloseWindow();
    /// Shown or not.
    static KUiTrade* GetIfVisible() { return m_pSelf; }
    static void LoadScheme(const char* pScheme = nullptr);

    void UpdateTakewithItems();
    /// nOtherMoney is the partner's offer, negative while unknown.
    void UpdateOperData(int nOtherMoney);
    void OnChangedTakewithItem(const KUiObjAtRegion* pObj, int bAdd);
    void OnSelfChangedItem(const KUiObjAtRegion* pObj, int bAdd);
    void OnOppositeChangedItem(const KUiObjAtRegion* pObj, int bAdd);
    void UpdateTradeEnd(int bTraded);

    KWndText m_TakewithMoney;
    KWndObjectMatrix m_TakewithItemsBox;
    KWndObjectMatrix m_SelfItemsBox;
    KWndEdit32 m_SelfMoney;
    KWndButton m_Ok, m_Cancel, m_Trade, m_AddMoney, m_ReduceMoney;
    int m_nSelfTradeMoney = 0;
    int m_nTakewithMoney = 0;
    int m_nDesMoney = -1;
    KWndText m_OtherName;
    KWndObjectMatrix m_OtherItemsBox;
    KWndText m_OtherMoney;
    KWndText m_Info;
    KUiPlayerItem m_OtherData;
    uint32_t m_uWaitTradeMsgColor = 0xFFFFFFFF;
    uint32_t m_uOtherLockMsgColor = 0xFFFFFFFF;
    uint32_t m_uOtherNotLockMsgColor = 0xFFFFFFFF;

private:
    void Initialize() override;
    void LoadScheme(const KIniFile& ini);
    void Start(const KUiPlayerItem& other);
    /// The typed amount, within what the two sides of the own money hold together.
    void ApplyTypedMoney();
    void ShowMoney();
    void MoveMoney(int nToOffer);
    void OnLock();
    void OnActivate(const KUiDraggedObject& object);
    bool IsLocked() const;
};
