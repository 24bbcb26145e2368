/// Receives what the object ordering tree paints, from back to front. Engine thread.
#pragma once

#include "scene/order/KIpotLeaf.h"

struct KRUImage;
struct KRUImage4;

class IIpotPainter {
public:
    virtual ~IIpotPainter() = default;
    virtual void DrawImage(const KRUImage& image) = 0;
    virtual void DrawImage4(const KRUImage4& image) = 0;
    /// Must not add, move or remove leaves.
    virtual void DrawGameObj(const KIpotRuntimeObj& object, IPOT_RENDER_LAYER eLayer) = 0;
    virtual int GetMapId() const = 0;
};
