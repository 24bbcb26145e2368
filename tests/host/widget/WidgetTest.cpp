/*
 * Drives the widgets with simulated touches, keys and frames, and checks what comes back through
 * callbacks, positions and pixels. Tests place widgets in the fixture's scene with Add, AddButton
 * or AddList, act on them, then compare recorded events or the shared click count. The y axis
 * points up, so a list's first row has the largest y. Expected numbers follow from the areas and
 * row sizes given here, so changing a size means working them out again.
 */
#include "host/widget/Button.h"
#include "host/widget/EditBox.h"
#include "host/widget/ListView.h"
#include "host/widget/Slider.h"
#include "tests/support/HostFixture.h"

#include <gmock/gmock.h>

using namespace host;
using testing::ElementsAre;

namespace {

class Widgets : public HostFixture {
protected:
    static RefPtr<Texture> Plain(Color color, int size = 1)
    {
        return Texture::Create({size, size, std::vector(static_cast<size_t>(size * size), color)});
    }

    template <class T, class... Args>
    static T* Add(Node& parent, const Rect& area, Args&&... args)
    {
        T* widget = parent.CreateChild<T>(std::forward<Args>(args)...);
        // With a zero anchor the position names the lower-left corner, so `area` is exactly the
        // rectangle the widget covers in its parent.
        widget->SetAnchor({});
        widget->SetPosition(area.GetOrigin());
        widget->SetContentSize(area.GetSize());
        return widget;
    }

    Button* AddButton(Node& parent, const Rect& area)
    {
        // Blue shows at rest, green while pressed and gray when disabled, so a test can read the
        // button's state from one pixel.
        auto* button = Add<Button>(parent, area, Plain(kBlue), Plain(kGreen), Plain(kGray));
        // Buttons made here share one counter, so m_clicks tells how many clicks there were, not
        // which button got them.
        button->SetClickCallback([this] { ++m_clicks; });
        return button;
    }

    /// 300 high, with ten rows of 90 and gaps of 10 between them; each row holds a button.
    ListView* AddList()
    {
        auto* list = Add<ListView>(Scene(), {0, 0, 400, 300});
        list->SetItemMargin(10);
        // Without inertia a drag leaves the rows where the finger left them, so positions can be
        // compared at once.
        list->SetInertiaEnabled(false);
        for (int index = 0; index < 10; ++index) {
            const auto row = MakeRef<Layout>(Size(400, 90));
            AddButton(*row, {0, 0, 400, 90})->GetTitle().SetText(fmt::format("Dòng {}", index));
            list->AppendItem(row);
        }
        return list;
    }

    int m_clicks = 0;
};

} // namespace

TEST_F(Widgets, AButtonEndsInsideAndCancelsOutside)
{
    Button* button = AddButton(Scene(), {100, 100, 200, 100});
    std::vector<TouchPhase> phases;
    button->SetTouchCallback([&](TouchPhase phase, const Touch&) { phases.push_back(phase); });

    TouchDown({150, 150});
    EXPECT_EQ(PixelAt({150, 150}), kGreen);
    // A second finger that goes down and up while the first holds the button leaves nothing in
    // `phases`.
    TouchDown({160, 150}, 1);
    TouchUp({160, 150}, 1);
    TouchUp({150, 150});
    // The button spans x 100 to 300. Letting go at 500 ends the press as Cancelled and adds no
    // click.
    Drag({150, 150}, {500, 150}, 1);
    using enum TouchPhase;
    EXPECT_THAT(phases, ElementsAre(Began, Ended, Began, Moved, Cancelled));
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(PixelAt({150, 150}), kBlue);
    button->SetEnabled(false);
    EXPECT_EQ(PixelAt({150, 150}), kGray);
}

TEST_F(Widgets, HiddenDisabledClippedOrCoveredWidgetsIgnoreTouches)
{
    // Each case alters or covers the panel and gives the clicks that one tap must then yield. Zero
    // opacity does not stop touches, and a cover blocks them only if it is touch-enabled itself.
    const std::vector<std::pair<std::function<void(Layout&)>, int>> cases{
        {[](Layout& panel) { panel.SetOpacity(0); }, 1},
        {[](Layout& panel) { panel.SetVisible(false); }, 0},
        {[](Layout& panel) { panel.SetEnabled(false); }, 0},
        {[](Layout& panel) { panel.SetClippingEnabled(true); }, 0},
        {[](Layout&) {
             Add<Layout>(Scene(), {0, 0, 900, 900});
         },
         1},
        {[](Layout&) {
             Add<Layout>(Scene(), {0, 0, 900, 900})->SetTouchEnabled(true);
         },
         0},
    };
    for (size_t index = 0; index < cases.size(); ++index) {
        Scene().RemoveAllChildren();
        auto* panel = Add<Layout>(Scene(), {0, 0, 100, 100});
        // The button reaches from x 50 to 250 but its panel ends at 100. The tap at 200 is thus on
        // the button and outside the panel, which is what makes clipping matter.
        AddButton(*panel, {50, 0, 200, 100});
        cases[index].first(*panel);
        Tap({200, 50});
        // Reading the count also zeroes it, so that a click cannot leak into the next case.
        EXPECT_EQ(std::exchange(m_clicks, 0), cases[index].second) << "case " << index;
    }
}

