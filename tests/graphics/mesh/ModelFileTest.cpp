/*
 * These tests build model files in memory with the testbed's writers, feed them to the mesh,
 * animation, effect, material and TGA readers, and compare what comes back. Damaged input is made
 * from the same valid bytes, by cutting them or overwriting four bytes. The manager tests put
 * files into a ScratchStore before loading by name, and follow the id and the list position that
 * each load writes back to its caller.
 */
#include "base/container/ByteWriter.h"
#include "base/file/KFilePath.h"
#include "graphics/mesh/TeskImageMgr.h"
#include "graphics/mesh/TgaImage.h"
#include "graphics/mesh/VMaterial.h"
#include "graphics/mesh/VMeshFile.h"
#include "host/app/Clock.h"
#include "testbed/writer/ModelWriter.h"
#include "tests/support/ScratchStore.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

Bytes Patched(const Bytes& file, size_t offset, uint32_t value)
{
    ByteWriter writer;
    writer.WriteBytes(file).Patch(offset, value);
    return writer.Take();
}

/// Each cut is a buffer of its own, so that the address sanitizer sees a read past its end.
void ExpectEveryCutFails(const Bytes& file, const std::function<bool(ByteSpan)>& load)
{
    // The whole file has to load first, or the failures of its cuts would prove nothing.
    EXPECT_TRUE(load(file));
    for (size_t length = 0; length < file.size(); ++length)
        EXPECT_FALSE(load(Bytes(file.begin(), file.begin() + length))) << length;
}

// The header's first byte announces an image id of one byte. That is the "i" written after the 18
// header bytes, so pixel data starts at offset 19 and a reader has to skip the id.
Bytes Tga(uint8_t type, uint16_t width, uint16_t height, uint8_t descriptor, const Bytes& data)
{
    ByteWriter file;
    file.Write(std::array<uint8_t, 12>{1, 0, type}).Write(width).Write(height).Write(uint8_t{24}).Write(descriptor);
    return file.WriteText("i").WriteBytes(data).Take();
}

Bytes DecodedPixels(const Bytes& file)
{
    const host::Image image = DecodeTga(file).value();
    return {image.GetBytes().begin(), image.GetBytes().end()};
}

} // namespace

TEST(MeshFile, SortsFacesIntoSubsetsAndReadsTheSkeleton)
{
    MeshModel model = SampleMesh();
    // The second coordinate comes back as 1 - v, here 0.75, and the third is dropped.
    model.texcoords[0] = {0.5f, 0.25f, 9};
    model.faces = {{0, 1, 2}, {1, 3, 2}, {0, 1, 4}, {3, 2, 1}};
    // Subset 4 makes five lists although numSubsets says 2. The face marked -1 joins subset 0,
    // ahead of {3, 2, 1}, and the face that names vertex 4 appears in no list.
    model.faceSubsets = {4, -1, 0, 0};
    model.numSubsets = 2;
    model.boneExtension = true;
    model.bones.push_back({"Arm_FL_01", "Top", {}, {}});
    // A socket whose parent bone isn't found is left out. "TOP" still finds bone 1, since the case
    // of names doesn't count.
    model.sockets = {{"Lost", "nobody"}, {"Hand", "TOP"}};
    VMeshFile mesh;
    ASSERT_TRUE(mesh.LoadMeshFromPakFile(WriteMesh(model)));

    EXPECT_EQ(mesh.m_subsetIndices, (std::vector<std::vector<uint16_t>>{{1, 3, 2, 3, 2, 1}, {}, {}, {}, {0, 1, 2}}));
    EXPECT_EQ(mesh.m_texcoords[0], (VMeshFile::TexCoord{0.5f, 0.75f}));
    EXPECT_EQ(std::pair(mesh.m_aabbMin, mesh.m_aabbMax), std::pair(VPoint{-20, 0, 0}, VPoint{20, 100, 0}));
    ASSERT_EQ(mesh.m_bones.size(), 3u);
    EXPECT_EQ(mesh.m_bones[1].localWorldCur, Translation(0, 100, 0));
    EXPECT_EQ(std::pair(mesh.m_bones[2].name, mesh.m_bones[2].isFlex), std::pair(std::string("arm_fl_01"), true));
    ASSERT_EQ(mesh.m_sockets.size(), 1u);
    EXPECT_EQ(mesh.m_sockets[0].parentBone, 1);

    // With 255 bones the mesh still loads, but without a skeleton, and nothing remains of the
    // bones and sockets that the same object held before.
    model.bones.resize(255);
    ASSERT_TRUE(mesh.LoadMeshFromPakFile(WriteMesh(model)));
    EXPECT_TRUE(mesh.m_bones.empty() && mesh.m_sockets.empty());
}

