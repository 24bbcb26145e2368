/*
 * Builds an action either as a Tween, which applies a fraction of up to 1 to the node, or as a
 * combinator that passes its seconds on to child actions. Advance returns nothing while an action
 * runs and the unused seconds once it has ended; sequences and repeats feed that rest to the next
 * step, so no time is lost between steps. Rewind has to come before each run, as it clears the
 * state of the last one. A callback may turn the target's node null in the middle of a frame, so
 * the combinators test it again before each child.
 */
#include "host/scene/Action.h"

#include "host/scene/Sprite.h"

#include <algorithm>

namespace host::action {

namespace {

/// Frame times that add up to a duration may fall short of it by a rounding error.
constexpr float kTimeTolerance = 1e-5f;

/// Calls `apply(node, start, fraction)` over the duration, `start` being what `read(node)` gave at the outset.
template <class Read, class Apply>
class Tween final : public Action {
public:
    // A negative duration becomes 0. Such a tween ends at its first Advance with a fraction of 1,
    // so nothing is ever divided by 0.
    Tween(float duration, Read read, Apply apply)
        : m_duration(std::max(duration, 0.0f)), m_read(read), m_apply(std::move(apply))
    {
    }

    void Rewind() override
    {
        m_elapsed = 0;
        m_start.reset();
    }

    std::optional<float> Advance(const Target& target, float seconds) override
    {
        // Read at the first Advance and not in Rewind, so that a step of a sequence starts from
        // where the steps before it left the node.
        if (!m_start)
            m_start = m_read(*target.node);
        m_elapsed += seconds;
        // With a duration of 0.5, an elapsed time of 0.499995 already counts as finished: the
        // fraction becomes exactly 1, and the rest, which would be slightly negative, becomes 0.
        // At 0.55 the rest is 0.05.
        const bool finished = m_elapsed + kTimeTolerance >= m_duration;
        m_apply(*target.node, *m_start, finished ? 1.0f : static_cast<float>(m_elapsed / m_duration));
        if (!finished)
            return std::nullopt;
        return std::max(0.0f, static_cast<float>(m_elapsed - m_duration));
    }

private:
    double m_duration;
    double m_elapsed = 0;
    Read m_read;
    Apply m_apply;
    // Handed to the apply function as an lvalue, so one that takes a reference, as in MoveBy, can
    // keep its state here between frames.
    std::optional<std::invoke_result_t<Read, Node&>> m_start;
};

template <class Read, class Apply>
ActionPtr MakeTween(float duration, Read read, Apply apply)
{
    return MakeRef<Tween<Read, Apply>>(duration, read, std::move(apply));
}

/// A tween that needs nothing from the node's former state.
template <class Apply>
ActionPtr MakeTween(float duration, Apply apply)
{
    return MakeTween(
        duration, [](Node&) { return 0; },
        [apply = std::move(apply)](Node& node, int, float fraction) { apply(node, fraction); });
}

class SequenceAction final : public Action {
public:
    explicit SequenceAction(std::vector<ActionPtr> steps) : m_steps(std::move(steps)) {}

    void Rewind() override
    {
        m_current = 0;
        // Only the first step is rewound here; Advance rewinds each later one just before it
        // starts.
        if (!m_steps.empty())
            m_steps.front()->Rewind();
    }

    std::optional<float> Advance(const Target& target, float seconds) override
    {
        // One frame may finish several steps. With steps of 0.1 and 0.2 seconds and a frame of
        // 0.25, the first leaves 0.15, which the second uses up while it runs on. An empty
        // sequence gives all the seconds back.
        while (m_current < m_steps.size() && target.node) {
            const auto rest = m_steps[m_current]->Advance(target, seconds);
            if (!rest)
                return std::nullopt;
            seconds = *rest;
            if (++m_current < m_steps.size())
                m_steps[m_current]->Rewind();
        }
        return seconds;
    }

private:
    std::vector<ActionPtr> m_steps;
    size_t m_current = 0;
};

class ParallelAction final : public Action {
public:
    explicit ParallelAction(std::vector<ActionPtr> parts) : m_parts(std::move(parts)) {}

