/*
 * Queues quads in groups of one texture and blend, then replays the groups into a batch that
 * leaves as one draw call. addQuad fills m_pending and m_groups; drawGroups feeds them to batch,
 * which gives each texture a slot and draws what it holds when a quad does not fit. Quads can thus
 * wait at two levels, and flush empties the groups before the batch. begin must come first, since
 * it sets the renderer and builds the shader on which ready depends.
 */
#include "scene/draw/SceneMultiTexBatch.h"

#include "host/render/Renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>

namespace {

// The slot is taken out of z and the position gets 0 there, so that a slot number cannot push a
// quad out of the clip range.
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

// GLSL ES 1.00 cannot index samplers by a varying, so the sampler is picked in a chain of branches. A software
// rasteriser runs every branch, fetch included, for every pixel: a batch of fewer textures gets a chain of that length.
// Medium precision would miss texels of a 2048-pixel atlas page.
std::string FragmentStage(size_t slots)
{
    std::string source = R"(
varying lowp vec4 v_fragmentColor;
#ifdef GL_FRAGMENT_PRECISION_HIGH
varying highp vec2 v_texCoord;
#else
varying mediump vec2 v_texCoord;
#endif
varying mediump float v_texIndex;
)";
    for (size_t slot = 0; slot < slots; ++slot)
        source += fmt::format("uniform sampler2D u_tex{};\n", slot);
    source += "void main()\n{\n    lowp vec4 texel;\n";
    // The slot arrives as an interpolated float, so each test lies halfway between two whole
    // numbers. With three slots, slot 1 fails the test against 0.5 and passes the one against 1.5;
    // slot 2 fails both and falls to the last branch, which has no test.
    for (size_t slot = 0; slot + 1 < slots; ++slot) {
        source += fmt::format("    {}if (v_texIndex < {}.5) texel = texture2D(u_tex{}, v_texCoord);\n",
                              slot == 0 ? "" : "else ", slot, slot);
    }
    source += fmt::format("    {}texel = texture2D(u_tex{}, v_texCoord);\n", slots == 1 ? "" : "else ", slots - 1);
    source += "    gl_FragColor = v_fragmentColor * texel;\n}\n";
    return source;
}

bool HasAllInputs(const host::Shader& program, size_t slots)
{
    if (!program.HasAttribute("a_position") || !program.HasUniform("u_MVPMatrix"))
        return false;
    for (size_t slot = 0; slot < slots; ++slot) {
        if (!program.HasUniform(fmt::format("u_tex{}", slot).c_str()))
            return false;
    }
    return true;
}

} // namespace

bool SceneMultiTexBatch::begin(host::Renderer& renderer)
{
    m_pRenderer = &renderer;
    m_fAreaForAnotherTexture =
        renderer.IsSoftware() ? kSoftwareAreaForAnotherTexture : std::numeric_limits<float>::infinity();
    ensureInit();
    // Quads still queued from an earlier pass are dropped here, not drawn.
    m_quads.Clear();
    m_pending.clear();
    m_groups.clear();
    m_nSlotCount = 0;
    m_fArea = 0;
    m_nFlushCount = 0;
    return ready();
}

bool SceneMultiTexBatch::addQuad(host::Texture* pTexture, host::Blend blend, const host::Quad& quad)
{
    if (!ready() || !pTexture || !pTexture->HasStorage())
        return false;
    // The groups move into the batch, which may hold them until a later flush. Links between quads
    // are indices into m_pending, so groups and quads have to be emptied together.
    if (m_pending.size() == kMaxQuads)
        drawGroups();
    Box box{quad[0].x, quad[0].y, quad[0].x, quad[0].y};
    for (const host::Vertex& corner : quad) {
        box = {std::min(box.minX, corner.x), std::min(box.minY, corner.y), std::max(box.maxX, corner.x),
               std::max(box.maxY, corner.y)};
    }
    box = {box.minX - 1, box.minY - 1, box.maxX + 1, box.maxY + 1};

    const auto index = static_cast<uint32_t>(m_pending.size());
    m_pending.push_back({quad, box, kNone});
    if (Group* pGroup = findGroup(pTexture, blend, box)) {
        m_pending[pGroup->last].next = index;
        pGroup->last = index;
        pGroup->box = {std::min(pGroup->box.minX, box.minX), std::min(pGroup->box.minY, box.minY),
                       std::max(pGroup->box.maxX, box.maxX), std::max(pGroup->box.maxY, box.maxY)};
    } else {
        m_groups.push_back({pTexture, blend, box, index, index});
    }
    return true;
}

