/*
 * Builds dialogs and the update progress display as nodes in the engine's overlay. Both rest on a
 * full-view cover whose content node sits at the middle of the view, so positions inside are
 * offsets from the centre. Nodes are found again by name rather than through kept pointers:
 * showing a dialog first removes its namesake, and progress updates look up the display each time.
 */
#include "host/device/SystemDialogs.h"

#include "host/app/Engine.h"
#include "host/scene/ColorLayer.h"
#include "host/widget/Button.h"
#include "host/widget/Layout.h"

#include <fmt/format.h>

#include <algorithm>

namespace host {
namespace {

constexpr std::string_view kProgressName = "update-progress";
// Below the dialogs' order, so that a dialog opened during an update lies above the progress
// display.
constexpr int kProgressZ = 0;
constexpr int kDialogZ = 1;

constexpr Color kBackdrop{16, 22, 26, 255};
constexpr Color kVeil{0, 0, 0, 150};
constexpr Color kPanel{38, 48, 54, 255};
constexpr Color kAccent{214, 164, 74, 255};
constexpr Color kQuiet{70, 84, 92, 255};
constexpr Color kText{235, 232, 222, 255};

constexpr float kPanelWidth = 900;
constexpr float kPadding = 40;
constexpr float kTitleSize = 38;
constexpr float kTextSize = 27;
constexpr Size kButtonSize{240, 72};
constexpr Size kBarSize{820, 20};

Label& AddLabel(Node& parent, std::string_view text, float size, Color color, Vec2 position = {})
{
    Label& label = *parent.CreateChild<Label>(text, size);
    label.SetTextColor(color);
    label.SetPosition(position);
    return label;
}

/// Covers the view, takes its touches, and keeps its content centred when the window is resized.
class Cover : public Layout {
public:
    // `m_content` is a member rather than a node made by `CreateChild`, so it is attached by hand.
    // `Fit` then gives the first layout, before any resize event.
    explicit Cover(Color color)
    {
        SetBackgroundColor(color);
        SetTouchEnabled(true);
        AttachChild(&m_content);
        Fit();
    }

    Node& Content() { return m_content; }

private:
    void Fit()
    {
        const Size view = Engine::Get().GetVisibleSize();
        SetContentSize(view);
        m_content.SetPosition(view.width / 2, view.height / 2);
    }

    Node m_content;
    // Declared after `m_content`, so it is destroyed before the node that its callback moves.
    Subscription m_resized = Subscribe(event::kResized, [this] { Fit(); });
};

// A caption above a bar. The bar is a fixed track with a fill as its child, and progress changes
// only the fill's width.
class Meter {
public:
    Meter(Node& parent, float y) : m_caption(AddLabel(parent, "", kTextSize * 0.8f, kText, {0, y - 24}))
    {
        ColorLayer* track = parent.CreateChild<ColorLayer>(kQuiet, kBarSize);
        // The track is placed by its left edge: half of 820 to the left centres it, and the fill
        // grows rightwards from there.
        track->SetPosition(-kBarSize.width / 2, y);
        m_fill = track->CreateChild<ColorLayer>(kAccent, Size{0, kBarSize.height});
    }

    void Set(float percent, float doneMB, float totalMB)
    {
        // The comparison also turns a NaN into 0, which `std::min` alone would not do. At 50
        // percent the fill is 820 * 50 / 100 = 410 wide.
        percent = percent > 0 ? std::min(percent, 100.0f) : 0;
        m_fill->SetContentSize({kBarSize.width * percent / 100, kBarSize.height});
        // Without a known total the megabytes are left out, and only the percentage is shown.
        m_caption.SetText(totalMB > 0 ? fmt::format("{:.0f}%  ({:.1f} / {:.1f} MB)", percent, doneMB, totalMB)
                                      : fmt::format("{:.0f}%", percent));
    }

private:
    Label& m_caption;
    ColorLayer* m_fill;
};

class ProgressOverlay : public Cover {
public:
    ProgressOverlay() : Cover(kBackdrop.WithAlpha(110)) {}

