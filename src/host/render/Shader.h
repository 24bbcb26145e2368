// A GPU program built from GLSL ES 1.00 source. Engine thread only; it may outlive the engine.
//
// | the renderer feeds | as |
// |--------------------|----|
// | attributes         | a_position (vec4), a_color (vec4), a_texCoord (vec2) |
// | uniforms           | u_MVPMatrix (mat4), the samplers u_tex0 to u_tex7 |
//
// The built-in vertex stage passes on v_fragmentColor and v_texCoord. Fragment stages get a default precision.
#pragma once

#include "host/scene/Geometry.h"
#include "host/scene/Ref.h"

#include <optional>
#include <span>
#include <string_view>

namespace host {

class Shader : public Ref {
public:
    static constexpr int kMaxSamplers = 8;

    /// Null, with the compiler's words in the log, when the source is faulty or the engine is closed.
    static RefPtr<Shader> Create(std::string_view vertexSource, std::string_view fragmentSource);
    /// With the built-in vertex stage.
    static RefPtr<Shader> Create(std::string_view fragmentSource);
    ~Shader() override;

    bool HasAttribute(const char* name) const;
    bool HasUniform(const char* name) const;
    /// -1 where the program has none of that name. A location looked up once serves as long as the program.
    int GetUniformLocation(const char* name) const;
    /// Sets a float, vec2, vec3 or vec4 for what is drawn from now on.
    void SetUniform(const char* name, std::span<const float> values);
    void SetUniform(const char* name, float value) { SetUniform(name, std::span(&value, 1)); }
    void SetUniform(int location, std::span<const float> values);
    /// False once the GL context that held the program has gone.
    bool IsUsable() const;

private:
    friend class Renderer;

    explicit Shader(unsigned program);

    unsigned m_program;
    unsigned m_context;
    int m_matrixLocation;
    std::optional<Mat4> m_matrix;
};

} // namespace host
