// Laying out the open market's dialogs from their sections of the market's scheme: the size on the screen, the home,
// the buttons' plain faces and the texts. Engine thread only.
#pragma once

#include "base/math/Geometry.h"
#include "host/scene/Geometry.h"

#include <string_view>

class KIniFile;
class KWndLabeledButton;
class KWndShowAnimate;
class KWndText;

/// The design size made smaller in proportion where the screen is narrower, then where it is lower.
tagSIZE CtFitDialog(int nDesignW, int nDesignH);

/// Puts the dialog, shown in place, at (nLeft, nTop) from the screen's top left, moved in so that it stays on the
/// screen (0 across when it is wider). That becomes its home.
void CtPlaceDialog(KWndShowAnimate& dialog, int nLeft, int nTop);

/// A button whose scheme gives it no picture of its own gets a plate of that colour and a white label.
void CtButtonFace(KWndLabeledButton& button, std::string_view plateName, host::Color color, std::string_view label);

/// Places a text from its section and takes the section's `Font` when it is at least 1.
void CtPlaceText(const KIniFile& ini, KWndText& text, std::string_view section, int nFitW, int nDesignW, int nZOrder);
