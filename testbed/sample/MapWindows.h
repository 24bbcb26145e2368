/// The map windows' lines of the map list: the world and cave pictures, and where each sample map lies on them.
#pragma once

#include <string>

namespace testbed {

std::string MapWindowListLines();

} // namespace testbed
