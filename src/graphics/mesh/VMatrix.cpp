/*
 * Does the matrix arithmetic of mesh posing with glm, copying the 16 floats in and out in
 * unchanged order.
 */
#include "graphics/mesh/VMatrix.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

// glm applies column-major matrices to column vectors. That is the same memory layout, with products reversed.
namespace {

glm::mat4 ToGlm(const VMatrix& matrix)
{
    return glm::make_mat4(matrix.data());
}

VMatrix FromGlm(const glm::mat4& matrix)
{
    VMatrix result;
    std::copy_n(glm::value_ptr(matrix), result.size(), result.begin());
    return result;
}

} // namespace

VMatrix matMul(const VMatrix& first, const VMatrix& second)
{
    return FromGlm(ToGlm(second) * ToGlm(first));
}

VMatrix matInverse(const VMatrix& matrix)
{
    const glm::mat4 source = ToGlm(matrix);
    // A determinant that is zero, subnormal, infinite or NaN fails isnormal, so glm never divides
    // by it.
    return std::isnormal(glm::determinant(source)) ? FromGlm(glm::inverse(source)) : matrix;
}

VMatrix matBlend(const VMatrix& from, const VMatrix& to, float share)
{
    return FromGlm(ToGlm(from) * (1 - share) + ToGlm(to) * share);
}

VMatrix matWithoutScale(const VMatrix& matrix)
{
    glm::mat4 result = ToGlm(matrix);
    for (int axis = 0; axis < 3; ++axis) {
        const float length = glm::length(glm::vec3(result[axis]));
        // An axis of (0, 2, 0) becomes (0, 1, 0), and one of length zero becomes zero instead of
        // NaN. The translation is in the fourth column, which the loop leaves alone.
        result[axis] *= length != 0 ? 1 / length : 0;
    }
    return FromGlm(result);
}

VPoint matTransform(const VPoint& point, const VMatrix& matrix)
{
    glm::vec4 result = ToGlm(matrix) * glm::vec4(point[0], point[1], point[2], 1);
    // With w at 0 the division is impossible, and with w at 1 it would change nothing.
    if (result.w != 0 && result.w != 1)
        result /= result.w;
    return {result.x, result.y, result.z};
}