    void Rewind() override
    {
        // Also gives the flags their size: Advance indexes them by part, so it must not run before
        // the first Rewind.
        m_finished.assign(m_parts.size(), false);
        for (Action* part : m_parts)
            part->Rewind();
    }

    std::optional<float> Advance(const Target& target, float seconds) override
    {
        float unused = seconds;
        bool running = false;
        for (size_t index = 0; index < m_parts.size() && target.node; ++index) {
            if (m_finished[index])
                continue;
            const auto rest = m_parts[index]->Advance(target, seconds);
            m_finished[index] = rest.has_value();
            running |= !rest;
            // The part that ends last leaves the smallest rest, and a running part counts as 0.
            // Parts that end 0.2 and 0.5 seconds into a frame of 0.6 leave 0.1. Parts that ended
            // in an earlier frame are skipped and do not limit it.
            unused = std::min(unused, rest.value_or(0));
        }
        return running ? std::nullopt : std::optional(unused);
    }

private:
    std::vector<ActionPtr> m_parts;
    std::vector<bool> m_finished;
};

class RepeatAction final : public Action {
public:
    /// No count repeats for ever.
    RepeatAction(ActionPtr body, std::optional<int> times) : m_body(std::move(body)), m_times(times) {}

    void Rewind() override
    {
        m_done = 0;
        m_body->Rewind();
    }

