/*
 * Paints meshes, mesh batches and effects through the scene client and checks the screen, and asks
 * the client and the sprite lookup about stored files. The fixture first puts a small model with
 * its animation, material and texture into the file store, which the tests then name in
 * TESKMeshInfo records or calls. Sprites are loaded by a worker, so tests that need one step
 * frames until it has arrived before they check further.
 */
#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "graphics/sprite/SprManager.h"
#include "scene/draw/SpriteLookup.h"
#include "testbed/writer/ModelWriter.h"
#include "tests/support/SceneFixture.h"

#include <thread>

namespace {

using namespace host;

constexpr std::string_view kBar = R"(\model\bar.mesh)";
constexpr std::string_view kLean = R"(\model\lean.ani)";

class MeshDrawing : public SceneFixture {
protected:
    MeshDrawing()
    {
        m_store.Put(kBar, testbed::WriteMesh(testbed::SampleMesh()));
        m_store.Put(kLean, testbed::WriteAnimations({testbed::SampleAnimation()}));
        // The material names a path outside the store, yet the tests find the colours of the
        // picture below: its file name alone is looked up, in the texture folder beside the mesh.
        m_store.Put(R"(\model\bara.mtl)", testbed::WriteMaterials({{{R"(C:\maps\skin.tga)"}}}));
        // Yellow above cyan.
        m_store.Put(
            R"(\model\texture\skin.tga)",
            testbed::WriteTga(1, 4, Bytes{255, 255, 0, 255, 255, 255, 0, 255, 0, 255, 255, 255, 0, 255, 255, 255}));
    }

    static TESKMeshInfo MakeMesh(std::string_view name, int x, int y)
    {
        TESKMeshInfo mesh{.Position = {x, y}, .nImagePos = -1, .nImagePos2 = -1, .nImagePos3 = -1};
        SetField(mesh.szMesh, name);
        return mesh;
    }

