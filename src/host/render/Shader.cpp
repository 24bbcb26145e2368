/*
 * Compiles and links GLSL programs, and sets their uniforms in step with the renderer's queue.
 * Create builds a program from two stages, or from a fragment stage with the built-in vertex
 * stage, and hands back an object only when everything succeeded. Each object remembers the GL
 * context it was made in, and its handle is used only while that context is the live one. Setting
 * a uniform first draws what waits, since those quads were submitted under the old value.
 */
#include "host/render/Shader.h"

#include "host/device/Log.h"
#include "host/render/Attributes.h"
#include "host/render/Renderer.h"

#include <GLES2/gl2.h>

namespace host {

namespace {

constexpr std::string_view kBuiltInVertexStage = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
})";

// Medium precision may be 16 bits, too few to address the texels of a large sheet.
constexpr std::string_view kDefaultPrecision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

using InfoLog = std::array<char, 1024>;

bool AttachStage(GLuint program, GLenum type, std::string_view source)
{
    // A #version directive must stand before any other code, so nothing may be put in front of it.
    // The test looks at the very first characters of the source; such a source has to state its
    // own float precision.
    const bool needsPrecision = type == GL_FRAGMENT_SHADER && !source.starts_with("#version");
    const std::string text = std::string(needsPrecision ? kDefaultPrecision : "").append(source);
    const char* lines = text.c_str();
    const GLuint stage = glCreateShader(type);
    glShaderSource(stage, 1, &lines, nullptr);
    glCompileShader(stage);

    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (compiled) {
        glAttachShader(program, stage);
    } else {
        InfoLog log{};
        glGetShaderInfoLog(stage, log.size(), nullptr, log.data());
        LogError("a shader does not compile: {}", log.data());
    }
    // An attached stage is only marked here and lives on until the program lets go of it; one that
    // failed to compile is freed at once.
    glDeleteShader(stage);
    return compiled;
}

bool Link(GLuint program)
{
    // Locations take effect at the next link, so they must be bound before it. Fixing them gives
    // every program the same attribute layout; a name that the program lacks does no harm.
    glBindAttribLocation(program, kPositionAttribute, "a_position");
    glBindAttribLocation(program, kColorAttribute, "a_color");
    glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        InfoLog log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        LogError("a shader does not link: {}", log.data());
    }
    return linked;
}

} // namespace

// Expects a linked program and a live context. glUniform1i acts on the program in use, hence
// UseShader first. Sampler u_tex0 reads unit 0, u_tex1 unit 1 and so on; a missing name yields
// location -1, which GL ignores.
Shader::Shader(unsigned program)
    : m_program(program), m_context(Renderer::Get().GetContext()),
      m_matrixLocation(glGetUniformLocation(program, "u_MVPMatrix"))
{
    Renderer::Get().UseShader(*this);
    for (int unit = 0; unit < kMaxSamplers; ++unit)
        glUniform1i(glGetUniformLocation(program, fmt::format("u_tex{}", unit).c_str()), unit);
}

Shader::~Shader()
{
    // Once the context has gone, the number may name nothing, or another program in a newer
    // context, so it must not be deleted.
    if (!IsUsable())
        return;
    Renderer::Get().ForgetShader(*this);
    glDeleteProgram(m_program);
}

RefPtr<Shader> Shader::Create(std::string_view vertexSource, std::string_view fragmentSource)
{
    if (Renderer::Get().GetContext() == 0)
        return nullptr;
    const GLuint program = glCreateProgram();
    // Stops at the first step that fails, after which the program is deleted along with any stage
    // already attached.
    if (AttachStage(program, GL_VERTEX_SHADER, vertexSource) &&
        AttachStage(program, GL_FRAGMENT_SHADER, fragmentSource) && Link(program))
        return AdoptRef(std::unique_ptr<Shader>(new Shader(program)));
    glDeleteProgram(program);
    return nullptr;
}

RefPtr<Shader> Shader::Create(std::string_view fragmentSource)
{
    return Create(kBuiltInVertexStage, fragmentSource);
}

bool Shader::HasAttribute(const char* name) const
{
    return IsUsable() && glGetAttribLocation(m_program, name) >= 0;
}

bool Shader::HasUniform(const char* name) const
{
    return GetUniformLocation(name) >= 0;
}

// Also -1 for a uniform that is declared but has no effect on the result, as the driver may drop
// it.
int Shader::GetUniformLocation(const char* name) const
{
    return IsUsable() ? glGetUniformLocation(m_program, name) : -1;
}

void Shader::SetUniform(const char* name, std::span<const float> values)
{
    SetUniform(GetUniformLocation(name), values);
}

// The number of values picks the setter: three values use index 2, glUniform3fv. None, or more
// than four, are ignored.
void Shader::SetUniform(int location, std::span<const float> values)
{
    constexpr std::array kSetters{glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv};
    if (!IsUsable() || values.empty() || values.size() > kSetters.size())
        return;
    Renderer::Get().Flush();
    Renderer::Get().UseShader(*this);
    kSetters[values.size() - 1](location, 1, values.data());
}

// Create refuses to work while the context is 0, so a shader's own number is never 0 and none is
// usable while the engine is closed.
bool Shader::IsUsable() const
{
    return m_context == Renderer::Get().GetContext();
}

} // namespace host
