// Answers questions about images by name (frame count, size, reference spot) from a table sorted by name id, and drops
// what has not been used between two balances. Any thread; what an answer points to lasts until the next call.
#pragma once

#include "base/container/KCriticalSection.h"
#include "base/file/KSprite.h"
#include "base/math/Geometry.h"
#include "graphics/image/KImageParam.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct DQFImageContent {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint16_t> Data;
};

class KImageStore2 {
public:
    /// A longer name is never found.
    static constexpr size_t kMaxNameLength = 255;

    /// A picture, or a sprite with one of its frames.
    struct Image {
        DQFImageContent* pPicture = nullptr;
        const SprHeader* pSprite = nullptr;
        std::span<const uint8_t> frame; ///< Begins with a whole SPRFRAME.
    };

    /// The key under which the sprite and texture caches file an image. Whole files use frame 0.
    static std::string ImageNameToKey(std::string_view name, int nFrame, int nNumkey);
    static uint32_t ImageNameToId(std::string_view name);

    /// Loads the image when needed. On failure `pImageData`, which may be null, is left as it was.
    bool GetImageParam(std::string_view name, int nType, KImageParam* pImageData);
    /// `uImage` (0 at first) and `nImagePosition` are the caller's memory of the id and the place in the table.
    std::optional<Image> GetImage(std::string_view name, uint32_t& uImage, int16_t& nImagePosition, int nFrame,
                                  int nType);
    /// Always describes frame 0.
    bool GetImageFrameParam(std::string_view name, int nType, int nFrame, KRPosition2* pOffset, KRPosition2* pSize);
    /// 255 inside a picture, otherwise 0.
    int GetImagePixelAlpha(std::string_view name, int nType, int nFrame, int nX, int nY);

    bool Init();
    void Free();
    void FreeImage(std::string_view name);
    /// Lets the names that could not be loaded be tried again.
    void ForgetMissingImages();
    /// From `nNumImage` entries on accesses are counted, and the one after `uCheckPoint` runs a balance.
    void SetBalanceParam(int nNumImage, unsigned uCheckPoint);
    /// The store cannot save: always false.
    bool SaveImage(std::string_view /*file*/, std::string_view /*name*/, int /*nFileType*/) const { return false; }

    /// Makes a picture that no balance drops. Answers its id, or 0 when the name is taken or the request is bad.
    uint32_t CreateImage(std::string_view name, int nWidth, int nHeight, int nType);
    /// For a name that is not there, `nImagePosition` becomes the complement of where it would go.
    DQFImageContent* GetExistedCreateBitmap(std::string_view name, uint32_t uImage, int16_t& nImagePosition);
    /// Fills in the id and the position only; there are no surfaces, so it is always false.
    bool CreateBitmapSurface(std::string_view name, uint32_t& uImage, int16_t& nImagePosition);

    /// Keeps the first eight colours and answers how many it kept.
    unsigned SetAdjustColorList(std::span<const uint32_t> colors);
    /// The sprite's own red, green, blue triples. Empty for an adjust colour: adjusted palettes are never built.
    std::span<const uint8_t> GetAdjustColorPalette(int nISPosition, uint32_t uColor);

private:
    struct FrameSlot {
        bool bRef = false;
        std::vector<uint8_t> data;
    };

    /// An entry whose load failed has neither picture nor sprite, which spares later queries the search for the file.
    struct Entry {
        uint32_t uId = 0;
        int nType = ISI_T_BITMAP16;
        bool bRef = true; ///< Used since the last balance.
        std::unique_ptr<DQFImageContent> pPicture;
        std::unique_ptr<SprHeader> pSprite;
        std::vector<FrameSlot> frames; ///< Only for a sprite that is read frame by frame.
    };

    static void LoadImage(std::string_view name, Entry& entry);
    static std::span<const uint8_t> FrameBytes(Entry& entry, int nFrame);
    static std::optional<Image> UseEntry(Entry& entry, int nFrame);

    // The caller holds m_ImageProcessLock.
    int FindImage(uint32_t uImage, int nPossiblePosition = -1) const;
    std::optional<Image> FindOrLoad(std::string_view name, uint32_t uImage, int16_t& nImagePosition, int nFrame,
                                    int nType);
    void CheckBalance();

    std::vector<Entry> m_ObjectList;
    unsigned m_uImageAccessCounter = 0;
    unsigned m_uCheckPoint = 384;
    int m_nBalanceNum = 384;
    std::vector<uint32_t> m_SprAdjustColorList;
    KCriticalSection m_ImageProcessLock;
};

extern KImageStore2 m_ImageStore;