TEST_F(Widgets, AMemberButtonMayDestroyItsWindow)
{
    struct Dialog : Node {
        Button close;
    };
    auto* dialog = Scene().CreateChild<Dialog>();
    dialog->AttachChild(&dialog->close);
    dialog->close.SetContentSize({100, 100});
    // The button is a by-value member of the dialog that its own callback removes, so the button's
    // touch handling must survive the loss of the button.
    dialog->close.SetTouchCallback([dialog](TouchPhase phase, const Touch&) {
        if (phase == TouchPhase::Ended)
            dialog->RemoveFromParent();
    });
    Tap({10, 10});
    EXPECT_TRUE(Scene().GetChildren().empty());
}

TEST_F(Widgets, ALinearLayoutKeepsMargins)
{
    auto* row = Add<Layout>(Scene(), {0, 0, 500, 100});
    row->SetLayoutType(LayoutType::Horizontal);
    AddButton(*row, {0, 0, 100, 60});
    Button* second = AddButton(*row, {0, 0, 100, 40});
    second->SetAnchor({0.5f, 0.5f});
    second->SetMargin({.left = 6});
    // x is 100 for the first button, 6 of margin and half of the second's width, 50. y is 100 - 40
    // / 2 = 80: the row aligns its children to the top and allows for their anchors.
    EXPECT_EQ(CenterOf(*second), Vec2(156, 80));
}

TEST_F(Widgets, ASliderReportsTouchesOnly)
{
    auto* slider = Add<Slider>(Scene(), {100, 100, 400, 40});
    std::vector<SliderEvent> events;
    slider->SetSliderCallback([&](SliderEvent event) { events.push_back(event); });
    // Set from code, this adds no event to the expected list, although the callback is already in
    // place.
    slider->SetPercent(80);
    // The slider starts at x 100 and is 400 wide, so a touch at 200 gives (200 - 100) / 400 = 25
    // percent. Far past the end, the value stops at 100.
    TouchDown({200, 120});
    EXPECT_EQ(slider->GetPercent(), 25);
    TouchMove({900, 500});
    TouchUp({900, 500});
    EXPECT_EQ(slider->GetPercent(), 100);
    using enum SliderEvent;
    EXPECT_THAT(events, ElementsAre(BallDown, PercentChanged, PercentChanged, BallUp));
}

TEST_F(Widgets, AListSelectsOnATapAndScrollsInsteadOnADrag)
{
    ListView* list = AddList();
    std::vector<std::string> events;
    list->SetSelectionCallback([&](ListEvent event, int index) {
        const auto& button = dynamic_cast<Button&>(*list->GetItem(index)->GetChildren()[0]);
        EXPECT_TRUE(button.IsHighlighted());
        events.push_back(fmt::format("{} {}", event == ListEvent::SelectionBegan ? "began" : "ended", index));
    });

    Tap({50, 150});
    Drag({50, 50}, {50, 250});
    // Ten rows of 90 and nine gaps of 10 make 990. At the top the inner position is 300 - 990 =
    // -690, and the drag raises it by 200 to -490.
    EXPECT_FLOAT_EQ(list->GetInnerPosition().y, 300 - 990 + 200);
    Tap({50, 150});
    // This point is above the list, which ends at y 300, so it selects nothing. The tap before it
    // lands at 150 + 490 = 640 in the content, inside row 3, which spans 600 to 690.
    Tap({50, 350});
    EXPECT_THAT(events, ElementsAre("began 1", "ended 1", "began 2", "began 3", "ended 3"));
    EXPECT_EQ(m_clicks, 2);
}

TEST_F(Widgets, AListInsertsRemovesAndJumps)
{
    ListView* list = AddList();
    list->JumpToItem(3);
    Node* fourth = list->GetItem(3);
    // The jump puts the row at the top of the view: 300 - 90 / 2 = 255.
    EXPECT_EQ(CenterOf(*fourth), Vec2(200, 255));

    list->InsertItem(MakeRef<Layout>(Size(400, 40)), 1);
    EXPECT_EQ(list->GetItemIndex(fourth), 4);
    // The view keeps its distance from the top of the content, so a row of 40 and its gap of 10
    // inserted higher up push this one down by 50.
    EXPECT_EQ(CenterOf(*fourth), Vec2(200, 205));

    list->JumpToBottom();
    EXPECT_FLOAT_EQ(list->GetPercentVertical(), 100);
    list->RemoveItem(10);
    // Removing the last row at the bottom pulls the content down again, so the new last row spans
    // 0 to 90.
    EXPECT_EQ(CenterOf(*list->GetItem(9)), Vec2(200, 45));
    list->RemoveAllItems();
    EXPECT_EQ(list->GetInnerPosition(), Vec2(0, 0));
}

