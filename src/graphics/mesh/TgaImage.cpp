/*
 * Decodes true-colour TGA files of 24 or 32 bits, plain or run-length packed, into an image whose
 * first row is the top one. The head is checked and the claimed size weighed against the remaining
 * data before the pixels are allocated. Rows are then filled in file order, and packed data that
 * ends early leaves the rest transparent.
 */
#include "graphics/mesh/TgaImage.h"

namespace {

constexpr uint8_t kRepeatPacket = 0x80;
constexpr size_t kMaxPacketPixels = 128;
/// A run-length picture that was cut short may still claim this many pixels, whatever the size of its file.
constexpr size_t kAlwaysAllowedPixels = 512 * 512;

host::Color FromBgra(ByteSpan pixel)
{
    return {pixel[2], pixel[1], pixel[0], pixel.size() > 3 ? pixel[3] : uint8_t{255}};
}

void DecodePlainRow(ByteReader& reader, const TgaHead& head, std::span<host::Color> row)
{
    for (size_t x = 0; x < head.width; ++x) {
        const size_t column = head.descriptor & TgaHead::kRightToLeft ? head.width - 1 - x : x;
        // Read without a test, because CanHoldPixels has already shown that a plain picture's
        // bytes are all there.
        row[column] = FromBgra(*reader.ReadBytes(head.bitsPerPixel / 8));
    }
}

/// False when the data ends.
bool DecodeRunLengthRow(ByteReader& reader, const TgaHead& head, std::span<host::Color> row)
{
    for (size_t x = 0; x < head.width;) {
        const auto packet = reader.Read<uint8_t>();
        if (!packet)
            return false;
        // The low seven bits hold the count less one: 0x83 repeats one colour over 4 pixels, 0x03
        // brings 4 colours. A packet is cut at the row's end.
        const size_t end = std::min<size_t>(x + *packet % kMaxPacketPixels + 1, head.width);
        for (std::optional<ByteSpan> pixel; x < end; ++x) {
            if (!pixel || !(*packet & kRepeatPacket))
                pixel = reader.ReadBytes(head.bitsPerPixel / 8);
            if (!pixel)
                return false;
            row[x] = FromBgra(*pixel);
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
    // At best a packet of one count byte and one pixel yields 128 pixels, so 100,000 bytes at 32
    // bits allow 20,000 * 128 = 2,560,000.
    return pixels <= std::max(kAlwaysAllowedPixels, dataBytes / (1 + pixelBytes) * kMaxPacketPixels);
}

} // namespace

std::optional<host::Image> DecodeTga(ByteSpan file)
{
    ByteReader reader(file);
    const auto head = reader.Read<TgaHead>();
    if (!head || head->colorMapType != 0 || (head->bitsPerPixel != 24 && head->bitsPerPixel != 32))
        return std::nullopt;
    if (head->imageType != TgaHead::kTrueColor && head->imageType != TgaHead::kRunLengthTrueColor)
        return std::nullopt;
    if (!reader.Skip(head->idLength) || !CanHoldPixels(*head, reader.Remaining()))
        return std::nullopt;

    const size_t width = head->width;
    host::Image image{head->width, head->height, std::vector(width * head->height, host::kTransparent)};
    for (int fileRow = 0; fileRow < image.height; ++fileRow) {
        // Without the flag the file starts at the bottom: of 3 rows, the first goes to y = 2.
        const int y = head->descriptor & TgaHead::kTopRowFirst ? fileRow : image.height - 1 - fileRow;
        const std::span<host::Color> row = std::span(image.pixels).subspan(y * width, width);
        if (head->imageType == TgaHead::kTrueColor)
            DecodePlainRow(reader, *head, row);
        else if (!DecodeRunLengthRow(reader, *head, row))
            break;
    }
    return image;
}
