// The files that ship with the program, outside any archive.
#include "testbed/sample/Canvas.h"
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"
#include "testbed/writer/FontWriter.h"

namespace testbed {
namespace {

const Maker kAssets([](Content& content) {
    InstallSampleFonts(content.AssetsFolder());
    // A radius of 15 around 16 leaves a margin of one pixel in 32, as 11 around 12 does in the
    // yellow point's 24.
    content.AddAsset("circle.png", Canvas(32, 32).Circle({16, 16}, 15).Fill(0xFFFFFF).ToPng());
    content.AddAsset("PWRM_Ui/1x1.png", Canvas(1, 1).Paint(0xFFFFFF).ToPng());
    content.AddAsset("YellowPoint.png", Canvas(24, 24).Circle({12, 12}, 11).Fill(0xF0C840).ToPng());
    content.AddAsset("PWRM_Ui/BtnSel2.png", Canvas(120, 40).RoundRect({0, 0}, {120, 40}, 4).Fill(0x2A3440).ToPng());
    content.AddAsset("PWRM_Ui/Select_Sel_0.png", Canvas(24, 24).RoundRect({0, 0}, {24, 24}, 6).Fill(0x1C222A).ToPng());
    // The tutorial overlay's skip button and pointer.
    content.AddAsset("Up.png", skin::Button(140, 56, skin::Look::Normal).ToPng());
    Canvas finger(44, 60);
    // An arrow: a shaft 16 wide, then a head from x 2 to 42 that narrows to a tip at (22, 58). Its
    // corners keep at least 2 pixels from the canvas edge, which leaves a margin for the outline.
    finger.Polygon({{14, 2}, {30, 2}, {30, 30}, {42, 30}, {22, 58}, {2, 30}, {14, 30}})
        .Fill(skin::kIvory)
        .Stroke(0x3A1410, 3);
    content.AddAsset("finger.png", finger.ToPng());
});

} // namespace
} // namespace testbed