    /// Steps frames until the worker has done what `done` looks for.
    static bool Eventually(const std::function<bool()>& done)
    {
        // Real sleeps give the worker time, at least five seconds in all before the wait gives up.
        // The condition is asked once more after the loop, so it must bear being repeated.
        for (int i = 0; i < 1000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            StepFrames();
        }
        return done();
    }
};

TEST_F(MeshDrawing, EachMeshStandsUprightWithItsOwnPoseTurnAndTint)
{
    TESKMeshInfo plain = MakeMesh(kBar, 300, 1000);
    TESKMeshInfo leaning = MakeMesh(kBar, 700, 1000);
    SetField(leaning.szAni, kLean);
    leaning.fPercent = 1;
    leaning.Color.Color_dw = 0xFF00FF00;
    TESKMeshInfo turned = leaning;
    turned.Position.nX = 1100;
    turned.fRotateY = 180;

    // The second paint finds the files by their ids and reuses the textures.
    for (int paint = 0; paint < 2; ++paint) {
        Paint([&] {
            for (TESKMeshInfo* mesh : {&plain, &leaning, &turned})
                g_W9Client->DrawMesh(*mesh);
        });
        // World y 1000 lies at 500 on the screen, where the bars stand. The leaning bar's top
        // moves 110 pixels right, from 700 to 810; turned by 180 degrees it moves as far left,
        // from 1100 to 990. The green tint takes the red out of the yellow top.
        const Image screen = Capture();
        EXPECT_EQ(ScreenPixel(screen, 300, 330), kYellow);
        EXPECT_EQ(ScreenPixel(screen, 300, 495), (Color{0, 255, 255}));
        EXPECT_EQ(ScreenPixel(screen, 300, 305), kBlack);
        EXPECT_EQ(ScreenPixel(screen, 700, 330), kBlack);
        EXPECT_EQ(ScreenPixel(screen, 810, 330), kGreen);
        EXPECT_EQ(ScreenPixel(screen, 990, 330), kGreen);
    }
    SaveScreenshot("scene-meshes");
}

TEST_F(MeshDrawing, ABatchIsOneSpriteAtItsLastPartsPlace)
{
    TESKMeshInfo first = MakeMesh(kBar, 300, 1000);
    TESKMeshInfo last = MakeMesh(kBar, 700, 1000);
    TESKMeshInfo missing = MakeMesh(R"(\model\none.mesh)", 1100, 1000);
    Paint([&] {
        g_W9Client->BeginMeshBatch();
        for (TESKMeshInfo* mesh : {&first, &last, &missing})
            g_W9Client->DrawMesh(*mesh);
        g_W9Client->EndMeshBatch();
    });

    // The first mesh leaves nothing at its own place, since the whole batch is shown where the
    // second stands. The missing mesh comes last but does not move the batch to 1100.
    EXPECT_EQ(ScreenPixel(300, 330), kBlack);
    EXPECT_EQ(ScreenPixel(700, 330), kYellow);
}

TEST_F(MeshDrawing, AnswersAboutSocketsAndAnimations)
{
    m_store.Put(R"(\model\sword.mesh)", testbed::WriteMesh(testbed::SampleMesh()));
    uint32_t body = 0, sword = 0, animation = 0;

    EXPECT_TRUE(g_W9Client->BindMesh(kBar, body, R"(\model\sword.mesh)", sword, "hand"));
    EXPECT_FALSE(g_W9Client->BindMesh(kBar, body, R"(\model\sword.mesh)", sword, "foot"));
    // The stored name is in lower case, so this also shows that letter case does not matter.
    EXPECT_EQ(W9Client::GetAnimationNum(R"(\Model\Lean.ani)", animation), 1u);
    EXPECT_EQ(W9Client::GetAnimationNum(R"(\model\none.ani)", animation), 0u);
}

TEST_F(MeshDrawing, AnAnimationNameCountsUpTo255Characters)
{
    const std::string stored = R"(\model\)" + std::string(248, 'a');
    m_store.Put(stored, testbed::WriteAnimations({testbed::SampleAnimation()}));
    uint32_t uNameId = 0;

    // The folder's 7 characters and 248 letters make 255, so the ending is cut off and the stored
    // file is found. The id belongs to the shortened name, not to the one passed in.
    EXPECT_EQ(W9Client::GetAnimationNum(stored + "_run.ani", uNameId), 1u);
    EXPECT_EQ(uNameId, g_FileName2Id(stored));
}

TEST_F(MeshDrawing, AnEffectLoadsItsSpritesAndDrawsNothing)
{
    PutSprite(R"(\spr\spark.spr)", 8, 8, {kRed, kGreen, kBlue});
    m_store.Put(R"(\effect\spark.3e)", testbed::WriteEffects(900, {{.szSpr = R"(\spr\Spark.spr)",
                                                                    .fSprParam2 = 100,
                                                                    .pColor = {0x00FFFFFF, 0xFFFFFFFF},
                                                                    .pColorStartTime = {0, 900}}}));
    TESKMeshInfo effect = MakeMesh(R"(\effect\spark.3e)", 300, 1000);
    effect.fPercent = 0.5f;
    const auto draw = [&] { g_W9Client->DrawMesh(effect); };

    Paint(draw);
    EXPECT_TRUE(Eventually([] { return SprManager::getInstance()->GetInfoSprData(R"(\spr\spark.spr)") != nullptr; }));
    // Checked only once the sprite has arrived, as a paint before that could come out empty merely
    // because nothing was loaded yet.
    EXPECT_EQ(Paint(draw), 0);
}

TEST_F(MeshDrawing, AFrameMissingBelowThePsdFolderComesFromItsNeighbour)
{
    PutSprite(R"(\spr\fire\flame.spr)", 8, 8, {kRed, kGreen});
    SpriteLookup lookup;
    ASSERT_TRUE(Eventually([&] { return lookup.FindFrameData(R"(\spr\Fire\Flame.spr)", 1) != nullptr; }));

    // The same pointer is expected, so the neighbour's frame is shared and not copied. The
    // substitute is given for frame 1 but not for frame 0, and a folder without a loaded sprite
    // gives null.
    EXPECT_EQ(lookup.FindFrameData(R"(\spr\fire\PSD(fz)\a.spr)", 1), lookup.FindFrameData(R"(\spr\fire\flame.spr)", 1));
    EXPECT_EQ(lookup.FindFrameData(R"(\spr\fire\psd(fz)\a.spr)", 0), nullptr);
    EXPECT_EQ(lookup.FindFrameData(R"(\spr\ice\psd(fz)\a.spr)", 1), nullptr);
}

} // namespace
