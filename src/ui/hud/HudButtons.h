// The buttons and gauges of the HUD's bars. A bar's scheme names each by its "ClassType"; each pulls what it shows
// from the core on every UpdateData and acts on a tap. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "host/widget/Button.h"
#include "widgets/control/KWndImageTextButton.h"

#include <cstdint>
#include <string>

/// The HUD hide mode: while it is set most buttons hide themselves.
inline int g_bIsModeCustom = 0;

/// Registers every class with the window class factory, once.
void RegisterHudButtons();

namespace hud {

/// What an experience gauge shows.
struct ExpGauge {
    int nValue = 0; ///< Of 100.
    std::string text;
};
ExpGauge MakeExpGauge(int64_t nFull, int64_t nCurrent, int nLevel, bool bText);
/// "Kinh nghi?m current/full", or empty when it is longer than `nMax`.
std::string ExpToolTip(int64_t nCurrent, int64_t nFull, int nMax);

} // namespace hud

/// Names the nearest NPC to talk to, and walks there on a tap.
class Player_Talk : public KWndImageTextButton {
public:
    void UpdateData() override;

private:
    void OnButtonClick() override;

    KUiPlayerItem SelectPlayer;
};

/// Runs to the nearest thing on the ground and picks it up.
class Player_Pick : public KWndButton {
    void OnButtonClick() override;
};

/// The plate of the selected character: a tap opens the actions for it, and for a player its emote button opens the
/// tools bar's emote menu.
class Player_Select : public KWndImageTextButton {
public:
    /// The NPC last shown; -1 for none.
    static inline int isLastIndex = -1;
    static constexpr int kMaxDistance = 500;

    void UpdateData() override;

private:
    /// Opens the target's action column.
    void OnButtonClick() override;
    void Forget();
    void ShowEmojiButton(bool bPlayer);

    host::RefPtr<host::Button> m_EmojiButton;
};
