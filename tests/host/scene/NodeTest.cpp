/*
 * Exercises the scene tree and its actions by building small trees under the fixture's scene,
 * stepping time by hand and comparing the resulting state. Both suites are aliases of one fixture,
 * so they differ in name only. Several tests hinge on lifetime: nodes are removed, moved or
 * destroyed while timers or actions are pending, and a later step shows whether anything still
 * runs.
 */
#include "host/scene/Action.h"
#include "host/scene/Sprite.h"
#include "tests/support/HostFixture.h"

#include <gmock/gmock.h>

using namespace host;
using testing::ElementsAre;

namespace {

using Nodes = HostFixture;
using Actions = HostFixture;

// Holds its child by value, so the child's memory belongs to the dialog even when the child hangs
// under another parent.
struct Dialog : Node {
    Dialog() { AttachChild(&member); }

    // Destroyed before the Node base, so the base still exists while the member leaves it.
    Node member;
};

} // namespace

TEST_F(Nodes, PointsConvertThroughScaledAndTurnedParents)
{
    Node* parent = Scene().CreateChild<Node>();
    parent->SetPosition(100, 200);
    parent->SetScale(2, -2);
    Node* child = parent->CreateChild<Node>();
    child->SetContentSize({40, 20});
    child->SetAnchor({0.5f, 0.5f});
    child->SetPosition(50, 50);
    EXPECT_EQ(child->GetBoundingBox(), Rect(30, 40, 40, 20));
    // The anchor offset (20, 10) puts the child's origin at (30, 40) in its parent, hence 100 + 2
    // * 30 = 160 and 200 - 2 * 40 = 120.
    EXPECT_EQ(child->ToWorldSpace({0, 0}), Vec2(160, 120));
    EXPECT_EQ(child->ToNodeSpace({240, 80}), Vec2(40, 20));

    // Clockwise: the middle of the right edge comes to lie below the centre.
    child->SetRotation(90);
    EXPECT_LT(child->GetNodeToParent().Apply(Vec2(40, 10)).DistanceTo({50, 30}), 1e-4);

    child->SetRotation(0);
    child->SetIgnoreAnchor(true);
    // Position now places the unscaled corner, while scaling still works about the anchor: 50 + 20
    // - 2 * 20 = 30 and 50 + 10 - 2 * 10 = 40.
    child->SetScale(2);
    EXPECT_EQ(child->GetBoundingBox(), Rect(30, 40, 80, 40));

    // Scale 0 collapses the child onto (100, 200) and leaves no inverse transform, so even that
    // point must not count as inside.
    parent->SetScale(0);
    EXPECT_FALSE(child->ContainsWorldPoint({100, 200}));
}

TEST_F(Nodes, OpacityCascadesOnlyWhereAsked)
{
    Node* child = Scene().CreateChild<Node>();
    Node* grandchild = child->CreateChild<Node>();
    Scene().SetOpacity(51);
    Scene().SetColor(kRed);
    // Switched on after the opacity was set, so it has to reach existing children. Colour was not
    // asked to cascade, and the child does not pass opacity on.
    Scene().SetCascadeOpacity(true);
    EXPECT_EQ(child->GetDisplayedColor(), kWhite.WithAlpha(51));
    EXPECT_EQ(grandchild->GetDisplayedColor(), kWhite);
}

TEST_F(Nodes, ByValueNodesAreNeverDeletedAndLeaveTheirParentWhenTheyDie)
{
    auto* dialog = Scene().CreateChild<Dialog>();
    const WeakPtr<Node> member(&dialog->member);
    dialog->member.RemoveFromParent();
    ASSERT_TRUE(member);

    Scene().AttachChild(&dialog->member);
    dialog->member.Schedule("tick", 0, [](float) { FAIL(); });
    // The scene held the dialog, so this destroys it and its member, which must also leave the
    // scene's child list. The frame stepped below would fire the timer if it were still
    // registered.
    dialog->RemoveFromParent();
    EXPECT_FALSE(member);
    EXPECT_TRUE(Scene().GetChildren().empty());
    StepFrames();
}

