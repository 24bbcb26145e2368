// The game's rules: a title and a scrolling list of lines, which the window's own scheme "UiRules.ini" holds in its
// section "Content" ("Count", then "Content_1"...; at most 1000 read). Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndText.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

class KUiRules : public KGameWindow<KUiRules, KWndImage> {
public:
    /// A damaged "Count" must not make the window walk millions of missing keys.
    static constexpr int kMaxLines = 1000;

    KUiRules();

    static KUiRules* OpenWindow();
    static void CloseWindow() { KGameWindow::CloseWindow(true); }

    KWndText m_Title;
    KWndMessageListBox m_RulesList;
    KWndButton m_CloseBtn;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
};
