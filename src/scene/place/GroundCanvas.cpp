/*
 * Blends a region's ground tiles and then its cover objects into one RGBA picture in list order,
 * so later images lie over earlier ones. For each image the composer looks up a sprite frame,
 * draws its decoded pixels or its packed runs through Blend, and counts it as drawn or missed. The
 * builder given at the start decides how frames are looked up, whether decoded pixels may be used,
 * and whether a miss also requests the sprite. Images that the paint builder finds absent, and
 * covers whose frame lies outside the picture, enter neither count.
 */
#include "scene/place/GroundCanvas.h"

#include "base/text/FixedField.h"
#include "graphics/sprite/SprManager.h"
#include "graphics/sprite/SprPixels.h"

namespace {

constexpr unsigned kOpaque = 255;
constexpr size_t kBytesPerColor = 4;
constexpr int kMaxMissReports = 8;

/// `offset` is in map units from the region's corner, and `size` in pixels.
bool CoverReachesCanvas(tagPOINT offset, tagSIZE size)
{
    // Map y runs at twice the picture's, so only y is halved. An offset of -100 means row -50: a
    // cover 60 pixels high still shows its last 10 rows, one 40 high shows nothing.
    return offset.x < RWPP_AREGION_WIDTH && offset.x + size.cx > 0 && offset.y < RWPP_AREGION_HEIGHT &&
           offset.y / 2 + size.cy > 0;
}

class GroundComposer {
public:
    GroundComposer(GroundCanvas& canvas, SprManager& sprites, GroundBuilder builder)
        : m_Canvas(canvas), m_Sprites(sprites), m_bInPaint(builder == GroundBuilder::Paint)
    {
    }

    void AddTile(const KGroundTile& tile)
    {
        if (m_bInPaint && m_Sprites.IsGroundSprAbsent(tile.image))
            return;
        // Held until the drawing is done, because a Frame is only a pair of raw pointers to what
        // the manager holds.
        const auto lock = m_Sprites.LockRecords();
        const Frame frame = FindFrame(tile.image, tile.nFrame);
        if (frame.pData && Draw(frame, {tile.position.x + frame.pData->offX, tile.position.y + frame.pData->offY}))
            ++m_Counts.nDrawn;
        else
            Miss(tile.image, tile.nFrame);
    }

    void AddCover(const KSPRCoverGroundObj& cover, tagPOINT leftTop)
    {
        const std::string_view name = FieldText(cover.szImage);
        if (m_bInPaint && m_Sprites.IsGroundSprAbsent(name))
            return;
        const tagPOINT offset{cover.nPositionX - leftTop.x, cover.nPositionY - leftTop.y};
        const auto lock = m_Sprites.LockRecords();
        if (const Frame frame = FindFrame(name, cover.nFrame); frame.pData) {
            if (!CoverReachesCanvas(offset, {frame.pData->W, frame.pData->H}))
                return;
            if (Draw(frame, {offset.x, offset.y / 2})) {
                ++m_Counts.nDrawn;
                return;
            }
        }
        // Reached without a frame or after a failed draw, so the paint builder judges by the
        // cover's own size, taking at least 1 for each side. The background builder counts the
        // miss wherever the cover lies.
        if (!m_bInPaint || CoverReachesCanvas(offset, {std::max(+cover.nWidth, 1), std::max(+cover.nHeight, 1)}))
            Miss(name, cover.nFrame);
    }

    GroundCounts Counts() const { return m_Counts; }

private:
    struct Frame {
        const InfoSprData* pFile = nullptr;
        const FrameData* pData = nullptr;
    };

    Frame FindFrame(std::string_view name, int frame)
    {
        InfoSprData* file = m_bInPaint ? m_Sprites.PeekSprData(name) : m_Sprites.GetInfoSprData(name, frame);
        const FrameData* data = file ? file->FindFrame(frame) : nullptr;
        // A frame without width counts as not found, since DrawRuns divides by the width.
        return data && data->W > 0 ? Frame{file, data} : Frame{};
    }

    bool Draw(const Frame& frame, tagPOINT at)
    {
        const FrameData& data = *frame.pData;
        if (data.H <= 0)
            return false;
        // Decoded pixels take four bytes each, so a 64 by 32 frame needs 8192; with fewer, the
        // packed runs are drawn instead.
        if (m_bInPaint && !frame.pFile->isGen && data.decdata.size() >= kBytesPerColor * data.W * data.H) {
            m_Canvas.DrawPixels(at, {data.W, data.H}, data.decdata);
            return true;
        }
        // A frame's own palette goes before the file's. One whole colour is the minimum, because
        // DrawRuns falls back to entry 0.
        const ByteSpan palette = data.palRGBA.empty() ? ByteSpan(frame.pFile->palRGBA) : data.palRGBA;
        if (data.sprPacked.empty() || palette.size() < kBytesPerColor)
            return false;
        m_Canvas.DrawRuns(at, {data.W, data.H}, data.sprPacked, palette);
        return true;
    }

