/*
 * Builds the warning once, in the constructor: a dimmed layer the size of the visible screen, a
 * centred panel in it, and on that the heading, a thin line, the advice and a button. Positions
 * count from the bottom left corner, so what hangs from the top is placed by subtracting from the
 * panel's height. The button is only drawn; one touch listener on the whole layer does the
 * closing.
 */
#include "scene/draw/AgeWarning.h"

#include "host/input/Touch.h"
#include "host/scene/Label.h"
#include "scene/draw/SceneView.h"

#include <algorithm>

namespace {

constexpr host::Size kLargestPanel{520, 280};
constexpr host::Size kButtonSize{120, 36};
constexpr float kPadding = 18;
constexpr float kFirstAdviceDrop = 80;
constexpr float kAdviceSpacing = 28;
constexpr host::Vec2 kTopCentre{0.5f, 1};

constexpr std::string_view kAdvice[] = {
    "- 18 tuổi trở lên mới được tham gia trò chơi. ",
    "- Chơi quá 180 phút/ngày ảnh hưởng xấu đến sức khỏe.",
    "- Sắp xếp thời gian chơi hợp lý.",
};

host::Node& AddBox(host::Node& parent, host::Color color, host::Size size, host::Vec2 anchor, host::Vec2 position)
{
    auto& box = *parent.CreateChild<host::ColorLayer>(color, size);
    // The position is that of the anchor point, so the layer has to heed its anchor.
    box.SetIgnoreAnchor(false);
    box.SetAnchor(anchor);
    box.SetPosition(position);
    return box;
}

host::Label& AddText(host::Node& parent, std::string_view text, float fontSize, host::Color color, host::Vec2 anchor,
                     host::Vec2 position)
{
    auto& label = *parent.CreateChild<host::Label>(text, fontSize);
    label.SetTextColor(color);
    label.SetAnchor(anchor);
    label.SetPosition(position);
    return label;
}

void FillPanel(host::Node& panel)
{
    const auto [width, height] = panel.GetContentSize();
    AddText(panel, "Khuyến cáo", 24, {220, 20, 60}, kTopCentre, {width / 2, height - kPadding})
        .SetShadow({0, 0, 0, 80}, {1, -1});
    AddBox(panel, {230, 230, 230}, {width - 2 * kPadding, 1}, kTopCentre, {width / 2, height - 60});
    AddText(panel, "Trong khi chơi game hãy đảm bảo", 16, {90, 90, 90}, kTopCentre, {width / 2, height - 48});

    // On a panel of the full 280 height the three lines start at 200, 172 and 144, above the
    // button, which spans 18 to 54.
    float top = height - kFirstAdviceDrop;
    for (const std::string_view advice : kAdvice) {
        AddText(panel, advice, 18, host::kBlack, {0, 1}, {kPadding, top});
        top -= kAdviceSpacing;
    }

    host::Node& button = AddBox(panel, {0, 122, 255}, kButtonSize, {0.5f, 0}, {width / 2, kPadding});
    AddText(button, "Đã Hiểu", 18, host::kWhite, {0.5f, 0.5f}, {kButtonSize.width / 2, kButtonSize.height / 2});
}

} // namespace

AgeWarning::AgeWarning() : ColorLayer({0, 0, 0, 160}, g_cVisibleSize)
{
    SetName("AgeWarningOverlay");
    const auto [width, height] = g_cVisibleSize;
    // Small screens shrink the panel: a width of 500 gives 440, while from about 591 on it stays
    // at 520.
    const host::Size panelSize(std::min(width * 0.88f, kLargestPanel.width),
                               std::min(height * 0.6f, kLargestPanel.height));
    FillPanel(AddBox(*this, {255, 255, 255, 245}, panelSize, {0.5f, 0.5f}, {width / 2, height / 2}));

    host::TouchListener& listener = *AddTouchListener();
    listener.SetSwallow(true);
    listener.onBegan = [this](const host::Touch&) { return CanBeSeen(); };
    listener.onEnded = [this](const host::Touch&) { RemoveFromParent(); };
}
