#include "host/render/Image.h"

#include "host/device/LateLibrary.h"
#include "host/device/Log.h"
#include "host/render/Surface.h"
#include "host/render/Texture.h"

#include <SDL2/SDL_image.h>
#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <mutex>

namespace host {

namespace {

constexpr int kBytesPerPixel = sizeof(Color);
constexpr std::array<uint8_t, 4> kPngMagic{0x89, 'P', 'N', 'G'};
constexpr std::array<uint8_t, 2> kJpegMagic{0xFF, 0xD8};

bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> magic)
{
    return bytes.size() >= magic.size() && std::ranges::equal(bytes.first(magic.size()), magic);
}

uint32_t BigEndian(std::span<const uint8_t> bytes)
{
    uint32_t value = 0;
    for (const uint8_t byte : bytes)
        value = value << 8 | byte;
    return value;
}

/// SDL_image's functions, for the pictures that the program's own PNG reader leaves to it and for saving. The program
/// loads the library itself (host/device/LateLibrary.h): linked, it and the readers of the picture formats that it
/// brings were mapped and bound before `main`, and lengthened every symbol lookup of the GL driver's own loading,
/// though the first frames need none of them.
struct ImageFunctions {
    decltype(&IMG_Init) Init = nullptr;
    decltype(&IMG_LoadPNG_RW) LoadPNG_RW = nullptr;
    decltype(&IMG_LoadJPG_RW) LoadJPG_RW = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
};

/// Loaded, bound and set up on first use, by one thread; null when the library cannot be loaded, which is logged once.
const ImageFunctions* LoadImageFunctions()
{
    static const std::optional<ImageFunctions> loaded = []() -> std::optional<ImageFunctions> {
        LateLibrary& library = ImageLibrary();
        ImageFunctions functions;
        const bool bBound =
            library.Bind(functions.Init, "IMG_Init") && library.Bind(functions.LoadPNG_RW, "IMG_LoadPNG_RW") &&
            library.Bind(functions.LoadJPG_RW, "IMG_LoadJPG_RW") && library.Bind(functions.SavePNG, "IMG_SavePNG");
        if (!bBound) {
            LogError("pictures cannot be read or saved: {}", library.Error());
            return std::nullopt;
        }
        // The decoders set themselves up on first use, which two threads must not do at once.
        functions.Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return functions;
    }();
    return loaded ? &*loaded : nullptr;
}

bool FitsTexture(uint32_t width, uint32_t height)
{
    return width <= Texture::kMaxSize && height <= Texture::kMaxSize;
}

// The sizes are read before decoding, because a file of a few bytes can ask the decoder for gigabytes.

/// Each chunk is its length, four letters, the data and a check sum; the last is IEND. SDL_image's reader does not tell
/// libpng of a read that came short, so past the end libpng goes on with the bytes that it read last: a chunk that
/// runs past the end can keep it going round for ever.
bool HasWholeChunks(std::span<const uint8_t> bytes)
{
    constexpr size_t kSignatureSize = 8;
    constexpr size_t kChunkFrameSize = 12;
    constexpr std::array<uint8_t, 4> kEnd{'I', 'E', 'N', 'D'};
    for (size_t at = kSignatureSize; at + kChunkFrameSize <= bytes.size();) {
        const uint32_t length = BigEndian(bytes.subspan(at, 4));
        if (length > bytes.size() - at - kChunkFrameSize)
            return false;
        if (std::ranges::equal(bytes.subspan(at + 4, 4), kEnd))
            return true;
        at += kChunkFrameSize + length;
    }
    return false;
}

constexpr size_t kWidthAt = 16;
constexpr size_t kHeightAt = 20;

bool IsAcceptablePng(std::span<const uint8_t> bytes)
{
    return StartsWith(bytes, kPngMagic) && bytes.size() >= kHeightAt + 4 &&
           FitsTexture(BigEndian(bytes.subspan(kWidthAt, 4)), BigEndian(bytes.subspan(kHeightAt, 4))) &&
           HasWholeChunks(bytes);
}

bool IsAcceptableJpeg(std::span<const uint8_t> bytes)
{
    if (!StartsWith(bytes, kJpegMagic))
        return false;
    // A segment is FF, a marker and its length; a frame header goes on with precision, height and width.
    constexpr size_t kFrameHeaderSize = 9;
    size_t at = kJpegMagic.size();
    while (at + kFrameHeaderSize <= bytes.size() && bytes[at] == 0xFF) {
        const uint8_t marker = bytes[at + 1];
        if ((marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return FitsTexture(BigEndian(bytes.subspan(at + 7, 2)), BigEndian(bytes.subspan(at + 5, 2)));
        at += marker == 0xFF ? 1 : 2 + BigEndian(bytes.subspan(at + 2, 2));
    }
    return false;
}

// ---- PNGs of eight-bit RGB or RGBA, read straight into an image

struct PngSource {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

void ReadPngBytes(png_structp png, png_bytep out, size_t count)
{
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source.bytes.size() - source.at)
        png_error(png, "the picture ends early");
    std::memcpy(out, source.bytes.data() + source.at, count);
    source.at += count;
}

struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    bool bTransparentColor = false;
};

// libpng leaves these two by a long jump on an error: they hold nothing that needs destroying.
bool ReadPngHeader(png_structp png, png_infop info, PngHeader& header)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colorType, nullptr, nullptr,
                 nullptr);
    header.bTransparentColor = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    return true;
}

