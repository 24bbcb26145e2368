// The scheme keys, the stored messages, the selection and the view.
#include "widgets/list/KWndMessageListBox.h"

#include "base/settings/KIniFile.h"
#include "base/text/Text.h"
#include "core/shell/CoreShell.h"
#include "host/app/Clock.h"
#include "widgets/list/KMessageRow.h"
#include "widgets/list/KWndMessageButton.h"
#include "widgets/window/WndPicture.h"
#include "widgets/window/WndShell.h"

namespace {

constexpr int kMinTextCapability = 100;
constexpr int kMaxTextCapability = 200;
constexpr int kDefaultFontSize = 32;
constexpr int kDefaultMargin = 6;
constexpr int kMaxPixels = 1 << 16; ///< Keeps sums of a scheme's numbers far from overflow.
constexpr size_t kColorSize = 16;
constexpr size_t kExtraTextSize = 32;
constexpr int kHalfOpacity = 128;
constexpr int kFallbackSelOpacity = 80;

int ReadPixels(const KIniFile& ini, std::string_view section, std::string_view key, int nDefault = 0)
{
    return std::clamp(ini.GetInteger(section, key, nDefault), -kMaxPixels, kMaxPixels);
}

void ReleaseLinkedItem(const KOneMsgInfo& message)
{
    if (message.nPostItemIdx > 0 && g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_ADDITEM_TEMP, 0, message.nPostItemIdx);
}

const KWndMessageButton* FindPressedButton(const host::Node& row)
{
    for (const host::Node* pChild : row.GetChildren()) {
        const auto* pButton = dynamic_cast<const KWndMessageButton*>(pChild);
        if (pButton && pButton->IsHighlighted())
            return pButton;
    }
    return nullptr;
}

} // namespace

KWndMessageListBox::~KWndMessageListBox()
{
    std::ranges::for_each(m_Messages, ReleaseLinkedItem);
}

bool KWndMessageListBox::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndWindow::Init(ini, section))
        return false;
    m_bHitText = ini.GetInteger(section, "HitText") != 0;
    m_nFontSize = std::max(ReadPixels(ini, section, "Font", kDefaultFontSize), kMinTextFontSize);
    m_nNumMaxShowLine = m_Height / (m_nFontSize + 1);
    m_MsgColor = ::GetColor(ini.GetString(section, "MsgColor", {}, kColorSize));
    SetStyle(WND_S_MSGLIST_TEXT_BOTTOM, ini.GetInteger(section, "TextBottom") != 0);
    ReadButtonKeys(ini, section);
    ReadSelectionKeys(ini, section);
    // Schemes also give "MsgBorderColor", "TextLineShadow" with "TextLineShadowAlpha", "SelBorderColor",
    // "ShowSelMsgColor", "SelBgColor", "HighLightColor" and "HighLightBorderColor", which are left unread: rows draw
    // no borders, shadows or hover colours, so the values would only be stored. "LockScroll" would turn off the list
    // view's scroll bar, which is never on.

    const int nCapability = ini.GetInteger(section, "MaxMsgCount", kMinTextCapability);
    SetCapability(IsButtonList() ? nCapability : std::clamp(nCapability, kMinTextCapability, kMaxTextCapability));
    if (ini.GetInteger(section, "BackGround") != 0) {
        AddChild(&m_Shadow);
        m_Shadow.Init(ini, section);
        m_Shadow.SetPosition(0, 0);
    }
    CreateListView(ReadPixels(ini, section, "Margin", kDefaultMargin));

    m_nLastLayoutWidth = m_Width;
    m_bListViewStale = !m_Messages.empty();
    return true;
}

