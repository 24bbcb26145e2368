// The grid of labelled buttons.
#include "graphics/font/AsfMeasure.h"
#include "widgets/list/KWndMessageButton.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/WndPicture.h"

namespace {

constexpr size_t kMaxCaptionBytes = 255;
constexpr float kButtonGap = 6;
constexpr int kPressedFrame = 1;

constexpr int kMinCaptionWidth = 8;
constexpr int kDefaultExtraWidth = 70;
constexpr int kIconLeft = 2;
constexpr int kIconPadding = 4;
constexpr int kDefaultIconWidth = 40;
constexpr int kIconZOrder = 10;

// Cuts at 255 bytes and at the first NUL. The result is cut again because a tab grows into two
// spaces: 200 tabs make 400 bytes, of which 255 stay. A text that begins with a NUL cleans to
// nothing and is returned uncleaned, up to the limit.
std::string CleanCaption(std::string_view raw)
{
    raw = raw.substr(0, kMaxCaptionBytes);
    std::string caption;
    for (const char ch : raw.substr(0, raw.find('\0'))) {
        if (ch == '\t')
            caption += "  ";
        else
            caption += ch == '\n' || ch == '\r' ? ' ' : ch;
    }
    return caption.empty() ? std::string(raw) : caption.substr(0, kMaxCaptionBytes);
}

/// Frame 0 stands in for one that the image lacks.
KWndFrame LoadButtonFrame(std::string_view image, int nFrame)
{
    const KWndFrame frame = Wnd_LoadFrame(image, std::max(nFrame, 0));
    return frame ? frame : Wnd_LoadFrame(image);
}

// A null box, a failed GetObject and an object of genre 0 all count as empty; FillExtraSlot then
// falls back to the extra text.
bool HoldsObject(const KWndObjectBox* pBox)
{
    KUiDraggedObject object;
    return pBox && pBox->GetObject(object) && object.uGenre != 0;
}

/// Both answer the width that they take from the caption.
int AddItemIcon(KWndMessageButton& button, KWndObjectBox& box, const std::optional<KWndMessageListBox::ExtraText>& slot)
{
    // The button must have its size by now, as without a slot the icon is centred on its height: a
    // box 36 high on a button of 48 sits at y 6. A box taller than the button starts at 0.
    const int nSpare = std::max(0, static_cast<int>(button.GetContentSize().height) - box.m_Height);
    box.SplitSmaleFamily();
    button.AttachChild(&box, kIconZOrder);
    box.Show();
    box.SetNodePosition(slot ? host::Vec2(slot->nLeft, slot->nTop) : host::Vec2(kIconLeft, nSpare / 2));
    box.PaintWindow(); // Outside the window tree, nobody else has it build its look.

    // A slot with a width decides over the box: 70 gives 71. Without one, a box 36 wide takes 36 +
    // 4 + 1 = 41.
    const int nOwnWidth = box.m_Width > 0 ? box.m_Width + kIconPadding : kDefaultIconWidth;
    return (slot && slot->nWidth > 0 ? slot->nWidth : nOwnWidth) + 1;
}

int AddExtraCaption(KWndMessageButton& button, const KWndMessageListBox::ExtraText& slot, uint32_t uColor)
{
    const auto pLabel = MakeListBtnLabel(slot.szText, slot.nFontSize, uColor);
    // A text wider than the slot widens it, so that the caption starts to its right: a slot of 70
    // at left 4 answers 75, and with a text of 90 pixels it answers 95.
    const int nWidth = std::max(slot.nWidth, static_cast<int>(AsfSpriteLayoutWidth(pLabel)));
    pLabel->SetName("ExtraText");
    pLabel->SetPosition(slot.nLeft + nWidth * 0.5f,
                        std::max(0.0f, (slot.nHeight - AsfSpriteLayoutHeight(pLabel)) / 2) + slot.nTop);
    button.AttachChild(pLabel, 1);
    return slot.nLeft + nWidth + 1;
}

std::vector<KWndMessageButton*> ButtonsOf(const host::ListView* pView)
{
    std::vector<KWndMessageButton*> buttons;
    for (const host::Node* pRow : pView ? pView->GetItems() : std::span<host::Node* const>()) {
        for (host::Node* pChild : pRow->GetChildren()) {
            if (auto* pButton = dynamic_cast<KWndMessageButton*>(pChild))
                buttons.push_back(pButton);
        }
    }
    return buttons;
}

} // namespace

// A configured width below 1, or one beyond the list's own, gives way to the list's width: 300 in
// a list of 240 becomes 240.
int KWndMessageListBox::LabelBtnWidth() const
{
    const bool bListWide = szBtnWidth < 1 || (m_Width > 0 && szBtnWidth > m_Width);
    return std::max(bListWide ? m_Width : szBtnWidth, 1);
}