TEST(ModelFiles, AnimationsEndAtAnUnknownRecordAndEffectsKeepTheirTracks)
{
    std::vector animations(3, SampleAnimation());
    // Reading stops at the second record, so the valid third one is lost too, yet the load
    // succeeds with the first.
    animations[1].type = 12;
    VAniFile ani;
    ASSERT_TRUE(ani.LoadAnimationFromPakFile(WriteAnimations(animations)));
    ASSERT_EQ(ani.m_anims.size(), 1u);
    EXPECT_EQ(ani.m_anims[0].boneNames, (std::vector<std::string>{"root", "top"}));

    const Bytes file = WriteEffects(900, SampleEffects());
    EXPECT_EQ(file.size(), 32u + 440 + 144 + (24 + 16) + (24 + 16));
    VSFXFile sfx;
    ASSERT_TRUE(sfx.LoadSFXFromBuffer(file));
    EXPECT_EQ(sfx.m_dwTotalTime, 900u);
    const VEffectInfo& mesh = sfx.m_sEffectInfo.at(0);
    const VEffectInfo& sprite = sfx.m_sEffectInfo.at(1);
    EXPECT_EQ(std::tuple(mesh.szAni, mesh.pPos.at(0).z, mesh.pPosStartTime.at(0)), std::tuple("a.ani", 3.f, 40u));
    EXPECT_EQ(std::tuple(sprite.uNameId1, sprite.fSprParam2), std::tuple(g_Name2IdLow("glow.spr"), 1.5f));
    EXPECT_EQ(sprite.pColor, SampleEffects()[1].pColor);
    EXPECT_EQ(sprite.pColorStartTime, SampleEffects()[1].pColorStartTime);
}

TEST(ModelFiles, CutFilesAndImpossibleCountsFail)
{
    const auto loadsMesh = [](ByteSpan file) { return VMeshFile().LoadMeshFromPakFile(file); };
    const auto loadsAnimation = [](ByteSpan file) { return VAniFile().LoadAnimationFromPakFile(file); };
    const auto loadsEffects = [](ByteSpan file) { return VSFXFile().LoadSFXFromBuffer(file); };
    const Bytes mesh = WriteMesh(SampleMesh());
    const Bytes animation = WriteAnimations({SampleAnimation()});
    const Bytes effects = WriteEffects(1, SampleEffects());

    // A mesh can load without its skeleton, so a load that yields no bones counts as a failure
    // here.
    ExpectEveryCutFails(mesh, [](ByteSpan file) {
        VMeshFile loaded;
        return loaded.LoadMeshFromPakFile(file) && !loaded.m_bones.empty();
    });
    ExpectEveryCutFails(animation, loadsAnimation);
    ExpectEveryCutFails(effects, loadsEffects);
    ExpectEveryCutFails(WriteMaterials({{}, {{"no folder"}}}),
                        [](ByteSpan file) { return VMaterial().LoadMaterialFromPakFile("a", file); });
    ExpectEveryCutFails(WriteTga(2, 1, Bytes(8)), [](ByteSpan file) { return DecodeTga(file).has_value(); });

    // The largest positive 32-bit value overflows a signed 32-bit size once multiplied by any
    // element size above one. Each offset is patched in a fresh copy.
    for (const size_t count : {144, 148, 152})
        EXPECT_FALSE(loadsMesh(Patched(mesh, count, 0x7FFFFFFF))) << count;
    MeshModel farSubset = SampleMesh();
    // The list of subsets grows to the highest number named, so this one must be refused before
    // anything is sized by it.
    farSubset.faceSubsets = {0, 0x7FFFFFFF};
    EXPECT_FALSE(loadsMesh(WriteMesh(farSubset)));
    EXPECT_FALSE(loadsAnimation(Patched(animation, 12 + 38, 0)));
    EXPECT_FALSE(loadsAnimation(Patched(animation, 12 + 38, 65535)));
    EXPECT_FALSE(loadsEffects(Patched(effects, 8, 0xFFFFFFFF)));
    EXPECT_FALSE(loadsEffects(Patched(effects, 32 + 440 + 144, 0xFFFFFFFF)));
    // The packet itself is well formed, a run of 128 pixels, but the stated size would need about
    // 17 GB at four bytes a pixel.
    EXPECT_FALSE(DecodeTga(Tga(10, 65535, 65535, 0, {0xFF, 1, 2, 3})));
}

