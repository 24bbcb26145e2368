// The open market's scheme and its fitting to the screen: designed at one size, it keeps that size on small screens
// and grows with its proportions on taller ones, every position of the file scaled by the same factor.

#include "base/settings/KIniFile.h"
#include "host/scene/Sprite.h"
#include "ui/market/ChoTroiScheme.h"
#include "ui/market/CtLayout.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/market/KUiChoTroiBuy.h"
#include "ui/market/MarketTexts.h"

namespace {

constexpr int kControlZOrder = 30;
constexpr int kArtZOrder = -5;
// The total for both sides, so a window at its widest leaves 12 on the left and 12 on the right.
constexpr int kScreenMargin = 24;
constexpr host::Color kSellFace{120, 96, 32, 255};

} // namespace

void KUiChoTroi::LoadScheme(std::string_view folder)
{
    // The buy dialog takes the new scheme even when the market window does not exist.
    KUiChoTroiBuy::LoadScheme(folder);
    if (!m_pSelf)
        return;
    // Drops the attribute names of the old scheme; PopupAttr loads them again when its menu is
    // next opened.
    CtResetAttrList();
    KGameWindow::LoadScheme(folder);
}

void KUiChoTroi::OnSchemeLoaded(const KIniFile& ini)
{
    // CtScheme gives the metrics read here, so this must come before the row picture is taken from
    // it.
    CtLoadMetrics(&ini);
    m_RowImage = CtScheme().rowSpr;
    RefreshFilterColors();
    const std::array<std::pair<KWndButton*, CtText>, 11> tips{{
        {&m_BtnPrev, CtText::TipPrev},
        {&m_BtnNext, CtText::TipNext},
        {&m_BtnRefresh, CtText::TipRefresh},
        {&m_BtnHistory, CtText::TipHistory},
        {&m_BtnBump, CtText::TipBump},
        {&m_BtnSell, CtText::TipSell},
        {&m_BtnBuy, CtText::TipBuy},
        {&m_BtnUnlist, CtText::TipUnlist},
        {&m_BtnClose, CtText::TipClose},
        {&m_SortBtn, CtText::TipSort},
        {&m_AttrBtn, CtText::TipAttr},
    }};
    for (const auto& [pButton, text] : tips)
        pButton->SetToolTipInfo(std::string_view(CtTx(text)).substr(0, 127));
    // Sets the mode to the value it already has, so that a scheme change keeps the player in the
    // history or in the market. It is skipped until the window is initialized.
    if (m_bInitialized)
        SetHistoryMode(m_bHistory);
}

// Computes the window's size from the screen, then places controls, art and window, in that order,
// because the later steps read m_nFitW and the new size. The scheme file may fail to open; the
// frame is then still sized and positioned, but the controls stay where they are.
void KUiChoTroi::LayoutFrame()
{
    const auto pIni = CtOpenScheme();
    CtLoadMetrics(pIni.get());
    const CtMetrics& m = CtScheme();
    const host::Size screen = Wnd_GetVisibleSize();
    const int nScreenW = static_cast<int>(screen.width);
    const int nScreenH = static_cast<int>(screen.height);

    // A design of 1000 × 500 on a 1600 × 900 screen with margins of 50 and 50 has 800 of height to
    // use: 1000 * 800 / 500 is 1600, held to 1576 by the side margin. A screen without spare width
    // or height keeps the design width. The product is taken in 64 bits so that it cannot overflow
    // an int.
    int nFitW = m.nDesignW;
    if (m.nDesignW < nScreenW - kScreenMargin) {
        const int nAvailH = nScreenH - m.nMarginTop - m.nMarginBot;
        if (m.nDesignH < nAvailH)
            nFitW = static_cast<int>(
                std::min<int64_t>(int64_t{m.nDesignW} * nAvailH / m.nDesignH, nScreenW - kScreenMargin));
    }
    if (nFitW < 1)
        nFitW = m.nDesignW;
    m_nFitW = nFitW;

    // A running action could go on moving the window after it has been given its new place.
    StopAllActions();
    // Derived from the final width, so the proportions hold even when the side margin was the
    // limit: 1576 gives 788 for a 1000 × 500 design.
    int nFitH = static_cast<int>(int64_t{nFitW} * m.nDesignH / m.nDesignW);
    if (nFitH < 1)
        nFitH = m.nDesignH;
    SetSize(nFitW, nFitH);
    // This child has a content size of its own and does not follow SetSize.
    if (host::Node* pLock = FindChild("LockTouchThrough"))
        pLock->SetContentSize({static_cast<float>(nFitW), static_cast<float>(nFitH)});

    if (pIni)
        PlaceControls(*pIni);
    // A scheme without a picture for the sell button still gets a visible one, a plain plate with
    // a label.
    if (!CtHasSkin(m_BtnSell)) {
        CtPlateButton(m_BtnSell, "ct_sellbg", kSellFace);
        m_BtnSell.SetLabel(CtTx(CtText::BtnSell));
    }
    for (KWndWindow* pControl : std::initializer_list<KWndWindow*>{
             &m_BtnPrev, &m_BtnNext, &m_BtnSell, &m_AttrBtn, &m_PageText, &m_EditAttrMin, &m_BtnRefresh, &m_BtnHistory,
             &m_BtnBump, &m_SortBtn, &m_BtnBuy, &m_BtnUnlist, &m_BtnClose})
        pControl->SetZOrder(kControlZOrder);
    RefreshFilterColors();
    FitArt();

    const int nLeft = nFitW < nScreenW ? (nScreenW - nFitW) / 2 : 0;
    // Bottom-up: the bottom edge MarginBot above the screen's bottom, unless the top would leave the screen.
    int nBottom = m.nMarginBot;
    // With a screen of 700, a height of 600 and a margin of 120, the top would reach 720, so the
    // window is centred at 50. A window taller than the screen starts at 0 and runs over the top.
    if (nBottom + nFitH > nScreenH)
        nBottom = nFitH < nScreenH ? (nScreenH - nFitH) / 2 : 0;
    m_oFixPos = {nLeft, nBottom};
    m_nCurrentSpeed = 0;
    m_AppearRange = m_DisappearRange = {};
    SetPosition(nLeft, nBottom);
    // The loading display is set up again because the window has just changed its size.
    if (m_bListLoading)
        ShowListLoading();
}

