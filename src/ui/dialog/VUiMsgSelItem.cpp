/*
 * Turns a question and its answers into list rows and has the core make a temporary item for each
 * of the first answers that carries an item spec. Answer, row and item box share one index, which
 * is how a click finds its item again. Show fills the dialogue through AddAnswer, and OnAnswer
 * then either passes a choice on or only describes the item. Items must go back to the core, so
 * Show and Hide both run ReleaseItems, which first takes back the boxes that rows have adopted.
 */
#include "ui/dialog/VUiMsgSelItem.h"

#include "ui/dialog/KUiButtonDesc.h"

#include "base/text/KStrBase.h"
#include "base/text/Text.h"
#include "widgets/object/KMouseOver.h"

namespace {

constexpr std::string_view kLookOnlyMark = "#0";
constexpr size_t kMaxSpecLength = 99;

// Answers beyond the boxes are legal, so indices from the list are checked here before m_ItemBox
// is touched.
bool HasBox(int nIndex)
{
    return nIndex >= 0 && nIndex < VUiMsgSelItem::kMaxItems;
}

/// 0 when the core refuses.
uint32_t MakeItem(std::string_view spec)
{
    std::array<int, 5> numbers{-1};
    const std::vector<std::string> parts = split(spec, ",");
    for (size_t i = 0; i < std::min(parts.size(), numbers.size()); ++i) {
        if (!parts[i].empty())
            numbers[i] = g_Atoi(parts[i]);
    }
    // The text gives level before series, so the last two numbers cross over: "6,1,20,3,2" makes
    // an item of level 3 and series 2.
    const PostMsgItem item{.nItemGenre = static_cast<int16_t>(numbers[0]),
                           .nDetailType = static_cast<int16_t>(numbers[1]),
                           .nParticularType = static_cast<int16_t>(numbers[2]),
                           .nSeries = static_cast<uint8_t>(numbers[4]),
                           .nLevel = static_cast<uint8_t>(numbers[3]),
                           .nBagCount = -1};
    return g_pCoreShell ? static_cast<uint32_t>(g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 1, ParamOf(item))) : 0;
}

// The box is the only place that keeps the item's id, so the id is read and given back before the
// box is emptied. An empty box is left empty.
void ReleaseItem(KWndObjectBox& box)
{
    if (KUiDraggedObject object; box.GetObject(object) && object.uGenre != CGOG_NOTHING && g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 0, object.uId);
    box.HoldObject(CGOG_NOTHING, 0);
}

} // namespace

VUiMsgSelItem::VUiMsgSelItem() : KUiDialogue("SayItem.ini", "VUiMsgSelItem")
{
    AddControl(m_MsgScrollList, "Select");
    AddControl(m_InfoText, "InfoText");
    for (KWndObjectBox& box : m_ItemBox) {
        AddControl(box, "ItemBox");
        box.SetContainerId(UOC_ORTHER);
    }
}

void VUiMsgSelItem::OnSchemeLoaded(const KIniFile&)
{
    for (KWndObjectBox& box : m_ItemBox)
        box.Hide();
}

VUiMsgSelItem* VUiMsgSelItem::OpenWindow(const KUiQuestionAndAnswer* pContent)
{
    Raise().Show(pContent);
    return m_pSelf;
}

void VUiMsgSelItem::Show(const KUiQuestionAndAnswer* pContent)
{
    m_bHaveAnswer = pContent && pContent->AnswerCount() > 0;
    if (!pContent)
        return Hide();
    // Boxes leave their rows and give up the old items before Clear drops those rows.
    ReleaseItems();
    // AddAnswer writes its flag by index, so the flags must have their full size before the loop
    // below.
    m_bNoFeed.assign(pContent->Answer.size(), false);
    m_MsgScrollList.SetLabelButtonsVisible(true);
    m_MsgScrollList.Clear();
    m_InfoText.SetText(CountedText(pContent->Question, pContent->QuestionLen));

    if (!m_bHaveAnswer)
        AddClosingRow();
    for (int i = 0; i < pContent->AnswerCount(); ++i) {
        // One refused item cancels the whole dialogue: Hide gives back the items made for earlier
        // answers, and the rows already added are cleared.
        if (!AddAnswer(i, CountedText(pContent->Answer[i].AnswerText, pContent->Answer[i].AnswerLen))) {
            Hide();
            return m_MsgScrollList.Clear();
        }
    }
    ShowModal();
    for (KWndObjectBox& box : m_ItemBox)
        box.PaintWindow();
}

