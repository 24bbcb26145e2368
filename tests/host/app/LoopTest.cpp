/*
 * Tests the engine's loop: the order of phases in a frame, timers, posted tasks, events, window
 * and input, and the pacing of frames in real time. The Loop fixture steps frames by hand and
 * compares a log of words that callbacks leave behind. The EngineRun tests open the engine
 * themselves and let it run until a callback quits it, measuring the time taken. As they share one
 * engine for the whole process, they put back the frame interval they change and close it again.
 */
#include "host/app/Scheduler.h"
#include "host/app/TaskQueue.h"
#include "host/device/Log.h"
#include "host/input/Input.h"
#include "host/scene/ColorLayer.h"
#include "tests/support/HostFixture.h"

#include <SDL2/SDL_events.h>
#include <gmock/gmock.h>

#include <thread>

using namespace host;
using testing::ElementsAre;

namespace {

class Loop : public HostFixture {
protected:
    // The callback accepts any arguments, so it fits timers, tasks and events alike. Since it
    // could pass for a listener with or without data, Subscribe gets it wrapped in
    // std::function<void()>, which settles the choice.
    auto Note(std::string word)
    {
        return [this, word](auto&&...) { m_log.push_back(word); };
    }

    std::vector<std::string> m_log;
};

// Both functions must be set before the first frame that calls them, as calling an empty
// std::function throws.
struct Probe : Node {
    std::function<void()> onUpdate;
    std::function<void()> onDraw;

    void OnUpdate(float) override { onUpdate(); }
    void Draw(Renderer&, const Affine&) override { onDraw(); }
};

/// Runs the engine until something quits it, and answers how long that took.
std::chrono::steady_clock::duration TimedRun()
{
    const auto start = std::chrono::steady_clock::now();
    Engine::Get().Run();
    return std::chrono::steady_clock::now() - start;
}

} // namespace

TEST_F(Loop, AFrameRunsItsPhasesInOrderAndOnlyDrawsWhilePaused)
{
    Engine::Get().SetDrawingEnabled(true);
    // The handle has to be kept in a variable, because the subscription ends with it.
    const auto after = Subscribe(event::kAfterDraw, std::function<void()>(Note("after")));
    const auto before = Subscribe(event::kBeforeUpdate, std::function<void()>(Note("before")));
    auto* probe = Scene().CreateChild<Probe>();
    probe->onUpdate = Note("update");
    probe->onDraw = Note("draw");
    // The timer is registered before the update and the task after both, yet the update comes
    // first in the log: the phase decides, not the order of registration.
    probe->Schedule("timer", 0, Note("timer"));
    probe->ScheduleUpdate();
    PostToEngine(Note("task"));

    StepFrames();
    EXPECT_THAT(std::exchange(m_log, {}), ElementsAre("before", "update", "timer", "task", "draw", "after"));

    Engine::Get().Pause();
    StepFrames();
    Engine::Get().StopFrames();
    StepFrames();
    // Two frames were stepped but only one left a trace. Paused, the engine still draws; after
    // StopFrames it does nothing.
    EXPECT_THAT(m_log, ElementsAre("draw", "after"));
}

TEST_F(Loop, RepeatingTimersCatchUpWithoutDrift)
{
    int ticks = 0;
    // Timers do not depend on visibility: the hidden scene keeps ticking.
    Scene().SetVisible(false);
    // The interval is no whole number of frames. At 60 frames a second it spans 3.33, and a timer
    // that started over at each late tick would need 4, giving 150 ticks in ten seconds and not
    // 180.
    Scene().Schedule("tick", 1.0f / 18, [&](float) { ++ticks; });
    StepSeconds(10);
    EXPECT_EQ(ticks, 180);
    // One long frame makes up for all intervals it covers: 0.51 * 18 is 9.18, so 9 more ticks.
    StepLongFrame(0.51);
    EXPECT_EQ(ticks, 189);
}

