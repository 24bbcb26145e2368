/*
 * Draws a texture into a render target of the same size and reads that back, as an image or into a
 * PNG file.
 */
#include "graphics/sprite/TextureDump.h"

#include "host/device/FileUtils.h"
#include "host/render/RenderTexture.h"
#include "host/render/Renderer.h"

host::Image ReadTexturePixels(host::Texture* texture, const host::Rect& rect)
{
    host::Sprite sprite(texture, rect);
    const host::Size size = sprite.GetContentSize();
    const auto target = host::RenderTexture::Create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture || !target)
        return {};
    // Puts the sprite's corner on the target's origin, so that the drawing covers it exactly.
    sprite.SetAnchor({0, 0});
    // Copying instead of blending carries the texture's alpha over unchanged.
    sprite.SetBlend(host::kBlendCopy);
    target->Begin(host::kTransparent);
    sprite.Visit(host::Renderer::Get(), {});
    target->End();
    return target->ReadPixels();
}

bool saveTextureToPNG(host::Texture* texture, std::string_view path)
{
    if (!texture || path.empty())
        return false;
    // A path with a leading slash is used as it stands. Without a writable file the result is
    // false.
    const std::optional<host::Path> file = path.starts_with('/') ? host::Path(path) : host::WritableFile(path);
    const host::Rect whole(0, 0, texture->GetPixelWidth(), texture->GetPixelHeight());
    return file && ReadTexturePixels(texture, whole).SavePng(*file);
}