TEST_F(Widgets, AScrollViewCoastsAndBouncesBack)
{
    auto* view = Add<ScrollView>(Scene(), {0, 0, 500, 100});
    view->SetDirection(ScrollDirection::Horizontal);
    view->SetInnerSize({5000, 100});
    view->SetBounceEnabled(true);
    Drag({100, 50}, {300, 50});
    EXPECT_GT(view->GetInnerPosition().x, 0);
    StepSeconds(2);
    EXPECT_EQ(view->GetInnerPosition(), Vec2(0, 0));

    // The finger also moves 40 upward, which a horizontal view must ignore. The drag alone reaches
    // -200, so a rest below -300 shows that the view coasted on.
    Drag({300, 50}, {100, 90});
    StepSeconds(3);
    const Vec2 rest = view->GetInnerPosition();
    EXPECT_LT(rest.x, -300);
    EXPECT_EQ(rest.y, 0);
    StepFrames();
    EXPECT_EQ(view->GetInnerPosition(), rest);
}

TEST_F(Widgets, AnEditBoxReportsItsSessionAndComposesVietnamese)
{
    auto* box = Add<EditBox>(Scene(), {100, 100, 400, 60});
    std::vector<EditEvent> events;
    box->SetEditCallback([&](EditEvent event) { events.push_back(event); });
    box->SetMaxLength(4);
    TypeText("unheard");
    Tap(*box);
    // The two combining marks join the e into one letter. That makes "Việt" four characters, so
    // the limit drops the x.
    TypeText("Vie\u0323\u0302tx");
    EXPECT_EQ(box->GetText(), "Việt");
    PressKey(Key::Left);
    // The composed letter goes in one step, marks included.
    PressKey(Key::Backspace);
    EXPECT_EQ(box->GetText(), "Vit");
    PressKey(Key::Enter);
    Tap(*box);
    Tap({900, 900});
    using enum EditEvent;
    EXPECT_THAT(events, ElementsAre(Began, Changed, Changed, Return, Ended, Began, Ended));
}

TEST_F(Widgets, EditModesFilterWhatIsTyped)
{
    for (const auto& [mode, expected] :
         {std::pair{InputMode::Numeric, "12"}, {InputMode::SingleLine, "1a2"}, {InputMode::MultiLine, "1a\n2\n"}}) {
        EditBox box({300, 100});
        box.SetInputMode(mode);
        box.BeginEditing();
        // The text holds a lone lead byte, a control character and an invalid byte, which no mode
        // may keep. The literal is split because the 2 would otherwise be read as part of the
        // hexadecimal escape.
        TypeText("1a\n\xC3\x01"
                 "2\xFF");
        PressKey(Key::Enter);
        EXPECT_EQ(box.GetText(), expected);
    }
    // The multiline box took Enter as text and was destroyed while still being edited, so typing
    // now must not reach it.
    TypeText("the last box has gone");

    EditBox secret;
    secret.SetPassword(true);
    secret.SetText("mật");
    EXPECT_EQ(secret.GetShownText(), "•••");
}

TEST_F(Widgets, AListAndALongEditDrawInsideTheirBounds)
{
    ListView* list = AddList();
    list->SetScrollBarAutoHide(false);
    list->SetScrollBarColor(kYellow);
    list->JumpToPercentVertical(50);
    auto* box = Add<EditBox>(Scene(), {500, 100, 400, 80}, Size{}, Plain({60, 60, 60}, 9));
    box->SetFontSize(40);
    box->BeginEditing();
    TypeText("Một dòng chữ rất dài, dài hơn cả ô nhập");

    const Image screen = Capture();
    EXPECT_EQ(PixelAt(screen, {395, 150}), kYellow);
    // Just above the list's top edge at 300, where a half-scrolled row would show if it were not
    // clipped.
    EXPECT_EQ(PixelAt(screen, {50, 310}), kBlack);
    // This strip lies between the list's right edge at 400 and the box's left edge at 500, where
    // the overlong text would spill.
    for (int x = 410; x < 498; x += 2)
        EXPECT_EQ(PixelAt(screen, {x, 135}), kBlack);
    SaveScreenshot("host-widgets");
}
