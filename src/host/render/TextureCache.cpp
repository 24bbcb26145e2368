/*
 * Keeps textures by key and sheet frames by name, both holding references to the textures. A
 * picture asked for is looked up first, then taken from a decoding already begun on another
 * thread, and only failing that decoded on the spot. The decoding threads work on their own bytes,
 * while the maps and the textures stay with the caller's thread. Frames keep their sheet alive, so
 * `RemoveUnusedFrames` has to run before `RemoveUnused` can release a sheet.
 */
#include "host/render/TextureCache.h"

#include "host/app/Immortal.h"
#include "host/device/FileUtils.h"
#include "host/device/Log.h"
#include "host/render/Renderer.h"
#include "host/render/Texture.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>

namespace host {

namespace {

/// In a property list's dictionary each value follows its key.
pugi::xml_node ValueOf(pugi::xml_node dictionary, std::string_view key)
{
    for (const pugi::xml_node entry : dictionary.children("key")) {
        if (key == entry.text().get())
            return entry.next_sibling();
    }
    return {};
}

/// The sheet formats name the same value differently.
pugi::xml_node ValueOf(pugi::xml_node dictionary, std::string_view key, std::string_view otherKey)
{
    const pugi::xml_node value = ValueOf(dictionary, key);
    return value ? value : ValueOf(dictionary, otherKey);
}

/// Reads "{x,y}" or "{{x,y},{w,h}}"; what is missing is 0.
Rect ParseNumbers(pugi::xml_node value)
{
    std::array<float, 4> numbers{};
    std::string_view text = value.text().get();
    // For "{{2,3},{40,50}}" the rounds read 2, 3, 40 and 50, each skipping the punctuation before
    // its number. Where no number follows, `from_chars` does not advance, so this entry and the
    // later ones stay 0.
    for (float& number : numbers) {
        text.remove_prefix(std::min(text.find_first_not_of("{}, "), text.size()));
        text.remove_prefix(std::from_chars(text.data(), text.data() + text.size(), number).ptr - text.data());
        // `from_chars` also accepts "inf" and "nan".
        number = std::isfinite(number) ? number : 0;
    }
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

SpriteFrame ParseFrame(pugi::xml_node entry, Texture* sheet)
{
    SpriteFrame frame(sheet, ParseNumbers(ValueOf(entry, "frame", "textureRect")));
    // A property list writes a boolean as an element named true or false, so the name is compared
    // and not the text. A missing entry has an empty name and counts as not rotated.
    frame.rotated = std::string_view(ValueOf(entry, "rotated", "textureRotated").name()) == "true";
    frame.offset = ParseNumbers(ValueOf(entry, "offset", "spriteOffset")).GetOrigin();
    const Rect source = ParseNumbers(ValueOf(entry, "sourceSize", "spriteSourceSize"));
    // The pair "{w,h}" lands in x and y. A missing one gives 0 by 0, for which
    // `SpriteFrame::GetSize` falls back on `rect`.
    frame.sourceSize = {source.x, source.y};
    return frame;
}

pugi::xml_node ParseRoot(pugi::xml_document& document, std::string_view propertyList)
{
    // The nodes returned point into the document, so the caller owns it and must keep it while
    // using them.
    if (!document.load_buffer(propertyList.data(), propertyList.size()))
        return {};
    return document.child("plist").child("dict");
}

} // namespace

TextureCache& TextureCache::Get()
{
    static Immortal<TextureCache> cache;
    return cache.value;
}

Texture* TextureCache::Find(std::string_view key) const
{
    const auto found = m_textures.find(key);
    return found == m_textures.end() ? nullptr : found->second.Get();
}

void TextureCache::Add(std::string_view key, Texture* texture)
{
    // Refusing null lets the other methods use each entry without a check. A texture that is
    // replaced lives on for its other holders, frames included.
    if (texture)
        m_textures.insert_or_assign(std::string(key), texture);
}

Texture* TextureCache::AddEncoded(std::string_view key, std::span<const uint8_t> bytes)
{
    if (Texture* cached = Find(key))
        return cached;
    std::optional<Image> image;
    if (const auto ahead = m_decoding.find(key); ahead != m_decoding.end()) {
        // Taken out whether or not it serves. With different bytes it is dropped, which waits for
        // its thread, as the future from `std::async` does when destroyed.
        Decoding decoding = std::move(ahead->second);
        m_decoding.erase(ahead);
        if (std::ranges::equal(*decoding.bytes, bytes))
            return AddDecoding(key, bytes, std::move(decoding));
    }
    image = Image::Decode(bytes);
    if (!image) {
        LogWarning("the picture {} cannot be decoded", key);
        return nullptr;
    }
    const auto texture = Texture::Create(*image);
    Add(key, texture);
    return texture;
}

Texture* TextureCache::AddDecodedAhead(std::string_view key)
{
    if (Texture* cached = Find(key))
        return cached;
    const auto ahead = m_decoding.find(key);
    if (ahead == m_decoding.end())
        return nullptr;
    Decoding decoding = std::move(ahead->second);
    m_decoding.erase(ahead);
    // A share of its own, since the call below also moves from `decoding` and the order in which
    // arguments are evaluated is not fixed.
    const auto bytes = decoding.bytes;
    return AddDecoding(key, *bytes, std::move(decoding));
}

Texture* TextureCache::AddDecoding(std::string_view key, std::span<const uint8_t> bytes, Decoding decoding)
{
    // Has to come before `get`, which blocks until the decoding ends.
    const RefPtr<Texture> early = MakeWhileDecoding(bytes, decoding.image);
    const std::optional<Image> image = decoding.image.get();
    if (!image) {
        LogWarning("the picture {} cannot be decoded", key);
        return nullptr;
    }
    // The early texture has the size read from the encoded bytes, so it serves only if the decoded
    // image agrees.
    if (early && image->width == early->GetPixelWidth() && image->height == early->GetPixelHeight() &&
        early->Update(0, 0, image->width, image->height, std::as_bytes(image->GetBytes()))) {
        Add(key, early);
        return early;
    }
    const auto texture = Texture::Create(*image);
    Add(key, texture);
    return texture;
}

RefPtr<Texture> TextureCache::MakeWhileDecoding(std::span<const uint8_t> bytes,
                                                const std::future<std::optional<Image>>& decoding)
{
    // A driver that clears a new texture's storage spends most of an upload on making it (about 3 ms for a 1600 x 900
    // picture), which is done here while the decoding ends. Filled with the decoded pixels, it is the texture that the
    // whole upload would give. Elsewhere a blank texture costs an upload of zeros, for nothing.
    using namespace std::chrono_literals;
    const auto size = Image::PngSize(bytes);
    // A wait of zero only polls: with the image ready, there is no waiting time left to use.
    if (!Renderer::Get().DriverClearsNewTextures() || !size || decoding.wait_for(0s) == std::future_status::ready)
        return nullptr;
    return Texture::Create(PixelFormat::Rgba8888, size->width, size->height, {});
}

Texture* TextureCache::Load(std::string_view path)
{
    if (Texture* cached = Find(path))
        return cached;
    const auto bytes = ReadResource(path);
    return bytes ? AddEncoded(path, *bytes) : nullptr;
}

bool TextureCache::HasOrDecodes(std::string_view key) const
{
    return Find(key) || m_decoding.contains(key);
}

void TextureCache::DecodeAhead(std::string_view key, std::vector<uint8_t> bytes)
{
    if (HasOrDecodes(key))
        return;
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    // The thread shares the bytes with the entry, which keeps them for the comparison in
    // `AddEncoded`. Without `launch::async` the work could be put off until `get` and run on the
    // caller's thread.
    auto image = std::async(std::launch::async, [shared] { return Image::Decode(*shared); });
    m_decoding.emplace(key, Decoding{std::move(shared), std::move(image)});
}

bool TextureCache::LoadAhead(std::string_view path)
{
    // Its bytes would only be thrown away.
    if (HasOrDecodes(path))
        return true;
    auto bytes = ReadResource(path);
    if (!bytes)
        return false;
    // Success here means that decoding has begun; a faulty picture shows only when it is taken.
    DecodeAhead(path, std::move(*bytes));
    return true;
}

void TextureCache::Remove(std::string_view key)
{
    if (const auto found = m_textures.find(key); found != m_textures.end())
        m_textures.erase(found);
}

void TextureCache::Remove(const Texture* texture)
{
    // One texture may stand under several keys, and all of them go.
    std::erase_if(m_textures, [texture](const auto& entry) { return entry.second.Get() == texture; });
}

void TextureCache::RemoveUnused()
{
    // A count of 1 is the cache's own reference.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->GetRefCount() == 1; });
}

void TextureCache::Clear()
{
    // Waits for the decodings still running.
    m_decoding.clear();
    m_frames.clear();
    m_textures.clear();
}

size_t TextureCache::GetByteCount() const
{
    size_t total = 0;
    for (const auto& [key, texture] : m_textures)
        total += texture->GetByteCount();
    return total;
}

bool TextureCache::AddSheet(std::string_view propertyList, Texture* sheet)
{
    pugi::xml_document document;
    const pugi::xml_node frames = ValueOf(ParseRoot(document, propertyList), "frames");
    if (!sheet || !frames)
        return false;
    // Names and their dictionaries alternate. A name known from an earlier sheet now means this
    // one.
    for (const pugi::xml_node name : frames.children("key"))
        m_frames.insert_or_assign(name.text().get(), ParseFrame(name.next_sibling(), sheet));
    return true;
}

bool TextureCache::LoadSheet(std::string_view path)
{
    const auto bytes = ReadResource(path);
    if (!bytes || bytes->empty())
        return false;
    const std::string propertyList(bytes->begin(), bytes->end());
    pugi::xml_document document;
    const pugi::xml_node metadata = ValueOf(ParseRoot(document, propertyList), "metadata");
    const std::string_view named = ValueOf(metadata, "textureFileName").text().get();

    std::string picture = Path(path).replace_extension(".png");
    // "ui/menu.plist" gives "ui/menu.png", or "ui/atlas.png" when the list names "atlas.png".
    // Without a folder in the path, `npos` + 1 is 0 and the folder part is empty.
    if (!named.empty())
        picture = std::string(path.substr(0, path.find_last_of("/\\") + 1)).append(named);
    return AddSheet(propertyList, Load(picture));
}

const SpriteFrame* TextureCache::FindFrame(std::string_view name) const
{
    const auto found = m_frames.find(name);
    return found == m_frames.end() ? nullptr : &found->second;
}

void TextureCache::RemoveUnusedFrames()
{
    // Takes one off a sheet's reference count for each frame and each key that holds it, which
    // leaves the holders outside. With 10 frames, one key and one reference elsewhere, 12 - 10 - 1
    // = 1 and the frames stay; at 0 they all go. The sums are finished before anything is erased,
    // as erasing frames lowers the counts.
    std::map<const Texture*, int> outsideHolders;
    for (const auto& [name, frame] : m_frames)
        --outsideHolders.try_emplace(frame.texture, frame.texture->GetRefCount()).first->second;
    for (const auto& [key, texture] : m_textures)
        --outsideHolders[texture];
    std::erase_if(m_frames, [&](const auto& entry) { return outsideHolders[entry.second.texture] == 0; });
}

} // namespace host
