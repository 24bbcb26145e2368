/*
 * Wraps text into lines, then adds up their size or blends the glyphs that SDL_ttf renders into an
 * image. Both public functions go from `FontFor` through `BreakLines` to `SizeOf`, so what is
 * measured is what is drawn. Both lay the text out with the font that has no outline and add the
 * outline's room as arithmetic. The helpers that reach SDL_ttf through `Ttf` need a font from
 * `FontFor` that is not null.
 */
#include "host/render/TextRaster.h"

#include "host/app/Immortal.h"
#include "host/device/LateLibrary.h"
#include "host/device/Log.h"
#include "host/render/Surface.h"
#include "host/render/Texture.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <ranges>

namespace host {

namespace {

constexpr int kMaxFontSize = 512;
constexpr int kMaxOutline = 32;

/// SDL_ttf's functions. The program loads the library itself (host/device/LateLibrary.h): linked, it and the font and
/// shaping libraries that it brings were mapped and bound before `main`, and lengthened every symbol lookup of the GL
/// driver's own loading.
struct TextFunctions {
    decltype(&TTF_WasInit) WasInit = nullptr;
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_SetFontOutline) SetFontOutline = nullptr;
    decltype(&TTF_FontHeight) FontHeight = nullptr;
    decltype(&TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&TTF_MeasureUTF8) MeasureUTF8 = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
};

/// Loaded and bound on first use; null when the library cannot be loaded, which is logged once.
const TextFunctions* LoadTextFunctions()
{
    static const std::optional<TextFunctions> loaded = []() -> std::optional<TextFunctions> {
        LateLibrary& library = TextLibrary();
        TextFunctions functions;
        // The chain stops at the first name that fails, and the table is handed out only with
        // every pointer set, so callers check the table and not its entries.
        const bool bBound =
            library.Bind(functions.WasInit, "TTF_WasInit") && library.Bind(functions.Init, "TTF_Init") &&
            library.Bind(functions.OpenFont, "TTF_OpenFont") &&
            library.Bind(functions.SetFontOutline, "TTF_SetFontOutline") &&
            library.Bind(functions.FontHeight, "TTF_FontHeight") && library.Bind(functions.SizeUTF8, "TTF_SizeUTF8") &&
            library.Bind(functions.MeasureUTF8, "TTF_MeasureUTF8") &&
            library.Bind(functions.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
        if (!bBound) {
            LogError("texts cannot be drawn: {}", library.Error());
            return std::nullopt;
        }
        return functions;
    }();
    return loaded ? &*loaded : nullptr;
}

/// The functions bound by the time that a font exists.
const TextFunctions& Ttf()
{
    return *LoadTextFunctions();
}

struct Line {
    std::string text;
    int width = 0;
};

int OutlineOf(const TextStyle& style)
{
    return std::clamp(style.outlineWidth, 0, kMaxOutline);
}

/// Each size and outline has a font of its own, as changing either empties the font's glyph cache.
TTF_Font* FontFor(float fontSize, int outline)
{
    static Immortal<std::map<std::pair<int, int>, TTF_Font*>> fonts;
    // Sizes that round alike share a font: 19.6 and 20.4 both give 20, and 0.2 is raised to 1.
    const int size = static_cast<int>(std::clamp<long>(std::lround(fontSize), 1, kMaxFontSize));
    // The entry goes in as null before anything is opened, so a font that fails is not tried or
    // logged again.
    const auto [entry, isNew] = fonts.value.try_emplace({size, outline}, nullptr);
    if (!isNew)
        return entry->second;

    const TextFunctions* ttf = LoadTextFunctions();
    if (!ttf)
        return nullptr;
    if (ttf->WasInit() || ttf->Init() == 0)
        entry->second = ttf->OpenFont(ORVO_FONT_FILE, size);
    if (entry->second)
        ttf->SetFontOutline(entry->second, outline);
    else
        LogError("cannot open the font {}: {}", ORVO_FONT_FILE, TTF_GetError());
    return entry->second;
}

Line MakeLine(TTF_Font* font, std::string_view text)
{
    // SDL_ttf reads up to a terminating null, which a view into the middle of a text lacks, so the
    // piece is copied first.
    Line line{std::string(text)};
    Ttf().SizeUTF8(font, line.text.c_str(), &line.width, nullptr);
    return line;
}

/// The bytes of as many characters as fit the width, and of one at least.
size_t FittingBytes(TTF_Font* font, std::string_view text, int width)
{
    int characters = 0;
    Ttf().MeasureUTF8(font, std::string(text).c_str(), width, nullptr, &characters);
    size_t bytes = 0;
    // SDL_ttf counts characters, but the caller cuts bytes. Each round steps over a lead byte and
    // its continuation bytes, those of the form 10xxxxxx, so "é" is one round and 2 bytes. Taking
    // at least one character keeps the loop in `WrapParagraph` advancing when the width is
    // narrower than a glyph.
    for (int left = std::max(characters, 1); left > 0 && bytes < text.size(); --left) {
        do
            ++bytes;
        while (bytes < text.size() && (text[bytes] & 0xC0) == 0x80);
    }
    return bytes;
}

void WrapParagraph(TTF_Font* font, std::string_view text, int width, std::vector<Line>& lines)
{
    while (width > 0) {
        const size_t fitting = FittingBytes(font, text, width);
        if (fitting >= text.size())
            break;
        // The search includes the byte just after the fitting part, so a word that ends there
        // stays whole: with 5 bytes of "hello world" fitting, the space at 5 gives "hello" and
        // leaves "world".
        const size_t space = text.rfind(' ', fitting);
        // A space at the very start would give an empty line, so the text is then cut by width, as
        // is a word too long for the line.
        const bool atSpace = space != std::string_view::npos && space > 0;
        lines.push_back(MakeLine(font, text.substr(0, atSpace ? space : fitting)));
        text.remove_prefix(atSpace ? space + 1 : fitting);
    }
    // Added even when empty, so a blank paragraph keeps its line.
    lines.push_back(MakeLine(font, text));
}

std::vector<Line> BreakLines(TTF_Font* font, std::string_view text, const TextStyle& style)
{
    const int limit = static_cast<int>(std::clamp<float>(style.dimensions.width, 0, Texture::kMaxSize));
    // The outline takes room on both sides: a limit of 100 with an outline of 3 leaves 94. The
    // floor is 1 because 0 means no wrapping at all.
    const int width = limit > 0 ? std::max(1, limit - 2 * OutlineOf(style)) : 0;
    std::vector<Line> lines;
    for (const auto paragraph : std::views::split(text, '\n'))
        WrapParagraph(font, std::string_view(paragraph.begin(), paragraph.end()), width, lines);
    return lines;
}

int HeightOf(TTF_Font* font, const std::vector<Line>& lines, const TextStyle& style)
{
    // The outline's margin counts once above and once below the whole block: 3 lines of 24 with an
    // outline of 2 make 76.
    return static_cast<int>(lines.size()) * Ttf().FontHeight(font) + 2 * OutlineOf(style);
}

Size SizeOf(TTF_Font* font, const std::vector<Line>& lines, const TextStyle& style)
{
    // Each axis is settled alone: a positive size stands even when the text is larger.
    Size size = style.dimensions;
    if (size.width <= 0 && !lines.empty())
        size.width =
            static_cast<float>(std::ranges::max_element(lines, {}, &Line::width)->width + 2 * OutlineOf(style));
    if (size.height <= 0 && !lines.empty())
        size.height = static_cast<float>(HeightOf(font, lines, style));
    return size;
}

/// Source over destination, both with straight alpha.
Color Over(Color top, Color below)
{
    // For white at alpha 128 over opaque black, the weight is 127, the alpha 255 and each channel
    // 255 * 128 / 255 = 128.
    const int belowWeight = below.a * (255 - top.a) / 255;
    const int alpha = top.a + belowWeight;
    // Avoids a division by zero and keeps the colour that `RasterizeText` gave its clear pixels.
    if (alpha == 0)
        return below;
    const auto mix = [&](int upper, int lower) {
        return static_cast<uint8_t>((upper * top.a + lower * belowWeight) / alpha);
    };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), static_cast<uint8_t>(alpha)};
}