TEST_F(Nodes, ADetachedNodeKeepsItsTimersForItsNextParent)
{
    const RefPtr<Node> node = Scene().CreateChild<Node>();
    int ticks = 0;
    node->Schedule("tick", 0, [&](float) { ++ticks; });
    node->RemoveFromParent(Cleanup::No);
    StepFrames();
    EXPECT_EQ(ticks, 0);

    Scene().CreateChild<Node>()->AttachChild(node);
    StepFrames();
    // Attaching moves the node from its current parent. The two references left are the local
    // pointer and the scene.
    Scene().AttachChild(node);
    StepFrames();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(node->GetRefCount(), 2);
}

TEST_F(Actions, ASequenceCarriesLeftoverTimeIntoItsNextStep)
{
    Node* node = Scene().CreateChild<Node>();
    node->SetRotation(350);
    node->RunAction(action::Sequence({action::Delay(0.25f), action::MoveTo(0.5f, {100, 40}),
                                      action::Parallel({action::FadeOut(0.5f), action::ScaleTo(1, 3),
                                                        action::RotateTo(1, 10), action::TintTo(1, kRed)})}));
    // 0.25 s goes to the delay and 0.25 s to the move, which is then halfway.
    StepLongFrame(0.5);
    EXPECT_EQ(node->GetPosition(), Vec2(50, 20));
    // The move takes 0.25 s and the parallel step gets 0.5 s: the fade is done and the rest are
    // halfway. Rotation takes the short way from 350 to 10, so its middle is 360, read as 0.
    StepLongFrame(0.75);
    EXPECT_EQ(node->GetPosition(), Vec2(100, 40));
    EXPECT_EQ(node->GetDisplayedColor(), (Color{255, 128, 128, 0}));
    EXPECT_FLOAT_EQ(node->GetScaleX(), 2);
    EXPECT_FLOAT_EQ(node->GetRotation(), 0);
    StepLongFrame(0.5);
    EXPECT_EQ(node->GetActionCount(), 0);
}

TEST_F(Actions, RepeatsCanBePausedAndStoppedByTag)
{
    Node* node = Scene().CreateChild<Node>();
    int calls = 0;
    node->RunAction(action::Repeat(action::MoveBy(0.25f, {10, 0}), 3));
    // A call takes no time, so repeating it for ever must run it once per step, or the step would
    // never end.
    node->RunAction(action::RepeatForever(action::Call([&] { ++calls; })), 7);
    StepLongFrame(0.5);
    node->PauseActions();
    StepLongFrame(5);
    EXPECT_EQ(node->GetPosition(), Vec2(20, 0));

    node->ResumeActions();
    node->StopAction(7);
    StepLongFrame(5);
    EXPECT_EQ(node->GetPosition(), Vec2(30, 0));
    EXPECT_EQ(calls, 1);
}

TEST_F(Actions, AStepMayDestroyTheOwnerOfItsNode)
{
    auto* dialog = Scene().CreateChild<Dialog>();
    // The first call destroys the node whose sequence is running, so the steps after it must not
    // touch that node.
    dialog->member.RunAction(action::Sequence({action::Call([dialog] { dialog->RemoveFromParent(); }),
                                               action::MoveBy(0, {1, 1}), action::Call([] { FAIL(); })}));
    StepFrames(2);
    EXPECT_TRUE(Scene().GetChildren().empty());
}

TEST_F(Actions, AnimateShowsEachFrameAndKeepsTheLast)
{
    const auto sheet = Texture::Create(PixelFormat::Rgba8888, 3, 1);
    auto* sprite = Scene().CreateChild<Sprite>();
    sprite->RunAction(action::Animate({{sheet, {0, 0, 1, 1}}, {sheet, {1, 0, 1, 1}}, {sheet, {2, 0, 1, 1}}}, 0.5f));
    std::vector<float> shown;
    for (int step = 0; step < 5; ++step) {
        StepLongFrame(0.4);
        shown.push_back(sprite->GetTextureRect().x);
    }
    // Time runs 0.4, 0.8, 1.2, 1.6, 2.0 against frames of 0.5 s, so the last two steps lie past
    // the end at 1.5.
    EXPECT_THAT(shown, ElementsAre(0, 1, 2, 2, 2));
}
