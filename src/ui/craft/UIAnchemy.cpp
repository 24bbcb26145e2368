/*
 * Runs the alchemy window, whose two pages share their boxes, captions and craft effect through a
 * common base. A tab sets the crafting status, empties its page, stops the running craft effects
 * and brings the page to the front; the core's room reports are then routed by that status. A
 * stone that arrives also starts the put effect, which belongs to the window, has its own counter
 * and sends nothing at its end. The distill page's craft request goes out when its craft effect
 * ends and carries the pressed row.
 */
#include "ui/craft/UIAnchemy.h"

#include "base/text/Text.h"
#include "ui/craft/CraftProtocol.h"
#include "ui/craft/KUiEnchasePages.h"
#include "ui/shell/UiSound.h"

#include <fmt/format.h>

namespace {

constexpr int kSeriesColumn = 2;
constexpr int kSeriesRows = 3;
/// The put effect's picture is centred on a stone box from this far to the left and above it.
constexpr int kPutEffectLeft = 127;
constexpr int kPutEffectUp = 107;
constexpr size_t kInfoSize = 300;
constexpr size_t kBoardSize = 400;

} // namespace

// ---- Both pages

UIAnchPad::UIAnchPad(std::string_view file, std::string_view craftSection, std::string_view infoKey)
    : KCraftPage(file), m_InfoKey(infoKey)
{
    AddCraftButton(m_CraftBtn, craftSection);
    AddIdleButton(m_CancleBtn, "CancleBtn", [this] { CancelItems(); });
    AddStoneBoxes(m_EquipBox, m_CryoBox, m_StoneBox, m_ItemBox);
}

// Kept apart from the constructor so that each page can add its own rows or boxes first and these
// after them.
void UIAnchPad::AddCaptionsAndEffects()
{
    AddControl(m_EquipText, "EquipText");
    AddControl(m_CryoText, "CryoText");
    AddControl(m_StoneText, "StoneText");
    AddControl(m_ItemText, "ItemText");
    AddEffect(m_EquipEffect, "EquipEffect");
    AddEffect(m_ConsumeEffect, "ConsumeEffect");
}

void UIAnchPad::Clear()
{
    KCraftPage::Clear();
    // The text is read from the window's scheme file, not the page's, under the key that the page
    // gave its constructor.
    ShowGuide(craft::ReadEncoded(UIAnchemy::kSchemeFile, "InfoMsg", m_InfoKey, kInfoSize));
}

void UIAnchPad::UpdateItem(const KUiObjAtRegion* pItem, bool bAdd)
{
    if (!pItem)
        return;
    KCraftPage::UpdateItem(pItem, bAdd);
    const KWndObjectBox* pBox = BoxAt(pItem->Region.h, pItem->Region.v);
    // A removal, a zero id or a box that starts no effect ends here. A null box equals the address
    // of no member, so pBox is valid below.
    if (!bAdd || pItem->Obj.uId == 0 || !StartsPutEffect(pBox))
        return;
    UiSoundPlay(UI_SI_CHAT_MESSAGE);
    const tagPOINT at = pBox->GetPosition();
    // A box at (200, 150) puts the picture at (73, 43).
    UIAnchemy::BeginImgEffect(at.x - kPutEffectLeft, at.y - kPutEffectUp);
}

// ---- Distill

UIAnchDistill::UIAnchDistill() : UIAnchPad(R"(\Ui\Ui3\AnchDistill.ini)", "DistillBtn", "Distill")
{
    // The index is captured by value, so each button keeps its own row after the loop has ended.
    for (size_t i = 0; i < m_RowBtn.size(); ++i)
        AddIdleButton(m_RowBtn[i], fmt::format("RowBtn_{}", i), [this, i] { PressRow(i); });
    AddCaptionsAndEffects();
}

void UIAnchDistill::OnSchemeLoaded(const KIniFile& ini)
{
    UIAnchPad::OnSchemeLoaded(ini);
    // Row 0 is pressed after each load, so OnEffectEnd() has a row to send even if the player
    // chose none.
    PressRow(0);
}

