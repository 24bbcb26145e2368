/// Reads "AutoUpdate.ini", the server's list of the files that a client must hold. Any thread.
///
/// The forms, of which the looser are tried only while the stricter have given no entry:
///
///     counted sections   [numberfile] ncount=N, then [data_1] to [data_N], each with name=, size= and loadnow=
///     counted keys       in [list], [filelist], [files], [update] or no section: count=N, file0= or 0_name=, size0=...
///     plain keys         path=size, or anything=path|size; in those sections, then in any
///     loose sections     any section with name= and size=
///     loose lines        a path and a number on one line
///
/// Beside the files: "loadname" anywhere is the caption of the background downloads, [trainoff] port= a console port.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kUpdateDataFolder = "data/";

struct ManifestEntry {
    std::string rel;     ///< below the writable folder, with '/'
    uint64_t size = 0;   ///< 0 when unknown
    bool loadNow = true; ///< false: when missing, it may be fetched while the game runs

    /// Whether a file of another size counts as the wrong file. Servers leave the sizes of large texts and of small
    /// archives out of date.
    bool IsSizeChecked() const;
    bool operator==(const ManifestEntry&) const = default;
};

struct ManifestError {
    std::string_view reason; ///< for the overlay
    std::string_view detail; ///< for the retry dialog
};

struct UpdateManifest {
    std::vector<ManifestEntry> entries;
    /// False when it looks cut off, so that a file which it does not list may still be wanted.
    bool complete = true;
    std::string loadName; ///< TCVN3
    std::optional<uint16_t> consolePort;
    std::optional<ManifestError> error;
};

UpdateManifest ParseUpdateManifest(std::string_view reply);