void KWndMessageListBox::ReadButtonKeys(const KIniFile& ini, std::string_view section)
{
    szBtnLayer = ini.GetString(section, "BtnImg", {}, kMaxImageName + 1);
    szBtnWidth = ReadPixels(ini, section, "BtnImgW");
    szBtnHeight = ReadPixels(ini, section, "BtnImgH");
    m_RowNumber = ini.GetInteger(section, "MaxRow");

    const std::string extra = fmt::format("{}_ExtraText", section);
    const auto read = [&](std::string_view key) { return ReadPixels(ini, extra, key); };
    m_szExtraText.reset();
    if (std::string text = ini.GetString(extra, "Text", {}, kExtraTextSize); !text.empty())
        m_szExtraText = {read("Width"), read("Height"), read("Left"), read("Top"), read("Font"), std::move(text)};
}

void KWndMessageListBox::ReadSelectionKeys(const KIniFile& ini, std::string_view section)
{
    const bool bSelectable = ini.GetInteger(section, "Selable") != 0;
    SetStyle(WND_S_MSGLIST_SELECTABLE, bSelectable);
    SetStyle(WND_S_MSGLIST_HIGHLIGHT, bSelectable && ini.GetInteger(section, "HighLight") != 0);
    if (!bSelectable) {
        m_nSelMsgIndex = -1;
        return;
    }
    const std::string color = ini.GetString(section, "MsgSelColor");
    m_SelMsgColor = ::GetColor(color.empty() ? ini.GetString(section, "SelColor") : color);
    m_SelMsgBgColorAlpha = ini.GetInteger(section, "SelBgColorAlpha", kHalfOpacity);
}

void KWndMessageListBox::CreateListView(int nMargin)
{
    if (!m_pParentViewList)
        m_pParentViewList = host::MakeRef<host::ListView>();
    host::ListView& view = *m_pParentViewList;
    view.SetContentSize(ListViewSize());
    view.SetItemMargin(nMargin);
    view.SetTouchEnabled(true);
    view.SetInertiaEnabled(false);
    view.SetScrollBarEnabled(false);
    view.SetSelectionCallback([this](host::ListEvent event, int nRow) {
        if (Wnd_Shell().IsEditingLayout() || nRow < 0)
            return;
        event == host::ListEvent::SelectionBegan ? OnRowPressed(nRow) : OnRowReleased(nRow);
    });
    SetClipToView(m_bForceViewClip || IsButtonList());
    AttachChild(&view, GetZOrder() + 1);
}

int KWndMessageListBox::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    return uMsg == WND_M_WHEEL ? 0 : KWndWindow::WndProc(uMsg, uParam, nParam, nExtra);
}

void KWndMessageListBox::PaintWindow()
{
    KWndWindow::PaintWindow();
    if (!m_pParentViewList)
        return;
    if (m_bListViewStale && IsVisible())
        RelayoutMessages();
    if (m_pParentViewList->IsVisible() && !IsButtonList()) {
        const int64_t nNow = host::SteadyMilliseconds();
        for (host::Node* pItem : m_pParentViewList->GetItems()) {
            if (auto* pRow = dynamic_cast<KMessageRow*>(pItem))
                pRow->Animate(nNow);
        }
        ClipCutLines();
    }
    SetListViewDrawn(!Wnd_Shell().IsEditingLayout());
}

void KWndMessageListBox::SetSize(int nWidth, int nHeight)
{
    KWndWindow::SetSize(nWidth, nHeight);
    if (m_nFontSize > 0)
        m_nNumMaxShowLine = m_Height / (m_nFontSize + 1);
    if (m_pParentViewList)
        m_pParentViewList->SetContentSize(ListViewSize());
    m_Shadow.SetSize(m_Width, m_Height);
}

bool KWndMessageListBox::PtInWindow(int x, int y, bool bIgnorePenetrate)
{
    return !m_bHitText && KWndWindow::PtInWindow(x, y, bIgnorePenetrate);
}

// ---- Messages

bool KWndMessageListBox::AddOneMessage(std::string_view text, const KMsgExtras& extras)
{
    if (text.empty() || m_nCapability < 1)
        return false;
    if (GetMsgCount() >= m_nCapability) {
        if (RowOfMessage(0) >= 0)
            m_pParentViewList->RemoveItem(0);
        EraseMessage(0);
    }
    m_Messages.push_back({extras, std::string(text), m_MsgColor});
    if (!IsButtonList()) {
        UpdateData();
        m_nLastLayoutWidth = m_Width;
    }
    return true;
}

