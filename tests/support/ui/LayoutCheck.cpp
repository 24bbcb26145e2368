#include "tests/support/ui/LayoutCheck.h"

#include "base/text/CodePage.h"
#include "graphics/font/AsfGlyphBatchNode.h"
#include "host/scene/ClipNode.h"
#include "host/scene/ColorLayer.h"
#include "host/scene/Sprite.h"
#include "host/widget/Layout.h"
#include "host/widget/ListView.h"
#include "host/widget/ScrollView.h"
#include "tests/support/Paths.h"
#include "ui/hud/KJoystick.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndPureTextBtn.h"
#include "widgets/control/KWndScrollBar.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/control/KWndSlideButton.h"
#include "widgets/control/KWndText.h"
#include "widgets/list/KMessageRow.h"
#include "widgets/list/KWndList.h"
#include "widgets/list/KWndMessageButton.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/list/MessageLayout.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/object/KWndObjectMatrix.h"
#include "widgets/window/KWndWindow.h"
#include "widgets/window/WndPicture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <ranges>

namespace {

/// Glyph boxes and window edges are whole pixels; a pixel either way is rounding, not a fault.
constexpr float kSlack = 1.5f;
/// The least room, in pixels and in a share of the text's height, between a framed text and either side of its frame.
constexpr float kEdgeRoom = 2.5f;
constexpr float kEdgeShare = 0.2f;
/// Within one line of one node, glyphs further apart than this many of their heights start another text.
constexpr float kRunGap = 1.5f;
/// Two texts side by side on one line read as one unless this many of their heights lie between them: about a space.
constexpr float kWordGap = 0.2f;
/// The lightness contrast (APCA's Lc) below which a text cannot be read on its background. 45 is the least for large or
/// bold text and body text wants 60; the game's glyphs carry a dark outline, which reads on a light ground.
constexpr double kMinContrast = 40;
/// A layer at least this opaque puts out what lies under it: words painted there read as out of use, and a text drawn
/// on the layer as the note that says so.
constexpr uint8_t kShadeOpacity = 128;

/// APCA's perceived lightness contrast of a text's colour on its background: positive for dark on light, negative for
/// light on dark, 0 where the two cannot be told apart.
double LightnessContrast(host::Color text, host::Color background)
{
    const auto luminance = [](host::Color c) {
        const auto channel = [](uint8_t v) { return std::pow(v / 255.0, 2.4); };
        double y = 0.2126729 * channel(c.r) + 0.7151522 * channel(c.g) + 0.0721750 * channel(c.b);
        constexpr double kBlackClamp = 0.022;
        if (y < kBlackClamp)
            y += std::pow(kBlackClamp - y, 1.414);
        return y;
    };
    const double yText = luminance(text), yBack = luminance(background);
    constexpr double kScale = 1.14, kOffset = 0.027, kLowClip = 0.1;
    const double contrast = yBack > yText ? (std::pow(yBack, 0.56) - std::pow(yText, 0.57)) * kScale
                                          : (std::pow(yBack, 0.65) - std::pow(yText, 0.62)) * kScale;
    if (std::abs(contrast) < kLowClip)
        return 0;
    return (contrast > 0 ? contrast - kOffset : contrast + kOffset) * 100;
}

std::string Describe(host::Color color)
{
    return fmt::format("({}, {}, {})", color.r, color.g, color.b);
}

host::Rect Bounds(host::Vec2 a, host::Vec2 b)
{
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y};
}

host::Rect Union(const host::Rect& a, const host::Rect& b)
{
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.MaxX(), b.MaxX()) - x, std::max(a.MaxY(), b.MaxY()) - y};
}

host::Rect ToWorld(const host::Node& node, const host::Rect& rect)
{
    return Bounds(node.ToWorldSpace(rect.GetOrigin()), node.ToWorldSpace({rect.MaxX(), rect.MaxY()}));
}

/// A window's rectangle as its scheme gives it, in the world.
host::Rect Box(const KWndWindow& wnd)
{
    return ToWorld(wnd, {0, 0, static_cast<float>(wnd.m_Width), static_cast<float>(wnd.m_Height)});
}

bool Inside(const host::Rect& inner, const host::Rect& outer)
{
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.MaxX() <= outer.MaxX() + kSlack &&
           inner.MaxY() <= outer.MaxY() + kSlack;
}

bool Overlap(const host::Rect& a, const host::Rect& b)
{
    const host::Rect common = a.Intersection(b);
    return common.width > kSlack && common.height > kSlack;
}

std::string Describe(const host::Rect& rect)
{
    return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", rect.x, rect.y, rect.width, rect.height);
}

/// The window that a node belongs to, and what it shows.
std::string OwnerOf(const host::Node& node)
{
    for (const host::Node* up = &node; up; up = up->GetParent()) {
        const auto* pWnd = dynamic_cast<const KWndWindow*>(up);
        if (!pWnd)
            continue;
        std::string shown;
        if (const auto* pText = dynamic_cast<const KWndText*>(pWnd))
            shown = pText->GetText();
        else if (const auto* pButton = dynamic_cast<const KWndLabeledButton*>(pWnd))
            shown = pButton->GetLabel();
        return fmt::format("{} \"{}\"", pWnd->m_szWndName, shown);
    }
    return "?";
}

const KWndWindow* WindowOf(const host::Node& node)
{
    for (const host::Node* up = &node; up; up = up->GetParent()) {
        if (const auto* pWnd = dynamic_cast<const KWndWindow*>(up))
            return pWnd;
    }
    return nullptr;
}

/// Words painted into one of the sample's pictures, as its content lists them.
struct Painted {
    std::string text; ///< UTF-8
    host::Rect box;   ///< in the frame's pixels, from its top left
    host::Size frame;
};
/// By the sheet and the corner where the frame lies on it now.
using PaintedPictures = std::map<std::tuple<const void*, int, int>, std::vector<Painted>>;