// Makes the buttons a radio group: pressing one row releases the other five.
void UIAnchDistill::PressRow(size_t nRow)
{
    for (size_t i = 0; i < m_RowBtn.size(); ++i)
        m_RowBtn[i].CheckButton(i == nRow);
}

KWndObjectBox* UIAnchDistill::BoxAt(int h, int v)
{
    return StoneBoxAt(h, v, m_EquipBox, m_CryoBox, m_StoneBox, m_ItemBox);
}

KWndMessageListBox* UIAnchDistill::GuideList()
{
    // The page has no list of its own.
    UIAnchemy* pWindow = UIAnchemy::GetSelf();
    return pWindow ? &pWindow->m_MsgList : nullptr;
}

void UIAnchDistill::OnEffectEnd()
{
    // The button's place in the array is the number sent: with the fourth one pressed the request
    // is Craft(3).
    const auto pressed = std::ranges::find_if(m_RowBtn, &KWndButton::IsButtonChecked);
    if (pressed != m_RowBtn.end())
        craft::Craft(static_cast<int>(pressed - m_RowBtn.begin()));
}

// ---- Smelt

UIAnchSmelt::UIAnchSmelt() : UIAnchPad(R"(\Ui\Ui3\AnchSmelt.ini)", "SmeltBtn", "Smelt")
{
    // Two columns by three rows, starting at row 1: box 0 is at (2, 1), box 1 at (3, 1) and box 5
    // at (3, 3).
    for (int j = 0; j < 6; ++j)
        AddBox(m_SeriesBox[j], fmt::format("SeriesBox_{}", j), false, kSeriesColumn + j % 2, 1 + j / 2);
    AddControl(m_GuideList, "GuideList");
    AddCaptionsAndEffects();
}

KWndObjectBox* UIAnchSmelt::BoxAt(int h, int v)
{
    // The tests go from the special cells to the grids. Any column up to 1 means the equipment
    // box, whatever the row. Row 0 of columns 2 and 3 belongs to the two single boxes, so the
    // series rows are looked up with v - 1: cell (3, 2) is row 1 of the grid, where SeriesBox_3
    // sits.
    if (h <= 1)
        return &m_EquipBox;
    if ((h == 2 || h == 3) && v == 0)
        return h == 2 ? &m_CryoBox : &m_StoneBox;
    if (h == 2 || h == 3)
        return GridBox(m_SeriesBox, kSeriesColumn, kSeriesRows, h, v - 1);
    return ItemBoxAt(m_ItemBox, h, v);
}

bool UIAnchSmelt::StartsPutEffect(const KWndObjectBox* pBox) const
{
    return UIAnchPad::StartsPutEffect(pBox) ||
           std::ranges::any_of(m_SeriesBox, [pBox](const KWndObjectBox& box) { return &box == pBox; });
}

// ---- The window

UIAnchemy::UIAnchemy() : KGameWindow({.file = kSchemeFile})
{
    AddChild(&m_DistillPad);
    AddButton(m_DistillBtn, "DistillBtn", [this] {
        // The status goes first, since UpdateAllBoard() picks the page by it.
        craft::SetStatus(STATUS_ANCHDISTILL);
        OnTab(m_DistillPad);
    });
    AddChild(&m_SmeltPad);
    AddButton(m_SmeltBtn, "SmeltBtn", [this] {
        craft::SetStatus(STATUS_ANCHSMELT);
        OnTab(m_SmeltPad);
    });
    AddButton(m_Close, "CloseBtn", [] { CloseWindow(true); });
    AddControl(m_EffectImg, "PutEffect");
    AddControl(m_MsgList, "MsgList");
}

void UIAnchemy::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    // Loading ends a put effect in progress; the pages then read their own files.
    m_EffectImg.Hide();
    m_ImgEffTime = 0;
    m_DistillPad.LoadScheme();
    m_SmeltPad.LoadScheme();
}

