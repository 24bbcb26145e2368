// Cuts an encoded message into runs of text and pictures, and wraps them into lines. A line breaks at any byte, not
// between words. Engine thread only.
#pragma once

#include "host/render/SpriteFrame.h"

#include <optional>
#include <string>
#include <vector>

/// The part of a message that is drawn in a link's colour: from byte `nStart` through the next `cEnd`.
struct MsgLink {
    int nStart = 0;
    char cEnd = 0;
    host::Color color;
};

struct MsgStyle {
    int nWidth = 0; ///< Of the row.
    int nFontSize = 0;
    host::Color color;
    std::optional<MsgLink> itemLink;
    /// Coloured only before the item link begins, and never after either link has ended.
    std::optional<MsgLink> moveLink = {};
};

struct MsgRun {
    int nLine = 0;
    int x = 0;
    std::string text;
    host::Color color;
    int nFontSize = 0;
};

struct MsgPicture {
    int nLine = 0;
    int x = 0;
    bool bFace = false;    ///< A numbered chat picture, which may be animated and never makes its line taller.
    bool bLeading = false; ///< It begins the message.
    std::string path;
    host::SpriteFrame frame; ///< Without a texture when the file is missing.
    float fScale = 1;
    int nWidth = 0; ///< As drawn.
    int nHeight = 0;
    int nFrames = 0;
    int nInterval = 0; ///< Milliseconds.
};

struct MsgLayout {
    std::vector<MsgRun> runs;
    std::vector<MsgPicture> pictures;
    std::vector<int> lineHeights; ///< From the top; at least one.
};

MsgLayout LayOutMessage(std::string_view encoded, const MsgStyle& style);
/// A frame of an inline picture; one without a size stands for its whole texture.
host::SpriteFrame LoadInlineFrame(std::string_view path, int nFrame);
/// The length of the longest start of `text` that is at most `nRoom` pixels wide.
size_t CountFittingBytes(std::string_view text, int nFontSize, int nRoom);