/// False when the core refuses its item.
bool VUiMsgSelItem::AddAnswer(int nIndex, std::string_view text)
{
    // With "Sword/0,1,2,5,3#0" the mark is cut off first and sets the flag, then the slash parts
    // the caption "Sword" from the spec "0,1,2,5,3". Without a mark or a slash, substr keeps the
    // whole text.
    const size_t mark = text.find(kLookOnlyMark);
    m_bNoFeed[nIndex] = mark != std::string_view::npos;
    text = text.substr(0, mark);
    if (text == "/") {
        AddClosingRow();
        return true;
    }

    const size_t slash = text.find('/');
    const std::string caption = PadCaption(text.substr(0, slash));
    const std::string_view spec = slash == std::string_view::npos ? "" : text.substr(slash + 1, kMaxSpecLength);
    // No item is asked for when there is no box to hold it, since the box is what later gives it
    // back.
    if (spec.empty() || !HasBox(nIndex)) {
        m_MsgScrollList.AddLabelBtn(caption, nIndex);
        return true;
    }

    const uint32_t uItem = MakeItem(spec);
    if (uItem == 0)
        return false;
    KWndObjectBox& box = m_ItemBox[nIndex];
    box.HoldObject(CGOG_ITEM, uItem);
    // Without a row the item could not be seen, so it goes back at once; the answer still counts
    // as handled.
    if (!m_MsgScrollList.AddLabelBtn(caption, nIndex, {.pItemBox = &box}))
        ReleaseItem(box);
    return true;
}

/// Encoded, and at least two lines high.
std::string VUiMsgSelItem::PadCaption(std::string_view caption) const
{
    constexpr int kColumnWidth = 7;
    constexpr int kFontSize = 14;
    const int nColumns = m_MsgScrollList.m_Width / kColumnWidth;
    std::string encoded = TEncodeTextCopy(caption);
    int nWidest = 0;
    // A list 280 wide has 40 columns: a single line of 30 columns gets the line break, one that
    // fills all 40 gets only the space below.
    if (TGetEncodedTextLineCount(encoded, nColumns, nWidest, kFontSize) <= 1 && nWidest < nColumns)
        encoded += '\n';
    return encoded + ' ';
}

void VUiMsgSelItem::OnAnswer(int nRow)
{
    // A look-only answer is not passed on. If it has no item, ShowItemDescAt returns early and the
    // click does nothing.
    if (nRow < std::ssize(m_bNoFeed) && m_bNoFeed[nRow])
        ShowItemDescAt(nRow, -1, -1);
    else
        OnClickMsg(nRow);
}

void VUiMsgSelItem::Hide()
{
    // The hover description may show one of the items, so it is cancelled before they are
    // released.
    g_MouseOver.CancelMouseHoverInfo();
    ReleaseItems();
    KUiDialogue::Hide();
}

void VUiMsgSelItem::ReleaseItems()
{
    ReattachItemBoxes();
    for (KWndObjectBox& box : m_ItemBox)
        ReleaseItem(box);
}

void VUiMsgSelItem::ReattachItemBoxes()
{
    // A row adopts the box that it shows.
    for (KWndObjectBox& box : m_ItemBox) {
        if (box.GetParent() != this) {
            AddChild(&box);
            box.Hide();
        }
    }
}

int VUiMsgSelItem::FindItemBoxIndex(const KWndObjectBox& box) const
{
    for (int i = 0; i < kMaxItems; ++i) {
        if (&m_ItemBox[i] == &box)
            return i;
    }
    return -1;
}

void VUiMsgSelItem::PriHideItemBox(int nIndex)
{
    if (HasBox(nIndex))
        m_ItemBox[nIndex].Hide();
}

void VUiMsgSelItem::PriSetItemBoxPos(int nIndex, int nY)
{
    if (!HasBox(nIndex))
        return;
    // The box keeps its left edge; with the list's top at 100 and nY 30 it lands at 130.
    m_ItemBox[nIndex].SetPosition(m_ItemBox[nIndex].m_Left, m_MsgScrollList.m_Top + nY);
    m_ItemBox[nIndex].Show();
}

bool VUiMsgSelItem::TryHandleItemBoxClick(const KWndObjectBox& box, host::Vec2 point)
{
    VUiMsgSelItem* pSelf = GetIfVisible();
    const int nIndex = pSelf ? pSelf->FindItemBoxIndex(box) : -1;
    if (nIndex < 0)
        return false;
    // The click goes from the box's space through world space to the dialogue's, which
    // ShowItemDescAt expects. A result with a negative coordinate falls back to the box's centre
    // there.
    const host::Vec2 local = pSelf->ToNodeSpace(box.ToWorldSpace(point));
    pSelf->ShowItemDescAt(nIndex, static_cast<int>(local.x), static_cast<int>(local.y));
    return true;
}

void VUiMsgSelItem::ShowItemDescAt(int nIndex, int relX, int relY)
{
    KUiDraggedObject object;
    if (!HasBox(nIndex) || !m_ItemBox[nIndex].GetObject(object) || object.uGenre == CGOG_NOTHING)
        return;
    // One negative coordinate is enough to replace both: a box 40 wide whose origin is at 200
    // gives x 220.
    if (relX < 0 || relY < 0) {
        const KWndObjectBox& box = m_ItemBox[nIndex];
        const host::Vec2 origin = ToNodeSpace(box.ToWorldSpace({}));
        relX = static_cast<int>(origin.x) + box.m_Width / 2;
        relY = static_cast<int>(origin.y) + box.m_Height / 2;
    }
    // The label buttons stay hidden from here until Show makes them visible again.
    m_MsgScrollList.SetLabelButtonsVisible(false);
    KUiButtonDesc::CloseWindow(false);
    SetMouseHoverObjectDesc(this, nIndex, KHoverObject{object.uGenre, object.uId, UOC_ORTHER}, relX, relY, false);
    g_MouseOver.PaintMouseHoverInfo();
}