// Pixels are stored as blue, green, red and come out as red, green, blue, 255. Descriptor 0 means
// the bottom row comes first, so bytes 7 to 12 become the top row. 0x30 means top row first but
// right to left, so the first stored pixel ends up on the right. In the packed data 0x84 is a run
// of five and 0x01 announces two literal pixels.
TEST(TgaImage, FollowsTheDescriptorAndDecodesRunsRowByRow)
{
    const Bytes plain = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(DecodedPixels(Tga(2, 2, 2, 0x00, plain)),
              (Bytes{9, 8, 7, 255, 12, 11, 10, 255, 3, 2, 1, 255, 6, 5, 4, 255}));
    EXPECT_EQ(DecodedPixels(Tga(2, 2, 1, 0x30, plain)), (Bytes{6, 5, 4, 255, 3, 2, 1, 255}));

    // A run of five is cut at the row's end; the second row ends with the data, and nothing is mirrored.
    EXPECT_EQ(DecodedPixels(Tga(10, 2, 2, 0x30, {0x84, 1, 2, 3, 0x01, 4, 5, 6, 7})),
              (Bytes{3, 2, 1, 255, 3, 2, 1, 255, 6, 5, 4, 255, 0, 0, 0, 0}));
}

TEST(Material3D, FindsTheDiffuseTexturesName)
{
    std::string file = std::string(10, ' ') + "MAP_DIFFUSE....C:\\tex\\Bo\tdy.TGA";
    VMaterial3D material;
    // The key and path end well within 200 bytes, so it is the length alone that gets this file
    // refused.
    file.resize(200);
    EXPECT_FALSE(material.parseMaterialData(AsBytes(file)));
    file.resize(300);
    ScratchStore store;
    // The lookup ignores case, takes either slash and supplies the leading one. Of the path only
    // the file name is kept, without its tab.
    store.Put(R"(\model\a.mtl)", file);
    EXPECT_TRUE(material.loadMaterial("Model/A.mtl"));
    EXPECT_EQ(material.m_textureName, "Body.TGA");
}

