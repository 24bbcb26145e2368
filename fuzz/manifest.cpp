// The update server's manifest, as any reply may be.
#include "fuzz/FuzzStage.h"
#include "update/UpdateManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const UpdateManifest manifest = ParseUpdateManifest(AsText(FuzzBytes(data, size)));
    for (const ManifestEntry& entry : manifest.entries)
        entry.IsSizeChecked();
    return 0;
}
