// Builds pak archives (see base/file/XPackFormat.h) for sample content and tests. Misuse throws.
#pragma once

#include "base/container/ByteReader.h"

#include <filesystem>
#include <map>

namespace testbed {

enum class Storage {
    Raw,
    Nrv2b,   ///< Stored raw when it is too short for a reader to accept its packed form.
    NewPack, ///< NRV2B under its second flag.
    // The two forms in which a whole sprite file is stored frame by frame. Each piece is packed if that shrinks it.
    FrameList,
    FragmentTable,
};

enum class ArchiveFlavour { Pack, Pakx };

class ArchiveWriter {
public:
    explicit ArchiveWriter(ArchiveFlavour flavour = ArchiveFlavour::Pack) : m_Flavour(flavour) {}

    /// `name` as the client will ask for it, with backslashes. It replaces an earlier element of the same id.
    ArchiveWriter& Add(std::string_view name, ByteSpan content, Storage storage = Storage::Nrv2b);
    ArchiveWriter& Add(std::string_view name, std::string_view content, Storage storage = Storage::Nrv2b);

    bool IsEmpty() const { return m_Elements.empty(); }
    /// An archive without elements is no valid archive.
    Bytes Build() const;
    /// Creates missing folders.
    bool Save(const std::filesystem::path& path) const;

private:
    struct Element {
        /// Unscrambled, since the key depends on the finished index.
        Bytes stored;
        size_t size = 0;
        uint32_t flags = 0;
        /// Offset and size of each part of `stored` that a PAKX archive scrambles.
        std::vector<std::pair<size_t, size_t>> scrambled;
    };

    static Element StoreWhole(ByteSpan content, Storage storage);
    static Element StoreFrameList(ByteSpan sprite);
    static Element StoreFragmentTable(ByteSpan sprite);

    ArchiveFlavour m_Flavour;
    std::map<uint32_t, Element> m_Elements;
};

/// One NRV2B stream, in UCL's 8-bit variant.
Bytes PackNrv2b(ByteSpan content);

} // namespace testbed
