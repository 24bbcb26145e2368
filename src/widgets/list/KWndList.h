// Lines of text cells, each line under a key that is not 0, with one selected. It keeps and measures the lines, and
// draws only its window's image. Engine thread only.
#pragma once

#include "widgets/control/KWndImage.h"

#include <optional>

enum KE_WNDLIST_CELL_TYPE { emWNDLIST_TXT_CELL = 1, emWNDLIST_IMAGE_CELL };

class KWndList : public KWndImage {
public:
    struct KCELL {
        std::string szBuffer; ///< Encoded.
        uint16_t wHeight = 0;
    };
    struct KLINE {
        int nKey = 0;
        uint32_t dwColor = 0;
        int dwHeight = 0;
        int nData = 0;
        int nBgFrame = 0; ///< The frame of the line's background, as of the last paint.
        std::vector<std::optional<KCELL>> vCell;
    };
    struct Column {
        int nWidth = 0;
        int nType = emWNDLIST_TXT_CELL;
        int nRowSpacing = 0;
        int nYOffset = 0;
    };
    struct Colors {
        uint32_t dwText = 0;
        uint32_t dwTextBorder = 0;
        uint32_t dwCurLineText = 0;
        uint32_t dwCurLineTextBorder = 0;
        uint32_t dwCurLineBg = 0;
        uint32_t dwCurOverBg = 0;
        uint32_t dwCurDownBg = 0;
    };

    /// Empties the list.
    bool Init(const KIniFile& ini, std::string_view section) override;
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;
    void PaintWindow() override;
    void AutoSize(int nWidth, int nHeight) override;

    /// Appends a line for a new key. An image column takes no text.
    bool SetCell(int nKey, int nIndex, std::string_view content);
    std::string GetCell(int nKey, int nIndex) const;
    /// False for an empty cell, and when an auto-sized list would be left without a height.
    bool ChangeCellHeight(int nKey, int nIndex, uint16_t wHeight);
    void RemoveLine(int nKey);
    void Clear();
    bool SetLineColor(int nKey, uint32_t dwColor);
    bool SetLineData(int nKey, int nData);
    /// -1 when there is no such line.
    int GetLineData(int nKey) const;

    /// Sends WND_N_LIST_SELECT. A key of 0 is refused.
    bool SetCurKey(int nKey);
    void Select(int nKey) { SetCurKey(nKey); }
    int GetCurSel() const { return m_nCurSelKey; }
    /// The key of the line at a point of the window, or 0.
    int GetLineKey(int nPosX, int nPosY) const;
    /// The last text of the line.
    std::string GetSelKey(int nKey) const;
    /// The key of the first line that has this text, or 0.
    int FindSel(std::string_view text) const;

    const std::vector<KLINE>& GetLines() const { return m_lstListData; }
    const std::vector<Column>& GetColumns() const { return m_Columns; }
    const Colors& GetColors() const { return m_Colors; }

protected:
    int m_nCurOverKey = 0;
    int m_nCurDownKey = 0;

private:
    void ReadColumns(const KIniFile& ini, std::string_view section);
    const KLINE* FindLine(int nKey) const;
    KLINE* FindLine(int nKey) { return const_cast<KLINE*>(std::as_const(*this).FindLine(nKey)); }
    bool HasColumn(int nIndex) const { return nIndex >= 0 && nIndex < std::ssize(m_Columns); }
    void SetCellText(KLINE& line, int nIndex, std::string_view content);
    bool SetCellHeight(KLINE& line, KCELL& cell, uint16_t wHeight);
    void Grow(int nPixels);

    std::vector<KLINE> m_lstListData;
    std::vector<Column> m_Columns;
    Colors m_Colors;
    int m_nLineHeight = 0;
    int m_nRowSpacing = 0;
    int m_nMinWidth = 0;
    int m_nTextFont = 0;
    int m_nCurSelKey = 0;
    int m_nUpFrame = 0;
    int m_nUpOverFrame = 0;
    int m_nDownFrame = 0;
    int m_nDownOverFrame = 0;
};
