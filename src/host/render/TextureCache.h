// Textures by key and sheet frames by name. Each entry holds one reference. Engine thread only.
#pragma once

#include "host/render/Image.h"
#include "host/render/SpriteFrame.h"

#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace host {

class TextureCache {
public:
    static TextureCache& Get();

    Texture* Find(std::string_view key) const;
    /// Replaces what the key held.
    void Add(std::string_view key, Texture* texture);
    /// The key's texture, decoded from PNG or JPEG bytes when it has none yet. Null when they cannot be decoded.
    Texture* AddEncoded(std::string_view key, std::span<const uint8_t> bytes);
    /// The same for a file of the writable folder or the assets; the path is the key.
    Texture* Load(std::string_view path);
    /// Starts decoding the bytes on a thread of their own, unless the key has a texture or such a decoding already:
    /// `AddEncoded` of the key and the same bytes then takes that picture and only uploads it.
    void DecodeAhead(std::string_view key, std::vector<uint8_t> bytes);
    /// The same for the file that `Load` would read; false when there is no such file.
    bool LoadAhead(std::string_view path);
    /// Whether the key has a texture or a decoding ahead, for which `DecodeAhead` would start nothing.
    bool HasOrDecodes(std::string_view key) const;
    bool IsDecodingAhead(std::string_view key) const { return m_decoding.contains(key); }
    /// `AddEncoded` of the key and the bytes that its decoding ahead was started with, for a caller that knows them
    /// to be those that it would read now. Null when there is no such decoding.
    Texture* AddDecodedAhead(std::string_view key);
    void Remove(std::string_view key);
    void Remove(const Texture* texture);
    /// Drops the textures that only the cache holds.
    void RemoveUnused();
    /// Drops every texture and frame.
    void Clear();
    size_t GetCount() const { return m_textures.size(); }
    size_t GetByteCount() const;

    /// Adds the frames that a property list describes on `sheet`. False when it is malformed.
    bool AddSheet(std::string_view propertyList, Texture* sheet);
    /// Reads a property list file and the picture that it names (by default its own name with ".png"). An empty file
    /// loads no picture.
    bool LoadSheet(std::string_view path);
    const SpriteFrame* FindFrame(std::string_view name) const;
    /// Drops the frames of the sheets that nothing else shows.
    void RemoveUnusedFrames();

private:
    struct Decoding;
    /// The texture of a decoding ahead, which is taken; null when its picture cannot be decoded.
    Texture* AddDecoding(std::string_view key, std::span<const uint8_t> bytes, Decoding decoding);
    /// A blank texture of the picture's size while its decoding ahead has not ended, for its pixels once they come;
    /// null when it has ended or where nothing is gained.
    static RefPtr<Texture> MakeWhileDecoding(std::span<const uint8_t> bytes,
                                             const std::future<std::optional<Image>>& decoding);

    std::map<std::string, RefPtr<Texture>, std::less<>> m_textures;
    std::map<std::string, SpriteFrame, std::less<>> m_frames;

    struct Decoding {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        std::future<std::optional<Image>> image;
    };
    /// Taken by the first `AddEncoded` of the key, whatever its bytes.
    std::map<std::string, Decoding, std::less<>> m_decoding;
};

} // namespace host