bool KWndMessageListBox::AddLabelBtn(std::string_view text, int nTag, const KLabelBtnLook& look)
{
    if (!IsButtonList() || text.empty())
        return false;
    if (!m_bForceViewClip)
        SetClipToView(true);
    const std::string caption = CleanCaption(text);
    AddOneMessage(caption);

    const KWndFrame normal = LoadButtonFrame(szBtnLayer, look.nNormalFrame);
    if (!normal)
        return false;
    const bool bPressMode = look.nNormalFrame < 0;
    const auto pButton = host::MakeRef<KWndMessageButton>();
    pButton->SetContentSize({LabelBtnWidth(), szBtnHeight});
    pButton->SetFrames(normal, bPressMode ? LoadButtonFrame(szBtnLayer, kPressedFrame) : normal);
    pButton->SetAnchor({});
    pButton->SetTag(nTag);

    const int nLeft = FillExtraSlot(*pButton, look);
    // A slot that would leave less than 8 pixels is not deducted: in a button of 200 an nLeft of
    // 71 leaves 129, but in one of 76 the caption gets all 76.
    const int nWidth = LabelBtnWidth() - (LabelBtnWidth() - nLeft >= kMinCaptionWidth ? nLeft : 0);
    const uint32_t uColor = look.uTextColor != 0 ? look.uTextColor : m_MsgColor;
    if (bPressMode || look.line2.empty())
        pButton->SetWrappedCaption(caption, m_nFontSize, uColor, nLeft, nWidth);
    else
        pButton->SetTwoLineCaption(caption, look.line2, m_nFontSize, uColor, nLeft, nWidth);

    BindButton(*pButton, bPressMode, uColor);
    addItemToListView(*pButton);
    return true;
}

int KWndMessageListBox::FillExtraSlot(KWndMessageButton& button, const KLabelBtnLook& look) const
{
    if (HoldsObject(look.pItemBox))
        return AddItemIcon(button, *look.pItemBox, m_szExtraText);

    ExtraText slot = m_szExtraText.value_or(ExtraText{kDefaultExtraWidth, szBtnHeight, 0, 0, m_nFontSize, {}});
    if (!look.extraText.empty())
        slot.szText = look.extraText;
    return slot.szText.empty() ? 0 : AddExtraCaption(button, slot, look.uExtraColor);
}

void KWndMessageListBox::BindButton(KWndMessageButton& button, bool bPressMode, uint32_t uColor)
{
    // A button outlives its list when the row's own report has had the list destroyed.
    const host::WeakPtr<KWndMessageListBox> pList(this);
    button.SetTouchCallback([pList, &button, bPressMode, uColor](host::TouchPhase phase, const host::Touch&) {
        if (!pList || phase == host::TouchPhase::Moved)
            return;
        // Any phase other than Began and Moved puts the colour back, while only Ended reports a
        // click.
        if (bPressMode)
            button.SetCaptionColor(phase == host::TouchPhase::Began ? pList->m_SelMsgColor : uColor);
        if (phase == host::TouchPhase::Ended) {
            // The tag is stored first so that the parent can read it with GetCurSel while it
            // handles the report. The report may destroy the list, so nothing may use pList after
            // it.
            pList->m_nSelMsgIndex = button.GetTag();
            pList->NotifyParent(WND_N_MSGLIST_CLICK, button.GetTag());
        }
    });
}

void KWndMessageListBox::addItemToListView(KWndMessageButton& button)
{
    // With m_RowNumber at 3, buttons one to three share a row and the fourth opens the next; at 1
    // or less every button gets its own. The pointer is weak, so after the row is destroyed the
    // next button starts a new one.
    if (m_pCurrentRow && std::ssize(m_pCurrentRow->GetChildren()) < m_RowNumber) {
        button.SetMargin({.left = kButtonGap});
    } else {
        const auto pRow = host::MakeRef<host::Layout>(host::Size(m_Width, szBtnHeight));
        pRow->SetName("btnrow");
        pRow->SetLayoutType(host::LayoutType::Horizontal);
        m_pParentViewList->AppendItem(pRow);
        m_pCurrentRow = pRow.Get();
        if (!m_bSkipJumpOnAdd)
            m_pParentViewList->JumpToTop();
    }
    m_pCurrentRow->AttachChild(&button);
    m_pCurrentRow->DoLayout();
}

KWndMessageButton* KWndMessageListBox::FindLabelBtn(int nTag) const
{
    const auto buttons = ButtonsOf(m_pParentViewList);
    const auto found = std::ranges::find(buttons, nTag, &host::Node::GetTag);
    return found != buttons.end() ? *found : nullptr;
}

void KWndMessageListBox::UpdateLabelBtnState(int nTag, int nNormalFrame, uint32_t uTextColor, bool bUpdateFrame)
{
    KWndMessageButton* pButton = nTag >= 0 ? FindLabelBtn(nTag) : nullptr;
    if (!pButton)
        return;
    // One frame serves both states, so a button that had a pressed frame loses it. If no image
    // loads, the old frames stay. The colour below is passed on as given: 0 does not stand for
    // m_MsgColor here.
    if (const KWndFrame frame = bUpdateFrame ? LoadButtonFrame(szBtnLayer, nNormalFrame) : KWndFrame())
        pButton->SetFrames(frame, frame);
    pButton->SetCaptionColor(uTextColor);
}

void KWndMessageListBox::ApplySelHighlight(int nTag)
{
    // Buttons are compared by address, so of two with the same tag the first alone lights up. An
    // unknown tag puts them all out.
    const KWndMessageButton* pChosen = nTag >= 0 ? FindLabelBtn(nTag) : nullptr;
    for (KWndMessageButton* pButton : ButtonsOf(m_pParentViewList))
        pButton->SetLit(pButton == pChosen);
}