void PaintLine(Image& image, TTF_Font* font, const Line& line, int left, int top, Color color)
{
    // The outline's font may fail to open although the plain one did; then only the outline is
    // left out.
    if (!font || line.width <= 0 || top >= image.height)
        return;
    const auto glyphs = ToImage(SurfacePtr(Ttf().RenderUTF8_Blended(font, line.text.c_str(), {255, 255, 255, 255})));
    if (!glyphs)
        return;
    for (int y = std::max(0, -top); y < std::min(glyphs->height, image.height - top); ++y) {
        for (int x = std::max(0, -left); x < std::min(glyphs->width, image.width - left); ++x) {
            Color& pixel = image.pixels[static_cast<size_t>(top + y) * image.width + left + x];
            // The glyphs are rendered white and only their alpha is read, so the colour comes from
            // the argument alone.
            pixel = Over(color * kWhite.WithAlpha(glyphs->At(x, y).a), pixel);
        }
    }
}

/// The enumerators of both alignments count halves of the spare room.
template <class Align>
int Indent(Align align, int spareRoom)
{
    // A spare room of 31 gives 0, 15 and 31, as long as the enumerators keep their order from 0.
    return spareRoom * static_cast<int>(align) / 2;
}

} // namespace

TextMetrics MeasureText(std::string_view text, const TextStyle& style)
{
    TTF_Font* font = FontFor(style.fontSize, 0);
    if (!font)
        return {};
    const auto lines = BreakLines(font, text, style);
    TextMetrics metrics{.size = SizeOf(font, lines, style), .lineHeight = static_cast<float>(Ttf().FontHeight(font))};
    if (!lines.empty())
        metrics.end = {lines.back().width, static_cast<float>(lines.size() - 1) * metrics.lineHeight};
    return metrics;
}

Image RasterizeText(std::string_view text, const TextStyle& style)
{
    TTF_Font* font = FontFor(style.fontSize, 0);
    if (!font)
        return {};
    const auto lines = BreakLines(font, text, style);
    const Size size = SizeOf(font, lines, style);
    const int outline = OutlineOf(style);

    Image image{static_cast<int>(std::clamp<float>(size.width, 0, Texture::kMaxSize)),
                static_cast<int>(std::clamp<float>(size.height, 0, Texture::kMaxSize))};
    // Clear pixels carry the colour of the glyphs' edges, or filtering would darken those.
    image.pixels.assign(static_cast<size_t>(image.width) * image.height,
                        (outline > 0 ? style.outlineColor : style.color).WithAlpha(0));

    // Text taller than the image starts at the top edge and is cut at the bottom.
    int top = Indent(style.vertical, std::max(0, image.height - HeightOf(font, lines, style)));
    for (const Line& line : lines) {
        const int left = Indent(style.horizontal, std::max(0, image.width - line.width - 2 * outline));
        // The outline goes first, so that the fill covers its inside. Glyphs of an outlined font
        // are larger by the outline on each side, so the fill moves in by as much: with an outline
        // of 2, from 10 to 12.
        if (outline > 0)
            PaintLine(image, FontFor(style.fontSize, outline), line, left, top, style.outlineColor);
        PaintLine(image, font, line, left + outline, top + outline, style.color);
        top += Ttf().FontHeight(font);
    }
    return image;
}

} // namespace host
