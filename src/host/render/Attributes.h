// The attribute slots that every shader is linked with. Internal to the host.
#pragma once

namespace host {

inline constexpr unsigned kPositionAttribute = 0;
inline constexpr unsigned kColorAttribute = 1;
inline constexpr unsigned kTexCoordAttribute = 2;

} // namespace host