bool ReadPngRows(png_structp png, png_infop info, bool bAddAlpha, png_bytep* rows, size_t rowBytes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    if (bAddAlpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != rowBytes)
        return false;
    png_read_image(png, rows);
    return true;
}

struct PngDecoder {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~PngDecoder() { png_destroy_read_struct(&png, &info, nullptr); }
};

/// The pixels of a PNG of eight-bit RGB or RGBA without a transparent colour, as SDL_image decodes them into a surface
/// and SDL converts that to RGBA, but without the surface: one picture-sized block fewer to clear, fill and convert.
/// Like SDL_image it reads nothing after the pixels. False for any other kind of PNG; an empty image for a broken one.
bool DecodePlainPng(std::span<const uint8_t> bytes, std::optional<Image>& image)
{
    PngDecoder decoder;
    if (!decoder.info)
        return false;
    PngSource source{bytes};
    png_set_read_fn(decoder.png, &source, ReadPngBytes);
    PngHeader header;
    if (!ReadPngHeader(decoder.png, decoder.info, header)) {
        image.reset();
        return true;
    }
    const bool bRgb = header.colorType == PNG_COLOR_TYPE_RGB;
    if (header.bitDepth != 8 || header.bTransparentColor || !(bRgb || header.colorType == PNG_COLOR_TYPE_RGB_ALPHA))
        return false;
    const size_t width = header.width;
    image = Image{static_cast<int>(header.width), static_cast<int>(header.height),
                  std::vector<Color>(width * header.height)};
    std::vector<png_bytep> rows(header.height);
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] = reinterpret_cast<png_bytep>(&image->pixels[row * width]);
    if (!ReadPngRows(decoder.png, decoder.info, bRgb, rows.data(), width * kBytesPerPixel))
        image.reset();
    return true;
}

} // namespace

std::optional<Image> ToImage(const SurfacePtr& surface)
{
    if (!surface)
        return std::nullopt;
    // Pixels without a palette or a colour key, and not run-length packed, are converted straight into the image, as
    // SDL's conversion of the surface would convert them: its surface would be one more picture-sized block to clear,
    // fill and copy out of.
    const uint32_t format = surface->format->format;
    if (!SDL_ISPIXELFORMAT_INDEXED(format) && !SDL_ISPIXELFORMAT_FOURCC(format) && !SDL_HasColorKey(surface.get()) &&
        !SDL_MUSTLOCK(surface.get())) {
        const auto width = static_cast<size_t>(surface->w);
        Image image{surface->w, surface->h, std::vector<Color>(width * surface->h)};
        if (image.pixels.empty() ||
            SDL_ConvertPixels(surface->w, surface->h, format, surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                              image.pixels.data(), static_cast<int>(width * kBytesPerPixel)) == 0)
            return image;
    }
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return std::nullopt;
    const auto width = static_cast<size_t>(rgba->w);
    Image image{rgba->w, rgba->h, std::vector<Color>(width * rgba->h)};
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h && width > 0; ++row, source += rgba->pitch)
        std::memcpy(&image.pixels[row * width], source, width * kBytesPerPixel);
    return image;
}

std::optional<Image> Image::Decode(std::span<const uint8_t> bytes)
{
    const bool png = IsAcceptablePng(bytes);
    if (bytes.size() > INT_MAX || !(png || IsAcceptableJpeg(bytes)))
        return std::nullopt;
    if (std::optional<Image> image; png && DecodePlainPng(bytes, image))
        return image;
    const ImageFunctions* img = LoadImageFunctions();
    if (!img)
        return std::nullopt;
    // Surfaces of one pixel format share SDL's record of it, counted under a lock of SDL's own that the rest of the
    // program cannot see: a picture decoded ahead on a worker and one decoded here take turns.
    static std::mutex decoding;
    const std::lock_guard lock(decoding);

    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const SurfacePtr surface(png ? img->LoadPNG_RW(stream) : img->LoadJPG_RW(stream));
    SDL_RWclose(stream);
    return ToImage(surface);
}

std::optional<Image::Size> Image::PngSize(std::span<const uint8_t> bytes)
{
    if (bytes.size() > INT_MAX || !IsAcceptablePng(bytes))
        return std::nullopt;
    return Size{static_cast<int>(BigEndian(bytes.subspan(kWidthAt, 4))),
                static_cast<int>(BigEndian(bytes.subspan(kHeightAt, 4)))};
}

bool Image::SavePng(const std::filesystem::path& path) const
{
    if (pixels.empty() || pixels.size() != static_cast<size_t>(width) * height)
        return false;
    const ImageFunctions* img = LoadImageFunctions();
    if (!img)
        return false;
    // SDL only reads the pixels.
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels.data()), width, height,
                                                                kBytesPerPixel * 8, width * kBytesPerPixel,
                                                                SDL_PIXELFORMAT_RGBA32));
    return surface && img->SavePNG(surface.get(), path.c_str()) == 0;
}

std::span<const uint8_t> Image::GetBytes() const
{
    return {reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * kBytesPerPixel};
}

} // namespace host
