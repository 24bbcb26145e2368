// Shows what an appearance item looks like: a horse alone, or a weapon in the hands of both main characters. The
// figures are never placed in the world; their sprites go from the scene's queue into a render texture.
// Engine thread only.
#pragma once

#include "host/scene/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace host {
class RenderTexture;
}
class KNpcRes;

class KItemMaskPreview {
public:
    /// False, and empty, for an item of the pool that changes no look.
    bool Build(uint32_t uId);
    void Clear() { *this = {}; }
    bool IsBuilt() const { return !m_Figures.empty(); }
    /// Empty unless it is built.
    host::Size GetSize() const { return m_Size; }
    void DrawToRT(host::RenderTexture* pTarget);

private:
    /// Null for a type that is not known.
    KNpcRes* AddFigure(std::string_view characterType, int nAction, bool bRiding);
    bool BuildHorse(int nMaleStyle, int nFemaleStyle);
    bool BuildWeapon(int nMaleStyle, int nFemaleStyle);

    std::vector<std::shared_ptr<KNpcRes>> m_Figures;
    host::Size m_Size;
    float m_Ground = 0;                 ///< Where the figures stand, as a share of the height.
    std::optional<host::Vec2> m_Offset; ///< Centres the first frame, and stays, so that the animation does not jump.
};