// For textures A, B, A, the third quad joins the first group if its box clears the quads of B, and
// the order becomes A, A, B. If it meets one of them, it must stay above B, and null makes addQuad
// start a new group. Running out of look-back also gives null, which costs a group but keeps the
// order.
SceneMultiTexBatch::Group* SceneMultiTexBatch::findGroup(host::Texture* pTexture, host::Blend blend, const Box& box)
{
    size_t nLookedAt = 0;
    for (auto group = m_groups.rbegin(); group != m_groups.rend(); ++group) {
        if (group->pTexture == pTexture && group->blend == blend)
            return &*group;
        if (++nLookedAt > kLookBack)
            return nullptr;
        // The group's box encloses its quads, so missing it proves a miss of each and spares the
        // walk along the links.
        if (!group->box.Meets(box))
            continue;
        for (uint32_t i = group->first; i != kNone; i = m_pending[i].next) {
            if (m_pending[i].box.Meets(box) || ++nLookedAt > kLookBack)
                return nullptr;
        }
    }
    return nullptr;
}

void SceneMultiTexBatch::drawGroups()
{
    for (const Group& group : m_groups) {
        for (uint32_t i = group.first; i != kNone; i = m_pending[i].next)
            batch(group.pTexture, group.blend, m_pending[i].quad);
    }
    m_groups.clear();
    m_pending.clear();
}

void SceneMultiTexBatch::batch(host::Texture* pTexture, host::Blend blend, const host::Quad& quad)
{
    if (blend != m_blend || m_quads.GetCount() == kMaxQuads)
        drawBatch();
    // The area is tested before the quad is added: a batch of 1000 pixels still takes a new
    // texture with a quad of 2000, and at 3000 the next new texture starts another batch. Textures
    // that already have a slot may go on joining.
    if (m_fArea >= m_fAreaForAnotherTexture && !hasSlot(pTexture))
        drawBatch();
    auto slot = findOrAddSlot(pTexture);
    if (!slot) {
        // All slots are taken. drawBatch sets their count to 0, so the second search finds room.
        drawBatch();
        slot = findOrAddSlot(pTexture);
    }
    m_blend = blend;
    m_quads.Append(quad, static_cast<float>(*slot));
    m_fArea += std::abs((quad[3].x - quad[0].x) * (quad[3].y - quad[0].y));
}

void SceneMultiTexBatch::flush()
{
    drawGroups();
    drawBatch();
}

void SceneMultiTexBatch::drawBatch()
{
    if (ready() && !m_quads.IsEmpty())
        emit();
    m_quads.Clear();
    m_nSlotCount = 0;
    m_fArea = 0;
}

void SceneMultiTexBatch::destroy()
{
    for (host::RefPtr<host::Shader>& program : m_programs)
        program.Reset();
    m_tried.fill(false);
}

void SceneMultiTexBatch::ensureInit()
{
    // The shader for eight textures is probed on behalf of all. destroy also clears m_tried,
    // without which programFor would not build them again.
    if (m_programs.back() && !m_programs.back()->IsUsable())
        destroy();
    programFor(kSlots);
}

host::Shader* SceneMultiTexBatch::programFor(size_t slots)
{
    // Needs slots from 1 to kSlots, as 0 would wrap the index. The mark is set before building, so
    // a failure leaves null behind it and later calls answer null at once.
    host::RefPtr<host::Shader>& program = m_programs[slots - 1];
    if (!std::exchange(m_tried[slots - 1], true)) {
        program = host::Shader::Create(kVertexStage, FragmentStage(slots));
        if (program && !HasAllInputs(*program, slots))
            program.Reset();
    }
    return program;
}

bool SceneMultiTexBatch::hasSlot(host::Texture* pTexture) const
{
    const auto used = std::span(m_slotTex).first(m_nSlotCount);
    return std::ranges::find(used, pTexture) != used.end();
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
    host::Shader* pProgram = programFor(m_nSlotCount);
    size_t nSamplers = m_nSlotCount;
    if (!pProgram) {
        // drawBatch has checked ready, so this shader exists. With three textures in the batch,
        // slots 3 to 7 repeat the texture of slot 0.
        pProgram = m_programs.back();
        nSamplers = kSlots;
        // Every sampler needs a live texture, whether a vertex picks it or not.
        std::ranges::fill(std::span(m_slotTex).subspan(m_nSlotCount), m_slotTex.front());
    }
    m_quads.Draw(*m_pRenderer, std::span(m_slotTex).first(nSamplers), m_blend, pProgram);
    ++m_nFlushCount;
}
