// The matrices of mesh and animation files: 16 floats in file order, applied to row vectors, so that the translation
// is in elements 12 to 14 and in a product the left factor acts first. Any thread.
#pragma once

#include <array>

using VMatrix = std::array<float, 16>;
using VPoint = std::array<float, 3>;

constexpr VMatrix kIdentityMatrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

VMatrix matMul(const VMatrix& first, const VMatrix& second);
/// A matrix that has no inverse comes back unchanged.
VMatrix matInverse(const VMatrix& matrix);
/// Element by element; `share` is that of `to`.
VMatrix matBlend(const VMatrix& from, const VMatrix& to, float share);
/// With each of the three axes brought to unit length.
VMatrix matWithoutScale(const VMatrix& matrix);
VPoint matTransform(const VPoint& point, const VMatrix& matrix);
