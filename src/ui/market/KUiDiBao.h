// The limited-stock shop: one page of up to nine listings from the server, each with its item, purchase limit, price
// and end date, bought after a confirmation; the player's own listings are taken back with a double tap on their
// item. It opens only when the server says so. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>

/// One listing as the shop keeps it; all zero is an empty slot.
struct KUiDiBaoRow {
    PostMsgItem Item{};
    int nItemIdx = 0; ///< The display item made from Item, 0 none.
    int64_t nListingId = 0;
    std::string szName;
    std::string szSeller; ///< At most 31 bytes.
    uint32_t dwPrice = 0;
    uint32_t dwRemainSec = 0; ///< 0: no end known.
    uint8_t byPriceType = 0;
    uint16_t wStock = 0;
    uint16_t wStockMax = 0; ///< Never 0 once filled.
    uint8_t byMine = 0;
    int16_t nStoneGenre = 0;
    int16_t nStoneDetail = 0;
    int16_t nStoneParti = 0;
    int16_t nTaskId = 0;
    uint8_t nLevel = 0;
};

/// Reads the rows of a page message, whichever of its three row layouts it uses. At most nine.
std::vector<KUiDiBaoRow> DiBaoReadRows(std::span<const uint8_t> message);
/// "lượng", "Phúc Duyên", ... by PRICETYPE; "?" for any other.
std::string_view DiBaoPriceTypeName(int nType);

class KUiDiBao : public KGameWindow<KUiDiBao, KWndShowAnimate> {
public:
    static constexpr int kSlots = 9;
    static constexpr int kTabs = 6;
    static constexpr uint32_t kCloseGuardMs = 500;

    KUiDiBao();

    static KUiDiBao* OpenWindow();
    /// Closes the sell dialog first.
    static void CloseWindow(bool bDestroy);
    static void LoadScheme(std::string_view folder);
    static void OnSync(const void* pData, int nLen);
    static void SendCommand(const struct LGS_UI_C2S* pRecord);

    void RequestPage();
    void SelectTab(int nTab);
    void ChangePage(int nDelta);
    void BuySlot(int n);
    void ConfirmBuy(int n);
    void DoBuy(int n);
    void CancelMine(int n);
    void DoCancelMine(int n);
    bool HasEnoughCurrency(int nPriceType, uint32_t dwPrice) const;
    void OnResult(int nAct, int nResult, int nReturned);
    void OnPage(const void* pData, int nLen);

    const KUiDiBaoRow& Row(int n) const { return m_Rows.at(n); }
    int Tab() const { return m_nTab; }
    int Page() const { return m_nPage; }
    int PageCount() const { return m_nPageCount; }

private:
    /// What a confirmation was asked about: the answer acts only on that very listing.
    struct Pending {
        int64_t nListingId = 0;
        uint8_t byPriceType = 0;
        uint32_t dwPrice = 0;
    };

    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void PlaceShell();
    void ClearSlots();
    void ClearSlot(int n);
    void BindSlots();
    void OnClose();
    void OnDialogResult(uintptr_t uParam, intptr_t nParam);

    KWndButton m_BtnClose;
    std::array<KWndLabeledButton, kTabs> m_TabBtn;
    KWndButton m_BtnPrev, m_BtnNext;
    KWndText32 m_PageInfo;
    std::array<KWndImage, kSlots> m_SlotBg;
    std::array<KWndObjectBox, kSlots> m_SlotItem;
    std::array<KWndText80, kSlots> m_SlotName;
    std::array<KWndText80, kSlots> m_SlotLimit;
    std::array<KWndText80, kSlots> m_SlotPrice;
    std::array<KWndButton, kSlots> m_SlotBuy;
    std::array<KUiDiBaoRow, kSlots> m_Rows;
    int m_nTab = 0;
    int m_nPage = 0;
    int m_nPageCount = 1;
    uint32_t m_uOpenedAt = 0;
    int64_t m_nPendingBuyId = 0;
    std::array<Pending, kSlots> m_AskedBuy{};
    std::array<Pending, kSlots> m_AskedCancel{};
};