    std::optional<float> Advance(const Target& target, float seconds) override
    {
        // A count of 0 or less runs nothing and returns all the seconds. A counted body that takes
        // no time makes all its runs in one frame.
        while (target.node && (!m_times || m_done < *m_times)) {
            const auto rest = m_body->Advance(target, seconds);
            if (!rest)
                return std::nullopt;
            m_body->Rewind();
            // An endless body that takes no time runs once in a frame.
            if (!m_times && *rest >= seconds)
                return std::nullopt;
            // The rest goes into the next round: a body of 0.2 seconds in a frame of 0.5 runs
            // twice and is 0.1 into its third round.
            seconds = *rest;
            // An endless repeat leaves the count alone, so it cannot overflow.
            m_done += m_times ? 1 : 0;
        }
        return seconds;
    }

private:
    ActionPtr m_body;
    std::optional<int> m_times;
    int m_done = 0;
};

uint8_t Mix(uint8_t from, uint8_t to, float fraction)
{
    // The difference is an int and may be negative: from 200 to 100 at 0.25 gives 175. The result
    // fits a byte as long as the fraction stays within 0 and 1.
    return static_cast<uint8_t>(std::lround(from + (to - from) * fraction));
}

Vec2 Mix(Vec2 from, Vec2 to, float fraction)
{
    return {std::lerp(from.x, to.x, fraction), std::lerp(from.y, to.y, fraction)};
}

std::vector<ActionPtr> WithoutNulls(std::vector<ActionPtr> actions)
{
    // The combinators call their children without a null check. Dropping nulls here lets a caller
    // list an action that may be null, such as a Repeat without a body.
    std::erase_if(actions, [](const ActionPtr& action) { return !action; });
    return actions;
}

} // namespace

ActionPtr MoveTo(float duration, Vec2 position)
{
    return MakeTween(duration, std::mem_fn(&Node::GetPosition),
                     [=](Node& node, Vec2 start, float fraction) { node.SetPosition(Mix(start, position, fraction)); });
}

ActionPtr MoveBy(float duration, Vec2 offset)
{
    // Follows whatever else moves the node meanwhile, so that the two movements add up.
    struct Progress {
        Vec2 base;
        Vec2 placed;
    };
    return MakeTween(
        duration,
        [](Node& node) {
            return Progress{node.GetPosition(), node.GetPosition()};
        },
        [=](Node& node, Progress& progress, float fraction) {
            // Whatever moved the node since the last frame is added to the base. With base 10 and
            // offset 20, the node is placed at 20 halfway; if something then pushes it to 25, the
            // base becomes 15 and the move ends at 35.
            progress.base += node.GetPosition() - progress.placed;
            progress.placed = progress.base + offset * fraction;
            node.SetPosition(progress.placed);
        });
}

ActionPtr ScaleTo(float duration, float scale)
{
    return ScaleTo(duration, scale, scale);
}

ActionPtr ScaleTo(float duration, float scaleX, float scaleY)
{
    return MakeTween(
        duration, [](Node& node) { return Vec2(node.GetScaleX(), node.GetScaleY()); },
        [=](Node& node, Vec2 start, float fraction) {
            const Vec2 scale = Mix(start, {scaleX, scaleY}, fraction);
            node.SetScale(scale.x, scale.y);
        });
}

ActionPtr RotateTo(float duration, float degrees)
{
    return MakeTween(duration, std::mem_fn(&Node::GetRotation), [=](Node& node, float start, float fraction) {
        // The remainder lies between -180 and 180, which picks the shorter way. From 350 to 10 it
        // is 20, so the rotation runs from -10, the same direction as 350, up to 10. At a fraction
        // of 1 it is exactly `degrees`.
        node.SetRotation(degrees - std::remainder(degrees - start, 360.0f) * (1 - fraction));
    });
}

ActionPtr RotateBy(float duration, float degrees)
{
    return MakeTween(duration, std::mem_fn(&Node::GetRotation),
                     [=](Node& node, float start, float fraction) { node.SetRotation(start + degrees * fraction); });
}

ActionPtr FadeTo(float duration, uint8_t opacity)
{
    return MakeTween(duration, std::mem_fn(&Node::GetOpacity), [=](Node& node, uint8_t start, float fraction) {
        node.SetOpacity(Mix(start, opacity, fraction));
    });
}

ActionPtr FadeIn(float duration)
{
    return FadeTo(duration, 255);
}

ActionPtr FadeOut(float duration)
{
    return FadeTo(duration, 0);
}

ActionPtr TintTo(float duration, Color color)
{
    return MakeTween(duration, std::mem_fn(&Node::GetColor), [=](Node& node, Color start, float fraction) {
        node.SetColor(
            {Mix(start.r, color.r, fraction), Mix(start.g, color.g, fraction), Mix(start.b, color.b, fraction)});
    });
}

ActionPtr Delay(float duration)
{
    return MakeTween(duration, [](Node&, float) {});
}

ActionPtr Call(std::function<void()> callback)
{
    // A duration of 0 finishes in a single Advance, so the callback runs once in each run.
    return MakeTween(0, [callback = std::move(callback)](Node&, float) {
        if (callback)
            callback();
    });
}

ActionPtr RemoveSelf()
{
    return MakeTween(0, [](Node& node, float) { node.RemoveFromParent(); });
}

ActionPtr Sequence(std::vector<ActionPtr> steps)
{
    return MakeRef<SequenceAction>(WithoutNulls(std::move(steps)));
}

ActionPtr Parallel(std::vector<ActionPtr> parts)
{
    return MakeRef<ParallelAction>(WithoutNulls(std::move(parts)));
}

ActionPtr Repeat(ActionPtr body, int times)
{
    return body ? MakeRef<RepeatAction>(std::move(body), times) : nullptr;
}

ActionPtr RepeatForever(ActionPtr body)
{
    return body ? MakeRef<RepeatAction>(std::move(body), std::nullopt) : nullptr;
}

ActionPtr Animate(std::vector<SpriteFrame> frames, float secondsPerFrame)
{
    // Taken before the frames are moved into the lambda, since the duration needs it too.
    const auto count = static_cast<float>(frames.size());
    return MakeTween(count * secondsPerFrame, [count, frames = std::move(frames)](Node& node, float fraction) {
        auto* sprite = dynamic_cast<Sprite*>(&node);
        // Of 4 frames, a fraction of 0.5 shows index 2. A fraction of 1 would give index 4, so it
        // is held to the last, 3. An empty list has no index to show.
        if (sprite && !frames.empty())
            sprite->SetFrame(frames[std::min(static_cast<size_t>(fraction * count), frames.size() - 1)]);
    });
}

} // namespace host::action
