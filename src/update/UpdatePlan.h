/// Compares the manifest with the files on disk, by presence and size. Any thread.
#pragma once

#include "update/UpdateManifest.h"

#include <map>

/// The sizes of the files below the data folder, by their names from the writable folder ("data/a.pak").
using LocalFiles = std::map<std::string, uint64_t>;

/// Creates the data folder when it is missing.
LocalFiles ScanDataFolder();

struct UpdatePlan {
    std::vector<ManifestEntry> required;   ///< to fetch before the game starts
    std::vector<ManifestEntry> background; ///< to fetch while it runs
    std::vector<std::string> obsolete;     ///< data files that are no longer listed
    bool hasUnknownSizes = false;
};

UpdatePlan PlanUpdate(const UpdateManifest& manifest, const LocalFiles& local);

/// The disk path of a name of the manifest or of the local scan.
std::string UpdateFilePath(std::string_view rel);
bool IsArchiveName(std::string_view name);
float ToMegabytes(double bytes);
/// 0 while the total is unknown.
float ToPercent(double done, double total);