UIAnchemy* UIAnchemy::OpenWindow()
{
    UIAnchemy* pSelf = Create();
    if (!pSelf)
        return nullptr;
    craft::TakeOverBag();
    pSelf->BringToTop();
    pSelf->Show();
    // Only the distill page is emptied here; the smelt page is emptied when its tab is pressed.
    pSelf->m_DistillPad.Clear();
    pSelf->ShowPage(pSelf->m_DistillPad);
    return pSelf;
}

void UIAnchemy::CloseWindow(bool bDestroy)
{
    craft::CloseWindow(m_pSelf, bDestroy);
}

int UIAnchemy::IsEffect()
{
    return m_pSelf && (m_pSelf->m_DistillPad.IsEffect() || m_pSelf->m_SmeltPad.IsEffect());
}

void UIAnchemy::OnRoomChanged(const KUiObjAtRegion& item, bool bAdd)
{
    if (UIAnchemy* pSelf = GetIfVisible())
        pSelf->UpdateAllBoard(&item, bAdd);
}

void UIAnchemy::Msg2Board(unsigned char /*nType*/, std::string_view szMsg)
{
    UIAnchemy* pSelf = GetIfVisible();
    if (!pSelf)
        return;
    // The cut comes before the encoding, so the limit counts the bytes received, not those that
    // TEncodeText() leaves.
    std::string text(szMsg.substr(0, kBoardSize - 1));
    TEncodeText(text);
    pSelf->m_MsgList.AddOneMessage(text);
}

void UIAnchemy::BeginImgEffect(int x, int y)
{
    UIAnchemy* pSelf = m_pSelf;
    if (!pSelf)
        return;
    // A new stone restarts an effect that is still playing, at the new place. Frame -1 lets the
    // next heartbeat step onto frame 0.
    pSelf->m_ImgEffTime = 1;
    pSelf->m_EffectImg.SetFrame(-1);
    pSelf->m_EffectImg.Show();
    pSelf->m_EffectImg.SetPosition(x, y);
}

void UIAnchemy::OnTab(UIAnchPad& page)
{
    page.Clear();
    // An effect in progress ends without its craft request.
    StopEffect();
    ShowPage(page);
}

void UIAnchemy::ShowPage(UIAnchPad& page)
{
    const std::pair<UIAnchPad*, KWndButton*> tabs[] = {{&m_DistillPad, &m_DistillBtn}, {&m_SmeltPad, &m_SmeltBtn}};
    for (const auto& [pPage, pTab] : tabs) {
        const bool bChosen = pPage == &page;
        pPage->m_bActive = bChosen;
        pPage->SetShown(bChosen);
        pTab->CheckButton(bChosen);
    }
    // The order matters: the page comes up first, then the close button and the put effect, which
    // it would otherwise cover.
    page.BringToTop();
    m_Close.BringToTop();
    m_EffectImg.BringToTop();
}

void UIAnchemy::StopEffect()
{
    m_DistillPad.StopEffect();
    m_SmeltPad.StopEffect();
}

void UIAnchemy::UpdateAllBoard(const KUiObjAtRegion* pItem, int bAdd)
{
    // A null item is let through here; UIAnchPad::UpdateItem() stops it.
    switch (craft::CurrentStatus()) {
    case STATUS_ANCHDISTILL: m_DistillPad.UpdateItem(pItem, bAdd != 0); break;
    case STATUS_ANCHSMELT: m_SmeltPad.UpdateItem(pItem, bAdd != 0); break;
    default: break; // another window's status
    }
}

void UIAnchemy::Breathe()
{
    m_DistillPad.Breathe();
    m_SmeltPad.Breathe();
    if (m_ImgEffTime == 0)
        return;
    ++m_ImgEffTime;
    m_EffectImg.NextFrame();
    // With GetMaxFrame() at 10, the counter goes from 1 to 11 and the picture hides on the tenth
    // heartbeat.
    if (m_ImgEffTime > static_cast<unsigned>(m_EffectImg.GetMaxFrame())) {
        m_ImgEffTime = 0;
        m_EffectImg.Hide();
    }
}
