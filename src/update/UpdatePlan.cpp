/*
 * Works out what to fetch and what to delete. ScanDataFolder records the files below the data
 * folder with their sizes, and PlanUpdate holds the manifest's entries against that record. It
 * changes nothing on disk itself; its caller acts on the plan.
 */
#include "update/UpdatePlan.h"

#include "base/text/KStrBase.h"
#include "host/device/FileUtils.h"

#include <set>

namespace {

// rel must end with '/', because names are made by appending to it; the recursive call adds the
// slash.
void ScanFolder(const std::string& rel, LocalFiles& files)
{
    for (const host::Path& path : host::ListFolder(UpdateFilePath(rel))) {
        const std::string name = rel + path.filename().string();
        std::error_code error;
        if (host::FileExists(path))
            files[name] = host::FileSize(path).value_or(0);
        else if (!std::filesystem::is_symlink(path, error)) // the clean-up must not follow one out of the folder
            ScanFolder(name + '/', files);
    }
}

std::optional<uint64_t> LocalSize(const ManifestEntry& entry, const LocalFiles& local)
{
    const std::string path = UpdateFilePath(entry.rel);
    if (!entry.rel.starts_with(kUpdateDataFolder))
        return host::FileSize(path);
    const auto scanned = local.find(entry.rel);
    // An entry without a size rests on presence alone, so the disk is asked again in case the file
    // has gone since the scan.
    if (scanned == local.end() || (entry.size == 0 && !host::FileExists(path)))
        return std::nullopt;
    return scanned->second;
}

} // namespace

LocalFiles ScanDataFolder()
{
    host::CreateFolders(UpdateFilePath(kUpdateDataFolder));
    LocalFiles files;
    ScanFolder(std::string(kUpdateDataFolder), files);
    return files;
}

UpdatePlan PlanUpdate(const UpdateManifest& manifest, const LocalFiles& local)
{
    UpdatePlan plan;
    // Holds views into the manifest's names, which outlive this call.
    std::set<std::string_view> listed;
    for (const ManifestEntry& entry : manifest.entries) {
        listed.insert(entry.rel);
        plan.hasUnknownSizes |= entry.size == 0;
        const auto size = LocalSize(entry, local);
        // loadNow matters only for a missing file: one of the wrong size is required either way.
        if (!size)
            (entry.loadNow ? plan.required : plan.background).push_back(entry);
        else if (entry.IsSizeChecked() && *size != entry.size)
            plan.required.push_back(entry);
    }
    for (const auto& [name, size] : local) {
        // An incomplete manifest proves nothing about unlisted files, so they are kept.
        if (manifest.complete && !listed.contains(name))
            plan.obsolete.push_back(name);
    }
    return plan;
}

std::string UpdateFilePath(std::string_view rel)
{
    return host::WritablePath().append(rel);
}

bool IsArchiveName(std::string_view name)
{
    return g_ToLower(name).ends_with(".pak");
}

float ToMegabytes(double bytes)
{
    return static_cast<float>(bytes / (1 << 20));
}

float ToPercent(double done, double total)
{
    return total > 0 ? static_cast<float>(done / total * 100) : 0;
}
