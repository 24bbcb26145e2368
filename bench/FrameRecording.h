/// What reached the window in one engine frame, as the renderer drew it: every draw call turned into runs of
/// triangles of one texture, in the window's pixels and in their order. A render texture drawn onto the window is
/// replaced by what was drawn into it since it was last cleared, carried to where it lands, so that the frame can be
/// drawn straight into a window by another renderer. Engine thread only.
#pragma once

#include "host/render/Renderer.h"

#include <map>
#include <optional>
#include <vector>

namespace bench {

/// Triangles of one texture, blend and clip, in pixels from the window's lower-left corner.
struct DrawnPiece {
    /// Null: plain colour.
    const host::Texture* pTexture = nullptr;
    host::Filter filter = host::Filter::Nearest;
    host::Blend blend;
    std::optional<host::Rect> clip;
    /// x and y in pixels; u and v as the texture has them.
    std::vector<host::Vertex> vertices;
    std::vector<int> indices;
};

struct DrawnFrame {
    host::Color clearColor = host::kBlack;
    std::vector<DrawnPiece> pieces;
    /// What could not be carried over as it was drawn: a shader of the caller's own, masks, meshes.
    int nOwnShaders = 0;
    int nMasked = 0;
    int nMeshes = 0;
};

class FrameRecording final : public host::IDrawRecorder {
public:
    /// Records until destroyed.
    FrameRecording();
    ~FrameRecording() override;
    FrameRecording(const FrameRecording&) = delete;
    FrameRecording& operator=(const FrameRecording&) = delete;

    /// What reached the window since the last call; the render textures' contents are kept.
    DrawnFrame TakeFrame();

    void OnClear(const host::Texture* target, host::Color color) override;
    void OnDraw(const host::RecordedDraw& draw) override;
    void OnMesh() override { ++m_frame.nMeshes; }

private:
    struct Content {
        host::Color clearColor = host::kTransparent;
        std::vector<DrawnPiece> pieces;
    };

    /// The draw's triangles in its target's pixels, one piece for each run of one texture.
    static std::vector<DrawnPiece> Split(const host::RecordedDraw& draw);
    /// A piece that shows a recorded render texture: that texture's content, where the piece puts it.
    void Carry(const DrawnPiece& piece, const Content& content);

    std::map<const host::Texture*, Content> m_contents;
    DrawnFrame m_frame;
};

} // namespace bench
