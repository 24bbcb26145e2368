/*
 * Builds a tutorial page out of child nodes and throws them all away for the next page. Begin
 * stores the page's data, then draws the dimming and the text; the two Show methods add either a
 * skip button and pointer or a list of choices. A finished touch runs through onTouchEnded to
 * NextTutorial, which calls the page's callback, moves the index on and shows the next step, or
 * hides the layer after the last one. Callbacks are foreign code that may replace or destroy the
 * layer, so they are copied before the call and the layer is kept alive around them.
 */
#include "ui/dialog/TutorialLayer.h"

#include "base/container/NoDestroy.h"
#include "host/scene/Action.h"
#include "host/scene/ColorLayer.h"
#include "host/scene/DrawNode.h"
#include "host/widget/Button.h"
#include "widgets/window/WndPicture.h"

namespace {

constexpr host::Color kDim = host::kBlack.WithAlpha(128);

NoDestroy<host::RefPtr<TutorialLayer>> s_Instance;

/// Takes a copy, as a callback may replace itself.
void Call(TutorialCallback callback)
{
    if (callback)
        callback();
}

host::Node& AddPanel(host::Node& parent, const host::Rect& rect, host::Color color)
{
    auto* pPanel = parent.CreateChild<host::ColorLayer>(color, rect.GetSize());
    pPanel->SetPosition(rect.GetOrigin());
    return *pPanel;
}

void AddOutline(host::Node& parent, const host::Rect& rect, float width)
{
    const host::Vec2 corners[] = {
        rect.GetOrigin(), {rect.MaxX(), rect.y}, {rect.MaxX(), rect.MaxY()}, {rect.x, rect.MaxY()}};
    parent.CreateChild<host::DrawNode>()->FillPolygon(corners, host::kTransparent, width, host::kYellow);
}

host::Button& AddTextButton(host::Node& parent, std::string_view caption, float fontSize, host::Color color)
{
    auto* pButton = parent.CreateChild<host::Button>();
    pButton->GetTitle().SetText(caption);
    pButton->GetTitle().SetFontSize(fontSize);
    pButton->GetTitle().SetTextColor(color);
    pButton->SetContentSize(pButton->GetTitle().GetContentSize());
    return *pButton;
}

// Grows on all four sides: a rect at (10, 10) of 100 x 50 with margin 20 becomes one at (-10, -10)
// of 140 x 90.
host::Rect Grown(const host::Rect& rect, float margin)
{
    return {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
}

/// The first corner that keeps clear of the target.
host::Vec2 FindSkipPlace(host::Size view, const std::optional<host::Rect>& target)
{
    constexpr float kInset = 90;
    constexpr float kHalf = 40;
    constexpr float kClearance = 20;
    const host::Vec2 topRight(view.width - kInset, view.height - kInset);
    if (!target)
        return topRight;
    // In a view of 1280 x 720 the top right place is (1190, 630), and the button is taken to cover
    // 40 to each side of it. A target at (1100, 600) of 100 x 80 grows to x 1080 to 1220 and y 580
    // to 700, which overlaps that square. It starts right of x 130, so the button goes to the top
    // left, (90, 630).
    const host::Rect avoid = Grown(*target, kClearance);
    if (!avoid.Intersects(Grown({topRight, {}}, kHalf)))
        return topRight;
    // Looks at the column x 50 to 130 alone: a target clear of it cannot touch the top left
    // corner, whatever its height. The next test does the same with the row at the bottom.
    if (avoid.MaxX() < kInset - kHalf || avoid.x > kInset + kHalf)
        return {kInset, topRight.y};
    if (avoid.MaxY() < kInset - kHalf || avoid.y > kInset + kHalf)
        return {topRight.x, kInset};
    // A target that reaches into all three places leaves only the middle, where the button may lie
    // over it.
    return {view.width / 2, view.height / 2};
}

} // namespace

TutorialLayer::TutorialLayer()
{
    SetContentSize(Wnd_GetVisibleSize());
    SetVisible(false);

    host::TouchListener* pListener = AddTouchListener();
    pListener->SetSwallow(true);
    // Hiding leaves the layer in place but empty; it must not go on swallowing every touch on the screen.
    pListener->onBegan = [this](const host::Touch&) { return m_bTutorialActive && CanBeSeen(); };
    pListener->onEnded = [this](const host::Touch& touch) { onTouchEnded(touch); };
}

TutorialLayer* TutorialLayer::getInstance()
{
    if (!s_Instance.value)
        s_Instance.value = host::MakeRef<TutorialLayer>();
    return s_Instance.value;
}

void TutorialLayer::destroyInstance()
{
    // The static is emptied first, so that a getInstance during the removal makes a new layer. The
    // local reference holds the old one until it has left its parent.
    if (const auto pLayer = std::exchange(s_Instance.value, nullptr))
        pLayer->RemoveFromParent();
}

TutorialLayer::TutorialStep TutorialLayer::createStep(std::string description, std::string audioFile,
                                                      KWndWindow* targetWindow, TutorialCallback nextCallback,
                                                      TutorialCallback skipCallback,
                                                      TutorialCallback targetClickCallback)
{
    return {std::move(description),  std::move(audioFile),    targetWindow,
            std::move(nextCallback), std::move(skipCallback), std::move(targetClickCallback)};
}

void TutorialLayer::Begin(std::string_view description, std::string_view audioFile, KWndWindow* targetWindow)
{
    m_sDescription = description;
    m_sAudioFile = audioFile;
    m_pTargetWindow = targetWindow;
    m_bTutorialActive = true;
    RemoveAllChildren();
    // GetTargetRect reads m_pTargetWindow, so the target must be stored before this.
    AddOverlay(GetTargetRect());
    AddDescription();
    SetVisible(true);
}

void TutorialLayer::ShowTutorialLayer(std::string_view description, std::string_view audioFile,
                                      KWndWindow* targetWindow)
{
    // Refuses only a view without data, such as a default one. An empty string passes and gives a
    // page without a text panel.
    if (!description.data())
        return;
    Begin(description, audioFile, targetWindow);
    const auto target = GetTargetRect();
    AddSkipButton(target);
    if (target)
        AddPointer(target->GetCenter());
}

void TutorialLayer::ShowTutorialWithChoices(std::string_view description, std::string_view audioFile,
                                            const std::vector<std::string>& choices,
                                            const std::vector<TutorialCallback>& choiceCallbacks)
{
    if (!description.data() || choices.empty())
        return;
    Begin(description, audioFile, nullptr);
    AddChoices(choices, choiceCallbacks);
}

void TutorialLayer::HideTutorialLayer()
{
    // The steps, the index and the callbacks stay, so startTutorialSequence can run the same
    // sequence again. With the flag down, onBegan lets touches through.
    m_bTutorialActive = false;
    RemoveAllChildren();
}

void TutorialLayer::startTutorialSequence()
{
    if (m_tutorialSteps.empty())
        return;
    m_currentStepIndex = 0;
    nextTutorialStep();
}

void TutorialLayer::nextTutorialStep()
{
    // Also ends a page shown on its own: without steps the size is 0, so the first touch that
    // counts hides the layer.
    if (m_currentStepIndex >= m_tutorialSteps.size())
        return HideTutorialLayer();
    const TutorialStep& step = m_tutorialSteps[m_currentStepIndex];
    // All three are replaced, even by empty ones; a callback of the step before, or one from the
    // setters, does not carry over.
    m_nextCallback = step.nextCallback;
    m_skipCallback = step.skipCallback;
    m_targetClickCallback = step.targetClickCallback;
    ShowTutorialLayer(step.description, step.audioFile, step.targetWindow.Get());
}

void TutorialLayer::NextTutorial()
{
    // The callback may call destroyInstance, which can drop the last reference; without this the
    // increment would write to a dead object.
    const host::KeepAlive self(this);
    Call(m_nextCallback);
    ++m_currentStepIndex;
    nextTutorialStep();
}

void TutorialLayer::SkipTutorial()
{
    const host::KeepAlive self(this);
    Call(m_skipCallback);
    HideTutorialLayer();
}

void TutorialLayer::onTouchEnded(const host::Touch& touch)
{
    const host::KeepAlive self(this);
    // The target's place is worked out at the touch, so a window that has moved since the page was
    // drawn is tested where it is now. A touch beside it does nothing, though the layer has
    // swallowed it. On a hit the target's callback runs before the next callback.
    if (const auto target = GetTargetRect()) {
        if (!target->Contains(ToNodeSpace(touch.location)))
            return;
        Call(m_targetClickCallback);
    }
    NextTutorial();
}

std::optional<host::Rect> TutorialLayer::GetTargetRect() const
{
    const KWndWindow* pTarget = m_pTargetWindow.Get();
    if (!pTarget)
        return std::nullopt;
    // From the target's own coordinates to the world, then back into this layer's, so the two may
    // have different parents, positions and scales.
    const host::Affine toLayer = GetNodeToWorld().Inverse() * pTarget->GetNodeToWorld();
    return toLayer.Apply(host::Rect(0, 0, pTarget->m_Width, pTarget->m_Height));
}

void TutorialLayer::AddOverlay(const std::optional<host::Rect>& target)
{
    const host::Size view = GetContentSize();
    if (!target) {
        AddPanel(*this, {{}, view}, kDim);
        return;
    }
    // Four panels that do not overlap, as the half-transparent colour would be darker where two
    // met. In a view of 1280 x 720, a target at (400, 300) of 200 x 100 gets 320 above and 300
    // below over the full width, then 400 to the left and 680 to the right at its own height.
    const host::Rect around[] = {
        {0, target->MaxY(), view.width, view.height - target->MaxY()},
        {0, 0, view.width, target->y},
        {0, target->y, target->x, target->height},
        {target->MaxX(), target->y, view.width - target->MaxX(), target->height},
    };
    for (const host::Rect& rect : around) {
        // A target flush with an edge of the view leaves no room for a panel on that side.
        if (!rect.GetSize().IsEmpty())
            AddPanel(*this, rect, kDim);
    }
    AddOutline(*this, Grown(*target, 1), 1);
}

void TutorialLayer::AddDescription()
{
    constexpr float kFontSize = 24;
    constexpr float kTextWidth = 400;
    constexpr float kPanelWidth = 450;
    constexpr float kPadding = 20;
    constexpr float kBottom = 130;
    if (m_sDescription.empty())
        return;
    const auto pLabel = host::MakeRef<host::Label>(m_sDescription, kFontSize);
    // Must come before the panel is measured: the wrapping at this width decides the text's
    // height, from which the panel takes its own.
    pLabel->SetDimensions({kTextWidth, 0});
    pLabel->SetAlignment(host::HAlign::Center);

    const host::Rect panel((GetContentSize().width - kPanelWidth) / 2, kBottom, kPanelWidth,
                           pLabel->GetContentSize().height + kPadding);
    AddPanel(*this, panel, host::kBlack.WithAlpha(150));
    pLabel->SetPosition(panel.GetCenter());
    AttachChild(pLabel);
}

void TutorialLayer::AddSkipButton(const std::optional<host::Rect>& target)
{
    const host::SpriteFrame picture = Wnd_LoadAsset("Up.png");
    const bool bPicture = picture.texture != nullptr;
    host::Button& button = AddTextButton(*this, "Bỏ qua", bPicture ? 22 : 20, bPicture ? host::kWhite : host::kRed);
    if (bPicture) {
        button.SetPicture(host::ButtonState::Normal, picture);
        button.SetContentSize(picture.GetSize());
    }
    button.SetPosition(FindSkipPlace(GetContentSize(), target));
    button.SetClickCallback([this] { SkipTutorial(); });
}

void TutorialLayer::AddPointer(host::Vec2 point)
{
    using namespace host::action;
    constexpr float kBobSeconds = 0.5f;
    constexpr float kBobHeight = 10;

    host::Node* pPointer = nullptr;
    if (const host::SpriteFrame finger = Wnd_LoadAsset("finger.png"); finger.texture) {
        pPointer = CreateChild<host::Sprite>(finger);
    } else {
        auto* pTriangle = CreateChild<host::DrawNode>();
        pTriangle->FillTriangle({0, 20}, {-10, 0}, {10, 0}, host::kWhite);
        pPointer = pTriangle;
    }
    pPointer->SetPosition(point);
    // Each round rises by 10 and falls by 10 within a second, so the pointer does not drift from
    // its place.
    pPointer->RunAction(
        RepeatForever(Sequence({MoveBy(kBobSeconds, {0, kBobHeight}), MoveBy(kBobSeconds, {0, -kBobHeight})})));
}

void TutorialLayer::AddChoices(const std::vector<std::string>& choices, const std::vector<TutorialCallback>& callbacks)
{
    constexpr float kWidth = 400;
    constexpr float kFontSize = 20;
    constexpr float kGap = 20;
    const host::Size view = GetContentSize();
    const float height = 40 + 60.0f * choices.size();
    const host::Rect panel((view.width - kWidth) / 2, (view.height - height) / 2, kWidth, height);
    AddPanel(*this, panel, host::kBlack.WithAlpha(200));
    AddOutline(*this, panel, 2);

    std::vector<host::Button*> buttons;
    // One gap less than there are buttons. Three buttons 24 high give -20 + 3 * 44 = 112, so the
    // first has its centre 44 above the panel's, the second on it and the third 44 below.
    float total = -kGap;
    for (size_t i = 0; i < choices.size(); ++i) {
        host::Button& button = AddTextButton(*this, choices[i], kFontSize, host::kWhite);
        // The callback is copied into the button, so the caller's vectors need not outlive this
        // call. A choice beyond the end of the callbacks gets an empty one, and does nothing when
        // clicked.
        button.SetClickCallback([callback = i < callbacks.size() ? callbacks[i] : nullptr] { Call(callback); });
        total += button.GetContentSize().height + kGap;
        buttons.push_back(&button);
    }
    float top = panel.GetCenter().y + total / 2;
    for (host::Button* pButton : buttons) {
        pButton->SetPosition(panel.GetCenter().x, top - pButton->GetContentSize().height / 2);
        top -= pButton->GetContentSize().height + kGap;
    }
}
