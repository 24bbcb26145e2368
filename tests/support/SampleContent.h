/// The sample game's files, for tests of the core and the layers above it.
#pragma once

#include "tests/support/ScratchStore.h"

/// Mounts the sample archive and installs its assets. Files that are `Put`, before or after, shadow the sample's.
void MountSampleContent(ScratchStore& store);