/// The sample's pictures that have words painted in them, as they are loaded now: a sheet is made anew with the
/// pictures on it.
PaintedPictures FindPaintedPictures()
{
    PaintedPictures found;
    std::ifstream list(BuildPath("sample/painted-labels.txt"));
    for (std::string line; std::getline(list, line);) {
        std::vector<std::string> fields;
        for (size_t from = 0;;) {
            const size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        constexpr size_t kFields = 9;
        if (fields.size() != kFields)
            continue;
        const KWndFrame frame = Wnd_LoadFrame(fields[0], std::stoi(fields[1]));
        if (!frame)
            continue;
        const float left = std::stof(fields[4]), top = std::stof(fields[5]);
        found[std::tuple<const void*, int, int>(frame.texture.Get(), static_cast<int>(frame.rect.x),
                                                static_cast<int>(frame.rect.y))]
            .push_back({fields[8],
                        {left, top, std::stof(fields[6]) - left, std::stof(fields[7]) - top},
                        {std::stof(fields[2]), std::stof(fields[3])}});
    }
    return found;
}

/// Words painted into a picture as it is drawn.
struct DrawnPainting {
    std::string text; ///< UTF-8
    host::Rect rect;  ///< in the world, cut by the clipping above it
    const host::Sprite* pPicture = nullptr;
    int order = 0; ///< when its picture was drawn
    bool bLeavesPicture = false;
    std::optional<host::Rect> cutBy;
};

struct Walk {
    const PaintedPictures* pPainted = nullptr;
    std::vector<DrawnPainting> paintings;
    host::Rect screen;
    GroundSampler sampler;
    std::vector<DrawnText> texts;
    std::vector<std::vector<host::Rect>> textGlyphs; ///< beside texts
    std::vector<int> textOrder;                      ///< beside texts: when each was drawn
    /// Opaque layers, which hide what was drawn before them, and when they were drawn.
    std::vector<std::pair<host::Rect, int>> covers;
    /// Layers that dim or hide what was drawn before them, opaque ones too, and when they were drawn.
    std::vector<std::pair<host::Rect, int>> shades;
    /// The opaque grounds that schemes colour (a shadow's "ShadowColor"), and when they were drawn. Layers that the
    /// code colours are the windows' own design.
    std::vector<std::pair<host::Rect, int>> grounds;
    std::vector<host::Color> groundColors; ///< beside grounds
    /// The rows of lists drawn, and when.
    std::vector<std::pair<host::Rect, int>> pictures;
    /// Glyphs too close in lightness to the opaque layer under them, and when they were drawn.
    struct Faint {
        std::string text;
        host::Rect glyph;
        int order;
        host::Color color, background;
        double contrast;
    };
    std::vector<Faint> faint;
    int order = 0;
    std::vector<LayoutFault> glyphFaults;
    /// Texts that a box cuts, by their glyph nodes.
    std::vector<std::pair<const host::Node*, LayoutFault>> cutLetters;
    /// Shown windows with a size, below the top one, in world rectangles.
    std::vector<std::pair<const KWndWindow*, host::Rect>> controls;
    std::vector<int> controlOrder; ///< beside controls: when each was drawn
    /// The pictures of the touch sticks, which a thumb covers as well: no text may lie on them, drawn before or after.
    std::vector<host::Rect> sticks;

    /// `fixed` is the part of `clip` that boxes set: a list that scrolls shows part of a row at its edge by design.
    void Visit(const host::Node& node, std::optional<host::Rect> clip, std::optional<host::Rect> fixed = {})
    {
        if (!node.IsVisible() || node.GetOpacity() == 0)
            return;
        std::optional<host::Rect> cut;
        if (const auto* pLayout = dynamic_cast<const host::Layout*>(&node); pLayout && pLayout->IsClippingEnabled())
            cut = ToWorld(node, pLayout->ClipArea());
        else if (const auto* pClip = dynamic_cast<const host::ClipRectNode*>(&node);
                 pClip && pClip->IsClippingEnabled())
            cut = ToWorld(node, pClip->GetClipRect());
        else if (const auto* pStencil = dynamic_cast<const host::ClipNode*>(&node); pStencil && pStencil->GetStencil())
            cut = ToWorld(node, pStencil->GetStencil()->GetBoundingBox());
        if (cut) {
            clip = clip ? clip->Intersection(*cut) : *cut;
            if (!dynamic_cast<const host::ScrollView*>(&node))
                fixed = fixed ? fixed->Intersection(*cut) : *cut;
        }
        if (clip && (clip->width <= 0 || clip->height <= 0))
            return;
        ++order;
        if (dynamic_cast<const host::ColorLayer*>(&node) && node.GetDisplayedColor().a >= kShadeOpacity) {
            const host::Rect box = ToWorld(node, {{}, node.GetContentSize()});
            shades.emplace_back(clip ? box.Intersection(*clip) : box, order);
        }
        if (dynamic_cast<const host::ColorLayer*>(&node) && node.GetDisplayedColor().a == 255) {
            const host::Rect box = ToWorld(node, {{}, node.GetContentSize()});
            covers.emplace_back(clip ? box.Intersection(*clip) : box, order);
            if (dynamic_cast<const KWndShadow*>(node.GetParent())) {
                grounds.push_back(covers.back());
                groundColors.push_back(node.GetDisplayedColor());
            }
        }
        if (IsPicture(node) && node.GetDisplayedColor().a == 255) {
            const host::Rect box = ToWorld(node, {{}, node.GetContentSize()});
            pictures.emplace_back(clip ? box.Intersection(*clip) : box, order);
        }
        if (dynamic_cast<const host::Sprite*>(&node) && InStick(node)) {
            const host::Rect box = ToWorld(node, {{}, node.GetContentSize()});
            sticks.push_back(clip ? box.Intersection(*clip) : box);
        }
        if (const auto* pGlyphs = dynamic_cast<const AsfGlyphBatchNode*>(&node); pGlyphs && !pGlyphs->m_skipDraw)
            AddGlyphs(*pGlyphs, clip, fixed);
        if (const auto* pSprite = dynamic_cast<const host::Sprite*>(&node); pSprite && pPainted)
            AddPaintings(*pSprite, clip, fixed);
        if (const auto* pWnd = dynamic_cast<const KWndWindow*>(&node);
            pWnd && pWnd->m_Width > 0 && pWnd->m_Height > 0 && !pWnd->HasStyle(WND_S_DUMMY)) {
            host::Rect box = Box(*pWnd);
            if (!clip || Overlap(box, *clip)) {
                controls.emplace_back(pWnd, clip ? box.Intersection(*clip) : box);
                controlOrder.push_back(order);
            }
        }
        for (const host::Node* child : node.GetChildren())
            Visit(*child, clip, fixed);
    }

    void AddPaintings(const host::Sprite& picture, const std::optional<host::Rect>& clip,
                      const std::optional<host::Rect>& fixed)
    {
        const host::Rect area = picture.GetTextureRect();
        const auto found = pPainted->find({picture.GetTexture(), static_cast<int>(area.x), static_cast<int>(area.y)});
        if (found == pPainted->end() || picture.GetDisplayedColor().a == 0)
            return;
        const host::Size size = picture.GetContentSize();
        for (const Painted& painted : found->second) {
            const float byX = size.width / std::max(painted.frame.width, 1.0f);
            const float byY = size.height / std::max(painted.frame.height, 1.0f);
            // The node's y rises, the picture's rows go down.
            host::Rect rect = ToWorld(picture, {painted.box.x * byX, size.height - painted.box.MaxY() * byY,
                                                painted.box.width * byX, painted.box.height * byY});
            if (clip && !Overlap(rect, *clip))
                continue;
            DrawnPainting drawn{painted.text, clip ? rect.Intersection(*clip) : rect, &picture, order};
            drawn.bLeavesPicture = painted.box.x < -kSlack || painted.box.y < -kSlack ||
                                   painted.box.MaxX() > painted.frame.width + kSlack ||
                                   painted.box.MaxY() > painted.frame.height + kSlack;
            if (fixed && !Inside(rect, *fixed))
                drawn.cutBy = *fixed;
            paintings.push_back(std::move(drawn));
        }
    }

    /// The row of a list: a picture of the sample under a caption in a colour that the scheme or the row's state
    /// gives. The row draws its picture itself, with no node of its own.
    static bool IsPicture(const host::Node& node) { return dynamic_cast<const KWndMessageButton*>(&node) != nullptr; }

    static bool InStick(const host::Node& node)
    {
        for (const host::Node* up = node.GetParent(); up; up = up->GetParent()) {
            if (dynamic_cast<const KJoystick*>(up))
                return true;
        }
        return false;
    }

    /// Glyphs under an opaque layer that was drawn after them cannot be seen; a text keeps the others.
    void DropHidden()
    {
        for (size_t i = texts.size(); i-- > 0;) {
            std::erase_if(textGlyphs[i], [&](const host::Rect& glyph) { return Hidden(glyph, textOrder[i]); });
            if (textGlyphs[i].empty()) {
                texts.erase(texts.begin() + static_cast<ptrdiff_t>(i));
                textGlyphs.erase(textGlyphs.begin() + static_cast<ptrdiff_t>(i));
                textOrder.erase(textOrder.begin() + static_cast<ptrdiff_t>(i));
                continue;
            }
            host::Rect rect = textGlyphs[i].front();
            for (const host::Rect& glyph : textGlyphs[i])
                rect = Union(rect, glyph);
            texts[i].rect = rect;
        }
    }

    /// Where two things lie on each other under an opaque layer drawn after the first, only the second shows.
    bool HiddenWhereBoth(const host::Rect& a, int aDrawn, const host::Rect& b, int bDrawn) const
    {
        return Hidden(a.Intersection(b), std::min(aDrawn, bDrawn));
    }

    /// A text drawn wholly on a shade that lies over a picture drawn before it: a note on what the shade puts out.
    bool OnShadeOver(const host::Rect& text, int textDrawn, int pictureDrawn) const
    {
        return std::ranges::any_of(shades, [&](const auto& shade) {
            return shade.second > pictureDrawn && shade.second < textDrawn && Inside(text, shade.first);
        });
    }

    bool Hidden(const host::Rect& glyph, int drawn) const
    {
        return std::ranges::any_of(
            covers, [&](const auto& cover) { return cover.second > drawn && Inside(glyph, cover.first); });
    }

    /// The glyph on the last opaque layer drawn under it, when a scheme coloured that one.
    void CheckContrast(const std::string& owner, const host::Rect& glyph, host::Color color)
    {
        const auto under = std::ranges::find_if(covers | std::views::reverse,
                                                [&](const auto& cover) { return Inside(glyph, cover.first); });
        const auto picture = std::ranges::find_if(pictures | std::views::reverse,
                                                  [&](const auto& drawn) { return Inside(glyph, drawn.first); });
        const bool bOnPicture = picture != (pictures | std::views::reverse).end() &&
                                (under == (covers | std::views::reverse).end() || picture->second > under->second);
        std::optional<host::Color> background;
        if (bOnPicture) {
            // Pictures are the sample's: what the screen shows there.
            if (sampler)
                background = sampler(glyph);
        } else if (under == (covers | std::views::reverse).end()) {
            return;
        } else if (const auto ground = std::ranges::find(grounds, *under); ground != grounds.end()) {
            background = groundColors[static_cast<size_t>(ground - grounds.begin())];
        }
        if (!background)
            return;
        const double contrast = LightnessContrast(color, *background);
        if (std::abs(contrast) < kMinContrast)
            faint.push_back({owner, glyph, order, color, *background, contrast});
    }

    std::vector<LayoutFault> FaintTexts() const
    {
        std::vector<LayoutFault> faults;
        std::vector<std::string> seen;
        for (const Faint& entry : faint) {
            if (Hidden(entry.glyph, entry.order))
                continue;
            std::string fault =
                fmt::format("text {} in {} on {} cannot be read: its contrast is {:.0f}, below {:.0f}", entry.text,
                            Describe(entry.color), Describe(entry.background), std::abs(entry.contrast), kMinContrast);
            if (std::ranges::find(seen, fault) == seen.end()) {
                seen.push_back(fault);
                faults.push_back({std::move(fault)});
            }
        }
        return faults;
    }

    void AddGlyphs(const AsfGlyphBatchNode& node, const std::optional<host::Rect>& clip,
                   const std::optional<host::Rect>& fixed)
    {
        bool bCut = false;
        // By line, from the quads' lower edges, then left to right.
        std::map<float, std::vector<host::Rect>> lines;
        float cell = 0;
        const std::string owner = Tcvn3ToUtf8(OwnerOf(node));
        const host::Color tint = node.GetDisplayedColor();
        for (const AsfGlyphBatchNode::Quad& quad : node.m_quads) {
            if (!quad.tex || quad.ink.width <= 0 || quad.ink.height <= 0)
                continue;
            host::Rect glyph =
                ToWorld(node, {quad.x + quad.ink.x, quad.y + quad.ink.y, quad.ink.width, quad.ink.height});
            if (clip) {
                if (!Overlap(glyph, *clip))
                    continue;
                // A box that cuts a letter of its text shows only part of it.
                if (fixed && !bCut && !Inside(glyph, *fixed)) {
                    bCut = true;
                    cutLetters.emplace_back(&node, LayoutFault{fmt::format("{}: a letter at {} is cut by its box at {}",
                                                                           owner, Describe(glyph), Describe(*fixed))});
                }
                glyph = glyph.Intersection(*clip);
            }
            lines[std::round(quad.y)].push_back(glyph);
            CheckContrast(owner, glyph, quad.color * tint);
            cell = std::max(cell, ToWorld(node, {0, 0, quad.h, quad.h}).height);
        }
        for (auto& [baseline, glyphs] : lines) {
            std::ranges::sort(glyphs, {}, &host::Rect::x);
            std::optional<host::Rect> run;
            std::vector<host::Rect> runGlyphs;
            auto finish = [&] {
                if (run) {
                    texts.push_back({owner, *run, &node});
                    textGlyphs.push_back(std::exchange(runGlyphs, {}));
                    textOrder.push_back(order);
                }
                run.reset();
            };
            for (size_t i = 0; i < glyphs.size(); ++i) {
                const host::Rect& glyph = glyphs[i];
                // Glyphs of one line stand side by side; one over another is two texts laid in one place.
                if (i > 0 && glyphs[i - 1].MaxX() - glyph.x > std::max(glyph.width, glyphs[i - 1].width) / 2 + kSlack)
                    glyphFaults.push_back({fmt::format("{}: glyphs lie on each other at {}", owner, Describe(glyph))});
                if (run && glyph.x - run->MaxX() > kRunGap * cell)
                    finish();
                run = run ? Union(*run, glyph) : glyph;
                runGlyphs.push_back(glyph);
            }
            finish();
        }
    }
};

/// The box that frames a text with a picture of its own: the button that it labels, or the list's row that it
/// captions.
std::optional<host::Rect> FramingBox(const host::Node& glyphs)
{
    for (const host::Node* up = glyphs.GetParent(); up; up = up->GetParent()) {
        if (dynamic_cast<const KWndMessageButton*>(up))
            return ToWorld(*up, {{}, up->GetContentSize()});
        if (const auto* pButton = dynamic_cast<const KWndButton*>(up))
            return Box(*pButton);
        if (dynamic_cast<const KWndWindow*>(up))
            return std::nullopt;
    }
    return std::nullopt;
}

/// Whether a text leaves room inside its framed box on either side, and above and below it: its letters never touch the
/// frame.
bool HasRoom(const host::Rect& text, const host::Rect& box)
{
    const float room = std::max(kEdgeRoom, kEdgeShare * std::min(text.height, box.height));
    return text.x - box.x >= room && box.MaxX() - text.MaxX() >= room && text.y - box.y >= kSlack &&
           box.MaxY() - text.MaxY() >= kSlack;
}

host::Rect Grown(const host::Rect& rect, float by)
{
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

/// Two texts side by side on one line, with less than a narrow space between them or lying on each other.
bool Touch(const host::Rect& a, const host::Rect& b)
{
    const float height = std::min(a.height, b.height);
    const float common = std::min(a.MaxY(), b.MaxY()) - std::max(a.y, b.y);
    if (common < height / 2)
        return false;
    const float gap = std::max(a.x, b.x) - std::min(a.MaxX(), b.MaxX());
    return gap < kWordGap * height;
}

/// Whether pInner is pOuter or lies in it.
bool Within(const KWndWindow* pInner, const KWndWindow* pOuter)
{
    for (; pInner; pInner = pInner->GetParentWnd()) {
        if (pInner == pOuter)
            return true;
    }
    return false;
}

bool Allowed(const std::vector<std::string>& names, const KWndWindow* pWnd)
{
    for (; pWnd; pWnd = pWnd->GetParentWnd()) {
        if (std::ranges::find(names, pWnd->m_szWndName) != names.end())
            return true;
    }
    return false;
}

/// The controls that answer a tap: buttons, edit boxes, lists, scroll bars, sliders and the boxes and grids of things.
bool Tappable(const KWndWindow& wnd)
{
    return dynamic_cast<const KWndButton*>(&wnd) || dynamic_cast<const KWndPureTextBtn*>(&wnd) ||
           dynamic_cast<const KWndEdit*>(&wnd) || dynamic_cast<const KWndList*>(&wnd) ||
           dynamic_cast<const KWndMessageListBox*>(&wnd) || dynamic_cast<const KWndScrollBar*>(&wnd) ||
           dynamic_cast<const KWndSlideButton*>(&wnd) || dynamic_cast<const KWndObjectBox*>(&wnd) ||
           dynamic_cast<const KWndObjectMatrix*>(&wnd);
}

/// Whether the node lies in the window, by the window tree or only by the node tree, as a grid's counts do.
bool Holds(const KWndWindow* pWnd, const host::Node* pNode)
{
    if (Within(WindowOf(*pNode), pWnd))
        return true;
    for (; pNode; pNode = pNode->GetParent()) {
        if (pNode == pWnd)
            return true;
    }
    return false;
}

/// A section name, or one that ends in '*' for all that begin so, matches the window or one that holds it.
bool Matches(std::string_view name, const KWndWindow* pWnd)
{
    for (; pWnd; pWnd = pWnd->GetParentWnd()) {
        const std::string_view section = pWnd->m_szWndName;
        if (name.ends_with('*') ? section.starts_with(name.substr(0, name.size() - 1)) : section == name)
            return true;
    }
    return false;
}

bool Stacked(const LayoutAllowance& allowance, const KWndWindow* pControl, const KWndWindow* pUnder)
{
    return std::ranges::any_of(allowance.stacked, [&](const auto& pair) {
        return (Matches(pair.first, pControl) && Matches(pair.second, pUnder)) ||
               (Matches(pair.first, pUnder) && Matches(pair.second, pControl));
    });
}

/// A control lies on each text of the window that is not its own, and on each other control that is neither in it
/// nor holds it: a finger there would hide the one and could not tell which it meant.
void CollectStacked(const Walk& walk, const KWndWindow& window, const LayoutAllowance& allowance,
                    std::vector<LayoutFault>& faults)
{
    struct Tap {
        const KWndWindow* pWnd;
        host::Rect rect;
        int order;
    };
    std::vector<Tap> taps;
    for (size_t i = 0; i < walk.controls.size(); ++i) {
        const auto& [pWnd, rect] = walk.controls[i];
        if (pWnd != &window && Tappable(*pWnd) && !pWnd->HasStyle(WND_S_PENETRATE))
            taps.push_back({pWnd, rect, walk.controlOrder[i]});
    }
    for (size_t c = 0; c < taps.size(); ++c) {
        const Tap& tap = taps[c];
        for (size_t t = 0; t < walk.texts.size(); ++t) {
            const DrawnText& text = walk.texts[t];
            const auto* pNode = static_cast<const host::Node*>(text.source);
            const auto under = [&](const host::Rect& glyph) {
                return Overlap(glyph, tap.rect) && !walk.HiddenWhereBoth(glyph, walk.textOrder[t], tap.rect, tap.order);
            };
            // A text wholly on a button reads as its caption, as a chooser shows what it has chosen.
            const bool bCaption = dynamic_cast<const KWndButton*>(tap.pWnd) && Inside(text.rect, tap.rect);
            if (bCaption || Holds(tap.pWnd, pNode) || Stacked(allowance, tap.pWnd, WindowOf(*pNode)) ||
                !std::ranges::any_of(walk.textGlyphs[t], under))
                continue;
            faults.push_back({fmt::format("control {} at {} lies on text {} at {}", tap.pWnd->m_szWndName,
                                          Describe(tap.rect), text.text, Describe(text.rect))});
        }
        for (size_t o = c + 1; o < taps.size(); ++o) {
            const Tap& other = taps[o];
            if (Holds(tap.pWnd, other.pWnd) || Holds(other.pWnd, tap.pWnd) ||
                Stacked(allowance, tap.pWnd, other.pWnd) || !Overlap(tap.rect, other.rect) ||
                walk.HiddenWhereBoth(tap.rect, tap.order, other.rect, other.order))
                continue;
            faults.push_back({fmt::format("control {} at {} lies on control {} at {}", tap.pWnd->m_szWndName,
                                          Describe(tap.rect), other.pWnd->m_szWndName, Describe(other.rect))});
        }
    }
}

/// A blank of the game's texts: a space, a tab, or the hard space that names and the font keep.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\xD9' || c == '\xA0' || c == '\x80';
}

/// The lines of a text list break at whatever byte reaches the list's edge, so the list's texts must be written to
/// break at blanks for its width; a button's caption wraps between words and loses its tail to "..." when the button
/// runs out of lines.
void CollectCutWords(const host::Node& node, const std::vector<std::string>& allowed, std::vector<LayoutFault>& faults)
{
    if (!node.IsVisible())
        return;
    // A list of buttons keeps its captions as messages, but lays out no row of them.
    const auto* pList = dynamic_cast<const KWndMessageListBox*>(&node);
    const host::ListView* pView = pList ? pList->GetListView() : nullptr;
    if (pView && pView->GetItemCount() > 0 && dynamic_cast<const KMessageRow*>(pView->GetItem(0)) &&
        !Allowed(allowed, pList)) {
        for (int i = 0; i < pList->GetMsgCount(); ++i) {
            const std::string message = pList->GetOneMessage(i).value_or("");
            const MsgLayout layout = LayOutMessage(message, {pList->m_Width, pList->m_nFontSize});
            // The runs hold the plain text's bytes in order, without its line breaks: a run that follows one begins a
            // line that the text itself began.
            const std::string plain = pList->GetOneMessage(i, true).value_or("");
            size_t at = 0;
            for (size_t r = 0; r < layout.runs.size(); ++r) {
                bool bBroken = false;
                for (; at < plain.size() && plain[at] == '\n'; ++at)
                    bBroken = true;
                at += layout.runs[r].text.size();
                if (r == 0)
                    continue;
                const MsgRun& before = layout.runs[r - 1];
                const MsgRun& after = layout.runs[r];
                if (bBroken || after.nLine == before.nLine || before.text.empty() || after.text.empty() ||
                    IsBlank(before.text.back()) || IsBlank(after.text.front()))
                    continue;
                faults.push_back(
                    {fmt::format("{} cuts a word at its edge, {} wide: \"{}\" / \"{}\"", pList->m_szWndName,
                                 pList->m_Width, Tcvn3ToUtf8(before.text), Tcvn3ToUtf8(after.text))});
            }
        }
    }
    if (const auto* pButton = dynamic_cast<const KWndMessageButton*>(&node);
        pButton && !Allowed(allowed, WindowOf(node))) {
        for (const std::string& line : pButton->GetCaptionLines()) {
            if (line.ends_with("...") || line.ends_with(".."))
                faults.push_back({fmt::format("a caption is cut: \"{}\"", Tcvn3ToUtf8(line))});
        }
    }
    for (const host::Node* child : node.GetChildren())
        CollectCutWords(*child, allowed, faults);
}

/// Words painted into a picture are read as the texts that the client draws are: whole on their picture and on the
/// screen, not cut by a box, clear of the drawn texts and of the words of other pictures, and on a button with room
/// on either side. Words that a layer drawn later hides are not read, and a text that lies wholly on a shade over them
/// is the note that tells why they are out of use.
void CollectPaintingFaults(const Walk& walk, const LayoutAllowance& allowance, std::vector<LayoutFault>& faults)
{
    for (size_t i = 0; i < walk.paintings.size(); ++i) {
        const DrawnPainting& painting = walk.paintings[i];
        if (walk.Hidden(painting.rect, painting.order))
            continue;
        const KWndWindow* pOwner = WindowOf(*painting.pPicture);
        const std::string what = fmt::format("the words \"{}\" painted in {} at {}", painting.text,
                                             pOwner ? pOwner->m_szWndName : "?", Describe(painting.rect));
        if (painting.bLeavesPicture)
            faults.push_back({fmt::format("{} run over the edge of their picture", what)});
        if (painting.cutBy && !Allowed(allowance.moving, pOwner))
            faults.push_back({fmt::format("{} are cut by their box at {}", what, Describe(*painting.cutBy))});
        if (!Inside(painting.rect, walk.screen))
            faults.push_back({fmt::format("{} leave the screen", what)});
        if (const auto* pButton = dynamic_cast<const KWndButton*>(pOwner)) {
            const host::Rect box = Box(*pButton);
            if (!Inside(painting.rect, box))
                faults.push_back({fmt::format("{} leave their button at {}", what, Describe(box))});
            else if (!HasRoom(painting.rect, box))
                faults.push_back({fmt::format("{} fill their button at {} from edge to edge", what, Describe(box))});
        }
        for (size_t t = 0; t < walk.texts.size(); ++t) {
            const DrawnText& text = walk.texts[t];
            const KWndWindow* pText = WindowOf(*static_cast<const host::Node*>(text.source));
            if (Allowed(allowance.overlapping, pText) || Allowed(allowance.overlapping, pOwner) ||
                walk.OnShadeOver(text.rect, walk.textOrder[t], painting.order))
                continue;
            if (std::ranges::any_of(walk.textGlyphs[t],
                                    [&](const host::Rect& glyph) { return Overlap(glyph, painting.rect); }))
                faults.push_back({fmt::format("text {} at {} lies on {}", text.text, Describe(text.rect), what)});
        }
        for (size_t j = i + 1; j < walk.paintings.size(); ++j) {
            const DrawnPainting& other = walk.paintings[j];
            if (other.pPicture != painting.pPicture && Overlap(other.rect, painting.rect) &&
                !walk.Hidden(other.rect, other.order))
                faults.push_back({fmt::format("{} run into the words \"{}\" painted at {}", what, other.text,
                                              Describe(other.rect))});
        }
    }
}

} // namespace

