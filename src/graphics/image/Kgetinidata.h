// The pictures of windows. Unlike the world's sprites, a file is decoded at once on its first request and kept for the
// rest of the run; its frames lie two pixels apart, are smoothed, and keep their near-black colours. The pages of
// files go onto shared sheets when they fit, so that a window's controls draw from few textures.
// Engine thread only.
#pragma once

#include "graphics/sprite/KFastSprCache.h"

#include <string_view>

class Kgetinidata {
public:
    struct MemoryInfo {
        size_t totalDecMem = 0; ///< Decoded pixels and palettes.
        size_t totalTexMem = 0; ///< At four bytes a pixel.
        size_t numFrames = 0;   ///< Those with decoded pixels.
        size_t numTextures = 0;
    };

    /// The texture that holds the frame in the rectangle (nLeft, nTop, pFwidth, pFheight), measured from its top-left
    /// corner; mFrams is the file's frame count. Other pictures may lie beside the rectangle. The name must contain
    /// ".spr" in lower case. Null, with `nSprInfo` untouched, when there is no such file or frame. A frame without
    /// pixels has an all-zero `nSprInfo`.
    host::Texture* GetTexture(std::string_view name, int nFrame, SPRFRAMSINFO* nSprInfo = nullptr);

    /// A ".png" or ".jpg" of the archives (never a loose file), kept in the engine's texture cache; null on failure.
    static host::Texture* getpicPath(std::string_view name);
    /// Starts decoding such a picture on a thread of its own, for a later `getpicPath` of it.
    static void DecodeAhead(std::string_view name);
    /// The key of a picture in the engine's texture cache.
    static std::string PictureKey(std::string_view name);
    /// The same kind of picture as one frame of runs, with its first 255 colours.
    FrameData* GetPicPath(std::string_view name);

    MemoryInfo GetCacheMemoryInfo() const;

private:
    KFastSprCache m_Cache;
    AtlasSheets m_Sheets{SheetEdges::Clamped};
};

extern Kgetinidata _getinidata;
