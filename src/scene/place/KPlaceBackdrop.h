/// The distant picture that some maps show beyond their cliffs, and the clouds that drift behind and over such a map.
/// Engine thread.
#pragma once

#include "base/math/Geometry.h"

#include <array>
#include <optional>
#include <string>

struct KBackgroundPlacement {
    int nPicture;
    tagPOINT position; ///< screen pixels

    bool operator==(const KBackgroundPlacement&) const = default;
};

/// Which picture a map shows while the view is at `focus`, if any.
std::optional<KBackgroundPlacement> FindBackground(int nMapId, tagPOINT focus);

class KPlaceBackdrop {
public:
    void Open(int nMapId);
    /// Also drops the pictures' textures.
    void Close();

    /// Whether a picture was drawn.
    bool PaintBackGr(tagPOINT focus);
    /// Draws and moves the clouds behind the map, or those over it.
    void PaintCloud(bool bUnder, tagPOINT focus);

private:
    static constexpr size_t kCloudCount = 9;

    struct Mgr_Cloud {
        tagRECT Area(tagPOINT focus) const;
        void Scatter(tagPOINT focus);
        void Respawn(tagPOINT focus);
        void Drift(tagPOINT focus);

        int x = 0; ///< below 1, it asks for a new place
        int y = 0;
        tagPOINT Focus{}; ///< when it last moved
        int speed = 0;
        int w = 0;
        int h = 0;
    };
    struct CloudLayer {
        std::array<Mgr_Cloud, kCloudCount> clouds;
        bool bPlaced = false;
    };

    void ReleaseBackground();

    int m_nMapId = 0;
    std::optional<int> m_ShownPicture;
    int m_nBgNotDrawnCount = 0;
    /// Clouds show while the focus is neither right of nor below this point; never without one.
    std::optional<tagPOINT> m_LastCloudyFocus;
    std::array<std::string, kCloudCount> m_CloudNames;
    CloudLayer m_Cloud;
    CloudLayer m_UnderCloud;
};
