// Placing controls from a scheme section, scaled from the size a window was designed at to the size it was fitted to.
// The market's windows use these, and so do other windows that are laid out the same way. Engine thread only.
//
// Every section gives a rectangle in design units, its top counted down from the parent's top edge:
//
// | key      | default |
// |----------|---------|
// | `Left`   | 0       |
// | `Top`    | 0       |
// | `Width`  | 1       |
// | `Height` | 1       |
#pragma once

#include "host/scene/Geometry.h"

#include <string_view>

class KIniFile;
class KWndWindow;

/// The key's integer, or `nDefault` when there is no file, section or key.
int CtIniInt(const KIniFile* pIni, std::string_view section, std::string_view key, int nDefault);

/// Sizes the window, puts it at local z order 6 and at (x, y), which also becomes its home. A button keeps only an
/// invisible touch area of that size; an image stretches its picture over it. Nothing at all for a null window or a
/// size below 1.
void CtPlace(KWndWindow* pWnd, int x, int y, int w, int h);

/// CtPlace with the section's rectangle, each value times `nFitW` divided by `nDesignW` (`nFitW` below 1 counts as
/// `nDesignW`). Nothing without a window or section, or with `nDesignW` below 1.
void CtPlaceIni(const KIniFile* pIni, KWndWindow* pWnd, std::string_view section, int nFitW, int nDesignW);

/// Puts the window again where its position says, for a window whose parent has changed.
void CtReflow(KWndWindow* pWnd);

/// Centres the window on the visible screen; 0 on an axis where it is not smaller than the screen.
void CtCenter(KWndWindow* pWnd);

/// Whether the window shows a skin picture of its own (a child sprite "background").
bool CtHasSkin(const KWndWindow& wnd);

/// Puts a plate of one colour and of the window's size behind its content, in place of the child of that name.
void CtPlateButton(KWndWindow& wnd, std::string_view plateName, host::Color color, int nZOrder = -1);