    void Show(const UpdateProgress& progress)
    {
        m_title.SetText(progress.title);
        m_status.SetText(progress.status);
        m_file.Set(progress.filePercent, progress.fileMB, progress.fileTotalMB);
        m_overall.Set(progress.overallPercent, progress.overallMB, progress.overallTotalMB);
    }

private:
    // These initialisers build the display from top to bottom. They may call `Content()` because
    // the base class is complete before they run.
    Label& m_title = AddLabel(Content(), "", kTitleSize, kAccent, {0, 140});
    Meter m_file{Content(), 40};
    Meter m_overall{Content(), -50};
    Label& m_status = AddLabel(Content(), "", kTextSize, kText, {0, -150});
};

// Adds one button at `position`, measured from the dialog's centre. The first choice gets the
// accent colour with dark text, the others the quiet one.
void AddChoice(Cover& dialog, DialogChoice choice, Vec2 position, bool isFirst)
{
    Button* button = dialog.Content().CreateChild<Button>();
    button->SetName(choice.label);
    button->SetContentSize(kButtonSize);
    button->SetPosition(position);
    button->CreateChild<ColorLayer>(isFirst ? kAccent : kQuiet, kButtonSize);
    // Inside a button, positions count from its corner, so half its size is the middle.
    AddLabel(*button, choice.label, kTextSize, isFirst ? kBackdrop : kText,
             {kButtonSize.width / 2, kButtonSize.height / 2});
    button->SetClickCallback([&dialog, onChosen = std::move(choice.onChosen)] {
        // Closing the dialog may destroy this closure.
        const auto callback = onChosen;
        // `dialog` is not touched after this. As the old dialog is gone first, a callback may open
        // another under the same name without having it closed again.
        dialog.RemoveFromParent();
        if (callback)
            callback();
    });
}

} // namespace

void ShowSystemDialog(std::string_view name, const std::string& title, const std::string& message,
                      std::vector<DialogChoice> choices)
{
    if (!Engine::Get().IsOpen())
        return;
    Node& overlay = Engine::Get().GetOverlay();
    overlay.RemoveChildByName(name);
    Cover& dialog = *overlay.CreateChild<Cover>(kVeil);
    dialog.SetName(name);
    dialog.SetZOrder(kDialogZ);

    ColorLayer* panel = dialog.Content().CreateChild<ColorLayer>(kPanel);
    Label& body = AddLabel(dialog.Content(), message, kTextSize, kText);
    body.SetAlignment(HAlign::Center);
    // The text wraps at 900 - 2 * 40 = 820. This must come before the height is read below, since
    // everything else is placed by it.
    body.SetDimensions({kPanelWidth - 2 * kPadding, 0});
    // Distance from the centre to the title's line above and the buttons' line below. For a body
    // 100 high: 50 + 40 + 36 = 126, and the panel then reaches 126 + 36 + 40 = 202 each way, 404
    // in all.
    const float rim = body.GetContentSize().height / 2 + kPadding + kButtonSize.height / 2;
    AddLabel(dialog.Content(), title, kTitleSize, kAccent, {0, rim});
    const float halfHeight = rim + kButtonSize.height / 2 + kPadding;
    panel->SetContentSize({kPanelWidth, 2 * halfHeight});
    panel->SetPosition(-kPanelWidth / 2, -halfHeight);

    const float pitch = kButtonSize.width + kPadding;
    for (size_t i = 0; i < choices.size(); ++i) {
        // Centres the row around 0. The pitch is 240 + 40 = 280, so two buttons stand at -140 and
        // 140, three at -280, 0 and 280.
        const float x = (static_cast<float>(i) - static_cast<float>(choices.size() - 1) / 2) * pitch;
        AddChoice(dialog, std::move(choices[i]), {x, -rim}, i == 0);
    }
}

void ShowProgressOverlay()
{
    Node& overlay = Engine::Get().GetOverlay();
    // A display that is already open is kept, with the progress it shows.
    if (!Engine::Get().IsOpen() || overlay.FindChild(kProgressName))
        return;
    ProgressOverlay* progress = overlay.CreateChild<ProgressOverlay>();
    progress->SetName(kProgressName);
    progress->SetZOrder(kProgressZ);
}

void HideProgressOverlay()
{
    Engine::Get().GetOverlay().RemoveChildByName(kProgressName);
}

void SetOverlayProgress(const UpdateProgress& progress)
{
    // Progress that arrives while no display is open is dropped.
    if (auto* overlay = Engine::Get().GetOverlay().FindChild<ProgressOverlay>(kProgressName))
        overlay->Show(progress);
}

} // namespace host
