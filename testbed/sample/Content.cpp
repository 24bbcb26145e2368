/*
 * Turns UTF-8 names, texts and painted frames into the game's encoding and gathers them into one
 * archive, with loose files saved beside it. AddText and AddSprite both go through Add, which
 * converts the name, refuses a repeated id and stores the bytes under the lock; AddTexts sorts a
 * source folder's files into the archive, the assets or the downloads. Assets and downloads skip
 * the archive and are written at once. SaveArchive reads the archive and the label list without
 * the lock, so it has to run after the adding has ended.
 */
#include "testbed/sample/Content.h"

#include "base/file/KPakList.h"
#include "base/text/CodePage.h"
#include "testbed/sample/Canvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace testbed {
namespace {

constexpr std::string_view kByteEscape = "\\u{";
// Three characters of prefix, two hex digits and the closing brace.
constexpr size_t kByteEscapeLength = 6;

void SaveBelow(const host::Path& folder, std::string_view name, ByteSpan bytes)
{
    if (!host::SaveFile(host::ContainedPath(folder, name).value(), bytes))
        throw std::runtime_error(fmt::format("cannot write {} in {}", name, folder.string()));
}

/// Calls `add(name, text)` for every file below the folder.
template <typename Add>
void ForEachText(const host::Path& folder, Add add)
{
    if (!host::FolderExists(folder))
        return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            add(entry.path().lexically_relative(folder).string(), host::ReadTextFile(entry.path()).value());
    }
}

} // namespace

std::string ToGameText(std::string_view utf8)
{
    std::string text;
    while (!utf8.empty()) {
        // The leading one bits of a UTF-8 lead byte give the length of its sequence: 0xC3 gives 2,
        // 0xE2 gives 3. ASCII gives 0, hence the minimum of 1, without which the loop would not
        // advance.
        size_t length = std::max(std::countl_one(static_cast<uint8_t>(utf8.front())), 1);
        // Has to come before the plain copy, since a backslash is ASCII too. Other backslashes, as
        // in paths, are copied.
        if (utf8.starts_with(kByteEscape)) {
            text += static_cast<char>(std::stoi(std::string(utf8.substr(kByteEscape.size(), 2)), nullptr, 16));
            length = kByteEscapeLength;
        } else if (length == 1) {
            text += utf8.front();
        } else if (const auto letter = EncodeTcvn3(utf8.substr(0, length))) {
            text += *letter;
        } else if (const auto sign = EncodeGbk(utf8.substr(0, length)); sign && utf8.front() != '\xE2') {
            // The exception is Western punctuation, which GBK has but the game's fonts would show as two letters.
            text += *sign;
        } else {
            throw std::runtime_error(fmt::format("the game cannot store \"{}\"", utf8.substr(0, length)));
        }
        utf8.remove_prefix(length);
    }
    return text;
}

void Content::Add(std::string_view name, ByteSpan bytes)
{
    const std::string stored = ToGameText(name);
    // The conversion is done before locking, so threads wait only for the id set and the archive,
    // which change together.
    const std::lock_guard lock(m_Lock);
    if (!m_Ids.insert(KPakList::FileNameToId(stored)).second)
        throw std::runtime_error(fmt::format("{} is added twice, or shares its id with another name", name));
    m_Archive.Add(stored, bytes);
}

void Content::AddText(std::string_view name, std::string_view utf8)
{
    Add(name, AsBytes(ToGameText(utf8)));
}

void Content::AddSprite(std::string_view name, const SpriteHeader& header, const std::vector<SpriteImage>& frames)
{
    Add(name, WriteSprite(header, frames));
    // Gathered apart from the shared list. The mutex is not recursive, so it must not be held
    // around the call of Add, which locks it too.
    std::vector<std::string> lines;
    for (size_t i = 0; i < frames.size(); ++i) {
        const SpriteImage& frame = frames[i];
        for (const PaintedLabel& label : frame.labels) {
            // Label boxes are in canvas coordinates; taking off the offset gives the frame's own
            // pixels, so a left edge of 100 in a frame offset by 30 is listed as 70.0.
            lines.push_back(fmt::format("{}\t{}\t{}\t{}\t{:.1f}\t{:.1f}\t{:.1f}\t{:.1f}\t{}\n", ToGameText(name), i,
                                        frame.width, frame.height, label.left - frame.offsetX,
                                        label.top - frame.offsetY, label.right - frame.offsetX,
                                        label.bottom - frame.offsetY, label.text));
        }
    }
    if (!lines.empty()) {
        const std::lock_guard lock(m_Lock);
        std::ranges::move(lines, std::back_inserter(m_PaintedLabels));
    }
    if (!m_Previews.empty())
        SavePreview(name, header, frames);
}

void Content::AddAsset(std::string_view name, ByteSpan bytes) const
{
    SaveBelow(AssetsFolder(), ToGameText(name), bytes);
}

void Content::AddDownload(std::string_view name, ByteSpan bytes) const
{
    SaveBelow(DownloadsFolder(), name, bytes);
}

void Content::AddTexts(const host::Path& source)
{
    ForEachText(source / "archive", [&](std::string name, const std::string& text) {
        std::ranges::replace(name, '/', '\\');
        AddText('\\' + name, text);
    });
    ForEachText(source / "assets",
                [&](const auto& name, const auto& text) { AddAsset(name, AsBytes(ToGameText(text))); });
    ForEachText(source / "www",
                [&](const auto& name, const auto& text) { AddDownload(name, AsBytes(ToGameText(text))); });
}

void Content::SaveArchive() const
{
    AddDownload("data/sample.pak", m_Archive.Build());
    std::vector<std::string> lines = m_PaintedLabels;
    // Threads append in a varying order, so sorting keeps the list the same from run to run. It
    // sorts as text: frame 10 comes before frame 2.
    std::ranges::sort(lines);
    std::string list;
    for (const std::string& line : lines)
        list += line;
    SaveBelow(m_Folder, "painted-labels.txt", AsBytes(list));
}

/// One row for each direction.
void Content::SavePreview(std::string_view name, const SpriteHeader& header,
                          const std::vector<SpriteImage>& frames) const
{
    int width = header.width;
    int height = header.height;
    for (const SpriteImage& frame : frames) {
        width = std::max(width, frame.offsetX + frame.width);
        height = std::max(height, frame.offsetY + frame.height);
    }
    const int count = static_cast<int>(frames.size());
    // Rounds up, so 9 frames in 2 directions take 5 columns. The header must have at least one
    // direction, as it divides here.
    const int columns = (count + header.directions - 1) / header.directions;
    Canvas sheet(columns * width, header.directions * height);
    sheet.Paint(0x5A6B55);
    for (int i = 0; i < count; ++i)
        sheet.Draw(frames[i], Point(i % columns * width, i / columns * height));
    SaveBelow(m_Previews, fmt::format("{}.png", name), sheet.ToPng());
}

std::vector<Maker::Function>& Maker::All()
{
    // Built on the first call, so globals in other source files can register whatever order they
    // are initialised in.
    static std::vector<Function> makers;
    return makers;
}

} // namespace testbed
