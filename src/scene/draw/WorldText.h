/// The labels of the world: names, chat lines, damage numbers. They are given anew in every paint but kept by owner
/// and order, so an unchanged one is not laid out again. Most are drawn over the scene texture in every frame, which
/// keeps them sharp and of one size under zoom; those of chat bubbles go into the texture. Engine thread only.
#pragma once

#include "scene/draw/QuadBatcher.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

struct WorldTextRequest {
    std::string_view text;
    int nFontSize = 0;
    host::Color color;
    host::Vec2 screenPoint; ///< of the top left, or of the top centre
    int nOwner = 0;
    bool bCentred = false;
    float fSizeZoom = 1;
    bool bInSceneTexture = false;
};

class WorldText {
public:
    void BeginWorldTextFrame();
    void Output(const WorldTextRequest& request);
    bool HasVisibleLabels() const { return !m_vtWorldTextVisit.empty(); }
    /// Draws the labels that belong in the scene texture, which has begun.
    void DrawIntoScene(host::Renderer& renderer, float fTargetScale);
    /// Forgets the labels that are no longer given, and brings the geometry of the overlay up to date.
    void EndWorldTextFrame();
    /// Draws the other labels of the last paint.
    void DrawOverlay(host::Renderer& renderer) const { m_wtOverlayBufs.Draw(renderer); }
    /// Frees every label.
    void Release() { *this = {}; }

    /// How many labels this paint had to lay out.
    int GetLayoutCount() const { return m_nWorldTextCreatesThisFrame; }

    struct ShownLabel {
        std::string_view text; ///< valid until the next paint
        host::Rect area;       ///< in scene coordinates, as drawn
        int nOwner = 0;
    };
    /// The labels that the last paint showed over the scene, each with the box of its line: as wide as its pen went
    /// and as high as its line. Those drawn into the scene texture (chat bubbles) are not among them.
    std::vector<ShownLabel> GetShownLabels() const;

private:
    static constexpr size_t kWtOwnerCap = 512;
    static constexpr size_t kWtSlotsPerOwner = 16;
    static constexpr size_t kWtBatchSlots = 8;

    struct WorldTextGlyph {
        host::Texture* pPage;
        host::Rect area; ///< inside the label
        host::Rect uv;
    };

    struct WorldTextLabel {
        bool MayHold(const WorldTextRequest& request) const;
        void LayOut(const WorldTextRequest& request, uint32_t uHash);

        std::vector<WorldTextGlyph> glyphs;
        std::string text;
        int nOwner = 0;
        int nFontSize = 0;
        size_t nTextLength = 0;
        uint32_t uTextHash = 0;
        host::Size size;
        host::Color fill;
        host::Vec2 origin; ///< of the bottom left, in scene coordinates
        float fSizeZoom = 1;
        bool bInSceneTexture = false;
        uint32_t uGivenFrame = 0;
        uint32_t uOverlayFrame = 0; ///< the last paint that showed it over the scene
    };

    /// Glyph quads, sorted by atlas page.
    class Mesh {
    public:
        void Clear() { m_nUsed = 0; }
        void Append(const WorldTextLabel& label, host::Vec2 origin, float fScale);
        void Draw(host::Renderer& renderer) const;

    private:
        struct WorldTextBatchBuf {
            host::Texture* pPage = nullptr;
            QuadList quads;
        };

        /// Null when all batches are taken by other pages, or full.
        WorldTextBatchBuf* BatchFor(host::Texture* pPage);

        std::array<WorldTextBatchBuf, kWtBatchSlots> m_batches;
        size_t m_nUsed = 0;
    };

    WorldTextLabel& WtGrab(int nOwner);
    host::Vec2 OriginFor(const WorldTextRequest& request, host::Size size) const;
    bool IsOnScreen(host::Vec2 origin, host::Size size, float fSizeZoom) const;
    void Place(WorldTextLabel& label, const WorldTextRequest& request);
    void PruneWorldTextNotVisited();
    void BuildWorldTextMesh();

    std::vector<WorldTextLabel> m_wtLabels;
    /// An owner's labels beyond its slots, by owner and slot.
    std::unordered_map<uint64_t, WorldTextLabel> m_wtOverflow;
    std::array<uint32_t, kWtOwnerCap> m_wtOwnerSlot{};
    std::vector<const WorldTextLabel*> m_vtWorldTextVisit;
    uint32_t m_wtFrameId = 0;
    int m_nWorldTextCreatesThisFrame = 0;

    float m_wtZoom = 1;
    host::Rect m_view;
    host::Vec2 m_zoomOffset;

    Mesh m_wtRtBufs;
    Mesh m_wtOverlayBufs;
    size_t m_wtOverlayVisitN = 0;
    size_t m_wtLastOverlayVisitN = 0;
    bool m_wtGeomDirty = true;
};
