// Every page and editor of the auto-play, on every screen.
#include "tests/support/ui/Screens.h"
#include "tests/ui/autoplay/AutoPlayFixture.h"
#include "ui/autoplay/UiAutoCoord.h"
#include "ui/autoplay/UiAutoDTask.h"
#include "ui/autoplay/UiAutoSeries.h"

namespace {

// Runs the test below once for each screen that the macro sets up; Named keeps the pictures of
// different screens apart.
class AutoPlayGallery : public OnScreens<AutoPlayFixture> {};
GALLERY_ON_SCREENS(AutoPlayGallery);

TEST_P(AutoPlayGallery, EveryPageAndEditor)
{
    KUiAutoPlay& wnd = *KUiAutoPlay::OpenWindow(false);
    // Tabs and names are paired by index, so both lists have to keep the same order.
    const std::array<KWndButton*, KUiAutoPlay::kPages> tabs = {&wnd.m_RecoverBtn, &wnd.m_PickUpBtn, &wnd.m_FightingBtn,
                                                               &wnd.m_MoveBtn,    &wnd.m_HomeBtn,   &wnd.m_OtherBtn};
    const std::array<std::string_view, KUiAutoPlay::kPages> names = {"recover", "pick", "fight",
                                                                     "move",    "home", "other"};
    Beat(10);
    for (int i = 0; i < KUiAutoPlay::kPages; ++i) {
        Tap(*tabs[i]);
        Beat(2);
        ShootWindow(Named(fmt::format("autoplay_{}", names[i])), &wnd);
        // ShootWindow hides what it has shot, and the next tab can be tapped only on a shown
        // window.
        wnd.Show();
    }
    Tap(wnd.m_MoveBtn);
    Beat(2);
    Tap(wnd.m_MovePad.m_CoordGetBtn);
    Beat(4);
    Tap(UiAutoCoord::GetSelf()->m_CoordGetBtn);
    Tap(UiAutoCoord::GetSelf()->m_CoordGetBtn);
    Beat(2);
    // If the tap opened nothing, a null pointer goes in and ShootWindow reports it instead of
    // crashing.
    ShootWindow(Named("autoplay_route"), UiAutoCoord::GetIfVisible());
    // Shown again after the shot, so that its own close button can be tapped.
    static_cast<KWndWindow*>(UiAutoCoord::GetSelf())->Show();
    Tap(UiAutoCoord::GetSelf()->m_CoordCloseBtn);
    Beat(2);
    Tap(wnd.m_FightingBtn);
    Beat(2);
    Tap(wnd.m_FightPad.m_SeriesBtn);
    Beat(4);
    ShootWindow(Named("autoplay_series"), UiAutoSeries::GetIfVisible());
    UiAutoSeries::CloseWindow(false);
    Tap(wnd.m_OtherBtn);
    Beat(2);
    Tap(wnd.m_OtherPad.m_DTSettingBtn);
    Beat(4);
    ShootWindow(Named("autoplay_errands"), UiAutoDTask::GetIfVisible());
    // The same window is shot twice, so it is brought back before its settings are switched to
    // panel 6.
    static_cast<KWndWindow*>(UiAutoDTask::GetSelf())->Show();
    UiAutoDTask::GetSelf()->ShowSettings(6);
    Beat(4);
    // The crystal box and the price edit stand in the gaps of their options' texts, in the list's rows.
    ShootWindow(Named("autoplay_errand_options"), UiAutoDTask::GetIfVisible(),
                {.stacked = {{"DProcListCK", "DChList_List"}, {"DFindItemEdit", "DChList_List"}}});
}

} // namespace
