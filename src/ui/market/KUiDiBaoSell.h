// The limited-stock shop's sell dialog: a bag item, one of six currencies, the days the listing runs (1 to 90), the
// price and the purchase limit (1 to 9999). A confirm sends one listing request and closes. The server opens it;
// while it shows, the bag and the item actions hand items in with SetItem. Engine thread only.
#pragma once

#include "ui/market/CtHeldItem.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>

class KUiDiBaoSell : public KGameWindow<KUiDiBaoSell, KWndShowAnimate> {
public:
    static constexpr int kPriceTypes = 6;
    static constexpr int kDesignW = 440;
    static constexpr int kDesignH = 468;

    KUiDiBaoSell();

    static KUiDiBaoSell* OpenWindow();
    /// Releases the held item and empties the edits; the currency stays.
    static void CloseWindow(bool bDestroy);
    static void LoadScheme(std::string_view folder);
    static void SetItem(uint32_t uItem);
    static void ClearHeldItem();
    static bool IsHoldingItem(uint32_t uIndex);

    void SelectPriceType(int nType);
    void Submit();
    void Layout();
    int PriceType() const { return m_nPriceType; }
    uint32_t HeldItem() const { return m_Held.Source(); }
    int HeldCopy() const { return m_Held.Copy(); }

private:
    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void ClearItem();
    /// The held item's name, or a word for an item without one.
    std::string HeldName() const;
    void PlaceCaption(KWndText& text, int x, int y, int w, int h, const char* pszText);
    void AddPanel(std::string_view name, host::Color color, int x, int y, int w, int h, int nZOrder);

    KWndObjectBox m_ItemBox;
    std::array<KWndLabeledButton, kPriceTypes> m_PriceTypeBtn;
    KWndEdit32 m_EditDays;
    KWndEdit32 m_EditPrice;
    KWndEdit32 m_EditStock;
    KWndLabeledButton m_BtnSubmit, m_BtnCancel;
    KWndText80 m_LblTitle;
    KWndText80 m_LblHint;
    KWndText32 m_LblType;
    KWndText80 m_LblDays;
    KWndText32 m_LblPrice;
    KWndText80 m_LblStock;
    CtHeldItem m_Held;
    int m_nPriceType = 0;
};
