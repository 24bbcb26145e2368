/// Shows the way to the destination of the automatic walk: a flag on it, or a marker at the screen's edge that points
/// to it, and on the ground two rings and a chain of arrows along the route. It learns the destination from
/// IScenePlayer. Engine thread only.
#pragma once

#include "host/scene/Label.h"
#include "host/scene/Sprite.h"
#include "scene/draw/RepresentUnit.h"

#include <array>
#include <optional>

class KFlagGuide : public host::Node {
public:
    KFlagGuide();
    ~KFlagGuide() override;

    /// Queues the rings and arrows. Call it in a paint, after the ground and before whatever stands on it.
    static void PaintGroundLayer();

protected:
    void OnUpdate(float seconds) override;

private:
    static constexpr size_t kArrows = 12;
    static constexpr size_t kRings = 2;

    void UpdateCoordText(KRPosition2 destination);
    void UpdateFlag(host::Vec2 foot, float zoom);
    void UpdateEdge(host::Vec2 from, host::Vec2 to);
    void HideOverlay();

    void PaintGround();
    void PaintRings(host::Vec2 centre);
    void PaintArrows(std::span<const host::Vec2> route);

    static inline KFlagGuide* ms_pSelf = nullptr;

    // The ground marks are not in the graph: they are drawn into the scene texture.
    std::array<host::Sprite, kArrows> m_pArrow;
    std::array<host::Sprite, kRings> m_pRing;
    host::Sprite* m_pFlag;
    host::Label* m_pFlagText;
    host::Node* m_pEdge;
    host::Sprite* m_pEdgeArrow;
    host::Label* m_pEdgeText;

    std::optional<tagPOINT> m_shownCoords;
    float m_fTime = 0; ///< the animations' clock, in seconds
    float m_fNoPathTime = 0;
    bool m_bActive = false;
};
