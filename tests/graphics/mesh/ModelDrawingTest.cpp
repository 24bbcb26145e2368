/*
 * Checks models from file to screen: meshes, skeletal animation, sockets, materials and the sprite
 * cache that holds their textures. A material names its textures, SprManager finds and decodes
 * them, and VMeshFile poses the vertices that the model draws. The fixture stores a four-pixel
 * skin and a material that refers to it. SprManager is a singleton, so the fixture destroys it
 * after each test to keep cached frames from reaching the next one.
 */
#include "graphics/mesh/TeskImageMgr.h"
#include "graphics/mesh/VMaterial.h"
#include "graphics/mesh/VMeshFile.h"
#include "graphics/sprite/SprManager.h"
#include "host/app/Clock.h"
#include "host/render/RenderTexture.h"
#include "host/render/Renderer.h"
#include "testbed/writer/ModelWriter.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Paths.h"
#include "tests/support/ScratchStore.h"

#include <thread>

using namespace testbed;

namespace {

constexpr std::string_view kMaterial = R"(\model\bar\bar.mtl)";
constexpr std::string_view kSkin = R"(\model\bar\Texture\skin.tga)";

class Models : public HostFixture {
protected:
    Models()
    {
        // Red above blue.
        const Bytes skin = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
        m_store.Put(kSkin, WriteTga(1, 4, skin));
        // The stored path is foreign and in another case. The file name alone has to lead to the
        // skin in the Texture folder beside the material.
        m_store.Put(kMaterial, WriteMaterials({{{R"(C:\maps\Skin.TGA)"}}}));
    }
    // This body runs before m_store is destroyed, so the manager is gone while its files still
    // exist.
    ~Models() override { SprManager::destroyInstance(); }

    static VPoint PosedVertex(VMeshFile& mesh, size_t index)
    {
        // A vertex takes five floats, of which the first three are its position.
        const auto vertex = mesh.GetSprite3D(nullptr)->GetMeshes()[0]->GetVertices().subspan(index * 5);
        return {vertex[0], vertex[1], vertex[2]};
    }

    static FrameData* Find(std::string_view name)
    {
        bool hasScreenFlag = false;
        return SprManager::getInstance()->FindFrameData(name, 0, nullptr, hasScreenFlag);
    }

    // Frames are stepped between tries, since sleeping alone would not move the frame loop on. The
    // result is null if the frame has not arrived after 5000 tries.
    static FrameData* AwaitFrame(std::string_view name)
    {
        for (int tries = 0; tries < 5000 && !Find(name); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            StepFrames();
        }
        return Find(name);
    }

    ScratchStore m_store;
};

} // namespace

TEST_F(Models, ATexturedTwoBoneMeshIsDrawnAtTwoPoses)
{
    m_store.Put(R"(\bar.mesh)", WriteMesh(SampleMesh()));
    m_store.Put(R"(\bar.ani)", WriteAnimations({SampleAnimation()}));
    TeskImageMgr manager;
    uint32_t ids[3] = {};
    int16_t hints[3] = {-1, -1, -1};
    VMeshFile* mesh = manager.LoadMeshFromFile(R"(\bar.mesh)", ids[0], hints[0]);
    const VMaterial* material = manager.LoadMaterialFromFile(kMaterial, ids[1], hints[1]);
    ASSERT_TRUE(mesh && material);
    mesh->m_pAniFile = manager.LoadAnimationFromFile(R"(\bar.ani)", ids[2], hints[2]);

    const auto target = host::RenderTexture::Create(300, 120, host::DepthStencil::Yes);
    target->Begin(host::kBlack);
    // The second pose is drawn 100 pixels further right, at x 150, so both fit in one picture.
    for (const float percent : {0.f, 1.f}) {
        const host::Model* model = mesh->GetSprite3D(material);
        mesh->PlayAnimation(0, percent);
        model->Draw(host::Renderer::Get(), {Translation(50 + 100 * percent, 10, 0)});
    }
    target->End();
    const host::Image picture = target->ReadPixels();
    picture.SavePng(ScreenshotPath("mesh-poses"));

    const int head = 15;
    const int foot = 105;
    EXPECT_EQ(picture.At(50, head), host::kRed);
    EXPECT_EQ(picture.At(50, foot), host::kBlue);
    // At the end of the animation the head has moved away from x 150 to around 210 while the foot
    // has stayed. Red is the upper half of the skin, so the colors also prove that the texture is
    // the right way up.
    EXPECT_EQ(picture.At(150, head), host::kBlack);
    EXPECT_EQ(picture.At(210, head), host::kRed);
    EXPECT_EQ(picture.At(150, foot), host::kBlue);
}

