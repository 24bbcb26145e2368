// The stone guardian: a mesh of blocks whose upper half sways.
#include "testbed/sample/Content.h"
#include "testbed/writer/ModelWriter.h"

#include <cmath>
#include <numbers>

namespace testbed {
namespace {

/// The client does not light a mesh, so the texture is a strip of swatches: a row of shades for each stuff.
enum Stuff { kStone, kMoss, kGlow, kStuffs };
constexpr uint32_t kStuffColors[kStuffs] = {0xB4B4A8, 0x789458, 0x70F0E8};
constexpr float kFaceLight[] = {0.85f, 0.5f, 0.4f, 1, 0.6f, 0.78f}; // -x, +x, -y, +y, -z, +z
constexpr int kSwatch = 4;
constexpr int kTextureSide = 32;
constexpr float kWaist = 40;
/// The client scales a model's bounds to a fixed height and draws their middle a little above the point that the figure
/// stands on. Two loose vertices, far above and a little below, leave the statue small enough for the column that a tap
/// picks it by, and its plinth on that point: a figure's pixels below the point or above the column are seen and not
/// tapped.
constexpr float kHeadroom = 441;
constexpr float kFootroom = -39;

struct Block {
    VPoint centre; ///< one off the middle is mirrored
    VPoint half;
    Stuff stuff = kStone;
};

const Block kBlocks[] = {
    {{0, 4, 0}, {30, 4, 22}, kMoss},  {{11, 12, 3}, {8, 4, 11}},        {{11, 27, 0}, {7, 12, 7}},
    {{0, 43, 0}, {18, 5, 11}, kMoss}, {{0, 62, 0}, {20, 15, 12}},       {{0, 64, 12}, {4, 4, 1}, kGlow},
    {{28, 73, 0}, {9, 7, 10}, kMoss}, {{29, 56, 0}, {6, 11, 6}},        {{29, 42, 2}, {8, 7, 8}},
    {{0, 87, 2}, {10, 10, 10}},       {{0, 96, 3}, {13, 3, 12}, kMoss}, {{5, 88, 12}, {2.5, 1.5, 1}, kGlow},
    {{10, 103, 2}, {2, 5, 2}},
};

void AddBlock(MeshModel& model, const Block& block)
{
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const float sign = face % 2 ? 1 : -1;
        const auto first = static_cast<uint32_t>(model.positions.size());
        for (const auto& [u, v] : {std::pair{-1.0f, -1.0f}, {1, -1}, {1, 1}, {-1, 1}}) {
            VPoint corner = block.centre;
            corner[axis] += sign * block.half[axis];
            corner[(axis + 1) % 3] += sign * u * block.half[(axis + 1) % 3];
            corner[(axis + 2) % 3] += v * block.half[(axis + 2) % 3];
            model.bones[block.centre[1] > kWaist].weights.emplace_back(model.positions.size(), 1);
            model.positions.push_back(corner);
            const auto middle = [](int swatch) { return (swatch + 0.5f) * kSwatch / kTextureSide; };
            model.texcoords.push_back({middle(face), 1 - middle(block.stuff), 0});
        }
        model.faces.push_back({first, first + 1, first + 2});
        model.faces.push_back({first, first + 2, first + 3});
    }
}

MeshModel Model()
{
    MeshModel model;
    model.bones = {{"Root", "", kIdentityMatrix, {}}, {"Top", "Root", kIdentityMatrix, {}}};
    for (Block block : kBlocks) {
        AddBlock(model, block);
        block.centre[0] = -block.centre[0];
        if (block.centre[0] != 0)
            AddBlock(model, block);
    }
    for (const float height : {kHeadroom, kFootroom}) {
        model.bones[0].weights.emplace_back(model.positions.size(), 1);
        model.positions.push_back({0, height, 0});
        model.texcoords.push_back({});
    }
    return model;
}

VAniFile::Anim Sway()
{
    constexpr uint32_t kFrames = 9;
    VAniFile::Anim anim{
        .numBone = 2, .numFrames = kFrames, .frameLength = 0.25f, .boneNames = {"Root", "Top"}, .matrices{}};
    anim.matrices.assign(kFrames, kIdentityMatrix);
    for (uint32_t frame = 0; frame < kFrames; ++frame) {
        const float turn = 0.18f * std::sin(2 * std::numbers::pi_v<float> * frame / (kFrames - 1));
        const float c = std::cos(turn);
        const float s = std::sin(turn);
        anim.matrices.push_back({c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1});
    }
    return anim;
}

Bytes Swatches()
{
    SpriteImage image = SpriteImage::Filled(kTextureSide, kTextureSide, {0, 0, 0, 255});
    for (int y = 0; y < kStuffs * kSwatch; ++y) {
        for (int x = 0; x < std::ssize(kFaceLight) * kSwatch; ++x) {
            const auto lit = [&](int shift) {
                return static_cast<uint8_t>((kStuffColors[y / kSwatch] >> shift & 0xFF) * kFaceLight[x / kSwatch]);
            };
            image.Set(x, y, {lit(16), lit(8), lit(0), 255});
        }
    }
    return WriteTga(kTextureSide, kTextureSide, image.rgba);
}

const Maker kGuardianModel([](Content& content) {
    content.Add(R"(\model\guardian\guardian.mesh)", WriteMesh(Model()));
    content.Add(R"(\model\guardian\guardian.mtl)", WriteMaterials({{{.path = R"(art\stone.tga)"}}}));
    content.Add(R"(\model\guardian\guardian.ani)", WriteAnimations({Sway()}));
    content.Add(R"(\model\guardian\texture\stone.tga)", Swatches());
});

} // namespace
} // namespace testbed