void KWndMessageListBox::EraseMessage(int nIndex)
{
    ReleaseLinkedItem(m_Messages[nIndex]);
    m_Messages.erase(m_Messages.begin() + nIndex);
}

void KWndMessageListBox::RemoveAMessage(int nIndex)
{
    if (!HasMessage(nIndex))
        return;
    // A chat list has dropped the rows of its oldest messages: the row is the message's own, and the selection, a row
    // index, only moves when a row goes.
    const int nRow = IsButtonList() ? nIndex : RowOfMessage(nIndex);
    if (nRow >= 0) {
        if (m_pParentViewList)
            m_pParentViewList->RemoveItem(nRow);
        m_nSelMsgIndex = nRow < m_nSelMsgIndex ? m_nSelMsgIndex - 1 : -1;
    }
    m_nSelAbsIndex = -1;
    EraseMessage(nIndex);
}

void KWndMessageListBox::Clear()
{
    StopRelayout();
    std::ranges::for_each(m_Messages, ReleaseLinkedItem);
    m_Messages.clear();
    m_nStartMsgSkipLine = 0;
    m_nSelAbsIndex = m_nSelMsgIndex = -1;
    m_bListViewStale = false;
    m_pCurrentRow = m_oldNode = {};
    m_oldBtn = {};
    if (m_pParentViewList)
        m_pParentViewList->RemoveAllItems();
}

void KWndMessageListBox::SetCapability(int nCapability)
{
    m_nCapability = std::max(nCapability, 0);
    while (GetMsgCount() > m_nCapability)
        EraseMessage(0);
}

std::optional<std::string> KWndMessageListBox::GetOneMessage(int nIndex, bool bExcludeCtrl) const
{
    if (nIndex < 0)
        nIndex += GetMsgCount();
    if (!HasMessage(nIndex))
        return std::nullopt;
    std::string text = m_Messages[nIndex].Msg;
    if (bExcludeCtrl)
        TRemoveCtrlInEncodedText(text);
    return text;
}

int KWndMessageListBox::GetMsgPosParam(int nIndex) const
{
    return HasMessage(nIndex) ? m_Messages[nIndex].nPos : -1;
}

void MsgListBox_LoadContent(KWndMessageListBox& box, const KIniFile& file, std::string_view section)
{
    constexpr size_t kMaxLineBytes = 515;
    constexpr int kCapabilityStep = 16;

    box.Clear();
    for (int i = 0; const auto value = file.Find(section, std::to_string(i)); ++i) {
        TSetAllowHelpInlineTags(true);
        const std::string line = TEncodeTextCopy(value->substr(0, kMaxLineBytes));
        TSetAllowHelpInlineTags(false);
        if (i % kCapabilityStep == 0)
            box.SetCapability(i + kCapabilityStep);
        box.AddOneMessage(line.empty() ? " " : line);
    }
}

// ---- Touches and the selection

void KWndMessageListBox::OnRowPressed(int nRow)
{
    const auto* pRow = dynamic_cast<const KMessageRow*>(m_pParentViewList->GetItem(nRow));
    if (pRow && pRow->m_Move)
        Wnd_Shell().MoveToLinkedPosition(GetMovePos(*pRow->m_Move));
    else
        NotifyParent(WND_N_MSGLIST_PRESS, MessageOfRow(nRow), m_pParentViewList->GetItem(nRow)->GetTag());
}

