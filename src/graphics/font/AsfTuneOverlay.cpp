/*
 * Builds a panel of buttons and value labels over the shared tuning values, plus a tab that brings
 * the panel back once it is hidden. A value button writes through a member pointer and then runs
 * apply, which flushes the caches, rewrites the labels and lays out the sample lines anew. The
 * panel keeps no copy of the values, so a change made elsewhere shows here after the next apply.
 * Callbacks hold a bare pointer to the overlay, so its buttons must not outlive it.
 */
#include "graphics/font/AsfTuneOverlay.h"

#include "base/text/Literals.h"
#include "graphics/font/AsfGlyphBatchNode.h"
#include "host/app/Engine.h"
#include "host/scene/ColorLayer.h"
#include "host/widget/Button.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr host::Size kPanelSize{520, 640};
constexpr host::Color kPanelColor{12, 16, 28, 210};
constexpr host::Color kButtonColor{255, 230, 120};
constexpr float kButtonFontSize = 22;
constexpr float kNameX = 12;
constexpr float kValueX = 340;
constexpr float kPreviewMargin = 8;
constexpr host::Vec2 kCentered{0.5f, 0.5f};

host::Label* sys(host::Node& parent, std::string_view text, float size, host::Vec2 position, host::Vec2 anchor = {})
{
    auto* label = parent.CreateChild<host::Label>(text, size);
    label->SetAnchor(anchor);
    label->SetPosition(position);
    return label;
}

host::Button* btn(host::Node& parent, std::string_view text, host::Vec2 position, std::function<void()> action)
{
    auto* button = parent.CreateChild<host::Button>();
    host::Label& title = button->GetTitle();
    title.SetFontSize(kButtonFontSize);
    title.SetTextColor(kButtonColor);
    title.SetText(text);
    // The size comes from the finished title, so font size and text must be set before this line.
    button->SetContentSize(title.GetContentSize());
    button->SetPosition(position);
    button->SetZOrder(1);
    button->SetName(text);
    button->SetClickCallback(std::move(action));
    return button;
}

// Y grows upwards, so the top left corner is the visible origin plus the visible height. Callers
// add a positive x and a negative y to move inwards.
host::Vec2 screenTopLeft()
{
    const host::Engine& engine = host::Engine::Get();
    return engine.GetVisibleOrigin() + host::Vec2(0, engine.GetVisibleSize().height);
}

} // namespace

AsfTuneOverlay::AsfTuneOverlay()
{
    SetName("AsfTuneOverlay");
    SetContentSize(host::Engine::Get().GetVisibleSize());
    addPanel();
    sys(*m_panel, "ASF TUNE  (bao so dong summary)", 22, {kNameX, 604});

    // The calls below fill the label pointers that apply writes through without a check, so they
    // must come before the first apply.
    constexpr int kMaxPasses = AsfTuneParams::kMaxPasses;
    m_vFill = addStepper("FillEat (fill an stroke)", 560, &AsfTuneParams::fillEat, 1, 0, kMaxPasses);
    m_vStrokeDil = addStepper("StrokeDil (vien phinh)", 520, &AsfTuneParams::strokeDilate, 1, 0, kMaxPasses);
    m_vStrokeA = addStepper("StrokeA (alpha vien)", 480, &AsfTuneParams::strokeAlpha, 5, 0, 255);
    m_vMul = addStepper("AtlasMul (1=goc, 3=mem)", 440, &AsfTuneParams::atlasMul, 1, 1, AsfTuneParams::kMaxAtlasMul);
    m_vFilter = addSwitch("Filter", "NEAREST/LINEAR", 400, &AsfTuneParams::linear);
    m_vNhood = addSwitch("Nhood", "4 / 8", 344, &AsfTuneParams::nhood8);
    m_summary = sys(*m_panel, "", 16, {kNameX, 288});

    constexpr float kFooterY = 252;
    btn(*m_panel, "[Hide]", {80, kFooterY}, [this] { showPanel(false); });
    btn(*m_panel, "[Reset]", {220, kFooterY}, [this] {
        // Restores the struct's own initialisers, so the outline alpha returns to 255 and the
        // atlas magnification to 1, not to 0.
        g_asfTune = {};
        apply();
    });
    // The preview gets 252 - 16 = 236 units of height. Starting 8 above the panel's bottom, it
    // ends at 244, 8 below the y of the footer buttons.
    addPreview(kFooterY - 2 * kPreviewMargin);
    m_tab = btn(*this, "[ASF]", screenTopLeft() + host::Vec2(48, -36), [this] { showPanel(true); });
    // Sets both the panel and the tab, so it has to wait until both exist.
    showPanel(true);
    apply();
}

