/*
 * Supplies what object containers share: tint colours, glow effects, icon sizes, tap timing and
 * the route of messages to the window around them. WndObjContainerInit fills one common set of
 * colours, which GetEnviroColor and GetContainerColors read; until then the struct's defaults
 * apply. GetGlowKind works out a number that KQualityBorders::Create and CreateChaseDots turn into
 * colours through one table. Messages go to the nearest window above the container, and only while
 * it is visible.
 */
#include "widgets/object/ObjectLook.h"

#include "base/settings/KIniFile.h"
#include "core/shell/CoreShell.h"
#include "host/app/Clock.h"
#include "host/scene/Action.h"
#include "host/scene/DrawNode.h"
#include "widgets/object/ObjectSource.h"
#include "widgets/window/KWndWindow.h"

namespace {

constexpr size_t kColorSize = 16;
constexpr int64_t kDoubleTapMilliseconds = 400;
constexpr float kTinyIcon = 30;
constexpr float kTinyIconScale = 1.5f;

constexpr int kLastShade = 10;
constexpr int kShadeStep = 5;
constexpr int64_t kShadeMilliseconds = 60;
constexpr uint8_t kBorderOpacity = 0x0A;

KContainerColors l_BgColors;

struct Glow {
    host::Color darkestBorder; ///< Its channels that are not 0 brighten with each shade.
    host::Color dots;
};

// Kind 0 and numbers outside the table share the first entry, so 5 and -1 look the same.
const Glow& GlowOf(int nKind)
{
    static constexpr Glow kGlows[] = {
        {{0x37, 0x28, 0}, {250, 200, 0}},      {{0x5F, 0, 0x5F}, {250, 0, 250}}, {{0x37, 0x37, 0}, {250, 250, 0}},
        {{0x5F, 0x5F, 0x5F}, {250, 250, 250}}, {{0, 0x37, 0}, {0, 250, 0}},
    };
    return kGlows[nKind > 0 && nKind < std::ssize(kGlows) ? nKind : 0];
}

// Draws two trails of dots half a ring apart and moves them on by one point each step.
// CreateChaseDots refuses sides under 2, as a ring of length 0 would make the remainders
// undefined.
class ChaseDotsNode : public host::DrawNode {
public:
    ChaseDotsNode(int nWidth, int nHeight, host::Color color)
        : m_nRight(nWidth - 1), m_nTop(nHeight - 1), m_Color(color)
    {
        Redraw();
        Schedule("step", kStepSeconds, [this](float) {
            m_nHead = (m_nHead + 1) % GetRingLength();
            Redraw();
        });
    }

private:
    static constexpr float kStepSeconds = 0.06f;
    static constexpr int kCometLength = 26;
    static constexpr host::Vec2 kDotSize{3, 3};

    int GetRingLength() const { return 2 * (m_nRight + m_nTop); }

    /// Anticlockwise from the lower-left corner.
    host::Vec2 GetRingPoint(int nIndex) const
    {
        // The second half of the ring is the first mirrored through the centre. For 40 by 20 the
        // half is 39 + 19 = 58: index 45 gives (39, 6), and index 60 mirrors (2, 0) to (37, 19).
        // Indices past the end wrap.
        const int nHalf = m_nRight + m_nTop;
        const int nAlong = nIndex % nHalf;
        const host::Vec2 point(std::min(nAlong, m_nRight), std::max(nAlong - m_nRight, 0));
        return nIndex % GetRingLength() < nHalf ? point : host::Vec2(m_nRight, m_nTop) - point;
    }

    void Redraw()
    {
        Clear();
        for (const int nHead : {m_nHead, m_nHead + GetRingLength() / 2}) {
            // Opacity grows from 30 at k = 0 to 250 at k = 22 and is then capped at 255. The trail
            // moves towards larger k, so its bright end leads.
            for (int k = 0; k < kCometLength; ++k) {
                const host::Vec2 corner = GetRingPoint(nHead + k);
                FillRect(corner, corner + kDotSize,
                         m_Color.WithAlpha(static_cast<uint8_t>(std::min(30 + 10 * k, 255))));
            }
        }
    }

    int m_nRight;
    int m_nTop;
    host::Color m_Color;
    int m_nHead = 0;
};

} // namespace

void WndObjContainerInit(const KIniFile& ini)
{
    constexpr std::string_view kSection = "ObjContColor";
    static constexpr std::pair<std::string_view, uint32_t KContainerColors::*> kKeys[] = {
        {"NormalColor", &KContainerColors::uNormal},   {"NotUseableColor", &KContainerColors::uNotUseable},
        {"SpecialColor", &KContainerColors::uSpecial}, {"MouseOverColor", &KContainerColors::uMouseOver},
        {"PutdownColor", &KContainerColors::uPutdown}, {"PriceMarkedColor", &KContainerColors::uPriceMarked},
    };
    // Dropping three bits leaves 0 to 31; 80 becomes 10.
    const auto byFiveBitAlpha = static_cast<uint8_t>(std::clamp(ini.GetInteger(kSection, "Alpha"), 0, 255) >> 3);
    for (const auto& [key, pColor] : kKeys) {
        // A key without text keeps the colour it had, be it the default or one from an earlier
        // call.
        if (const std::string text = ini.GetString(kSection, key, {}, kColorSize); !text.empty())
            l_BgColors.*pColor = WithAlphaByte(GetColor(text), byFiveBitAlpha);
    }
}