void KWndMessageListBox::OnRowReleased(int nRow)
{
    const host::Node& row = *m_pParentViewList->GetItem(nRow);
    const int nMessage = MessageOfRow(nRow);
    m_nSelMsgIndex = nRow;
    m_nSelAbsIndex = HasMessage(nMessage) ? nMessage : -1;
    if (m_RowNumber != 0) {
        if (const KWndMessageButton* pButton = FindPressedButton(row))
            NotifyParent(WND_N_LIST_SELECT, nMessage, pButton->GetTag());
        return;
    }

    if (HasStyle(WND_S_MSGLIST_SELECTABLE))
        SetSelect(nRow);
    const auto* pTextRow = dynamic_cast<const KMessageRow*>(&row);
    if (!pTextRow || !pTextRow->m_Move)
        NotifyParent(WND_N_LIST_SELECT, nMessage, row.GetTag());
}

int KWndMessageListBox::SetCurSel(int nIndex)
{
    m_nSelMsgIndex = nIndex;
    SetSelect(nIndex);
    return m_nSelMsgIndex;
}

void KWndMessageListBox::SetSelect(int nIndex)
{
    Deselect();
    if (KWndMessageButton* pButton = FindLabelBtn(nIndex))
        SelectButton(*pButton);
    else if (m_pParentViewList && HasStyle(WND_S_MSGLIST_SELECTABLE))
        SelectTextRow(nIndex);
}

void KWndMessageListBox::Deselect()
{
    if (m_oldBtn)
        m_oldBtn->SetSelected(false);
    if (m_oldNode)
        m_oldNode->SetOpacity(255);
    if (auto* pRow = dynamic_cast<KMessageRow*>(m_oldNode.Get()))
        pRow->Deselect();
    m_oldBtn = {};
    m_oldNode = {};
}

void KWndMessageListBox::SelectButton(KWndMessageButton& button)
{
    button.SetSelected(true);
    m_oldBtn = &button;
    m_oldNode = button.GetParent();
    if (m_BgLine)
        m_oldNode->SetOpacity(kHalfOpacity);
}

void KWndMessageListBox::SelectTextRow(int nRow)
{
    auto* pRow = dynamic_cast<KMessageRow*>(m_pParentViewList->GetItem(nRow));
    if (!pRow)
        return;
    const uint32_t uColor = HasMessage(MessageOfRow(nRow)) ? m_Messages[MessageOfRow(nRow)].uTextColor : 0;
    const bool bOwnOpacity = m_SelMsgBgColorAlpha >= 1 && m_SelMsgBgColorAlpha <= 255;
    pRow->Select(uColor != 0 ? GetColor3B(uColor) : pRow->GetText().getPrimaryColor().WithAlpha(255),
                 static_cast<uint8_t>(bOwnOpacity ? m_SelMsgBgColorAlpha : kFallbackSelOpacity));
    m_oldNode = pRow;
    m_nSelMsgIndex = nRow;
}

// ---- The view

host::Size KWndMessageListBox::ListViewSize() const
{
    // Text is drawn a little to the right of where it is measured, and must not be clipped there.
    return {std::max(1, m_Width + (IsButtonList() ? 0 : std::max(m_nFontSize, 0))), std::max(1, m_Height)};
}

void KWndMessageListBox::SetClipToView(bool bClip)
{
    m_bForceViewClip = bClip;
    if (!m_pParentViewList)
        return;
    m_pParentViewList->SetClippingEnabled(bClip);
    if (bClip)
        m_pParentViewList->SetContentSize(ListViewSize());
}

void KWndMessageListBox::SetListViewDrawn(bool bDrawn)
{
    if (m_pParentViewList)
        m_pParentViewList->SetVisible(bDrawn);
}

float KWndMessageListBox::GetScrollPercentVertical() const
{
    host::ListView* pView = m_pParentViewList;
    if (!pView || pView->GetInnerSize().height <= pView->GetContentSize().height + 1)
        return 0;
    const float fPercent = pView->GetPercentVertical();
    return std::isnan(fPercent) ? 0 : std::clamp(fPercent, 0.0f, 100.0f);
}

void KWndMessageListBox::SetScrollPercentVertical(float fPercent)
{
    if (!m_pParentViewList)
        return;
    SetTopInset(0);
    m_pParentViewList->JumpToPercentVertical(std::isnan(fPercent) ? 0 : std::clamp(fPercent, 0.0f, 100.0f));
}
