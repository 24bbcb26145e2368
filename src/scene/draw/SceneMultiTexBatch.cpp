#include "scene/draw/SceneMultiTexBatch.h"

#include "host/render/Renderer.h"

#include <algorithm>

namespace {

constexpr std::string_view kVertexStage = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying highp vec2 v_texCoord;
varying mediump float v_texIndex;

void main()
{
    gl_Position = u_MVPMatrix * vec4(a_position.xy, 0.0, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_texIndex = a_position.z;
}
)";

// GLSL ES 1.00 cannot index samplers by a varying. Medium precision would miss texels of a 2048-pixel atlas page.
constexpr std::string_view kFragmentStage = R"(
uniform sampler2D u_tex0, u_tex1, u_tex2, u_tex3, u_tex4, u_tex5, u_tex6, u_tex7;
varying lowp vec4 v_fragmentColor;
#ifdef GL_FRAGMENT_PRECISION_HIGH
varying highp vec2 v_texCoord;
#else
varying mediump vec2 v_texCoord;
#endif
varying mediump float v_texIndex;

void main()
{
    lowp vec4 texel;
    if (v_texIndex < 0.5)      texel = texture2D(u_tex0, v_texCoord);
    else if (v_texIndex < 1.5) texel = texture2D(u_tex1, v_texCoord);
    else if (v_texIndex < 2.5) texel = texture2D(u_tex2, v_texCoord);
    else if (v_texIndex < 3.5) texel = texture2D(u_tex3, v_texCoord);
    else if (v_texIndex < 4.5) texel = texture2D(u_tex4, v_texCoord);
    else if (v_texIndex < 5.5) texel = texture2D(u_tex5, v_texCoord);
    else if (v_texIndex < 6.5) texel = texture2D(u_tex6, v_texCoord);
    else                       texel = texture2D(u_tex7, v_texCoord);
    gl_FragColor = v_fragmentColor * texel;
}
)";

constexpr std::array kUniforms{"u_MVPMatrix", "u_tex0", "u_tex1", "u_tex2", "u_tex3",
                               "u_tex4",      "u_tex5", "u_tex6", "u_tex7"};

bool HasAllInputs(const host::Shader& program)
{
    return program.HasAttribute("a_position") &&
           std::ranges::all_of(kUniforms, [&](const char* name) { return program.HasUniform(name); });
}

} // namespace

bool SceneMultiTexBatch::begin(host::Renderer& renderer)
{
    m_pRenderer = &renderer;
    ensureInit();
    m_quads.Clear();
    m_nSlotCount = 0;
    m_nFlushCount = 0;
    return ready();
}

bool SceneMultiTexBatch::addQuad(host::Texture* pTexture, host::Blend blend, const host::Quad& quad)
{
    if (!ready() || !pTexture || !pTexture->HasStorage())
        return false;
    if (blend != m_blend || m_quads.GetCount() == kMaxQuads)
        flush();
    auto slot = findOrAddSlot(pTexture);
    if (!slot) {
        flush();
        slot = findOrAddSlot(pTexture);
    }
    m_blend = blend;
    m_quads.Append(quad, static_cast<float>(*slot));
    return true;
}

void SceneMultiTexBatch::flush()
{
    if (ready() && !m_quads.IsEmpty())
        emit();
    m_quads.Clear();
    m_nSlotCount = 0;
}

void SceneMultiTexBatch::destroy()
{
    m_program.Reset();
    m_bTried = false;
}

void SceneMultiTexBatch::ensureInit()
{
    if (m_program && !m_program->IsUsable())
        destroy();
    if (std::exchange(m_bTried, true))
        return;
    m_program = host::Shader::Create(kVertexStage, kFragmentStage);
    if (m_program && !HasAllInputs(*m_program))
        m_program.Reset();
}

std::optional<size_t> SceneMultiTexBatch::findOrAddSlot(host::Texture* pTexture)
{
    for (size_t slot = 0; slot < m_nSlotCount; ++slot) {
        if (m_slotTex[slot] == pTexture)
            return slot;
    }
    if (m_nSlotCount == kSlots)
        return std::nullopt;
    m_slotTex[m_nSlotCount] = pTexture;
    return m_nSlotCount++;
}

void SceneMultiTexBatch::emit()
{
    // Every sampler needs a live texture, whether a vertex picks it or not.
    std::ranges::fill(std::span(m_slotTex).subspan(m_nSlotCount), m_slotTex.front());
    m_quads.Draw(*m_pRenderer, m_slotTex, m_blend, m_program);
    ++m_nFlushCount;
}
