/*
 * Sends made-up touches through the input system and compares a log of what the listeners heard.
 * `Record` fits a listener with callbacks that write a name, an event and the touch id, so that
 * the order of offers and the owner of each finger can be read off as a list. The tests cover
 * priority, swallowing and listeners that remove others during a touch.
 */
#include "host/input/Input.h"
#include "tests/support/HostFixture.h"

#include <gmock/gmock.h>

using namespace host;
using testing::ElementsAre;

namespace {

class Touches : public HostFixture {
protected:
    /// Makes the listener claim the touches that land left of `reach`, and log what it hears of them.
    TouchListener* Record(TouchListener* listener, const std::string& name, float reach = 1600)
    {
        // Builds one logging callback per event: for "stick" and "down", touch 0 is logged as
        // "stick down0".
        const auto note = [this, name](const char* what) {
            return [this, name, what](const Touch& touch) {
                m_log.push_back(fmt::format("{} {}{}", name, what, touch.id));
            };
        };
        listener->onBegan = [reach, began = note("down")](const Touch& touch) {
            if (touch.location.x < reach)
                began(touch);
            // Returning true claims the touch; a listener that returns false hears no more of it.
            return touch.location.x < reach;
        };
        listener->onMoved = note("move");
        listener->onEnded = note("up");
        listener->onCancelled = note("cancel");
        return listener;
    }

    std::vector<std::string> m_log;
};

} // namespace

TEST_F(Touches, AreOfferedByPriorityThenFrontToBack)
{
    Record(Input::Get().AddTouchListener(5), "stick");
    Record(Input::Get().AddTouchListener(-1), "early");
    Record(Engine::Get().GetOverlay().CreateChild<Node>()->AddTouchListener(), "overlay");
    Node* window = Scene().CreateChild<Node>();
    Record(window->AddTouchListener(), "window");
    for (const int zOrder : {1, -1}) {
        Node* child = window->CreateChild<Node>();
        child->SetZOrder(zOrder);
        // Hidden nodes are still offered touches, as the log below shows.
        child->SetVisible(false);
        Record(child->AddTouchListener(), zOrder > 0 ? "front" : "behind");
    }
    TouchDown({1, 1});
    // Overlay nodes come first, then negative priorities, then scene nodes from front to back,
    // then positive priorities. Nobody swallows, so all six hear it.
    EXPECT_THAT(m_log, ElementsAre("overlay down0", "early down0", "front down0", "window down0", "behind down0",
                                   "stick down0"));
}

TEST_F(Touches, TwoFingersEachStayWithTheListenerThatSwallowedThem)
{
    Record(Input::Get().AddTouchListener(1), "stick");
    // Claims only touches with x below 100. Finger 1 lands at 500 and passes on to "stick"; finger
    // 2 lands at 50 and stops here.
    Record(Scene().AddTouchListener(), "skill", 100)->SetSwallow(true);
    TouchDown({500, 10}, 1);
    TouchDown({50, 10}, 2);
    // Finger 1 is now within the reach of "skill" but stays with "stick", because claims are
    // settled when a touch begins.
    TouchMove({20, 10}, 1);
    TouchUp({900, 10}, 2);
    Input::Get().CancelTouches();
    // Finger 1 was cancelled just before, so lifting it logs nothing.
    TouchUp({20, 10}, 1);
    EXPECT_THAT(m_log, ElementsAre("stick down1", "skill down2", "stick move1", "skill up2", "stick cancel1"));
}

TEST_F(Touches, AListenerMayRemoveItsNodeAndOtherListeners)
{
    TouchListener* removed = Record(Input::Get().AddTouchListener(1), "removed");
    TouchListener* disabled = Record(Input::Get().AddTouchListener(2), "disabled");
    Record(Input::Get().AddTouchListener(3), "last");
    Node* node = Scene().CreateChild<Node>();
    const WeakPtr<Node> watch(node);
    // Replaces the logging callback, so "node" never appears in the log. The node has to outlive
    // its removal until this returns, since its parent is read afterwards.
    Record(node->AddTouchListener(), "node")->onBegan = [=](const Touch&) {
        node->RemoveFromParent();
        removed->Remove();
        disabled->SetEnabled(false);
        return node->GetParent() == nullptr;
    };
    Tap({1, 1});
    EXPECT_THAT(m_log, ElementsAre("last down0", "last up0"));
    // Nothing holds the node once the touch is over, so the weak pointer is empty.
    EXPECT_FALSE(watch);
}