const KContainerColors& GetContainerColors()
{
    return l_BgColors;
}

uint32_t GetEnviroColor(const KUiDraggedObject& object, int nContainer)
{
    if (object.uGenre == CGOG_NOTHING || !g_pCoreShell)
        return 0;
    switch (g_pCoreShell->GetGameData(GDI_ITEM_IN_ENVIRO_PROP,
                                      ParamOf(ToCoreObject(object.uGenre, object.uId, nContainer)))) {
    case IIEP_NORMAL: return l_BgColors.uNormal;
    case IIEP_NOT_USEABLE: return l_BgColors.uNotUseable;
    case IIEP_SPECIAL: return l_BgColors.uSpecial;
    default: return 0;
    }
}

std::optional<int> GetGlowKind(uint32_t uId)
{
    const int nKind = g_pCoreShell->GetKind(static_cast<int>(uId));
    if (nKind <= 0 && !GetItemFacts(uId).bSignet)
        return std::nullopt;
    const int nLight = g_pCoreShell->GetLight(static_cast<int>(uId));
    // A light outranks the kind: 1 gives 3 and 2 gives 4. A signet of kind 0 without light yields
    // 0, which KQualityBorders::Create refuses but CreateChaseDots draws in the first colours.
    return nLight > 0 ? nLight + 2 : nKind;
}

host::RefPtr<host::Node> KQualityBorders::Create(host::Size size, int nKind)
{
    if (nKind < 1)
        return nullptr;
    if (const int64_t nNow = host::SteadyMilliseconds(); nNow - m_nLastStepTime >= kShadeMilliseconds) {
        m_nLastStepTime = nNow;
        // The direction turns at 0 and 10, so the frame stays in that range. Even a long pause
        // moves it by only one.
        m_nFrame += m_bCountDown ? -1 : 1;
        if (m_nFrame == 0 || m_nFrame == kLastShade)
            m_bCountDown = m_nFrame == kLastShade;
    }
    // Channels of 0 stay 0, which keeps the hue. The highest start, 0x5F, reaches 95 + 50 = 145,
    // so the byte cannot overflow.
    const auto shade = [this](uint8_t darkest) {
        return static_cast<uint8_t>(darkest ? darkest + kShadeStep * m_nFrame : 0);
    };
    const host::Color darkest = GlowOf(nKind).darkestBorder;
    const host::Color color{shade(darkest.r), shade(darkest.g), shade(darkest.b), kBorderOpacity};

    const auto pBorder = host::MakeRef<host::DrawNode>();
    pBorder->DrawRect({}, {size.width - 1, size.height - 1}, color);
    pBorder->DrawRect({}, {size.width, size.height}, color);
    Blink(*pBorder, 1);
    return pBorder;
}

host::RefPtr<host::Node> CreateChaseDots(host::Size size, int nKind)
{
    if (size.width < 2 || size.height < 2)
        return nullptr;
    return host::MakeRef<ChaseDotsNode>(static_cast<int>(size.width), static_cast<int>(size.height),
                                        GlowOf(nKind).dots);
}

void Blink(host::Node& node, float seconds)
{
    using namespace host::action;
    node.RunAction(RepeatForever(Sequence({FadeOut(seconds), FadeIn(seconds)})));
}

host::Size FitIcon(host::Size icon, host::Size cell)
{
    // Each side is cut by itself: 40 by 20 in a cell of 36 by 36 becomes 36 by 20. Enlarging needs
    // both sides under 30.
    const host::Size size(std::min(icon.width, cell.width), std::min(icon.height, cell.height));
    const float scale = size.width < kTinyIcon && size.height < kTinyIcon ? kTinyIconScale : 1;
    return {size.width * scale, size.height * scale};
}

void KTapTimer::NoteFirstTap()
{
    m_nFirstTapTime = host::SteadyMilliseconds();
}

bool KTapTimer::IsSecondTap() const
{
    // False until a first tap is noted. After one at 1000 ms, 1400 still counts and 1401 does not.
    return m_nFirstTapTime && host::SteadyMilliseconds() - *m_nFirstTapTime <= kDoubleTapMilliseconds;
}

KWndWindow* GetVisibleHolder(const host::Node& container)
{
    // A box on a list's button has plain nodes between it and the list.
    for (host::Node* pNode = container.GetParent(); pNode; pNode = pNode->GetParent()) {
        // The search ends at the first window found, so a hidden one gives null even if a visible
        // one lies above it.
        if (auto* pHolder = dynamic_cast<KWndWindow*>(pNode))
            return pHolder->IsVisible() ? pHolder : nullptr;
    }
    return nullptr;
}

// Without a visible holder the message is dropped. The object's address holds only during the
// call, so a handler that keeps the object must copy it.
void SendObjectMessage(KWndWindow& container, uint32_t uMsg, KUiDraggedObject object)
{
    if (KWndWindow* pHolder = GetVisibleHolder(container))
        pHolder->WndProc(uMsg, ToParam(&object), static_cast<intptr_t>(ToParam(&container)), 0);
}