TEST_F(Loop, CallbacksMayReplaceAndRemoveTimers)
{
    Node& node = Scene();
    node.Schedule("a", 0, Note("replaced"));
    // The same name replaces the timer set just before, so "replaced" is never logged.
    node.ScheduleOnce("a", 0, [&](float) {
        // A one-shot timer is already gone when its callback runs, which leaves the name free to
        // be scheduled again from inside. The new timer waits for the next frame.
        m_log.push_back(node.IsScheduled("a") ? "still scheduled" : "first");
        node.ScheduleOnce("a", 0, Note("second"));
        // Runs before "b" has had its turn in this frame, so "b" must be skipped although it was
        // due.
        node.Unschedule("b");
    });
    node.Schedule("b", 0, Note("removed"));
    // A frame covers many intervals of a millisecond, but the catching up must stop once the
    // callback removes its own timer. The callback still uses its captures after that, so it has
    // to outlive the removal.
    node.Schedule("c", 0.001f, [&](float) {
        node.Unschedule("c");
        m_log.push_back("once only");
    });
    EXPECT_TRUE(m_log.empty());

    StepFrames();
    EXPECT_THAT(m_log, ElementsAre("first", "once only"));
    StepFrames(3);
    EXPECT_THAT(m_log, ElementsAre("first", "once only", "second"));
}

TEST_F(Loop, TimersEndWithTheirNodeEvenInsideTheirCallback)
{
    Node* node = Scene().CreateChild<Node>();
    const WeakPtr<Node> watch(node);
    node->Schedule("leave", 0.001f, [this, node](float) {
        // The node leaves its parent here and is still used on the next line, so the engine must
        // hold it until the callback returns. Its other timer, due in the same frame, no longer
        // runs.
        node->RemoveFromParent();
        m_log.push_back(node->GetName() + "left");
    });
    node->Schedule("late", 0, Note("late"));
    StepFrames(2);
    EXPECT_THAT(m_log, ElementsAre("left"));
    EXPECT_FALSE(watch);
}

TEST_F(Loop, APushedSceneHoldsTheTimersOfTheSceneBelow)
{
    Scene().CreateChild<Node>()->Schedule("tick", 0, Note("below"));
    Engine::Get().PushScene(MakeRef<ColorLayer>(kRed));
    StepFrames();
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(PixelAt({10, 10}), kRed);

    Engine::Get().PopScene();
    StepFrames();
    EXPECT_THAT(m_log, ElementsAre("below"));
}

TEST_F(Loop, TasksFromAnyThreadKeepTheirOrderAndATaskPostedByATaskWaitsAFrame)
{
    constexpr int kThreads = 4;
    constexpr int kTasks = 200;
    std::array<std::vector<int>, kThreads> ran;
    {
        std::vector<std::jthread> workers;
        for (int thread = 0; thread < kThreads; ++thread) {
            workers.emplace_back([&ran, thread] {
                for (int task = 0; task < kTasks; ++task)
                    PostToEngine([&ran, thread, task] { ran[thread].push_back(task); });
            });
        }
    }
    PostToEngine([this] {
        m_log.push_back("outer");
        PostToEngine(Note("inner"));
    });

    StepFrames();
    for (const std::vector<int>& tasks : ran) {
        ASSERT_EQ(tasks.size(), size_t{kTasks});
        // Order is promised for the tasks of one thread, not between threads, hence a list for
        // each.
        EXPECT_TRUE(std::ranges::is_sorted(tasks));
    }
    EXPECT_THAT(m_log, ElementsAre("outer"));
    StepFrames();
    EXPECT_THAT(m_log, ElementsAre("outer", "inner"));
}

TEST_F(Loop, EventsCarryDataAndListenersMayLeaveMeanwhile)
{
    Subscription second;
    Subscription first = Subscribe("news", [&](const std::any& data) {
        // A listener may end its own subscription while it runs and still use its data. The second
        // listener is next in turn for the same event and must not be called any more.
        first.Reset();
        second.Reset();
        m_log.push_back(std::any_cast<std::string>(data));
    });
    second = Subscribe("news", std::function<void()>(Note("second")));
    // The cast above needs exactly std::string. A bare literal would be stored as a const char
    // pointer, and the cast would throw.
    EmitEvent("news", std::string("hello"));
    EmitEvent("news", std::string("again"));
    EXPECT_THAT(m_log, ElementsAre("hello"));
}

