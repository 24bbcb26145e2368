// The files that ship with the program, outside any archive.
#include "testbed/sample/Canvas.h"
#include "testbed/sample/Content.h"
#include "testbed/writer/FontWriter.h"

namespace testbed {
namespace {

const Maker kAssets([](Content& content) {
    InstallSampleFonts(content.AssetsFolder());
    content.AddAsset("circle.png", Canvas(32, 32).Circle({16, 16}, 15).Fill(0xFFFFFF).ToPng());
    content.AddAsset("PWRM_Ui/1x1.png", Canvas(1, 1).Paint(0xFFFFFF).ToPng());
});

} // namespace
} // namespace testbed
