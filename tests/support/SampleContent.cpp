/*
 * Lays the built sample game under a test's own files: an archive for packed reads, loose assets
 * copied into the scratch folder.
 */
#include "tests/support/SampleContent.h"

#include "base/file/KPakList.h"
#include "tests/support/Paths.h"

#include <stdexcept>

void MountSampleContent(ScratchStore& store)
{
    // Gives the archive of put files its place ahead of the sample's.
    store.Put(R"(\first.txt)", "first");
    if (g_pPakList->AppendOrReplacePak(BuildPath("sample/www/data/sample.pak").string()) == PakMountResult::Failed)
        throw std::runtime_error("the sample content has not been built");
    using enum std::filesystem::copy_options;
    // Skipping existing files keeps assets that the test wrote earlier and lets a second mount
    // pass without an error.
    std::filesystem::copy(BuildPath("sample/assets"), store.Assets(), recursive | skip_existing);
}

KIniFile LoadSampleIni(std::string_view path)
{
    KIniFile file;
    if (!file.Load(path))
        throw std::runtime_error("the sample has no " + std::string(path));
    return file;
}