TEST_F(Loop, TheWorldKeepsItsWidthWhenTheWindowChanges)
{
    const auto resized = Subscribe(event::kResized, std::function<void()>(Note("resized")));
    Engine::Get().SetWindowSize(1200, 540);
    StepFrames();
    EXPECT_THAT(m_log, ElementsAre("resized"));
    // The width stays 1600 and the height follows the window: 1600 * 540 / 1200 = 720.
    EXPECT_EQ(Scene().GetContentSize(), Size(1600, 720));
    // One pixel covers 4/3 units, so x is 300 * 4 / 3 = 400. Rows count from the top and world
    // heights from the bottom: 720 - 135 * 4 / 3 = 540.
    EXPECT_EQ(Engine::Get().WindowToWorld({300, 135}), Vec2(400, 540));
    EXPECT_EQ(Capture().width, 1200);
}

TEST_F(Loop, TheWindowsEventsReachTheHooksAndTheListeners)
{
    std::vector<Subscription> hooks;
    for (const std::string_view hook : {event::kEnterBackground, event::kEnterForeground, event::kContextRecreated})
        hooks.push_back(Subscribe(hook, std::function<void()>(Note(std::string(hook)))));
    TouchListener* listener = Input::Get().AddTouchListener(-1);
    listener->onBegan = [this](const Touch& touch) {
        m_log.push_back(fmt::format("down {} {}", touch.location.x, touch.location.y));
        return true;
    };
    listener->onEnded = [this](const Touch& touch) {
        m_log.push_back(fmt::format("up {} {}", touch.location.x, touch.location.y));
    };

    hooks.push_back(Subscribe(kKeyEventName, [this](const std::any& data) {
        const auto* key = std::any_cast<const KeyEvent*>(data);
        m_log.push_back(fmt::format("key {}", static_cast<int>(key->key)));
        // Stopping the event keeps it from the listener subscribed next, whose "not stopped" must
        // stay out of the log.
        key->stopped = true;
    }));
    hooks.push_back(Subscribe(kKeyEventName, std::function<void()>(Note("not stopped"))));

    // SDL copies the event into its queue, so the address of a parameter is enough.
    const auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    for (const auto type :
         {SDL_APP_DIDENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND, SDL_RENDER_DEVICE_RESET})
        push({.type = type});
    // A pixel of the 800 x 600 window covers two units each way, and its rows count from the top.
    push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 100, .y = 500}});
    // Nothing listens for moves, so this leaves no entry. The button is released at 120 * 2 = 240
    // and (600 - 450) * 2 = 300.
    push({.motion = {.type = SDL_MOUSEMOTION, .x = 110, .y = 500}});
    push({.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .x = 120, .y = 450}});
    push({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_a}}});
    StepFrames();
    EXPECT_THAT(m_log, ElementsAre(event::kEnterBackground, event::kEnterForeground, event::kContextRecreated,
                                   "down 200 200", "up 240 300", "key 97"));
}

TEST(EngineRun, SleepsBetweenFramesUntilQuit)
{
    Engine& engine = Engine::Get();
    ASSERT_TRUE(engine.Open({.width = 64, .height = 48}));
    int frames = 0;
    Scheduler::Get().Schedule(&frames, "count", 0, [&](float) {
        if (++frames == 6)
            engine.Quit();
    });
    // Six frames have five gaps between them, counted at 16 milliseconds each, a little under a
    // sixtieth of a second.
    EXPECT_GE(TimedRun(), std::chrono::milliseconds(5 * 16));
    engine.Close();
}

