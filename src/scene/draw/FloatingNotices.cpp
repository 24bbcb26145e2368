/*
 * Stacks, moves and fades short texts that are kept in one list. Add attaches a text node to the
 * parent and records its line; Animate then ages each record, derives opacity and height from that
 * age, and drops the finished ones. Clear takes down whatever is left.
 */
#include "scene/draw/FloatingNotices.h"

#include "base/text/Text.h"
#include "graphics/font/AsfEncodedText.h"
#include "scene/draw/SceneView.h"

#include <algorithm>

namespace {

constexpr int kZOrder = 1000;
constexpr size_t kMostStackSteps = 6;
constexpr float kLineGap = 12;
constexpr float kFirstFrameDrop = 5;
constexpr float kLifeSeconds = 2;
/// The share of its life for which a notice stays opaque.
constexpr float kOpaqueShare = 0.4f;
constexpr float kUsualFrame = 1.0f / 60;

uint8_t OpacityAt(float age)
{
    // Opaque up to age 0.4, then a smooth S-curve: age 0.7 gives x = 0.5 and about half the
    // opacity. The age must stay below 1, which Animate ensures.
    const float x = std::max(0.0f, (age - kOpaqueShare) / (1 - kOpaqueShare));
    return static_cast<uint8_t>(std::lround((1 - x * x * (3 - 2 * x)) * 255));
}

/// The share of the rise by which a notice stands above its line: it starts well below, and slows down.
float LiftAt(float age)
{
    // Runs from -0.9 at age 0, through 0 at about age 0.54, to nearly 0.1 at the end.
    return 0.1f - std::pow(1 - age, 3.0f);
}

float CentredLeft(const host::Node& text)
{
    return (g_cVisibleSize.width - text.GetContentSize().width) / 2;
}

} // namespace

void FloatingNotices::Add(int nFontSize, std::string_view taggedText, int nYStart, host::Color color, int nRise)
{
    const std::string encoded = TEncodeTextCopy(taggedText);
    const host::RefPtr<host::Node> pText =
        AsfCreateEncodedTextNode(encoded.empty() ? taggedText : encoded, nFontSize, color);
    if (!pText)
        return;

    const auto steps = static_cast<float>(std::min(m_NotifyAnimations.size(), kMostStackSteps));
    // The list is counted before the new notice joins it: with a font size of 20 and two others
    // showing, the notice starts 2 * 32 = 64 lower.
    const float line = static_cast<float>(nYStart) + steps * (static_cast<float>(nFontSize) + kLineGap);
    pText->SetPosition(std::round(CentredLeft(*pText)), g_cVisibleSize.height - line - kFirstFrameDrop);
    m_parent.AttachChild(pText, kZOrder);
    m_NotifyAnimations.push_back({pText, line, static_cast<float>(nRise)});
}

void FloatingNotices::Animate(float seconds)
{
    for (NotifyAnimation& notice : m_NotifyAnimations) {
        notice.fElapsed += seconds > 0 ? seconds : kUsualFrame;
        const float age = notice.fElapsed / kLifeSeconds;
        if (age >= 1) {
            notice.pText->RemoveFromParent();
            continue;
        }
        notice.pText->SetOpacity(OpacityAt(age));
        notice.pText->SetPosition(CentredLeft(*notice.pText),
                                  g_cVisibleSize.height - notice.fLine + notice.fRise * LiftAt(age));
    }
    // Erasing waits for the end of the loop, whose iterators it would invalidate; a missing parent
    // marks what has to go.
    std::erase_if(m_NotifyAnimations, [](const NotifyAnimation& notice) { return !notice.pText->GetParent(); });
}

void FloatingNotices::Clear()
{
    for (const NotifyAnimation& notice : m_NotifyAnimations)
        notice.pText->RemoveFromParent();
    m_NotifyAnimations.clear();
}
