// A button of a message list, with its caption in the bitmap font. Engine thread only.
#pragma once

#include "host/widget/Button.h"

class KWndMessageButton : public host::Button {
public:
    /// The second frame shows while the button is pressed or selected.
    void SetFrames(const host::SpriteFrame& normal, const host::SpriteFrame& selected);
    void SetSelected(bool bSelected);
    /// A pale layer between the picture and the caption.
    void SetLit(bool bLit);

    /// Centres the caption in the span of `nWidth` pixels from `nLeft`, wrapped between words into as many lines as the
    /// button's height holds. A cut is marked by "...".
    void SetWrappedCaption(std::string_view caption, int nFontSize, uint32_t uColor, int nLeft, int nWidth);
    /// The caption over a grey second line, both flush left. A cut is marked by "..".
    void SetTwoLineCaption(std::string_view caption, std::string_view line2, int nFontSize, uint32_t uColor, int nLeft,
                           int nWidth);
    /// Leaves the second line grey.
    void SetCaptionColor(uint32_t uColor);
    const std::vector<std::string>& GetCaptionLines() const { return m_Lines; }
    /// The first child of that name ("MsgText", "MsgText2", "ExtraText", "SelHi"); null for an empty name, which the
    /// unnamed children share.
    host::Node* findNamedRowChild(std::string_view name) const { return name.empty() ? nullptr : FindChild(name); }

private:
    host::Sprite* AddCaptionLine(std::string line, uint32_t uColor);
    void RemoveCaption();
    host::Sprite* AttachCaption(std::string_view line, uint32_t uColor);

    host::SpriteFrame m_normalFrame;
    host::SpriteFrame m_selectedFrame;
    std::vector<std::string> m_Lines;
    std::vector<host::Sprite*> m_LineSprites;
    int m_nFontSize = 0;
};

/// A text anchored at the middle of its lower edge. Never null.
host::RefPtr<host::Sprite> MakeListBtnLabel(std::string_view text, int nFontSize, uint32_t uColor);
