/*
 * Draws whichever state the server sends and reports the player's two choices back. A click on a
 * chest goes through OnDeal, and the replies reach UpdateStatus, which switches between closed and
 * open chests, makes the prize items and decides whether Breathe runs the opening effect. The
 * prize items belong to this window: ReleasePrizes gives them back before a new set is made, on
 * closing and on destruction.
 */
#include "ui/game/VUiMysBox.h"

#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/shell/CoreShell.h"
#include "ui/game/GameItems.h"
#include "ui/shell/UiSound.h"

namespace {

constexpr uint8_t kPickChest = 11;
constexpr uint8_t kTakePrize = 12;
// The numbers are the server's and do not follow the order of play, which is 0, then 2, then 1.
enum BoxState : uint8_t { kChoose = 0, kOpened = 1, kOpening = 2 };

} // namespace

VUiMysBox::VUiMysBox() : KGameWindow({.file = "MysBox.ini", .layer = WL_TOPMOST})
{
    AddButton(m_AwardBtn, "btnGetAward", [this] { OnGetAward(); });
    AddButton(m_CancelBtn, "btnClose", [this] { OnCancel(); });
    AddControl(m_InfoText, "InfoText");
    for (int n = 0; n < kChests; ++n) {
        AddControl(m_PriceBox[n], fmt::format("PriceBox_{}", n));
        game::Accept(m_PriceBox[n]);
        AddButton(m_BtnBox[n], fmt::format("BtnBox_{}", n), [this, n] { OnDeal(n); });
        AddControl(m_ImgBox[n], fmt::format("ImgBox_{}", n));
        AddControl(m_OpenEffect[n], fmt::format("OpenEff_{}", n));
    }
    // Any message without a handler here ends here too.
    On(WND_N_BUTTON_CLICK, [](uintptr_t, intptr_t, int) {});
}

std::unique_ptr<KIniFile> VUiMysBox::OpenScheme(std::string_view /*folder*/) const
{
    return Wnd_OpenScheme({}, "MysBox.ini");
}

VUiMysBox* VUiMysBox::OpenWindow(const V3BoxDataItem* pData)
{
    VUiMysBox* pSelf = Create();
    if (!pSelf)
        return nullptr;
    game::OpenBag();
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->UpdateStatus(pData);
    pSelf->BringToTop();
    pSelf->Show();
    return pSelf;
}

void VUiMysBox::ReleasePrizes()
{
    for (int n = 0; n < kChests; ++n) {
        // The box lets go of the item before the item is released, so it does not go on showing a
        // released one.
        m_PriceBox[n].HoldObject(0, 0);
        game::Release(m_nItemIdx[n]);
    }
}

void VUiMysBox::CloseWindow(bool bDestroy)
{
    if (!m_pSelf)
        return;
    m_pSelf->ReleasePrizes();
    KGameWindow::CloseWindow(bDestroy);
}

void VUiMysBox::OnDestroy()
{
    ReleasePrizes();
    KGameWindow::OnDestroy();
}

void VUiMysBox::OnGetAward()
{
    if (g_pCoreShell)
        g_pCoreShell->Send2Dword2Server(kTakePrize, 0, static_cast<uint32_t>(m_nUsedItem));
    // The window hides at once, without waiting for a reply to the request.
    CloseWindow(false);
}

void VUiMysBox::OnDeal(int i)
{
    // One pick per state: further clicks are ignored until UpdateStatus clears the flag.
    if (m_bJustDeal)
        return;
    m_bJustDeal = true;
    if (g_pCoreShell)
        g_pCoreShell->Send2Dword2Server(kPickChest, static_cast<uint32_t>(i + 1), static_cast<uint32_t>(m_nUsedItem));
}

void VUiMysBox::ShowChests(bool bClosed)
{
    for (int n = 0; n < kChests; ++n) {
        bClosed ? m_BtnBox[n].Show() : m_BtnBox[n].Hide();
        bClosed ? m_ImgBox[n].Hide() : m_ImgBox[n].Show();
    }
}

void VUiMysBox::MakePrizes(const V3BoxDataItem& data, bool bShow)
{
    // A new state makes new prizes: the old ones go back to the pool first.
    ReleasePrizes();
    for (int n = 0; n < kChests; ++n) {
        // While the chest is opening the items are made but kept out of the boxes; the opened
        // state releases them, makes them again and shows them.
        m_nItemIdx[n] = game::MakeItem(data.item[n]);
        if (bShow)
            game::Show(m_PriceBox[n], m_nItemIdx[n]);
    }
}

void VUiMysBox::UpdateStatus(const V3BoxDataItem* pData)
{
    // Cleared before the null test, so even an update without data stops the effect and allows a
    // new pick.
    m_bShowEffect = false;
    m_bJustDeal = false;
    if (!pData)
        return;
    m_nUsedItem = pData->nItemID;
    const int nCell = pData->nCell - 1;
    // The server counts cells from 1. Cell 2 becomes index 1, while 0 or 4 becomes -1, which keeps
    // it away from the arrays and leaves the effect off.
    const int nChosen = nCell >= 0 && nCell < kChests ? nCell : -1;
    switch (pData->nType) {
    case kChoose:
        m_nSelCell = -1;
        m_InfoText.SetText("Lựa chọn 1 bảo rương để mở ra"_tcvn);
        ShowChests(true);
        for (KWndImage& effect : m_OpenEffect)
            effect.Hide();
        m_AwardBtn.Enable(false);
        break;
    case kOpening:
        m_nSelCell = nChosen;
        ShowChests(false);
        if (nChosen >= 0) {
            m_InfoText.SetText(FormatText("Bạn chọn bảo rương thứ %d. Đang mở ra..."_tcvn, nChosen + 1));
            m_OpenEffect[nChosen].SetFrame(-1);
            m_OpenEffect[nChosen].Show();
            m_bShowEffect = true;
            UiSoundPlay(UI_SI_PICKPUT_ITEM);
        }
        m_AwardBtn.Enable(false);
        MakePrizes(*pData, false);
        break;
    case kOpened:
        m_nSelCell = nChosen;
        m_InfoText.SetText("Nhấn nút nhận thưởng bảo rương đã chọn"_tcvn);
        ShowChests(false);
        for (KWndImage& effect : m_OpenEffect)
            effect.Hide();
        m_AwardBtn.Enable(true);
        MakePrizes(*pData, true);
        break;
    }
}

void VUiMysBox::Breathe()
{
    if (m_bShowEffect && m_nSelCell >= 0)
        m_OpenEffect[m_nSelCell].NextFrame();
}
