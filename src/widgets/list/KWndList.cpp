#include "widgets/list/KWndList.h"

#include "base/settings/KIniFile.h"
#include "base/text/KStrBase.h"
#include "base/text/Text.h"
#include "widgets/control/KWndText.h"

namespace {

constexpr int kDefaultSize = 12;
constexpr int kDefaultCellWidth = 16;
/// A scheme may ask for no more columns than this, so that a stray number allocates no huge lines.
constexpr int kMaxColumns = 256;
constexpr size_t kMaxCellLength = 63;
constexpr int kGlyphHeightPercent = 78;

/// The numbers of a comma list, whose empty items do not count, padded to `count`.
std::vector<int> ReadList(const KIniFile& ini, std::string_view section, std::string_view key, size_t count, int nPad)
{
    std::vector<int> numbers;
    for (const std::string& item : split(ini.GetString(section, key), ",")) {
        if (!item.empty())
            numbers.push_back(g_Atoi(item));
    }
    numbers.resize(count, nPad);
    return numbers;
}

} // namespace

bool KWndList::Init(const KIniFile& ini, std::string_view section)
{
    Clear();
    if (!KWndImage::Init(ini, section))
        return false;
    // Only ever adds: a list that is read again keeps the alignment it had.
    if (const int nVAlign = ini.GetInteger(section, "VAlign"); nVAlign == 1)
        SetStyle(WND_S_TEXT_VCENTRE, true);
    else if (nVAlign == 2)
        SetStyle(WND_S_TEXT_BOTTOM, true);
    // Held to the sizes that texts are laid out in: a cell's line count divides by it.
    m_nTextFont = std::clamp(ini.GetInteger(section, "Font", kDefaultSize), kMinTextFontSize, kMaxTextFontSize);

    const auto read = [&](std::string_view key, std::string_view fallback = "0,0,0,0") {
        return ::GetColor(ini.GetString(section, key, fallback));
    };
    m_Colors = {read("Color", "white"),    read("BorderColor", "black"),
                read("SelColor", "white"), read("SelBorderColor", "black"),
                read("SelBgColor"),        read("MOverBgColor"),
                read("MDownBgColor")};
    m_nRowSpacing = ini.GetInteger(section, "RowSpacing");
    m_nLineHeight = static_cast<uint16_t>(ini.GetInteger(section, "LineHeight", kDefaultSize));
    m_nMinWidth = ini.GetInteger(section, "MinWidth", ini.GetInteger(section, "Width", m_Width));
    ReadColumns(ini, section);

    if (!ini.GetString(section, "LineBg").empty()) {
        m_nUpFrame = ini.GetInteger(section, "Up");
        m_nUpOverFrame = ini.GetInteger(section, "UpOver");
        m_nDownFrame = ini.GetInteger(section, "Down");
        m_nDownOverFrame = ini.GetInteger(section, "DownOver", m_nDownFrame);
    }
    return true;
}

void KWndList::ReadColumns(const KIniFile& ini, std::string_view section)
{
    const size_t count = std::clamp(ini.GetInteger(section, "Cell", 1), 0, kMaxColumns);
    const auto widths = ReadList(ini, section, "CellWidth", count, 0);
    const auto types = ReadList(ini, section, "CellType", count, emWNDLIST_TXT_CELL);
    const auto spacings = ReadList(ini, section, "CellRowSpacing", count, 0);
    const auto offsets = ReadList(ini, section, "YOffset", count, 0);
    m_Columns.clear();
    for (size_t i = 0; i < count; ++i)
        m_Columns.push_back(
            {widths[i] > 0 ? widths[i] : kDefaultCellWidth, types[i], std::max(spacings[i], 0), offsets[i]});
}

int KWndList::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    if (uMsg != WND_M_POINTER_LEAVE)
        return KWndWindow::WndProc(uMsg, uParam, nParam, nExtra);
    m_nCurOverKey = m_nCurDownKey = 0;
    return 0;
}

void KWndList::PaintWindow()
{
    for (KLINE& line : m_lstListData) {
        const bool bHovered = line.nKey == m_nCurOverKey;
        if (line.nKey == m_nCurSelKey)
            line.nBgFrame = bHovered ? m_nDownOverFrame : m_nDownFrame;
        else
            line.nBgFrame = bHovered ? m_nUpOverFrame : m_nUpFrame;
    }
}

void KWndList::AutoSize(int nWidth, int nHeight)
{
    KWndImage::AutoSize(std::max(nWidth, m_nMinWidth), nHeight);
}

void KWndList::Grow(int nPixels)
{
    if (HasStyle(WND_S_AUTOSIZE))
        AutoSize(m_Width, m_Height + nPixels);
}

const KWndList::KLINE* KWndList::FindLine(int nKey) const
{
    const auto found = std::ranges::find(m_lstListData, nKey, &KLINE::nKey);
    return found != m_lstListData.end() ? &*found : nullptr;
}

