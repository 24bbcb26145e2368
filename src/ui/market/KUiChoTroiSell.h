// The open market's sell dialog: one bag item, a currency (silver in vạn of 10000 lượng, or Xu) and a price, with what
// the seller keeps after the market tax for a buyer of the own server and of another. A confirm sends one listing
// request and closes. While it shows, the bag and the item actions hand items in with SetItem. Engine thread only.
#pragma once

#include "ui/market/CtHeldItem.h"
#include "ui/market/KUiChoTroi.h"

class KUiChoTroiSell : public KGameWindow<KUiChoTroiSell, KWndShowAnimate> {
public:
    static constexpr int64_t kMaxVan = 200000;
    static constexpr int64_t kMinXu = 10;
    static constexpr int64_t kMaxXu = 9999999;

    KUiChoTroiSell();

    static KUiChoTroiSell* OpenWindow();
    /// Releases the held item and empties the price; the currency stays.
    static void CloseWindow(bool bDestroy);
    static void LoadScheme(std::string_view folder);
    /// A bag item by its pool index.
    static void SetItem(uint32_t uItem);
    static void ClearHeldItem();
    static bool IsHoldingItem(uint32_t uIndex);

    void SelectCurrency(int nCurrency);
    void Submit();
    void RefreshNet();
    void PaintWindow() override;

    int HeldCopy() const { return m_Held.Copy(); }
    uint32_t HeldItem() const { return m_Held.Source(); }

private:
    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Layout(const KIniFile& ini);
    void ClearItem();
    void RefreshHints();
    void OnCancel();

    KWndObjectBox m_ItemBox;
    KWndLabeledButton m_BtnVan, m_BtnXu;
    KWndEdit32 m_EditPrice;
    KWndLabeledButton m_BtnSubmit, m_BtnCancel;
    KWndText80 m_TxtHint1, m_TxtHint2;
    KWndText32 m_TxtCurrency, m_TxtVan, m_TxtXu, m_TxtPrice, m_TxtUnit;
    KWndText80 m_TxtNet, m_TxtNetCross;
    CtHeldItem m_Held;
    int m_nCurrency = 1;
    int m_nFitW = 320;
    int64_t m_nNetPrice = -1;
    int m_nNetCurrency = 0;
    int m_nNetTaxLocal = 0;
    int m_nNetTaxCross = 0;
};
