#include "graphics/mesh/TgaImage.h"

namespace {

constexpr size_t kPixelBytes = 4;
constexpr uint8_t kRepeatPacket = 0x80;
constexpr size_t kMaxPacketPixels = 128;
/// A run-length picture that was cut short may still claim this many pixels, whatever the size of its file.
constexpr size_t kAlwaysAllowedPixels = 512 * 512;

void PutPixel(std::span<uint8_t> row, size_t column, ByteSpan bgra)
{
    uint8_t* pixel = &row[column * kPixelBytes];
    pixel[0] = bgra[2];
    pixel[1] = bgra[1];
    pixel[2] = bgra[0];
    pixel[3] = bgra.size() == kPixelBytes ? bgra[3] : 255;
}

void DecodePlainRow(ByteReader& reader, const TgaHead& head, std::span<uint8_t> row)
{
    for (size_t x = 0; x < head.width; ++x) {
        const size_t column = head.descriptor & TgaHead::kRightToLeft ? head.width - 1 - x : x;
        PutPixel(row, column, *reader.ReadBytes(head.bitsPerPixel / 8));
    }
}

/// False when the data ends.
bool DecodeRunLengthRow(ByteReader& reader, const TgaHead& head, std::span<uint8_t> row)
{
    for (size_t x = 0; x < head.width;) {
        const auto packet = reader.Read<uint8_t>();
        if (!packet)
            return false;
        const size_t end = std::min<size_t>(x + *packet % kMaxPacketPixels + 1, head.width);
        for (std::optional<ByteSpan> pixel; x < end; ++x) {
            if (!pixel || !(*packet & kRepeatPacket))
                pixel = reader.ReadBytes(head.bitsPerPixel / 8);
            if (!pixel)
                return false;
            PutPixel(row, x, *pixel);
        }
    }
    return true;
}

bool CanHoldPixels(const TgaHead& head, size_t dataBytes)
{
    const size_t pixels = size_t{head.width} * head.height;
    const size_t pixelBytes = head.bitsPerPixel / 8;
    if (head.imageType == TgaHead::kTrueColor)
        return pixels * pixelBytes <= dataBytes;
    return pixels <= std::max(kAlwaysAllowedPixels, dataBytes / (1 + pixelBytes) * kMaxPacketPixels);
}

} // namespace

std::optional<TgaImage> DecodeTga(ByteSpan file)
{
    ByteReader reader(file);
    const auto head = reader.Read<TgaHead>();
    if (!head || head->colorMapType != 0 || (head->bitsPerPixel != 24 && head->bitsPerPixel != 32))
        return std::nullopt;
    if (head->imageType != TgaHead::kTrueColor && head->imageType != TgaHead::kRunLengthTrueColor)
        return std::nullopt;
    if (!reader.Skip(head->idLength) || !CanHoldPixels(*head, reader.Remaining()))
        return std::nullopt;

    const size_t rowBytes = head->width * kPixelBytes;
    TgaImage image{head->width, head->height, Bytes(rowBytes * head->height)};
    for (int fileRow = 0; fileRow < image.height; ++fileRow) {
        const int y = head->descriptor & TgaHead::kTopRowFirst ? fileRow : image.height - 1 - fileRow;
        const std::span<uint8_t> row = std::span(image.rgba).subspan(y * rowBytes, rowBytes);
        if (head->imageType == TgaHead::kTrueColor)
            DecodePlainRow(reader, *head, row);
        else if (!DecodeRunLengthRow(reader, *head, row))
            break;
    }
    return image;
}