host::Rect WindowBox(const KWndWindow& window)
{
    return Box(window);
}

std::vector<DrawnText> FindDrawnTexts(const KWndWindow& window)
{
    Walk walk;
    walk.Visit(window, std::nullopt);
    walk.DropHidden();
    return walk.texts;
}

std::vector<LayoutFault> FindLayoutFaults(const KWndWindow& window, const LayoutAllowance& allowance,
                                          const GroundSampler& ground)
{
    const PaintedPictures painted = FindPaintedPictures();
    Walk walk{.pPainted = &painted, .screen = {{}, Wnd_GetVisibleSize()}, .sampler = ground};
    walk.Visit(window, std::nullopt);
    walk.DropHidden();
    std::vector<LayoutFault> faults = walk.glyphFaults;
    CollectPaintingFaults(walk, allowance, faults);
    for (const auto& [pNode, fault] : walk.cutLetters) {
        if (!Allowed(allowance.moving, WindowOf(*pNode)))
            faults.push_back(fault);
    }
    std::ranges::move(walk.FaintTexts(), std::back_inserter(faults));
    CollectCutWords(window, allowance.cut, faults);
    const host::Rect frame = Box(window);
    const std::string name = window.m_szWndName;

    auto place = [&](const host::Rect& rect, const KWndWindow* pOwner, const std::string& what) {
        if (!Inside(rect, walk.screen))
            faults.push_back({fmt::format("{} at {} leaves the screen", what, Describe(rect))});
        else if (!Allowed(allowance.outside, pOwner) && !Inside(rect, frame))
            faults.push_back({fmt::format("{} at {} leaves {} at {}", what, Describe(rect), name, Describe(frame))});
    };
    // A dummy window is only a frame for its children: it draws nothing and takes no tap, so only they must be seen.
    if (!Inside(frame, walk.screen) && !window.HasStyle(WND_S_DUMMY))
        faults.push_back({fmt::format("{} at {} leaves the screen", name, Describe(frame))});
    for (size_t i = 0; i < walk.texts.size(); ++i) {
        const DrawnText& text = walk.texts[i];
        const auto* pOwner = WindowOf(*static_cast<const host::Node*>(text.source));
        place(text.rect, pOwner, "text " + text.text);
        // The bytes of the replacement character stand where a text lost its letters.
        if (text.text.find("\xEF\xBF\xBD") != std::string::npos)
            faults.push_back({fmt::format("text {} at {} has lost letters", text.text, Describe(text.rect))});
        // A button's label is read as part of the button.
        if (const auto* pButton = dynamic_cast<const KWndButton*>(pOwner);
            pButton && !Allowed(allowance.outside, pOwner)) {
            const host::Rect box = Box(*pButton);
            if (!Inside(text.rect, box))
                faults.push_back({fmt::format("text {} at {} leaves its button at {}", text.text, Describe(text.rect),
                                              Describe(box))});
        }
        if (const std::optional<host::Rect> box = FramingBox(*static_cast<const host::Node*>(text.source))) {
            if (!Inside(text.rect, *box)) {
                // A button's label is told above; a list's row draws its caption on its own picture.
                if (!dynamic_cast<const KWndButton*>(pOwner))
                    faults.push_back({fmt::format("text {} at {} leaves its row at {}", text.text, Describe(text.rect),
                                                  Describe(*box))});
            } else if (!HasRoom(text.rect, *box)) {
                faults.push_back({fmt::format("text {} at {} fills its box at {} from edge to edge", text.text,
                                              Describe(text.rect), Describe(*box))});
            }
        }
        for (size_t j = i + 1; j < walk.texts.size(); ++j) {
            const DrawnText& other = walk.texts[j];
            if (text.source != other.source && Touch(text.rect, other.rect) &&
                !Allowed(allowance.overlapping, pOwner) &&
                !Allowed(allowance.overlapping, WindowOf(*static_cast<const host::Node*>(other.source))))
                faults.push_back({fmt::format("text {} at {} runs into text {} at {}", text.text, Describe(text.rect),
                                              other.text, Describe(other.rect))});
            if (!Overlap(text.rect, other.rect) || !std::ranges::any_of(walk.textGlyphs[i], [&](const host::Rect& a) {
                    return std::ranges::any_of(walk.textGlyphs[j], [&](const host::Rect& b) { return Overlap(a, b); });
                }))
                continue;
            const auto* pOther = WindowOf(*static_cast<const host::Node*>(other.source));
            if (Allowed(allowance.overlapping, pOwner) || Allowed(allowance.overlapping, pOther))
                continue;
            faults.push_back({fmt::format("text {} at {} overlaps text {} at {}", text.text, Describe(text.rect),
                                          other.text, Describe(other.rect))});
        }
    }
    for (const auto& [pWnd, rect] : walk.controls) {
        if (pWnd != &window)
            place(rect, pWnd, fmt::format("control {}", pWnd->m_szWndName));
    }
    CollectStacked(walk, window, allowance, faults);
    // A text that reaches over the edge of a list not its own reads as one of its lines.
    for (const DrawnText& text : walk.texts) {
        const auto* pOwner = WindowOf(*static_cast<const host::Node*>(text.source));
        if (Allowed(allowance.overlapping, pOwner))
            continue;
        for (const auto& [pWnd, rect] : walk.controls) {
            if (!dynamic_cast<const KWndMessageListBox*>(pWnd) || pWnd == &window || Within(pOwner, pWnd) ||
                Within(pWnd, pOwner))
                continue;
            if (Overlap(Grown(text.rect, kSlack), rect) && !Inside(text.rect, rect))
                faults.push_back({fmt::format("text {} at {} reaches control {} at {}", text.text, Describe(text.rect),
                                              pWnd->m_szWndName, Describe(rect))});
        }
    }
    return faults;
}

