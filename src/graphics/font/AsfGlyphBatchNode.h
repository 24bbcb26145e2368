// Text as a node: a list of glyph quads, drawn in one batch for each atlas page. Texts are TCVN3; the colours given
// with them are brightened, and their alpha is ignored. Engine thread only.
#pragma once

#include "graphics/font/AsfLayout.h"
#include "host/scene/Sprite.h"

class AsfGlyphBatchNode : public host::Node {
public:
    struct Quad {
        host::Texture* tex = nullptr;
        float x = 0; ///< lower-left corner
        float y = 0;
        float w = 0;
        float h = 0;
        host::Rect uv;
        host::Color color;
        host::Rect ink; ///< where its pixels are not empty, from the lower-left corner, y up
    };

    /// Anchored at (0, 0), with its opacity cascading.
    AsfGlyphBatchNode() { SetCascadeOpacity(true); }
    static host::RefPtr<AsfGlyphBatchNode> create() { return host::MakeRef<AsfGlyphBatchNode>(); }

    /// Replaces the quads (see AsfLayoutText) and takes the text's size, which it answers.
    host::Size layoutAndFill(std::span<const AsfChar> text, int fontSize, int wrapWidth, bool wrap);
    /// Appends one unwrapped run with its lower-left corner at (x, y). The content size stays.
    void addRun(std::string_view text, int fontSize, host::Color color, float x, float y);
    void appendQuads(const AsfGlyphBatchNode* source, float ox, float oy);

    /// Puts the share `t` of each line's spare width on its left. Only visible glyphs count as the line.
    void alignLines(float t);
    void centerLines() { alignLines(0.5f); }
    void rightLines() { alignLines(1); }

    /// The colour is taken as it is, not brightened.
    void setAllQuadColors(host::Color color);
    /// That of the first glyph; white when there is none.
    host::Color getPrimaryColor() const { return m_quads.empty() ? host::kWhite : m_quads.front().color; }

    /// In layout order. An owner that merges several texts into this node empties it first.
    std::vector<Quad> m_quads;
    /// Set by an owner that draws these quads through another node.
    bool m_skipDraw = false;

protected:
    void Draw(host::Renderer& renderer, const host::Affine& nodeToWorld) override;

private:
    AsfGlyphSink quadSink();
};

/// A batch node is filled as by layoutAndFill; any other node gets a sprite for each glyph in place of its children.
host::Size AsfLayoutAndFill(host::Node* node, std::span<const AsfChar> text, int fontSize, int wrapWidth, bool wrap);
/// Adds a sprite for each glyph of an unwrapped run.
void AsfAddGlyphRun(host::Node* parent, std::string_view text, int fontSize, host::Color color, float x, float y);

/// Unwrapped text of one colour. Null for an empty text and without the raw font.
host::RefPtr<AsfGlyphBatchNode> AsfCreateTextNode(std::string_view text, int fontSize, host::Color color);
/// The same inside a sprite without a texture, which has the text's size and is anchored at (0, 0).
host::RefPtr<host::Sprite> CreateAsfTextSprite(std::string_view text, int fontSize, host::Color color);
