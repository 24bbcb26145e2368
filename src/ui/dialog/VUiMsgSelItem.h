// The NPC dialogue whose answers can each show an item. Engine thread only.
//
// An answer's text is `caption[/genre,detail,particular,level,series][#0]`. With "#0", choosing it only describes its
// item. "/" alone is the closing row. The items are temporary ones of the core's, held only while the window shows.
#pragma once

#include "ui/dialog/KUiDialogue.h"
#include "widgets/object/KWndObjectBox.h"

class VUiMsgSelItem : public KUiDialogue<VUiMsgSelItem> {
public:
    /// Later answers show their caption only.
    static constexpr int kMaxItems = 16;

    VUiMsgSelItem();

    static VUiMsgSelItem* OpenWindow(const KUiQuestionAndAnswer* pContent);
    /// Whether the box is one of the visible dialogue's. The point is in the box's own space.
    static bool TryHandleItemBoxClick(const KWndObjectBox& box, host::Vec2 point);

    using KWndImage::Show;
    /// Null closes the dialogue.
    void Show(const KUiQuestionAndAnswer* pContent);
    void Hide() override;
    /// At a point of the window; with a negative coordinate, at the box's centre.
    void ShowItemDescAt(int nIndex, int relX, int relY);

    /// -1 for a box of another window.
    int FindItemBoxIndex(const KWndObjectBox& box) const;
    void PriHideItemBox(int nIndex);
    /// `nY` counts from the top of the list.
    void PriSetItemBoxPos(int nIndex, int nY);

    std::array<KWndObjectBox, kMaxItems> m_ItemBox;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnAnswer(int nRow) override;
    bool AddAnswer(int nIndex, std::string_view text);
    std::string PadCaption(std::string_view caption) const;
    void ReattachItemBoxes();
    void ReleaseItems();

    KWndText256 m_InfoText;
    std::vector<bool> m_bNoFeed; ///< By answer: it is only there to be looked at.
};
