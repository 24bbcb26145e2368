// A window that dims what lies under it and swallows the touches on it. A guide can cut holes into it, which stay
// bright, may let touches through, and get a pulsing outline. Engine thread only.
//
// Holes are measured in the node's own space, y up.
#pragma once

#include "host/input/Touch.h"
#include "host/scene/ClipNode.h"
#include "host/scene/ColorLayer.h"
#include "host/scene/DrawNode.h"
#include "widgets/window/KWndWindow.h"

#include <optional>

enum KWndShadowPenShape { KSHADOW_PEN_RECT, KSHADOW_PEN_CIRCLE };

class KWndShadow : public KWndWindow {
public:
    /// With an empty "ShadowColor" nothing is dimmed, and there can be no holes.
    bool Init(const KIniFile& ini, std::string_view section) override;
    bool PtInWindow(int x, int y, bool bIgnorePenetrate) override;
    /// Its own listener takes the touches that do not fall into a hole.
    bool TakesTouchAt(host::Vec2) const override { return false; }
    void PaintWindow() override {}
    void SetSize(int nWidth, int nHeight) override;
    /// Sizes the node and its dimming, but not the window's rectangle.
    void SetSize(host::Size size);
    void SyncDimLayerToContentSize();
    /// Only remembered: what is dimmed keeps its colour.
    void SetColor(uint32_t uColor) { m_uColor = uColor; }
    void Clone(KWndShadow& copy) const;

    /// Starts a new set of holes.
    void PenetrationBegin();
    /// A circle of this diameter or a square of this side.
    void PenetrationAdd(bool bCircle, float size, host::Vec2 centre, bool touchThrough);
    void PenetrationAddRect(float width, float height, host::Vec2 centre, bool touchThrough);
    /// These three leave exactly one hole.
    void PenetrationArea(bool bCircle, float size, host::Vec2 centre, bool touchThrough);
    void PenetrationAreaRect(float width, float height, host::Vec2 centre, bool touchThrough);
    void PenetrationAroundWnd(const KWndWindow* pControl, KWndShadowPenShape shape, bool touchThrough);
    void ClearPenetrationArea();

    /// Only the holes that let touches through count.
    bool IsLocalInAnyPenetrationHole(host::Vec2 local) const;
    size_t GetPenetrationHoleCount() const { return m_penetrationHoles.size(); }
    std::optional<host::Vec2> GetPenetrationHoleCenterLocal(size_t index) const;
    std::optional<host::Vec2> GetFirstPenetrationHoleCenterLocal() const { return GetPenetrationHoleCenterLocal(0); }

    void SetGuidelineEffectEnabled(bool enable);
    void StopGuideEffect();
    void InstallTouchListener();
    void RemoveTouchListener();

    uint32_t m_uColor = 0;
    bool m_bExactWnd = true; ///< False: PtInWindow never hits.
    host::RefPtr<host::ColorLayer> m_pLayerColor;

protected:
    virtual bool onTouchBegan(const host::Touch& touch);
    /// The holes have changed.
    virtual void OnPenetrationGuideHandLayoutChanged() {}

private:
    struct PenetrationRec {
        bool bCircle;
        host::Vec2 halfSize;
        host::Vec2 centerLocal;
        bool touchThrough;
    };

    void AddHole(const PenetrationRec& hole);
    void PrepareClipping();
    void GuideEffectOnHolesChanged();
    void RedrawGuideEffectLayer();
    void DrawRing(const PenetrationRec& hole, float offset, float radius, host::Color color);

    host::RefPtr<host::ClipNode> m_pClipNode;
    host::RefPtr<host::DrawNode> m_pStencil;
    host::RefPtr<host::DrawNode> m_pGuideEffect;
    host::RefPtr<host::TouchListener> m_pTouchListener;
    std::vector<PenetrationRec> m_penetrationHoles;
    bool m_bGuideEffectEnabled = true;
    float m_guidePulsePhase = 0;
};

/// Only keeps two colours for its owner: it draws nothing and is never hit.
class KWndShadowWithBorder : public KWndWindow {
public:
    bool Init(const KIniFile& ini, std::string_view section) override;
    bool PtInWindow(int, int, bool) override { return false; }
    void PaintWindow() override {}
    void SetColor(uint32_t uColor) { m_uColor = uColor; }
    void Clone(KWndShadowWithBorder& copy) const;

    uint32_t m_uColor = 0;
    uint32_t m_uBorderColor = 0;
};
