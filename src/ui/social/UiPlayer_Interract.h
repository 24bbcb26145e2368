// The column of actions for the player's target in the scene: only those that fit this target and this player show.
// After an action it hides. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "ui/social/PlayerActions.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndImage.h"
#include "widgets/window/KGameWindow.h"

#include <array>

class UiPlayer_Interract : public KGameWindow<UiPlayer_Interract, KWndImage> {
public:
    UiPlayer_Interract();

    static UiPlayer_Interract* OpenWindow(bool isNpc);
    static void CloseWindow(bool bDestroy);

    /// 0 when nothing is shown.
    int Show(const KUiPlayerItem& target, int x, int y, bool bNpc);
    using KWndImage::Show;
    void ProcessPeople(KUiPlayerItem& target, int nAction);
    /// Which buttons the last Show left on screen.
    bool IsActionShown(int nAction) const { return m_Select[nAction].IsVisible(); }

protected:
    std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;

private:
    bool IsShownFor(int i, const KUiPlayerItem& target) const;
    void OfferNpcMenu();

    std::array<KWndButton, kActCount> m_Select;
    // What the player's state was when the menu opened.
    bool m_bGameMaster = false;
    intptr_t m_nTargetTong = 0;
    intptr_t m_nTargetTongRank = 0;
    bool m_bTargetTeamOpen = false;
    int m_nCaptainPower = 0;
};
