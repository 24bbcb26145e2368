#include "widgets/control/Spinner.h"

#include "host/scene/Action.h"

#include <numbers>

host::RefPtr<host::DrawNode> MakeSpinner(host::Vec2 centre, float fRadius, float fLineWidth)
{
    constexpr int kStrokes = 14;
    constexpr float kTurnSeconds = 0.85F;
    auto pSpinner = host::MakeRef<host::DrawNode>(fLineWidth);
    for (int i = 0; i < kStrokes; ++i) {
        const float from = 2 * std::numbers::pi_v<float> * i / kStrokes;
        const float to = 2 * std::numbers::pi_v<float> * (i + 0.55F) / kStrokes;
        const auto alpha = static_cast<uint8_t>(255 * (0.15F + 0.85F * i / (kStrokes - 1)));
        pSpinner->DrawArc({0, 0}, fRadius, from, to, 4, {255, 235, 140, alpha});
    }
    pSpinner->SetPosition(centre);
    pSpinner->RunAction(host::action::RepeatForever(host::action::RotateBy(kTurnSeconds, 360)));
    return pSpinner;
}
