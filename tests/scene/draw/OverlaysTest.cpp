// What is drawn over or beside the world: the destination guide, the status display and the age warning.
#include "base/text/Literals.h"
#include "host/render/TextureCache.h"
#include "scene/draw/KFlagGuide.h"
#include "scene/draw/SceneListeners.h"
#include "scene/draw/StatusHud.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace host;

/// The nodes of a type below `root` that can be seen.
template <class T>
std::vector<T*> Shown(const Node& root = *g_W9Client)
{
    // Searches the whole tree, parents before their children, and also looks below nodes of other
    // types. The first entry is therefore the first match in tree order.
    std::vector<T*> found;
    for (Node* child : root.GetChildren()) {
        if (auto* match = dynamic_cast<T*>(child); match && match->CanBeSeen())
            found.push_back(match);
        std::ranges::copy(Shown<T>(*child), std::back_inserter(found));
    }
    return found;
}

// The fixture itself plays the part of the player and the windows that the scene asks. A test
// changes m_target or m_route and steps or paints frames, and the overlays pick up the new
// answers.
class Overlays : public SceneFixture, public IScenePlayer, public ISceneWindows {
protected:
    Overlays()
    {
        for (const auto& [name, side, color] : {std::tuple{"PWRM_Ui/guide/arrow.png", 32, kGreen},
                                                {"PWRM_Ui/guide/ring.png", 200, kBlue},
                                                {"PWRM_Ui/guide/flag.png", 100, kRed},
                                                {"PWRM_Ui/guide/edge_bg.png", 100, kYellow},
                                                {"PWRM_Ui/devicestatus/progress.png", 4, kWhite},
                                                {"18+.png", 100, kOrange}})
            TextureCache::Get().Add(name, Texture::Create(Image{side, side, std::vector(side * side, color)}));
        // The node takes its pictures when it is made.
        g_W9Client->RemoveFromParent();
        Scene().CreateChild<W9Client>();
        ConnectScenePlayer(this);
        ConnectSceneWindows(this);
        // This puts world point 3000, 3200 at the middle of the screen, 800, 450. World y counts
        // half: a point 400 further down lies 200 pixels lower.
        g_SceneView.LookAt(3000, 3200, 0);
    }

    std::optional<GuideTarget> GetGuideTarget() const override { return m_target; }
    size_t GetGuideRoute(std::span<KRPosition2> points) const override
    {
        // The route must fit into the caller's span, as the copy does not check its length.
        std::ranges::copy(m_route, points.begin());
        return m_route.size();
    }
    std::string_view GetServerTitle() const override { return "Hoa Sơn"_tcvn; }

    // Accepts dimmed green as well, but no red at all, which rules out white, yellow and orange.
    static bool IsGreen(Color pixel) { return pixel.g > 120 && pixel.r == 0; }

    std::optional<GuideTarget> m_target;
    std::vector<KRPosition2> m_route;
};

TEST_F(Overlays, TheGuideFlagsADestinationAndLaysArrowsAlongTheRoute)
{
    m_target = {{3000, 3200}, {3200, 3600}, true};
    m_route = {{3200, 3200}};
    Paint([] {
        const KRUShadow bar{{{3000, 3200}}, {3020, 3200}, {0xFFFFFF}};
        KFlagGuide::PaintGroundLayer();
        g_W9Client->DrawPrimitives({&bar, 1});
    });

    const Image screen = Capture();
    // Arrows lie 86 pixels apart, counted on around the corner: from 966 it is 34 to the bend at
    // 1000 and 52 more down to 502. The point at 923 below lies midway between two arrows and must
    // be free of them.
    for (const auto& [x, y] : {std::pair{880, 450}, {966, 450}, {1000, 502}, {1000, 588}})
        EXPECT_TRUE(IsGreen(ScreenPixel(screen, x, y))) << x << ", " << y;
    EXPECT_FALSE(IsGreen(ScreenPixel(screen, 923, 450)));
    EXPECT_EQ(ScreenPixel(screen, 1020, 620), kRed);
    EXPECT_GT(ScreenPixel(screen, 986, 655).b, 128);
    ASSERT_EQ(Shown<Label>().size(), 1u);
    EXPECT_EQ(Shown<Label>().front()->GetText(), "12/7");
    SaveScreenshot("scene-guide");
}

TEST_F(Overlays, TheGuidePointsFromTheEdgeAndGivesUpWithoutARoute)
{
    m_target = {{3000, 3200}, {6000, 2000}, false};
    const auto isShown = [] { return !Shown<Label>(*Shown<KFlagGuide>().front()).empty(); };
    StepFrames();
    const Node& marker = *Shown<Label>().at(0)->GetParent();
    // The marker sits on the line from the middle of the screen to the destination, 72 pixels from
    // the right edge. The destination is 3000 to the right and 1200 / 2 = 600 up, so 728 across
    // gives 728 * 600 / 3000 = 145.6 up, and 450 + 145.6 = 595.6.
    EXPECT_NEAR(marker.GetPosition().DistanceTo({1528, 595.6f}), 0, 0.1);
    EXPECT_TRUE(IsGreen(PixelAt(marker.GetPosition() + Vec2(43, 9))));

    // Without a route the guide gives up after about a second and a half: still there at 1.4
    // seconds, gone at 1.6. A route brings it back at once.
    StepSeconds(1.4);
    EXPECT_TRUE(isShown());
    StepSeconds(0.2);
    EXPECT_FALSE(isShown());
    m_target->bHasRoute = true;
    StepFrames();
    EXPECT_TRUE(isShown());

    // Only 95 from the player, which counts as arrived, so the guide hides although there is a
    // route.
    m_target->oDestination = {3095, 3200};
    StepFrames();
    EXPECT_FALSE(isShown());
    // 65536 squared is 0 in 32 bits.
    m_target->oDestination = {3000 + 65536, 3200};
    StepFrames();
    EXPECT_TRUE(isShown());
}

