/// Makes text work for one test: installs the sample fonts as assets and creates the raw font.
#pragma once

#include "tests/support/ScratchFolder.h"

class SampleFonts {
public:
    SampleFonts();

private:
    ScratchFolder m_Folder;
};