std::vector<LayoutFault> FindCoveredTexts(std::span<const KWndWindow* const> windows)
{
    std::vector<Walk> walks(windows.size());
    for (size_t i = 0; i < windows.size(); ++i) {
        walks[i].Visit(*windows[i], std::nullopt);
        walks[i].DropHidden();
    }
    std::vector<LayoutFault> faults;
    for (size_t i = 0; i < walks.size(); ++i) {
        for (size_t t = 0; t < walks[i].texts.size(); ++t) {
            const DrawnText& text = walks[i].texts[t];
            const auto under = [&](const host::Rect& rect) {
                return std::ranges::any_of(walks[i].textGlyphs[t],
                                           [&](const host::Rect& glyph) { return Overlap(glyph, rect); });
            };
            for (size_t j = 0; j < walks.size(); ++j) {
                for (const host::Rect& stick : walks[j].sticks) {
                    if (j != i && under(stick))
                        faults.push_back({fmt::format("text {} at {} lies on a stick of {} at {}", text.text,
                                                      Describe(text.rect), windows[j]->m_szWndName, Describe(stick))});
                }
            }
            for (size_t j = i + 1; j < walks.size(); ++j) {
                for (const auto& [pWnd, rect] : walks[j].controls) {
                    if (under(rect))
                        faults.push_back({fmt::format("text {} at {} lies under control {} of {} at {}", text.text,
                                                      Describe(text.rect), pWnd->m_szWndName, windows[j]->m_szWndName,
                                                      Describe(rect))});
                }
                for (size_t o = 0; o < walks[j].texts.size(); ++o) {
                    if (std::ranges::any_of(walks[j].textGlyphs[o], under))
                        faults.push_back(
                            {fmt::format("text {} at {} overlaps text {} at {}", text.text, Describe(text.rect),
                                         walks[j].texts[o].text, Describe(walks[j].texts[o].rect))});
                }
            }
        }
    }
    return faults;
}

