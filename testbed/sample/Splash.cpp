// The picture behind the update overlay, which the view that places the touch buttons shows too.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

namespace testbed {
namespace {

const Maker kSplash([](Content& content) {
    Canvas canvas(800, 450);
    canvas.Paint(Linear({}, {0, 450}, 0x1C2C44, 0x0C1014));
    // The picture covers the screen, and a screen of 20:9 crops a tenth off its top: the logo stays below that.
    canvas.Text("ORVO", {400, 95}, 64).Fill(skin::kGilt).Stroke(skin::kGilt, 2);
    content.AddAsset("PWRM_Ui/hinhnen1.png", canvas.ToPng());
});

} // namespace
} // namespace testbed
