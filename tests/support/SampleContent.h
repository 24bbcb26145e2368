/// The sample game's files, for tests of the core and the layers above it.
#pragma once

#include "base/settings/KIniFile.h"
#include "tests/support/ScratchStore.h"

#include <string_view>

/// Mounts the sample archive and installs its assets. Files that are `Put`, before or after, shadow the sample's.
void MountSampleContent(ScratchStore& store);
/// A settings or scheme file of the mounted sample; throws when there is none of that name.
KIniFile LoadSampleIni(std::string_view path);
