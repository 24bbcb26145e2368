// One message as a row of a message list: all its text in one glyph batch, and a sprite for each picture. Its tag is
// the temporary item that the message links to, or 0. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "graphics/font/AsfGlyphBatchNode.h"
#include "host/widget/Layout.h"
#include "widgets/list/MessageLayout.h"

class KMessageRow : public host::Layout {
public:
    KMessageRow(const MsgLayout& layout, int nWidth);

    /// Shows the frames that the animated faces have at this time.
    void Animate(int64_t nMilliseconds);
    /// Paints the text and a backdrop in one colour.
    void Select(host::Color color, uint8_t byBackdropOpacity);
    void Deselect();
    const AsfGlyphBatchNode& GetText() const { return *m_pText; }
    /// The bottom and the top of the line that a horizontal edge at `y` (row space, y upwards) passes through; an edge
    /// between two lines or outside the row passes through none, and gets `y` back twice.
    std::pair<float, float> LineAround(float y) const;
    /// The top of each line, from the first, and last the row's bottom, 0.
    const std::vector<int>& LineTops() const { return m_LineTops; }

    std::optional<GetMovePos> m_Move;

private:
    struct ChatEmojiAnim {
        host::Sprite* pSprite;
        std::string szPath;
        int nFrames;
        int intervalMs;
        int curFrame;
    };

    void AddPicture(const MsgPicture& picture, int nLineTop, int nLineHeight);

    AsfGlyphBatchNode* m_pText = nullptr;
    std::vector<ChatEmojiAnim> m_Animations;
    std::vector<int> m_LineTops;
    std::vector<host::Color> m_UnselectedColors; ///< Of each glyph, while selected.
};