TEST_F(Overlays, TheStatusDisplayFillsInTheGameAndEmptiesAfterIt)
{
    const auto greenPixelsIn = [](int top, int bottom) {
        const Image screen = Capture();
        // Pixels are stored row by row from the top, so a band of whole rows is one unbroken
        // piece.
        const auto rows = std::span(screen.pixels).subspan(top * screen.width, (bottom - top) * screen.width);
        return std::ranges::count_if(rows, IsGreen);
    };
    EXPECT_EQ(greenPixelsIn(0, 900), 0);

    StepSeconds(0.6);
    Capture(); // the refreshed texts show as the next frame is drawn
    ASSERT_EQ(Shown<Label>().size(), 1u);
    EXPECT_TRUE(Shown<Label>().front()->GetText().starts_with("[P.B: 51] "));
    const auto stripWithName = greenPixelsIn(0, 30);
    EXPECT_NE(ScreenPixel(49, 12), kWhite) << "the battery's bar is coloured by its level";

    g_W9Client->CleanupOnExitGame();
    EXPECT_EQ(greenPixelsIn(30, 900), 0);
    // Fewer and not none: leaving the game must take green text out of the top strip, but the
    // strip itself may go on showing some.
    EXPECT_LT(greenPixelsIn(0, 30), stripWithName);
}

TEST_F(Overlays, ARefreshShowsItsLineOnlyWhenTheNextFrameIsDrawn)
{
    Node& strip = *g_W9Client->CreateChild<Node>();
    StatusHud hud(strip);
    const auto statusLine = [&strip] {
        const std::vector<Label*> labels = Shown<Label>(strip);
        return labels.empty() ? std::string() : std::string(labels.front()->GetText());
    };
    // Refreshing only prepares the line, however often it is called; ShowPendingTexts puts it on
    // the label.
    for (int call = 0; call < 10; ++call)
        hud.Refresh(60);
    EXPECT_EQ(statusLine(), "");

    hud.ShowPendingTexts();
    EXPECT_TRUE(statusLine().starts_with("[P.B: 51] ")) << statusLine();
}

TEST_F(Overlays, TheStatusLineLeavesOutWhatIsUnknown)
{
    const std::tm time{.tm_sec = 5, .tm_min = 4, .tm_hour = 13};
    // The rate is rounded, 59.6 to 60. A rate of 0 shows as dashes, while a temperature of -1
    // drops its part of the line.
    EXPECT_EQ(FormatStatusLine(time, 59.6f, 45), "[P.B: 51] 13:04:05 - FPS: 60  CPU: 45.0C");
    EXPECT_EQ(FormatStatusLine(time, 0, -1), "[P.B: 51] 13:04:05 - FPS: --");

    const Path sensors[] = {*WritableFile("none"), *WritableFile("milli"), *WritableFile("degrees")};
    SaveFile(sensors[1], "45500\n");
    SaveFile(sensors[2], "52\n");
    EXPECT_EQ(ReadCpuTemperature(std::span(sensors).first(1)), -1);
    // A missing file is passed over, and 45500 is taken as thousandths of a degree. With all three
    // files the 52 of the last is answered, not the 45.5 before it; -1 means that none could be
    // read.
    EXPECT_EQ(ReadCpuTemperature(std::span(sensors).first(2)), 45.5f);
    EXPECT_EQ(ReadCpuTemperature(sensors), 52);
}

TEST_F(Overlays, TheBadgeOpensAWarningThatAnyTapCloses)
{
    int tapsOnTheWorld = 0;
    // Counts each touch that gets through to the world and always claims it, as the raised count
    // is above 0.
    g_W9Client->AddTouchListener()->onBegan = [&](const Touch&) { return ++tapsOnTheWorld > 0; };
    const Vec2 badge(270, 850);
    const auto isOpen = [] { return g_W9Client->FindChild("AgeWarningOverlay") != nullptr; };

    StepSeconds(0.6);
    Tap(badge);
    ASSERT_TRUE(isOpen());
    EXPECT_TRUE(ColorNear(PixelAt({750, 335}), {0, 122, 255}));
    SaveScreenshot("scene-age-warning");
    Tap({100, 300});
    EXPECT_FALSE(isOpen());
    // Neither the tap that opened the warning nor the one that closed it may reach the world. Once
    // the badge is hidden, the same tap on its place does.
    EXPECT_EQ(tapsOnTheWorld, 0);

    g_W9Client->SetAgeBadgeVisible(false);
    Tap(badge);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(tapsOnTheWorld, 1);
}

} // namespace
