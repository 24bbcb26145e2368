/// A test in the game with the auto-play window, which the in-game start makes hidden.
#pragma once

#include "tests/support/RecordingCoreShell.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/autoplay/KUiAutoPlay.h"

#include <fmt/format.h>

class AutoPlayFixture : public UiFixture {
protected:
    using UiFixture::UiFixture;

    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Beat(10);
        TakeSent();
    }

    static KUiAutoPlay& Window()
    {
        KUiAutoPlay* pWnd = KUiAutoPlay::GetSelf();
        EXPECT_NE(pWnd, nullptr);
        return *pWnd;
    }

    /// A settings file of these keys of section "AutoPlayer", loaded into the window.
    static void LoadSettings(std::string_view keys)
    {
        KIniFile file = KIniFile::FromText(fmt::format("[AutoPlayer]\n{}\n", keys));
        KUiAutoPlay::LoadConfig(&file);
    }

    static KIniFile SavedSettings()
    {
        KIniFile file;
        file.Create();
        KUiAutoPlay::SaveSetting(&file);
        return file;
    }
};

/// The core's answers that let the tick run: a player that has lived long enough, in fight mode.
class TickingCore : public RecordingCoreShell {
public:
    TickingCore()
    {
        OnQuery(GDI_NPCINDEX, [](uintptr_t, intptr_t) -> intptr_t { return 1; });
        OnQuery(GDI_GET_GAMETIME, [this](uintptr_t uWhich, intptr_t) -> intptr_t { return uWhich == 2 ? 100 : nNow; });
        OnQuery(GDI_IS_FIGHTING, [this](uintptr_t, intptr_t) -> intptr_t { return bFighting; });
        ON_CALL(*this, Send3Dword2Server)
            .WillByDefault([this](uint8_t uKind, uint32_t uGroup, uint32_t uNumber, uint32_t uValue) {
                syncs.push_back({uKind, uGroup, uNumber, uValue});
                return true;
            });
    }

    /// The auto-play steps that were asked for, in order.
    std::vector<unsigned> Steps() const
    {
        std::vector<unsigned> steps;
        for (const CoreCall& call : operations) {
            if (call.uId == GOI_AUTOPLAY_STEP)
                steps.push_back(static_cast<unsigned>(call.uParam));
        }
        return steps;
    }

    intptr_t nNow = 1000;
    bool bFighting = true;
    std::vector<std::array<uint32_t, 4>> syncs;
};
