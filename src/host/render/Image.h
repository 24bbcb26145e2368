// A picture in memory: RGBA8888 with straight alpha, top row first. Usable on any thread.
#pragma once

#include "host/scene/Geometry.h"

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace host {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    /// Nothing for bytes that are no PNG or JPEG, or for a picture larger than a texture can be.
    static std::optional<Image> Decode(std::span<const uint8_t> bytes);
    struct Size {
        int width = 0;
        int height = 0;
    };
    /// The size that the header of PNG bytes which `Decode` accepts gives, without decoding them; nothing for others.
    static std::optional<Size> PngSize(std::span<const uint8_t> bytes);
    bool SavePng(const std::filesystem::path& path) const;

    Color At(int x, int row) const { return pixels.at(static_cast<size_t>(row) * width + x); }
    std::span<const uint8_t> GetBytes() const;
};

} // namespace host
