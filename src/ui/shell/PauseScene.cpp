/*
 * Puts a black scene with a label and a Back button on top of the running one, until the button
 * pops it.
 */
#include "host/app/Engine.h"
#include "host/scene/ColorLayer.h"
#include "host/scene/Label.h"
#include "host/widget/Button.h"
#include "ui/shell/UiShell.h"

void UiPushBlackPauseScene()
{
    host::Engine& engine = host::Engine::Get();
    // The share is taken of the visible height: 0.40 of 1000 lies 400 from the visible origin,
    // with x in the middle.
    const auto centredAt = [&](float fHeightShare) {
        const host::Size size = engine.GetVisibleSize();
        return engine.GetVisibleOrigin() + host::Vec2{size.width / 2, size.height * fHeightShare};
    };

    const auto pScene = host::MakeRef<host::Node>();
    host::Node* pLayer = pScene->CreateChild<host::ColorLayer>(host::kBlack);
    pLayer->CreateChild<host::Label>("Paused", 36.0f)->SetPosition(centredAt(0.65f));

    host::Button* pBack = pLayer->CreateChild<host::Button>();
    pBack->GetTitle().SetText("Back");
    pBack->GetTitle().SetFontSize(28);
    pBack->SetContentSize({180, 60});
    pBack->SetPosition(centredAt(0.40f));
    pBack->SetClickCallback([] { host::Engine::Get().PopScene(); });

    engine.PushScene(pScene);
}