bool KWndList::SetCell(int nKey, int nIndex, std::string_view content)
{
    if (nKey == 0 || !HasColumn(nIndex))
        return false;
    KLINE* pLine = FindLine(nKey);
    if (!pLine) {
        pLine = &m_lstListData.emplace_back(KLINE{.nKey = nKey, .dwHeight = m_nLineHeight});
        pLine->vCell.resize(m_Columns.size());
        Grow(m_nLineHeight);
    }
    if (m_Columns[nIndex].nType != emWNDLIST_IMAGE_CELL)
        SetCellText(*pLine, nIndex, content);
    return true;
}

void KWndList::SetCellText(KLINE& line, int nIndex, std::string_view content)
{
    std::optional<KCELL>& cell = line.vCell[nIndex];
    if (!cell)
        cell.emplace();
    cell->szBuffer = TEncodeTextCopy(content).substr(0, kMaxCellLength);

    const Column& column = m_Columns[nIndex];
    int nLongest = 0;
    const int nWrap = static_cast<int>(int64_t{column.nWidth} * 2 / m_nTextFont);
    const int nLines = TGetEncodedTextLineCount(cell->szBuffer, nWrap, nLongest, m_nTextFont);
    const int64_t nRowHeight = int64_t{column.nRowSpacing} + m_nTextFont * kGlyphHeightPercent / 100;
    SetCellHeight(line, *cell, static_cast<uint16_t>(m_nRowSpacing + nRowHeight * nLines));
}

bool KWndList::ChangeCellHeight(int nKey, int nIndex, uint16_t wHeight)
{
    KLINE* pLine = FindLine(nKey);
    return pLine && HasColumn(nIndex) && pLine->vCell[nIndex] && SetCellHeight(*pLine, *pLine->vCell[nIndex], wHeight);
}

bool KWndList::SetCellHeight(KLINE& line, KCELL& cell, uint16_t wHeight)
{
    const int nFormer = line.dwHeight;
    const bool bWasTallest = std::exchange(cell.wHeight, wHeight) == nFormer;
    if (bWasTallest || wHeight > nFormer) {
        line.dwHeight = 0;
        for (const auto& other : line.vCell)
            line.dwHeight = std::max<int>(line.dwHeight, other ? other->wHeight : 0);
    }
    const int nGrowth = line.dwHeight - nFormer;
    if (HasStyle(WND_S_AUTOSIZE) && m_Height + nGrowth <= 0)
        return false;
    Grow(nGrowth);
    return true;
}

std::string KWndList::GetCell(int nKey, int nIndex) const
{
    const KLINE* pLine = FindLine(nKey);
    return pLine && HasColumn(nIndex) && pLine->vCell[nIndex] ? pLine->vCell[nIndex]->szBuffer : std::string();
}

void KWndList::RemoveLine(int nKey)
{
    if (const KLINE* pLine = FindLine(nKey)) {
        Grow(-pLine->dwHeight);
        m_lstListData.erase(m_lstListData.begin() + (pLine - m_lstListData.data()));
    }
    for (int* pKey : {&m_nCurSelKey, &m_nCurOverKey, &m_nCurDownKey}) {
        if (*pKey == nKey)
            *pKey = 0;
    }
}

void KWndList::Clear()
{
    for (const KLINE& line : std::exchange(m_lstListData, {}))
        Grow(-line.dwHeight);
    m_nCurSelKey = m_nCurOverKey = m_nCurDownKey = 0;
}

bool KWndList::SetLineColor(int nKey, uint32_t dwColor)
{
    KLINE* pLine = FindLine(nKey);
    if (pLine)
        pLine->dwColor = dwColor;
    return pLine != nullptr;
}

bool KWndList::SetLineData(int nKey, int nData)
{
    KLINE* pLine = FindLine(nKey);
    if (pLine)
        pLine->nData = nData;
    return pLine != nullptr;
}

int KWndList::GetLineData(int nKey) const
{
    const KLINE* pLine = FindLine(nKey);
    return pLine ? pLine->nData : -1;
}

bool KWndList::SetCurKey(int nKey)
{
    if (nKey == 0)
        return false;
    m_nCurSelKey = nKey;
    NotifyParent(WND_N_LIST_SELECT, nKey);
    return true;
}

int KWndList::GetLineKey(int nPosX, int nPosY) const
{
    if (nPosX <= 0 || nPosX >= m_Width || nPosY <= 0 || nPosY >= m_Height)
        return 0;
    int nBottom = 0;
    for (const KLINE& line : m_lstListData) {
        nBottom += line.dwHeight;
        if (nBottom > nPosY)
            return line.nKey;
    }
    return 0;
}

std::string KWndList::GetSelKey(int nKey) const
{
    for (int nIndex = static_cast<int>(m_Columns.size()) - 1; nIndex >= 0; --nIndex) {
        if (std::string text = GetCell(nKey, nIndex); !text.empty())
            return text;
    }
    return {};
}

int KWndList::FindSel(std::string_view text) const
{
    for (const KLINE& line : m_lstListData) {
        if (std::ranges::any_of(line.vCell, [text](const auto& cell) { return cell && cell->szBuffer == text; }))
            return line.nKey;
    }
    return 0;
}