TEST(EngineRun, TellsOfTheWindowOnceWhenItOpens)
{
    Engine& engine = Engine::Get();
    std::vector<bool> windowAtEvent;
    const auto opened = Subscribe(event::kWindowOpened, [&] { windowAtEvent.push_back(engine.IsOpen()); });
    ASSERT_TRUE(engine.Open({.width = 64, .height = 48}));
    // Opening an open engine succeeds but sends no second event. The single true also shows that
    // the window counts as open by the time listeners hear of it.
    EXPECT_TRUE(engine.Open({.width = 64, .height = 48}));
    EXPECT_THAT(windowAtEvent, ElementsAre(true));
    engine.Close();
}

TEST(EngineRun, APromptTaskEndsTheWaitForItsFrame)
{
    Engine& engine = Engine::Get();
    ASSERT_TRUE(engine.Open({.width = 64, .height = 48}));
    // Paced, each of these frames would come ten seconds after the last.
    engine.SetFrameInterval(10);
    int steps = 0;
    std::function<void()> step = [&] {
        if (++steps == 4)
            engine.Quit();
        // The one after the quit only lets the loop see it without waiting; it never runs.
        PostToEngine(step, FramePace::Prompt);
    };
    PostToEngine(step, FramePace::Prompt);
    // Four paced frames would take at least 30 seconds, so staying under five shows that the
    // prompt tasks cut the waits short.
    EXPECT_LT(TimedRun(), std::chrono::seconds(5));
    EXPECT_EQ(steps, 4);
    engine.SetFrameInterval(1.0f / 60);
    engine.Close();
}

TEST(EngineRun, APausedEngineKeepsItsPaceThoughAPromptTaskWaits)
{
    Engine& engine = Engine::Get();
    ASSERT_TRUE(engine.Open({.width = 64, .height = 48}));
    engine.SetFrameInterval(0.02f);
    // It runs only once the engine resumes, so it would end every wait of the loop at once.
    PostToEngine([] {}, FramePace::Prompt);
    engine.Pause();
    int frames = 0;
    // Frames are counted after the draw because a paused engine runs neither updates nor timers.
    const auto drawn = Subscribe(event::kAfterDraw, [&] {
        if (++frames == 6)
            engine.Quit();
    });
    // Five gaps of 20 milliseconds, with two milliseconds of slack for each.
    EXPECT_GE(TimedRun(), std::chrono::milliseconds(5 * 18));
    engine.Resume();
    // The queue belongs to the whole process; a prompt task left in it would cut short the waits
    // of a later test.
    DropPostedTasks();
    engine.SetFrameInterval(1.0f / 60);
    engine.Close();
}

TEST(TaskQueue, OnlyAPromptTaskEndsTheWait)
{
    using Clock = std::chrono::steady_clock;
    PostToEngine([] {});
    // The plain task is already queued, yet the wait runs to its deadline and answers false.
    EXPECT_FALSE(WaitForPromptTask(Clock::now() + std::chrono::milliseconds(20)));

    std::jthread worker([] { PostToEngine([] {}, FramePace::Prompt); });
    const auto start = Clock::now();
    // The result is the same whether the worker posts before or during the wait. The 30 seconds
    // are only a bound that the check below tells apart from a quick wake.
    EXPECT_TRUE(WaitForPromptTask(start + std::chrono::seconds(30)));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    // Taken, the task no longer cuts a wait short.
    DropPostedTasks();
    EXPECT_FALSE(WaitForPromptTask(Clock::now()));
}

TEST(EngineRun, WithoutADisplayOpenFailsWithOneLine)
{
    // SDL has no video driver of this name, so opening fails on a machine with a display too. The
    // variable is set to offscreen again before the assertion, which could end the test early.
    setenv("SDL_VIDEODRIVER", "none", 1);
    const size_t errorsBefore = LoggedErrors().size();
    EXPECT_FALSE(Engine::Get().Open({}));
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(LoggedErrors().size(), errorsBefore + 1);
    EXPECT_THAT(LoggedErrors().back(), testing::HasSubstr("cannot open a window"));
}
