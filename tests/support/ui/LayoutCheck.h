/// Looks at a shown window as it is drawn and finds what a player could not read or tap: two texts whose glyphs lie on
/// each other, a control that the player taps lying on a text of the window or on another such control, a text or a
/// control that leaves the window or the screen, a text that lost letters to the replacement character, a text whose
/// letters its box cuts, and a label that fills its button or a caption its row from edge to edge. Words painted into
/// the sample's pictures, as its content lists them in `painted-labels.txt`, are held to the same as texts.
///
///     for (const LayoutFault& fault : FindLayoutFaults(*KUiStatus::GetSelf()))
///         ADD_FAILURE() << fault.text;
///
/// A text is the glyphs of one glyph node, split into lines and into runs where a gap wider than a few characters
/// opens, since one node may carry several texts. Its rectangle is that of its glyphs' quads as they are drawn, cut by
/// the clipping of the nodes above it; a text that is clipped away counts as not shown.
#pragma once

#include "host/scene/Geometry.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class KWndWindow;
namespace host {
class Node;
}

struct LayoutFault {
    std::string text;
};

struct LayoutAllowance {
    /// Texts that may overlap others, by a part of their visible characters (TCVN3, as the window holds them).
    std::vector<std::string> overlapping;
    /// Windows, by section, that may lie outside the window with what is in them; never outside the screen.
    std::vector<std::string> outside;
    /// Lists, by section, whose texts are the players' own, which may break in a word or lose their tails to the mark
    /// of a cut: the sample cannot write them for the box.
    std::vector<std::string> cut;
    /// Windows, by section, whose text runs through their box, as a ticker's does, and so is cut at its edges.
    std::vector<std::string> moving;
    /// Pairs of a control and a text's window or another control, by section, that the window's own layout lays on
    /// each other; a name that ends in '*' stands for every section that begins so.
    std::vector<std::pair<std::string, std::string>> stacked;
};

/// A text of the window as drawn: its characters (TCVN3) and its rectangle in the world.
struct DrawnText {
    std::string text;
    host::Rect rect;
    const void* source = nullptr; ///< the glyph node
};

/// A window's rectangle as its scheme gives it, in the world.
host::Rect WindowBox(const KWndWindow& window);
std::vector<DrawnText> FindDrawnTexts(const KWndWindow& window);
/// The colour that lies under a rectangle of the world as drawn with no texts on it, where it can be told.
using GroundSampler = std::function<std::optional<host::Color>(const host::Rect&)>;
/// Given a sampler, a text that lies on a picture rather than on a coloured layer is checked for contrast with it too.
std::vector<LayoutFault> FindLayoutFaults(const KWndWindow& window, const LayoutAllowance& allowance = {},
                                          const GroundSampler& ground = {});
/// Of FindLayoutFaults, only the texts that break inside a word at a list's edge and the captions cut short.
std::vector<LayoutFault> FindCutWords(const KWndWindow& window);

/// Of FindLayoutFaults, only the controls that lie on a text of the window or on another control.
std::vector<LayoutFault> FindStackedControls(const KWndWindow& window, const LayoutAllowance& allowance = {});

/// Whether `upper` is drawn after `lower`, so that where the two meet it lies on top.
bool IsDrawnAbove(const host::Node& upper, const host::Node& lower);
/// What a player reads on a window and in front of it: for the window itself and for each shown top-level window
/// drawn above it, its texts as drawn, top line first, joined without their blanks and line breaks (TCVN3), so that a
/// text may be looked for whatever the lines it was broken into.
std::vector<std::string> ReadOnAndAbove(const KWndWindow& window);
/// A text as ReadOnAndAbove gives it.
std::string WithoutBlanks(std::string_view text);

/// Between windows shown side by side, as the HUD's are, given in the order they are drawn: a text of one window that a
/// later window's control or text lies on, or that lies on another window's touch stick.
std::vector<LayoutFault> FindCoveredTexts(std::span<const KWndWindow* const> windows);

/// Between windows that open together, given in the order they are drawn: a control of one that a later window lies
/// on, where the player could not reach it.
std::vector<LayoutFault> FindCoveredControls(std::span<const KWndWindow* const> windows);
