// Actions change a node over time: `node->RunAction(action::Sequence({action::Delay(1), action::Call(close)}))`.
// An action object serves one run on one node. Durations are in seconds. Engine thread only.
#pragma once

#include "host/render/SpriteFrame.h"
#include "host/scene/Geometry.h"
#include "host/scene/Ref.h"

#include <functional>
#include <optional>
#include <vector>

namespace host {

class Node;

class Action : public Ref {
public:
    /// The node under change. It turns null when a callback stops the run or destroys the node.
    struct Target {
        Node* node = nullptr;
    };

    /// Goes back to the start.
    virtual void Rewind() = 0;
    /// Once the action has finished, returns the part of `seconds` that it did not need.
    virtual std::optional<float> Advance(const Target& target, float seconds) = 0;
};

using ActionPtr = RefPtr<Action>;

namespace action {

ActionPtr MoveTo(float duration, Vec2 position);
ActionPtr MoveBy(float duration, Vec2 offset);
ActionPtr ScaleTo(float duration, float scale);
ActionPtr ScaleTo(float duration, float scaleX, float scaleY);
/// Turns the shorter way round.
ActionPtr RotateTo(float duration, float degrees);
ActionPtr RotateBy(float duration, float degrees);
ActionPtr FadeTo(float duration, uint8_t opacity);
ActionPtr FadeIn(float duration);
ActionPtr FadeOut(float duration);
ActionPtr TintTo(float duration, Color color);
ActionPtr Delay(float duration);
ActionPtr Call(std::function<void()> callback);
ActionPtr RemoveSelf();
ActionPtr Sequence(std::vector<ActionPtr> steps);
/// Ends with the longest of its parts.
ActionPtr Parallel(std::vector<ActionPtr> parts);
ActionPtr Repeat(ActionPtr body, int times);
ActionPtr RepeatForever(ActionPtr body);
/// Shows the frames one after another on a Sprite and leaves the last.
ActionPtr Animate(std::vector<SpriteFrame> frames, float secondsPerFrame);

} // namespace action
} // namespace host