void AsfTuneOverlay::addPanel()
{
    m_panel = CreateChild<host::ColorLayer>(kPanelColor, kPanelSize);
    m_panel->SetIgnoreAnchor(false);
    m_panel->SetAnchor({0, 1});
    m_panel->SetPosition(screenTopLeft() + host::Vec2(16, -16));

    host::TouchListener* listener = m_panel->AddTouchListener();
    listener->SetSwallow(true);
    listener->onBegan = [panel = m_panel](const host::Touch& touch) {
        return panel->CanBeSeen() && panel->ContainsWorldPoint(touch.location);
    };
}

host::Label* AsfTuneOverlay::addStepper(std::string_view name, float y, Value value, int step, int lowest, int highest)
{
    // Makes the callback for one button. Both lambdas copy what they use, because the parameters
    // are gone by the time of a press. The clamp applies to the sum: an alpha of 255 plus 5 gives
    // 260 and stays at 255.
    const auto change = [=, this](int by) {
        return [=, this] {
            g_asfTune.*value = std::clamp(g_asfTune.*value + by, lowest, highest);
            apply();
        };
    };
    sys(*m_panel, name, 18, {kNameX, y - 10});
    btn(*m_panel, "-", {kValueX - 60, y}, change(-step));
    btn(*m_panel, "+", {kValueX + 60, y}, change(step));
    return sys(*m_panel, "", 20, {kValueX, y}, kCentered);
}

host::Label* AsfTuneOverlay::addSwitch(std::string_view name, std::string_view caption, float y, Value value)
{
    sys(*m_panel, name, 18, {kNameX, y - 10});
    btn(*m_panel, caption, {kValueX, y}, [this, value] {
        // Turns 0 into 1 and a non-zero value into 0.
        g_asfTune.*value = !(g_asfTune.*value);
        apply();
    });
    return sys(*m_panel, "", 18, {kValueX, y - 22}, kCentered);
}

void AsfTuneOverlay::addPreview(float height)
{
    const host::Size size(kPanelSize.width - 2 * kPreviewMargin, height);
    m_previewHost = m_panel->CreateChild<host::Node>();
    m_previewHost->SetPosition(kPreviewMargin, kPreviewMargin);
    m_previewHost->SetContentSize(size);
    m_previewHost->CreateChild<host::ColorLayer>(host::kBlack.WithAlpha(90), size)->SetName("AsfTunePreviewBg");
    m_previewLines = m_previewHost->CreateChild<host::Node>();
}

void AsfTuneOverlay::showPanel(bool show)
{
    m_panel->SetVisible(show);
    m_tab->SetVisible(!show);
}

void AsfTuneOverlay::apply()
{
    // The flush has to come before the preview is rebuilt, or the sample lines could be made from
    // glyphs cached under the old values.
    AsfTuneFlush();
    const AsfTuneParams& tune = AsfTuneGet();
    m_vFill->SetText(std::to_string(tune.fillEat));
    m_vStrokeDil->SetText(std::to_string(tune.strokeDilate));
    m_vStrokeA->SetText(std::to_string(tune.strokeAlpha));
    m_vMul->SetText(std::to_string(tune.atlasMul));
    m_vFilter->SetText(tune.linear ? "LINEAR" : "NEAREST");
    m_vNhood->SetText(tune.nhood8 ? "8" : "4");
    m_summary->SetText(fmt::format("fillEat={} strokeDil={} strokeA={} mul={} linear={} nhood8={}", tune.fillEat,
                                   tune.strokeDilate, tune.strokeAlpha, tune.atlasMul, tune.linear, tune.nhood8));
    rebuildPreview();
}

void AsfTuneOverlay::rebuildPreview()
{
    constexpr std::pair<int, host::Color> kSamples[] = {
        {12, host::kWhite}, {14, {255, 220, 80}}, {16, {140, 220, 255}}};
    m_previewLines->RemoveAllChildren();
    // Lines are stacked downwards. With a height of 236 the first starts at 228, and the next
    // starts lower by the first line's height plus 8.
    float top = m_previewHost->GetContentSize().height - kPreviewMargin;
    for (const auto& [size, color] : kSamples) {
        const auto line = AsfCreateTextNode("Nhân vật được vàng 123 ABC xyz"_tcvn, size, color);
        if (!line)
            continue;
        line->SetAnchor({0, 1});
        line->SetPosition(kPreviewMargin, top);
        m_previewLines->AttachChild(line);
        top -= line->GetContentSize().height + kPreviewMargin;
    }
}

host::RefPtr<AsfTuneOverlay> AsfCreateTuneOverlay()
{
    return host::MakeRef<AsfTuneOverlay>();
}