void KUiChoTroi::PlaceControls(const KIniFile& ini)
{
    const int nDesignW = CtScheme().nDesignW;
    // Places scale by m_nFitW / nDesignW, 1.576 for a width of 1576 and a design of 1000, so
    // m_nFitW must be set before this runs.
    const auto place = [&](KWndWindow& control, std::string_view section) {
        CtPlaceIni(&ini, &control, section, m_nFitW, nDesignW);
    };
    for (int n = 0; n < kTabs; ++n)
        place(m_TabBtn[n], "Tab" + std::to_string(n));
    for (int n = 0; n < static_cast<int>(m_HisTabBtn.size()); ++n)
        place(m_HisTabBtn[n], "HisTab" + std::to_string(n));
    place(m_BtnPrev, "BtnPrev");
    place(m_BtnNext, "BtnNext");
    place(m_PageText, "PageText");
    place(m_BtnRefresh, "BtnRefresh");
    place(m_BtnHistory, "BtnHistory");
    // The first history tab may give the bump button a section of its own; the other views use the
    // common one.
    if (m_bHistory && m_nHisTab == 0)
        PlaceBumpButtons(ini);
    else
        place(m_BtnBump, "BtnBump");
    place(m_BtnSell, "BtnSell");
    place(m_BtnBuy, "BtnBuy");
    place(m_BtnUnlist, "BtnUnlist");
    place(m_BtnClose, "BtnClose");
    place(m_EditName, "EditName");
    place(m_EditPrice, "EditPrice");
    for (int n = 0; n < kFilters; ++n)
        place(m_FilterBtn[n], "Filter" + std::to_string(n));
    place(m_SortBtn, "Sort");
    place(m_AttrBtn, "AttrFilter");
    place(m_EditAttrMin, "EditAttrMin");
}

void KUiChoTroi::PlaceBumpButtons(const KIniFile& ini)
{
    const int nDesignW = CtScheme().nDesignW;
    // A width below 1 means that the scheme does not describe the history button, a missing key
    // included, and the common section serves instead.
    const std::string_view bump = CtIniInt(&ini, "BtnBumpHis", "Width", 0) >= 1 ? "BtnBumpHis" : "BtnBump";
    // Init comes first so that the scaled placing below has the last word over the values read
    // from the section.
    m_BtnBump.Init(ini, bump);
    CtPlaceIni(&ini, &m_BtnBump, bump, m_nFitW, nDesignW);
    CtPlaceIni(&ini, &m_BtnUnlist, "BtnUnlist", m_nFitW, nDesignW);
    m_BtnBump.SetZOrder(kControlZOrder);
    m_BtnUnlist.SetZOrder(kControlZOrder);
}

void KUiChoTroi::FitArt()
{
    // Done before the checks, so the child goes even when there is no art to fit.
    RemoveChildByName("ct_solid");
    const CtMetrics& m = CtScheme();
    auto* pArt = FindChild<host::Sprite>("background");
    if (!pArt || m.nArtW < 1 || m.nArtH < 1)
        return;
    // The content size is the divisor of the scale below, so an empty picture must not get that
    // far.
    const host::Size content = pArt->GetContentSize();
    if (content.width < 1 || content.height < 1)
        return;
    // Art of 1000 × 600 in a window 1576 wide becomes 945.6 high. In a window 788 high it is
    // placed at y -157.6, so its top meets the window's top and the rest hangs below.
    const float artH = static_cast<float>(m.nArtH) * m_Width / m.nArtW;
    pArt->SetZOrder(kArtZOrder);
    // With the anchor at the lower left corner, the position set below is that corner.
    pArt->SetAnchor({0, 0});
    pArt->SetScale(m_Width / content.width, artH / content.height);
    pArt->SetPosition(0, m_Height - artH);
}
