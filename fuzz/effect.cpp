// An effect file from outside, read into its timed tracks.
#include "fuzz/FuzzStage.h"
#include "graphics/mesh/VSFXFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VSFXFile effects;
    effects.LoadSFXFromBuffer(FuzzBytes(data, size));
    effects.Release();
    return 0;
}
