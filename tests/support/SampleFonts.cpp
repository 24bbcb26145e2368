/*
 * Installs the fonts before creating the raw font that needs them.
 */
#include "tests/support/SampleFonts.h"

#include "graphics/font/TextRawFont.h"
#include "testbed/writer/FontWriter.h"

SampleFonts::SampleFonts()
{
    testbed::InstallSampleFonts(m_Folder.Assets());
    g_pRawFont = std::make_unique<TextRawFont>();
}