TEST_F(Models, PosesBlendKeyFramesAndWeights)
{
    MeshModel model = SampleMesh();
    // Vertex 0 follows the root bone by half, which halves the heights expected below.
    model.bones[0].weights = {{0, 0.5f}, {99, 1}};
    model.bones[1].name = "fl_top";
    VAniFile::Anim anim{10, 2, 4, 0.5f, {"root", "fl_top"}, {}};
    // The first four matrices belong to the root, at heights 0 to 300, and the next four to the
    // second bone.
    for (int key = 0; key < 8; ++key)
        anim.matrices.push_back(Translation(0, 0, 100.f * key));
    VAniFile animations;
    animations.m_anims = {anim, anim};
    animations.m_anims[1].frameLength = 0;
    VMeshFile mesh;
    ASSERT_TRUE(mesh.LoadMeshFromPakFile(WriteMesh(model)) && mesh.GetSprite3D(nullptr));
    mesh.m_pAniFile = &animations;

    // At 0.6 the root is at 0.6 * 4 = key 2.4, height 240, and half of that is 120. Past the end
    // it holds the last key, 300 / 2 = 150. Negative and NaN positions give the start, and a
    // missing animation or one without frame length gives the rest pose.
    const std::tuple<int, float, float> cases[] = {{0, 0.6f, 120},  {0, -1, 0},   {0, 1, 150}, {2, 0.6f, 0},
                                                   {0, 1e30f, 150}, {1, 0.6f, 0}, {0, NAN, 0}};
    for (const auto& [animation, percent, z] : cases) {
        mesh.PlayAnimation(animation, percent);
        EXPECT_NEAR(PosedVertex(mesh, 0)[2], z, 0.001) << animation << " at " << percent;
        // Vertex 2 stays where the file put it, although the animation has keys for the bone named
        // fl_top.
        EXPECT_EQ(PosedVertex(mesh, 2), model.positions[2]);
    }
}

TEST_F(Models, ABoundMeshFollowsItsSocketWithoutTheBonesScale)
{
    MeshModel model = SampleMesh();
    model.sockets[0].offset = Translation(5, 0, 0);
    VMeshFile parent;
    VMeshFile child;
    ASSERT_TRUE(parent.LoadMeshFromPakFile(WriteMesh(model)) && child.LoadMeshFromPakFile(WriteMesh(model)));
    ASSERT_TRUE(child.GetSprite3D(nullptr) && child.Bind(&parent, "HAND"));

    // Doubled, turned a quarter to the left, and raised.
    parent.m_bones[1].localWorldCur = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 0, 100, 0, 1};
    child.PlayAnimation(7, 0.5f);
    EXPECT_EQ(PosedVertex(child, 3), (VPoint{-100, 125, 0}));
    // A failed Bind also releases the mesh that was bound before.
    EXPECT_FALSE(child.Bind(&parent, "foot"));
    EXPECT_EQ(child.m_pBindMesh, nullptr);
}

TEST_F(Models, MaterialSlotsFollowFileOrderWhateverCannotBeLoaded)
{
    const MaterialTexture asStored{std::string(kSkin), 0.5f, "*MAP_OPACITY"};
    // This entry names the material file as its own texture, which must not send the loader round
    // in circles.
    const MaterialTexture itself{std::string(kMaterial), 0.5f};
    Bytes file = WriteMaterials({{}, {{"\\skin.tga", 0}, asStored}, std::vector(7, itself), {asStored}});
    // Turns the first four bytes around, and the file has to load all the same.
    std::reverse(file.begin(), file.begin() + 4);
    m_store.Put(kMaterial, file);

    VMaterial material;
    ASSERT_TRUE(material.LoadMaterialFromPakFile(kMaterial, file));
    EXPECT_EQ(material.m_dwNumMaterials, 7u);
    // A texture that cannot be loaded leaves a null slot, so the slots after it keep their
    // numbers.
    EXPECT_FALSE(material.GetTexture(0) || material.IsOpacityMap(0) || material.GetTexture(2));
    EXPECT_TRUE(material.GetTexture(1) && material.IsOpacityMap(1) && material.m_bOpacity);
    // The skin is one pixel wide, so each of its four rows is a run of its own: two of red, index
    // 0, then two of blue, index 1.
    EXPECT_EQ(material.GetSpriteData(1)->runs, (Bytes{1, 255, 0, 1, 255, 0, 1, 255, 1, 1, 255, 1}));
    EXPECT_EQ(Find(kMaterial)->texture.Get(), material.GetTexture(1));

    m_store.Put(R"(\bare.mtl)", WriteMaterials({{{R"(C:\missing.tga)"}}}));
    const FrameData* placeholder = Find(R"(\bare.mtl)");
    ASSERT_TRUE(placeholder && !placeholder->texture);
    // The placeholder is 64 by 64 without a texture. A row packs into a count, an alpha and 64
    // indices, hence 64 * 66 bytes.
    EXPECT_EQ(std::tuple(placeholder->info.pFwidth, placeholder->sprPacked.size(), placeholder->palRGBA[0]),
              std::tuple(64, 64u * 66, 128));
}

TEST_F(Models, PicturesComeBackAfterEviction)
{
    const host::Path png = m_store.Root() / "picture.png";
    ASSERT_TRUE((host::Image{3, 2, std::vector(6, host::kGreen)}.SavePng(png)));
    m_store.Put(R"(\picture.png)", host::ReadFile(png).value());
    EXPECT_EQ(Find(R"(\picture.png)"), nullptr) << "decoded on the worker";

    for (int round = 0; round < 2; ++round) {
        // The material is looked up like a picture and answers with its skin, so its height is 4
        // as well.
        for (const auto& [name, height] : {std::pair{kSkin, 4}, {kMaterial, 4}, {R"(\picture.png)", 2}}) {
            const FrameData* frame = AwaitFrame(name);
            ASSERT_TRUE(frame && frame->texture) << name << ", round " << round;
            EXPECT_EQ(frame->H, height);
        }
        // Moving the clock makes the frames old without waiting. All three must go, or the second
        // round would be answered from the cache and prove nothing about reloading.
        host::AdvanceClock(std::chrono::seconds(31));
        std::vector<DelStruct> evicted;
        EXPECT_EQ(SprManager::getInstance()->GetCache().clean(evicted, false), 3);
    }
}
