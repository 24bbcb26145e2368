// A model from outside: its mesh built, posed by the sample animation and bound to the sample mesh's socket; or its
// material file, with the textures it names. The first byte chooses the kind.
#include "fuzz/FuzzStage.h"
#include "graphics/mesh/VAniFile.h"
#include "graphics/mesh/VMaterial.h"
#include "graphics/mesh/VMeshFile.h"
#include "testbed/writer/ModelWriter.h"
#include "tests/support/HostFixture.h"

namespace {

ORVO_FUZZ_STAGE(ModelStage, HostFixture);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Stage<ModelStage>();
    static VAniFile* const animation = [] {
        auto* file = new VAniFile;
        file->LoadAnimationFromPakFile(testbed::WriteAnimations({testbed::SampleAnimation()}));
        return file;
    }();
    static VMeshFile* const holder = [] {
        auto* mesh = new VMeshFile;
        mesh->LoadMeshFromPakFile(testbed::WriteMesh(testbed::SampleMesh()));
        return mesh;
    }();
    if (size == 0)
        return 0;
    const ByteSpan file = FuzzBytes(data + 1, size - 1);
    if (data[0] % 2) {
        VMaterial material;
        if (material.LoadMaterialFromPakFile(R"(\model\fuzzed.mtl)", file)) {
            for (size_t slot = 0; slot <= VMaterial::kSlots; ++slot)
                material.GetSpriteData(slot);
        }
        return 0;
    }

    VMeshFile mesh;
    if (!mesh.LoadMeshFromPakFile(file))
        return 0;
    mesh.FindBone("Top");
    mesh.m_pAniFile = animation;
    if (mesh.GetSprite3D(nullptr)) {
        mesh.PlayAnimation(0, 0.5f);
        mesh.PlayAnimation(1, 2.0f);
    }
    holder->GetSprite3D(nullptr);
    holder->PlayAnimation(0, 0.25f);
    if (mesh.Bind(holder, "hand"))
        mesh.PlaySocket();
    mesh.ReleaseSprite();
    return 0;
}
