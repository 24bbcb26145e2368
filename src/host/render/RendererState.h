// What the renderer remembers between calls. Internal to the renderer.
#pragma once

#include "host/render/Renderer.h"

#include <optional>
#include <vector>

namespace host {

struct Renderer::Batch {
    Texture* texture = nullptr;
    Shader* shader = nullptr;
    Blend blend;
    /// Sampled nearest though the texture's filter is linear: every quad lands texel for texel.
    bool nearest = false;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    /// The pixels that each quad or triangle may touch, while they are few enough to compare.
    std::vector<Rect> touched;
    bool touchesTooMuch = false;

    bool Uses(const Texture& withTexture) const { return !vertices.empty() && texture == &withTexture; }
    bool Uses(const Shader& withShader) const { return !vertices.empty() && shader == &withShader; }
};

struct Renderer::State {
    /// A framebuffer that is being drawn into.
    struct Target {
        unsigned framebuffer = 0;
        /// The render texture's; null for the window.
        const Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        Mat4 projection;
        /// Where this target's entries start in `clipRects` and `masks`.
        size_t firstClipRect = 0;
        size_t firstMask = 0;
        bool depthCleared = false;
        bool stencilCleared = false;
        /// A clear of every pixel's colour that nothing has drawn over yet. It is made before anything else touches
        /// the target, and left out when a copy replaces every pixel first.
        std::optional<Color> pendingClear;
    };

    /// Each nested mask owns one stencil bit, which is zero wherever the mask has not been drawn.
    struct Mask {
        bool inverted = false;
        float alphaThreshold = 1;
        bool beingDrawn = true;
        /// The pixels that must be wiped afterwards.
        std::optional<Rect> touched;
    };

    /// The innermost mask of the present target, while it is being drawn.
    Mask* MaskBeingDrawn()
    {
        const bool hasMask = !targets.empty() && masks.size() > targets.back().firstMask;
        return hasMask && masks.back().beingDrawn ? &masks.back() : nullptr;
    }

    /// Whether drawing with this colour can be left out.
    bool IsInvisible(Color color, Blend withBlend, const Shader* shader)
    {
        return color.a == 0 && withBlend == kBlendNormal && !shader && !MaskBeingDrawn();
    }

    std::vector<Target> targets;
    std::vector<Rect> clipRects; ///< In pixels.
    std::vector<Mask> masks;
    /// Where quads are queued.
    Batch batch;
    /// An earlier batch, drawn before `batch`, that still takes quads which touch none of `batch`'s pixels: a control
    /// that draws a picture and then a text, and the next one, make two draw calls instead of four.
    Batch held;
    RenderStats stats;

    RefPtr<Shader> texturedShader;
    /// The picture's texels as they are, for a copy that lands texel for texel.
    RefPtr<Shader> copyShader;
    RefPtr<Shader> alphaTestShader;
    RefPtr<Texture> white;

    // What GL has been told, so that it is not told again.
    std::array<unsigned, Shader::kMaxSamplers> boundTextures{};
    int activeUnit = 0;
    unsigned program = 0;
    Blend blend = kBlendCopy;
};

} // namespace host