    void Miss(std::string_view name, int frame)
    {
        ++m_Counts.nMissed;
        if (!m_bInPaint)
            return;
        // Only the log is limited; in paint, each further miss still requests its sprite.
        if (m_Counts.nMissed <= kMaxMissReports)
            m_Sprites.LogGroundTileMiss(name, frame, "not decoded");
        m_Sprites.LoadGroundSprOnly(name, frame);
    }

    GroundCanvas& m_Canvas;
    SprManager& m_Sprites;
    bool m_bInPaint;
    GroundCounts m_Counts;
};

} // namespace

void GroundCanvas::Blend(int x, int y, const uint8_t* rgb, unsigned alpha)
{
    if (x < 0 || x >= kGroundPictureSize || y < 0 || y >= kGroundPictureSize || alpha == 0)
        return;
    Pixel& pixel = m_Pixels[y * kGroundPictureSize + x];
    if (alpha == kOpaque) {
        pixel = {rgb[0], rgb[1], rgb[2], kOpaque};
        return;
    }
    // Alpha 128 over an opaque pixel gives below = 127 * 255 = 32385 and total = 128 + 127 = 255,
    // so the pixel stays opaque. Over an empty pixel below is 0 and the new colour is taken
    // unchanged. The total cannot be 0, as alpha 0 has already returned.
    const unsigned below = (kOpaque - alpha) * pixel[3];
    const unsigned total = alpha + below / kOpaque;
    // The total is rounded down, which can push a bright channel one past its range.
    for (int channel = 0; channel < 3; ++channel) {
        const unsigned color = (below * pixel[channel] / kOpaque + rgb[channel] * alpha) / total;
        pixel[channel] = static_cast<uint8_t>(std::min(color, kOpaque));
    }
    pixel[3] = static_cast<uint8_t>(total);
}

void GroundCanvas::DrawRuns(tagPOINT at, tagSIZE size, ByteSpan runs, ByteSpan palRGBA)
{
    const size_t colors = palRGBA.size() / kBytesPerColor;
    int x = 0;
    int y = 0;
    while (runs.size() >= 2 && runs[0] != 0 && y < size.cy) {
        const uint8_t count = runs[0];
        const uint8_t alpha = runs[1];
        runs = runs.subspan(2);
        if (alpha == 0) {
            // Skipped pixels have no index bytes and may span rows: in a frame 8 wide, a count of
            // 10 from x 3 makes 13, which is one row down at x 5.
            y += (x + count) / size.cx;
            x = (x + count) % size.cx;
            continue;
        }
        // Data that ends early gives a shorter last run instead of a read past its end.
        const ByteSpan indexes = runs.first(std::min<size_t>(count, runs.size()));
        runs = runs.subspan(indexes.size());
        for (const uint8_t index : indexes) {
            Blend(at.x + x, at.y + y, palRGBA.data() + (index < colors ? index * kBytesPerColor : 0), alpha);
            if (++x < size.cx)
                continue;
            x = 0;
            if (++y == size.cy)
                return;
        }
    }
}

void GroundCanvas::DrawPixels(tagPOINT at, tagSIZE size, ByteSpan rgba)
{
    // The caller must supply four bytes for each pixel of `size`, in rows without padding; Draw
    // checks this.
    const uint8_t* pixel = rgba.data();
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x, pixel += kBytesPerColor)
            Blend(at.x + x, at.y + y, pixel, pixel[3]);
    }
}

std::vector<uint16_t> GroundCanvas::ToRgba4444() const
{
    std::vector<uint16_t> packed(m_Pixels.size());
    std::ranges::transform(m_Pixels, packed.begin(), [](const Pixel& p) { return pack4444(p[0], p[1], p[2], p[3]); });
    return packed;
}

GroundCounts ComposeGround(GroundCanvas& canvas, const KGroundLayerData& layer, tagPOINT leftTop, SprManager& sprites,
                           GroundBuilder builder)
{
    GroundComposer composer(canvas, sprites, builder);
    for (const KGroundTile& tile : layer.tiles)
        composer.AddTile(tile);
    for (const KSPRCoverGroundObj& cover : layer.covers)
        composer.AddCover(cover, leftTop);
    return composer.Counts();
}
