// The pictures inside texts: the numbered faces of \Ui\ChatPics.ini, and from kFirstCustomPic on those that are added
// at run time. Engine thread only.
#pragma once

#include "base/math/Geometry.h"
#include "base/text/Text.h"
#include "graphics/image/KImageParam.h"

#include <memory>

class KInlinePicSink final : public IInlinePicEngineSink {
public:
    static constexpr uint16_t kFirstCustomPic = 4096;

    ~KInlinePicSink() override { UnInit(); }

    /// Loads the faces and becomes the text engine's provider. False when their list is missing.
    bool Init();
    /// False when the sink was not the provider.
    bool UnInit() { return UnAdviseEngine(this); }

    bool GetPicSize(uint16_t wIndex, int& width, int& height) override;
    /// Only notes the place.
    bool DrawPic(uint16_t wIndex, int x, int y) override;
    /// Takes the lowest free index.
    bool AddCustomInlinePic(uint16_t& wIndex, std::string_view sprPathName) override;
    bool RemoveCustomInlinePic(uint16_t wIndex) override;
    std::string GetPicPath(uint16_t wIndex) override;

    /// Both are 0 for an unknown file.
    static int GetPicInterval(std::string_view sprPathName);
    static int GetPicNumFrame(std::string_view sprPathName);

private:
    struct Picture {
        std::string path; ///< Empty for a free index.
        KImageParam param;
        tagPOINT position{};
    };

    Picture* Find(uint16_t wIndex);

    std::vector<Picture> m_Images;
    std::vector<Picture> m_CustomImages;
};

/// Null outside the user interface's life.
extern std::unique_ptr<KInlinePicSink> m_pInlinePicSink;