std::vector<LayoutFault> FindCoveredControls(std::span<const KWndWindow* const> windows)
{
    std::vector<LayoutFault> faults;
    for (size_t i = 0; i < windows.size(); ++i) {
        Walk walk;
        walk.Visit(*windows[i], std::nullopt);
        for (size_t j = i + 1; j < windows.size(); ++j) {
            const host::Rect over = Box(*windows[j]);
            for (const auto& [pWnd, rect] : walk.controls) {
                // A box that takes and gives nothing while the later window is up is not reached for.
                const auto* pBox = dynamic_cast<const KWndObjectBox*>(pWnd);
                if (pBox && pBox->HasStyle(OBJCONT_S_DISABLE_PICKPUT))
                    continue;
                if (pWnd != windows[i] && Tappable(*pWnd) && Overlap(rect, over))
                    faults.push_back({fmt::format("control {} of {} at {} lies under {} at {}", pWnd->m_szWndName,
                                                  windows[i]->m_szWndName, Describe(rect), windows[j]->m_szWndName,
                                                  Describe(over))});
            }
        }
    }
    return faults;
}

std::vector<LayoutFault> FindStackedControls(const KWndWindow& window, const LayoutAllowance& allowance)
{
    Walk walk;
    walk.Visit(window, std::nullopt);
    walk.DropHidden();
    std::vector<LayoutFault> faults;
    CollectStacked(walk, window, allowance, faults);
    return faults;
}

