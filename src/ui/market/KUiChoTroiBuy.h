// The open market's buy dialog: the selected listing with its item, seller, origin, price, time left and badge, and
// "Mua" for someone else's listing or "Gỡ bán" for the player's own. A confirm sends one request and waits; the
// server's result hides the dialog. Engine thread only.
#pragma once

#include "ui/market/KUiChoTroi.h"

class KUiChoTroiBuy : public KGameWindow<KUiChoTroiBuy, KWndShowAnimate> {
public:
    KUiChoTroiBuy();

    static KUiChoTroiBuy* OpenWindow(const KUiChoTroiRow& row, uint32_t dwRemainSec);
    /// Releases the dialog's display item first.
    static void CloseWindow(bool bDestroy);
    static void LoadScheme(std::string_view folder);
    /// A buy or take-back has been answered: a waiting dialog goes.
    static void OnAnswered();

    /// The time left at opening, counted down since.
    uint32_t RemainSec() const;
    const KUiChoTroiRow& Shown() const { return m_Row; }
    bool IsWaiting() const { return m_bSent; }
    void Submit();

private:
    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Layout(const KIniFile& ini);
    void FillTexts();
    void ClearItem();
    void HideDialog();

    KWndObjectBox m_ItemBox;
    KWndLabeledButton m_BtnBuy, m_BtnUnlist, m_BtnCancel;
    KWndText80 m_TxtTitle, m_TxtName;
    KWndText32 m_TxtSellerL, m_TxtSeller, m_TxtOriginL, m_TxtOrigin, m_TxtPriceL, m_TxtPrice, m_TxtTimeL, m_TxtTime,
        m_TxtBadge;
    host::RefPtr<host::ColorLayer> m_BadgeBg;
    bool m_bSent = false;
    int m_nFitW = 320;
    KUiChoTroiRow m_Row;
    uint32_t m_dwOpenTick = 0;
};
