/// Collects the sample's files. Makers run side by side, so any thread may add. Misuse throws.
#pragma once

#include "host/device/FileUtils.h"
#include "testbed/writer/ArchiveWriter.h"
#include "testbed/writer/SpriteWriter.h"

#include <functional>
#include <mutex>
#include <set>

namespace testbed {

/// UTF-8 as the game stores it: Chinese in GBK, everything else in TCVN3, and "\u{xx}" as that byte.
std::string ToGameText(std::string_view utf8);

/// Names are UTF-8 game paths, such as R"(\spr\ui\ok.spr)".
class Content {
public:
    /// `previews` may be empty.
    Content(host::Path folder, host::Path previews) : m_Folder(std::move(folder)), m_Previews(std::move(previews)) {}

    void Add(std::string_view name, ByteSpan bytes);
    void AddText(std::string_view name, std::string_view utf8);
    /// Also lists the words painted into the frames, for the tests.
    void AddSprite(std::string_view name, const SpriteHeader& header, const std::vector<SpriteImage>& frames);
    void AddAsset(std::string_view name, ByteSpan bytes) const;
    /// A file that the update server serves beside the archive.
    void AddDownload(std::string_view name, ByteSpan bytes) const;
    /// Adds the text files below a source folder's archive/, assets/ and www/.
    void AddTexts(const host::Path& source);

    host::Path AssetsFolder() const { return m_Folder / "assets"; }
    host::Path DownloadsFolder() const { return m_Folder / "www"; }
    /// With the list of painted words beside it, `painted-labels.txt`: a line for each, of the sprite's name in game
    /// text, the frame, the frame's width and height and the box of the letters in the frame's pixels, left, top, right
    /// and bottom, then the words (UTF-8), all parted by tabs.
    void SaveArchive() const;

private:
    void SavePreview(std::string_view name, const SpriteHeader& header, const std::vector<SpriteImage>& frames) const;

    const host::Path m_Folder;
    const host::Path m_Previews;
    std::mutex m_Lock;
    ArchiveWriter m_Archive;
    std::set<uint32_t> m_Ids;
    std::vector<std::string> m_PaintedLabels;
};

/// A global of this type registers a function that adds files to the sample.
struct Maker {
    using Function = std::function<void(Content&)>;

    explicit Maker(Function make) { All().push_back(std::move(make)); }
    static std::vector<Function>& All();
};

} // namespace testbed
