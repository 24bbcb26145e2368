/// A test that is in the game, with the client scene node running, the sample fonts and a store for game files. The
/// window is 1600 x 900, so a screen point is a pixel, and the view origin is (0, 0): the world point (x, y) on the
/// ground is at the screen point (x, y / 2).
///
///     PutSprite(R"(\spr\box.spr)", 40, 40, {host::kRed});
///     PaintUntilLoaded([&] { g_W9Client->getIniDataForGame(MakeUnit(R"(\spr\box.spr)", 100, 200)); });
///     EXPECT_TRUE(ColorNear(ScreenPixel(110, 110), host::kRed));
#pragma once

#include "scene/draw/W9Client.h"
#include "tests/support/HostFixture.h"
#include "tests/support/SampleFonts.h"
#include "tests/support/ScratchStore.h"

class SceneFixture : public HostFixture {
protected:
    explicit SceneFixture(int windowWidth = 1600, int windowHeight = 900);
    ~SceneFixture() override;

    /// Steps one engine frame and runs a whole paint, with `draw` in the place of the map's painting. Answers how many
    /// sprites it queued.
    static int Paint(const std::function<void()>& draw);
    /// Sprites are decoded on a worker: paints again and again until that many are queued, and fails the test if they
    /// never are. `draw` must bear being called many times.
    static void PaintUntilLoaded(const std::function<void()>& draw, int sprites = 1);

    /// The screen as it is now, at a point measured from its top left. For many points, Capture once.
    static host::Color ScreenPixel(int x, int y) { return ScreenPixel(Capture(), x, y); }
    static host::Color ScreenPixel(const host::Image& screen, int x, int y);

    /// A sprite file with a one-coloured frame for each colour. Only channels of 0 and 255 are shown unchanged.
    void PutSprite(std::string_view name, int width, int height, const std::vector<host::Color>& frameColors);
    /// An opaque frame of a sprite file, with its top left at the position.
    static KRUImage MakeUnit(std::string_view name, int x, int y, int frame = 0);

    ScratchStore m_store;
    SampleFonts m_fonts;
};
