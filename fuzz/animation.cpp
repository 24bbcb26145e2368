// An animation file from outside, posing the sample mesh at points through each of its animations.
#include "fuzz/FuzzStage.h"
#include "graphics/mesh/VAniFile.h"
#include "graphics/mesh/VMeshFile.h"
#include "testbed/writer/ModelWriter.h"
#include "tests/support/HostFixture.h"

namespace {

ORVO_FUZZ_STAGE(ModelStage, HostFixture);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Stage<ModelStage>();
    // Built on the first input and shared by the later ones, so what an input attaches to it must
    // be detached before returning.
    static VMeshFile* const mesh = [] {
        auto* file = new VMeshFile;
        file->LoadMeshFromPakFile(testbed::WriteMesh(testbed::SampleMesh()));
        return file;
    }();
    VAniFile animation;
    if (!animation.LoadAnimationFromPakFile(FuzzBytes(data, size)))
        return 0;
    mesh->m_pAniFile = &animation;
    if (mesh->GetSprite3D(nullptr)) {
        // The bound is inclusive: with two animations, index 2 is played too, one past the last.
        for (size_t nAnim = 0; nAnim <= std::min<size_t>(animation.m_anims.size(), 8); ++nAnim) {
            for (const float fPercent : {-0.5f, 0.0f, 0.3f, 0.999f, 1.0f, 7.0f})
                mesh->PlayAnimation(nAnim, fPercent);
        }
    }
    // The animation dies on return while the mesh lives on, so a pointer left here would dangle
    // into the next input.
    mesh->m_pAniFile = nullptr;
    mesh->PlayAnimation(0, 0);
    return 0;
}