TEST(ModelManager, StaleIdsKeepTheListSortedAndLoadNothingTwice)
{
    ScratchStore store;
    TeskImageMgr manager;
    // The map orders the names by id, the order expected of the manager's list, so the loop
    // counter below is also the list position.
    std::map<uint32_t, std::string> names;
    for (const char* name : {R"(\a.mesh)", R"(\bb.mesh)", R"(\ccc.mesh)", R"(\dddd.mesh)"}) {
        store.Put(name, WriteMesh(SampleMesh()));
        names[g_Name2IdLow(name)] = name;
    }
    const auto load = [&](std::string_view name) {
        // Neither value fits any name. Both must be rewritten by the load, even when the file is
        // missing.
        uint32_t staleId = 1;
        int16_t hint = 99;
        VMeshFile* mesh = manager.LoadMeshFromFile(name, staleId, hint);
        EXPECT_EQ(staleId, g_Name2IdLow(name));
        EXPECT_EQ(hint, manager.FindImage_Mesh(staleId, -1));
        return mesh;
    };

    std::vector<VMeshFile*> meshes;
    for (const auto& [id, name] : names)
        meshes.push_back(load(name));
    int index = 0;
    for (const auto& [id, name] : names) {
        EXPECT_EQ(manager.FindImage_Mesh(id, 2), index);
        EXPECT_EQ(load(name), meshes[index++]);
    }
    EXPECT_EQ(load(R"(\missing.mesh)"), nullptr);
}

TEST(ModelManager, BalanceDropsWhatIsUnusedAndLeavesNoPointerToIt)
{
    host::UseManualClock();
    ScratchStore store;
    store.Put(R"(\a.mesh)", WriteMesh(SampleMesh()));
    store.Put(R"(\a.ani)", WriteAnimations({SampleAnimation()}));
    store.Put(R"(\a.mtl)", WriteMaterials({{{"no folder"}}}));
    TeskImageMgr manager;
    uint32_t ids[3] = {};
    int16_t hints[3] = {-1, -1, -1};
    VMeshFile* mesh = manager.LoadMeshFromFile(R"(\A.mesh)", ids[0], hints[0]);
    mesh->m_pAniFile = manager.LoadAnimationFromFile(R"(\a.ani)", ids[1], hints[1]);
    // The material is found from a mesh name by replacing the extension, so this opens \a.mtl.
    EXPECT_NE(manager.LoadMaterialFromFile(R"(\a.mesh2)", ids[2], hints[2]), nullptr);

    // After 12 seconds unused the animation stays, after 13 it goes. Loading the mesh again in
    // between renews it alone, so it outlives the second balance and its pointer to the animation
    // is cleared.
    host::AdvanceClock(std::chrono::seconds(12));
    manager.CheckBalance();
    EXPECT_NE(mesh->m_pAniFile, nullptr);
    EXPECT_EQ(manager.LoadMeshFromFile(R"(\A.mesh)", ids[0], hints[0]), mesh);
    host::AdvanceClock(std::chrono::seconds(1));
    manager.CheckBalance();
    EXPECT_EQ(mesh->m_pAniFile, nullptr);
    EXPECT_EQ(manager.FindImage_Ani(ids[1], 0), -1);
    EXPECT_EQ(manager.FindImage_Mat(ids[2], 0), -1);
}

TEST(ModelManager, LongAnimationMaterialAndEffectNamesAreCut)
{
    ScratchStore store;
    const std::string animation = R"(\)" + std::string(260, 'a') + ".ani";
    const std::string material = R"(\)" + std::string(260, 'm') + ".mtl";
    const std::string effect = R"(\)" + std::string(130, 'e') + ".3de";
    // The files are stored under the cut names, 255 characters or 127 for effects, so a load
    // succeeds only if the manager cuts at the same length. The extension is lost with the rest.
    store.Put(animation.substr(0, 255), WriteAnimations({SampleAnimation()}));
    store.Put(material.substr(0, 255), WriteMaterials({{{"no folder"}}}));
    store.Put(effect.substr(0, 127), WriteEffects(1000, {}));
    TeskImageMgr manager;
    uint32_t id = 0;
    int16_t hint = -1;
    EXPECT_NE(manager.LoadAnimationFromFile(animation, id, hint), nullptr);
    // The assignments reset both variables and pass them by reference, so nothing carries over
    // from the previous load.
    EXPECT_NE(manager.LoadMaterialFromFile(material, id = 0, hint = -1), nullptr);
    EXPECT_NE(manager.LoadSFXFromFile(effect, id = 0, hint = -1), nullptr);
}