std::vector<LayoutFault> FindCutWords(const KWndWindow& window)
{
    std::vector<LayoutFault> faults;
    CollectCutWords(window, {}, faults);
    return faults;
}

bool IsDrawnAbove(const host::Node& upper, const host::Node& lower)
{
    const auto chain = [](const host::Node& node) {
        std::vector<const host::Node*> nodes;
        for (const host::Node* pNode = &node; pNode; pNode = pNode->GetParent())
            nodes.insert(nodes.begin(), pNode);
        return nodes;
    };
    const std::vector<const host::Node*> up = chain(upper), low = chain(lower);
    if (up.front() != low.front())
        return false;
    size_t i = 0;
    while (i < up.size() && i < low.size() && up[i] == low[i])
        ++i;
    // A child lies on its parent's own drawing unless its z is negative.
    if (i == low.size())
        return i < up.size() && up[i]->GetZOrder() >= 0;
    if (i == up.size())
        return low[i]->GetZOrder() < 0;
    const std::span<host::Node* const> siblings = up[i - 1]->GetChildren();
    return std::ranges::find(siblings, up[i]) > std::ranges::find(siblings, low[i]);
}

std::string WithoutBlanks(std::string_view text)
{
    std::string kept;
    for (const char c : text) {
        if (c != ' ' && c != '\n' && c != '\t')
            kept += c;
    }
    return kept;
}

std::vector<std::string> ReadOnAndAbove(const KWndWindow& window)
{
    // The glyphs keep no letters: each drawn text is read from the control that shows it, a message list whole.
    const auto read = [](const KWndWindow& shown) {
        std::vector<DrawnText> texts = FindDrawnTexts(shown);
        // The world's y rises: the top line has the highest.
        std::ranges::stable_sort(texts, [](const DrawnText& a, const DrawnText& b) {
            return std::round(a.rect.y + a.rect.height) > std::round(b.rect.y + b.rect.height);
        });
        std::vector<const KWndWindow*> owners;
        std::string joined;
        for (const DrawnText& text : texts) {
            const KWndWindow* pOwner = nullptr;
            for (const host::Node* up = static_cast<const host::Node*>(text.source); up && !pOwner;
                 up = up->GetParent()) {
                if (const auto* pList = dynamic_cast<const KWndMessageListBox*>(up))
                    pOwner = pList;
            }
            if (!pOwner)
                pOwner = WindowOf(*static_cast<const host::Node*>(text.source));
            if (!pOwner || std::ranges::find(owners, pOwner) != owners.end())
                continue;
            owners.push_back(pOwner);
            if (const auto* pList = dynamic_cast<const KWndMessageListBox*>(pOwner)) {
                for (int i = 0; i < pList->GetMsgCount(); ++i)
                    joined += WithoutBlanks(pList->GetOneMessage(i, true).value_or(""));
            } else if (const auto* pText = dynamic_cast<const KWndText*>(pOwner)) {
                joined += WithoutBlanks(pText->GetText());
            } else if (const auto* pButton = dynamic_cast<const KWndLabeledButton*>(pOwner)) {
                joined += WithoutBlanks(pButton->GetLabel());
            }
        }
        return joined;
    };
    std::vector<std::string> shown{read(window)};
    if (const host::Node* pParent = window.GetParent()) {
        for (host::Node* pNode : pParent->GetChildren()) {
            const auto* pOther = dynamic_cast<const KWndWindow*>(pNode);
            if (pOther && pOther != &window && pOther->IsVisible() && IsDrawnAbove(*pOther, window))
                shown.push_back(read(*pOther));
        }
    }
    return shown;
}
