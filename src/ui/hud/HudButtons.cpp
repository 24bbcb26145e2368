/*
 * Provides the gauges and buttons of the heads-up display and registers them by name with the
 * component factory. They work by polling: UpdateData reads the current figures from the core
 * shell, the player bar or another window and sets the look to match, while a tap runs a script
 * line, toggles a window or sends a request. Many share g_bIsModeCustom, which Player_HidenButton
 * flips and which hides the buttons that follow it at their next update. Several also drive the
 * tutorial, drawing a spotlight on themselves at their step and moving the guide on.
 * RegisterHudButtons has to run before the factory can make these classes by name.
 */
#include "ui/hud/HudButtons.h"

#include "base/text/Format.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "host/device/Log.h"
#include "scene/draw/SceneView.h"
#include "scene/draw/W9Client.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/companion/KUiCompanion.h"
#include "ui/craft/KUiItemChangeRes.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/item/KUiSkills.h"
#include "ui/item/UiEquipEx.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/map/KUiFightBoss.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/shell/UiWindowLists.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/social/KUiNotify.h"
#include "ui/social/KUiStrengthRank.h"
#include "ui/task/KUiActivityDaily.h"
#include "ui/task/KUiRules.h"
#include "widgets/control/KWndToolBar.h"
#include "widgets/window/WndStation.h"

#include <cmath>

namespace {

using Centre = KShortcutKeyCentre;

/// Hides a shown window without destroying it, or opens it.
template <class Window>
void Toggle(const auto& open)
{
    // The false argument is what keeps the window alive, so the next tap finds it again through
    // `open`.
    if (Window::GetIfVisible())
        Window::CloseWindow(false);
    else
        open();
}

template <class Button>
void ShowUnlessHiding(Button& button)
{
    // g_bIsModeCustom set means hide. Because this runs on every update, a Show or Hide from
    // elsewhere does not last on buttons that call it.
    g_bIsModeCustom ? button.Hide() : button.Show();
}

/// The name of the key bound to the script line, kept in `cache` for the caller.
std::string_view KeyOf(std::string_view script, std::string& cache)
{
    // The returned view points into `cache`, so it holds only until the next call with the same
    // string. Callers pass a member, not a local.
    cache = Centre::GetKeyName(Centre::GetCommandKey(Centre::FindCommandByScript(script)));
    return cache;
}

// Without a core shell the caller gets the struct's initial values.
KUiPlayerRuntimeInfo RuntimeInfo()
{
    KUiPlayerRuntimeInfo info;
    if (g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_PLAYER_RT_INFO, ParamOf(info));
    return info;
}

/// A plain button that hides in the hide mode, runs a script line on a tap and shows the key bound to that line.
class KScriptButton : public KWndButton {
public:
    // The script is kept as a view and not copied, so it must outlive the button; the classes
    // below pass string literals.
    explicit KScriptButton(std::string_view script, bool bShowsKey = true) : m_Script(script), m_bShowsKey(bShowsKey) {}

    void UpdateData() override { ShowUnlessHiding(*this); }

protected:
    void OnButtonClick() override { Centre::ExcuteScript(m_Script); }
    std::string_view GetShortKey() const override { return m_bShowsKey ? KeyOf(m_Script, m_Key) : std::string_view(); }

private:
    std::string_view m_Script;
    bool m_bShowsKey;
    // Mutable because GetShortKey is const but needs somewhere to keep the text its view points
    // to.
    mutable std::string m_Key;
};

/// Checked while the character does this action.
template <PLAYER_ACTION_LIST eAction, bool bAlwaysShown>
class KActionButton : public KScriptButton {
public:
    using KScriptButton::KScriptButton;

    void UpdateData() override
    {
        // byAction is a set of flags, so several actions can be on at once, and each button tests
        // only its own bit. The check follows the character's real state, not the tap.
        CheckButton((RuntimeInfo().byAction & eAction) != 0);
        bAlwaysShown ? Show() : ShowUnlessHiding(*this);
    }
};

// ---- Gauges

/// The value of a gauge and, with the numbers on, "value/full".
class KLifeGauge : public KWndImageTextButton {
public:
    using Field = int32_t KUiPlayerRuntimeInfo::*;
    // The two member pointers choose which pair of figures to read, so life, mana and stamina
    // share all the rest of the code.
    KLifeGauge(Field value, Field full) : m_Value(value), m_Full(full) {}

    static inline bool m_bText = true;

    void UpdateData() override
    {
        // While the connection is being made again the world is closed and the hero's record holds a newcomer's
        // figures: the gauge keeps what he last had.
        if (UiWindows::IsReconnecting())
            return;
        const KUiPlayerRuntimeInfo info = RuntimeInfo();
        // Negative figures are raised to 0, so neither the bar nor the text shows a minus.
        const int nValue = std::max(info.*m_Value, 0);
        const int nFull = std::max(info.*m_Full, 0);
        Set2IntValue(nValue, nFull);
        m_bText ? Set2IntText(nValue, nFull, '/') : SetText({});
    }

private:
    void OnButtonClick() override
    {
        Centre::ExcuteScript("Switch([[showplayernumber]])");
        // Redraws at once instead of waiting for the next update.
        UpdateData();
    }

    Field m_Value;
    Field m_Full;
};

class Player_Life : public KLifeGauge {
public:
    Player_Life() : KLifeGauge(&KUiPlayerRuntimeInfo::nLife, &KUiPlayerRuntimeInfo::nLifeFull) {}
};

class Player_Mana : public KLifeGauge {
public:
    Player_Mana() : KLifeGauge(&KUiPlayerRuntimeInfo::nMana, &KUiPlayerRuntimeInfo::nManaFull) {}
};

class Player_Stamina : public KLifeGauge {
public:
    Player_Stamina() : KLifeGauge(&KUiPlayerRuntimeInfo::nStamina, &KUiPlayerRuntimeInfo::nStaminaFull) {}
};

int CurrentLevel()
{
    return g_pCoreShell ? static_cast<int>(g_pCoreShell->GetGameData(GDI_GET_NPC_LEVEL)) : 0;
}

/// The player bar's experience as a tip, when there is a bar.
std::string ExperienceTip(int nMax)
{
    int64_t nFull = 0, nLevelStart = 0, nCurrent = 0;
    // Gives an empty tip when the player bar cannot supply the figures, and also when the text is
    // longer than nMax.
    return KUiPlayerBar::GetExp(nFull, nLevelStart, nCurrent) ? hud::ExpToolTip(nCurrent, nFull, nMax) : std::string();
}

/// The share of the level's experience, which the player bar holds.
class Player_Exp : public KWndImageTextButton {
public:
    static inline bool m_bText = true;

    void UpdateData() override
    {
        int64_t nFull = 0, nLevelStart = 0, nCurrent = 0;
        // Without figures from the player bar the gauge keeps its last value and text.
        if (!KUiPlayerBar::GetExp(nFull, nLevelStart, nCurrent))
            return;
        const hud::ExpGauge gauge = hud::MakeExpGauge(nFull, nCurrent, CurrentLevel(), m_bText);
        // nValue is already a percentage, hence the full value of 100.
        Set2IntValue(gauge.nValue, 100);
        SetText(gauge.text);
    }

private:
    void OnButtonClick() override
    {
        Centre::ExcuteScript("Switch([[showplayernumber]])");
        UpdateData();
    }
    std::string GetToolTipInfo(int nMax) const override { return ExperienceTip(nMax); }
};

/// An empty bar that keeps to the foot of its parent while the player bar shows.
class Player_Exp_Day : public KWndImageTextButton {
public:
    void UpdateData() override
    {
        // The offset is the parent's content height less the visible height: a parent 800 high on
        // a screen of 720 puts the bar at y = 80.
        if (KUiPlayerBar::GetIfVisible() && GetParent())
            SetPosition(0, static_cast<int>(GetParent()->GetContentSize().height - g_cVisibleSize.height));
        Set2IntValue(0, 100);
    }

private:
    std::string GetToolTipInfo(int nMax) const override { return ExperienceTip(nMax); }
};

class Player_Level : public KWndImageTextButton {
public:
    void UpdateData() override
    {
        if (g_pCoreShell)
            SetIntText(static_cast<int>(g_pCoreShell->GetGameData(GDI_GET_NPC_LEVEL)));
    }
};

class Player_WorldSort : public KWndImageTextButton {
public:
    void UpdateData() override
    {
        constexpr int kLastRank = 999;
        KUiPlayerBaseInfo info;
        if (g_pCoreShell)
            g_pCoreShell->GetGameData(GDI_PLAYER_BASE_INFO, ParamOf(info));
        // Ranks 1 to 999 are shown as numbers. Anything else, such as 0 or 1000, becomes "?".
        if (info.nRankInWorld >= 1 && info.nRankInWorld <= kLastRank)
            SetIntText(info.nRankInWorld);
        else
            SetText("?");
    }

private:
    void OnButtonClick() override { KUiStrengthRank::OpenDefaultWindow(-1); }
};

/// The tracked boss's life.
class Player_FightBoss : public KWndImageTextButton {
public:
    static inline bool m_bText = true;

    void UpdateData() override
    {
        const char* pName = nullptr;
        int nLife = 0, nLifeMax = 0;
        // A full life of 0 or less counts as no boss, so the bar is never given an empty range.
        // Without a boss the bar is emptied to 0 of 1 but not hidden here.
        if (KUiFightBoss::GetBossInfo(pName, nLife, nLifeMax) && nLifeMax > 0) {
            Show();
            Set2IntValue(nLife, nLifeMax);
            m_bText ? Set2IntText(nLife, nLifeMax, '/') : SetText({});
            return;
        }
        Set2IntValue(0, 1);
        SetText({});
    }

private:
    void OnButtonClick() override { UpdateData(); }
};

class Player_BossName : public KWndImageTextButton {
public:
    void UpdateData() override
    {
        constexpr size_t kCompared = 31;
        const char* pName = nullptr;
        int nLife = 0, nLifeMax = 0;
        // The life figures are not used here; the call just needs somewhere to put them. A null or
        // empty name clears the text, as having no boss does.
        if (!KUiFightBoss::GetBossInfo(pName, nLife, nLifeMax) || !pName || !*pName) {
            SetText({});
            return;
        }
        Show();
        const std::string_view name(pName);
        // The text is set only when the name differs, to spare the work on every update. Only the
        // first 31 bytes are compared, so two names that agree that far count as the same.
        if (std::string_view(GetText()).substr(0, kCompared) != name.substr(0, kCompared))
            SetText(name);
    }

private:
    void OnButtonClick() override { UpdateData(); }
};

// ---- Plain buttons

class Player_Status : public KScriptButton {
public:
    Player_Status() : KScriptButton("Open([[status]])") {}

    void UpdateData() override
    {
        ShowUnlessHiding(*this);
        if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_LevelUp)) {
            // The spotlight is set up once per visit to the step, not on every update. Leaving the
            // step clears the flag, so a later return shows it again.
            if (!s_helpStatusBarSpotlightDone) {
                guide->SetupTutorialSpotlightCircle(this, true, nullptr, 0);
                s_helpStatusBarSpotlightDone = true;
            }
        } else {
            s_helpStatusBarSpotlightDone = false;
        }
    }

private:
    void OnButtonClick() override
    {
        // The status window is opened first and then the guide moves on to the step for spending
        // points.
        KScriptButton::OnButtonClick();
        if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_LevelUp))
            guide->NextSteepInfo(kHelpStep_StatusUpPoint, 10);
    }

    static inline bool s_helpStatusBarSpotlightDone = false;
};

class Button_Mode : public KWndButton {
    void OnButtonClick() override { host::ShowMessageBox("Mode", ""); }
};

class Player_Items : public KScriptButton {
public:
    Player_Items() : KScriptButton("Open([[items]])") {}
};

class Player_Skills : public KScriptButton {
public:
    Player_Skills() : KScriptButton("Open([[skills]])") {}

    void UpdateData() override
    {
        ShowUnlessHiding(*this);
        // No flag here, unlike Player_Status: the spotlight is set up again on each update while
        // the step lasts.
        if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_StatusUpSkill))
            guide->SetupTutorialSpotlightCircle(this, true, nullptr, 0);
    }

private:
    void OnButtonClick() override
    {
        // The tap is handled here and not by the script line, which then serves only for the key
        // shown on the button.
        Toggle<KUiSkills>([] { KUiSkills::OpenWindow(-1); });
        if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_StatusUpSkill)) {
            guide->NextSteepInfo(kHelpStep_UiSkillUpSkill, 5);
            // During the step the window must end up open: had Toggle just hidden it, this call
            // brings it back for the guide.
            KUiSkills::OpenWindow(-1);
        }
    }
};

class Player_Team : public KScriptButton {
public:
    Player_Team() : KScriptButton("Open([[team]])") {}
};

/// A button that shows and hides with the mode. Those whose window is not in this client yet do nothing on a tap.
class KModeButton : public KWndButton {
public:
    void UpdateData() override { ShowUnlessHiding(*this); }
};

class Player_Faction : public KModeButton {
    void OnButtonClick() override { KUiTongManager::Toggle(); }
};
// Does the same on a tap as Player_Faction but derives from KWndButton, so the hide mode does not
// touch it.
class Player_Faction_Tong : public KWndButton {
    void OnButtonClick() override { KUiTongManager::Toggle(); }
};
class Player_ChatRoom : public KModeButton {};
class Player_Companion : public KModeButton {
    void OnButtonClick() override
    {
        Toggle<KUiCompanion>([] { KUiCompanion::OpenWindow(); });
    }
};
class Player_Rules : public KModeButton {
    // The cast to void gives both arms of the conditional the same type, whatever OpenWindow
    // returns.
    void OnButtonClick() override { KUiRules::GetIfVisible() ? KUiRules::CloseWindow() : void(KUiRules::OpenWindow()); }
};
class Player_ItemChangeRes : public KModeButton {
    void OnButtonClick() override
    {
        KUiItemChangeRes::GetIfVisible() ? KUiItemChangeRes::CloseWindow(true) : void(KUiItemChangeRes::OpenWindow(0));
    }
};

class Player_ItemBag : public KModeButton {
    void OnButtonClick() override
    {
        Toggle<UiEquipEx>([] { UiEquipEx::OpenWindow(); });
    }
};

class Player_Friend : public KModeButton {
    void OnButtonClick() override
    {
        Toggle<KUiChatCentre>([] { KUiChatCentre::OpenWindow(true); });
    }
    // The key shown belongs to the script line "Open([[friend]])", although a tap toggles the chat
    // centre directly.
    std::string_view GetShortKey() const override { return KeyOf("Open([[friend]])", m_Key); }
    mutable std::string m_Key;
};

// Of the three action buttons this is the one that disappears in the hide mode; run and horse pass
// true and stay.
class Player_Sit : public KActionButton<PA_SIT, false> {
public:
    Player_Sit() : KActionButton("Switch([[sit]])") {}
};

class Player_Run : public KActionButton<PA_RUN, true> {
public:
    Player_Run() : KActionButton("Switch([[run]])") {}
};

class Player_Horse : public KActionButton<PA_RIDE, true> {
public:
    Player_Horse() : KActionButton("Switch([[horse]])") {}
};

class Player_Exchange : public KScriptButton {
public:
    Player_Exchange() : KScriptButton("Switch([[trade]])") {}

    void UpdateData() override
    {
        // Any nonzero trade state checks the button. Without a core shell it stays unchecked.
        CheckButton(g_pCoreShell && g_pCoreShell->GetGameData(GDI_TRADE_OPER_DATA) != 0);
        ShowUnlessHiding(*this);
    }
};

class Player_PK : public KWndButton {
public:
    void UpdateData() override
    {
        // The PK setting is used directly as the frame number, so the button's frames must be in
        // the order of the settings.
        if (g_pCoreShell)
            SetFrame(static_cast<int>(g_pCoreShell->GetGameData(GDI_PK_SETTING)));
    }

private:
    void OnButtonClick() override
    {
        // The menu belongs to the player bar; without a bar a tap does nothing.
        if (KUiPlayerBar* pBar = KUiPlayerBar::GetSelf())
            pBar->PopUpPKMode();
    }
    std::string_view GetShortKey() const override { return KeyOf("Switch([[pk]])", m_Key); }
    mutable std::string m_Key;
};

class Player_Option : public KWndButton {
public:
    void UpdateData() override
    {
        if (g_bIsModeCustom) {
            Hide();
            return;
        }
        Show();
        // The guide moves on as soon as the button is shown at this step, without waiting for a
        // tap. The else-if means that one update handles at most one of the two steps.
        if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_OpenEscFromOption)) {
            guide->NextSteepInfo(kHelpStep_EscOpenedOptionsHighlight);
            guide->SetupTutorialSpotlightCircle(this, true, nullptr, 0);
        } else if (const KHelpTut again = KHelpTut::AtStep(kHelpStep_PostOptionsEscAgain)) {
            again->NextSteepInfo(kHelpStep_EscCustomPosition);
            again->SetupTutorialSpotlightRect(this, true, nullptr, 0, nullptr);
        }
    }

private:
    void OnButtonClick() override { KUiESCDlg::Toggle(); }
};

class Player_HidenButton : public KWndButton {
public:
    // Frame 1 stands for the hide mode. The button does not hide itself, since it is the way back
    // out of that mode.
    void UpdateData() override { SetFrame(g_bIsModeCustom ? 1 : 0); }

private:
    void OnButtonClick() override
    {
        // The flag is flipped before the two calls below, so they place the windows for the new
        // mode. The buttons themselves follow at their next UpdateData.
        g_bIsModeCustom = !g_bIsModeCustom;
        Wnd_ReapplyAllSavedCustomPos();
        KUiMsgCentrePad::ReapplyCollapsedPose();
    }
};

/// Blinks while new mail waits. A tap hides a shown mail box, or asks the server to open it.
class Player_Mail : public KModeButton {
public:
    void UpdateData() override
    {
        KModeButton::UpdateData();
        // One frame per update makes the blink. It is tested after the base class has shown or
        // hidden the button, so a hidden one does not advance.
        if (IsVisible() && KUiMailBox::GetNewMailCount() >= 1)
            NextFrame();
    }

private:
    void OnButtonClick() override
    {
        if (KUiMailBox::GetIfVisible())
            KUiMailBox::CloseWindow(false);
        else if (g_pCoreShell)
            g_pCoreShell->OperationRequest(GOI_MAIL_BOX_OPEN);
    }
};

class Player_AgeBadge : public KWndButton {
public:
    void UpdateData() override
    {
        // Brings itself back if something hid it, in the hide mode too.
        if (!IsVisible())
            Show();
    }

private:
    void OnButtonClick() override
    {
        if (g_W9Client)
            g_W9Client->ShowAgeWarning();
    }
};

class Player_ChoTroi : public KModeButton {
    void OnButtonClick() override
    {
        // A window that still exists is reopened locally; only when there is none is the server
        // asked.
        if (!KUiChoTroi::OpenIfAlive() && g_pCoreShell)
            g_pCoreShell->OperationRequest(GOI_CHOTROI_OPEN);
    }
};

class Player_Activity : public KWndButton {
public:
    void UpdateData() override
    {
        if (g_bIsModeCustom) {
            if (IsVisible()) {
                // Stopped before hiding, which also clears m_bAnimating, so the animation starts
                // afresh when the button returns.
                StopAnimation();
                Hide();
            }
            return;
        }
        if (!IsVisible())
            Show();
        // PlayAnimation is called once and not on every update, which would keep starting it over.
        if (!m_bAnimating) {
            PlayAnimation(true, 2, 0, -1);
            m_bAnimating = true;
        }
    }

    // Overridden so that m_bAnimating stays true to the animation even when it is stopped from
    // outside UpdateData.
    void StopAnimation() override
    {
        KWndButton::StopAnimation();
        m_bAnimating = false;
    }

    void OnButtonClick() override
    {
        KUiActivityDaily::GetIfVisible() ? KUiActivityDaily::CloseWindow() : void(KUiActivityDaily::OpenWindow());
    }

private:
    bool m_bAnimating = false;
};

/// Shown, and blinking, while notices wait, unless the HUD hides; it opens and closes their list.
class Player_Notify : public KWndButton {
public:
    void UpdateData() override
    {
        // Tested on every update, so the button vanishes by itself once the last notice is gone.
        if (g_bIsModeCustom || KUiNotify::GetNotifyCount() < 1) {
            Hide();
            return;
        }
        Show();
        NextFrame();
    }

private:
    void OnButtonClick() override
    {
        if (KUiNotify::GetIfVisible())
            KUiNotify::CloseWindow(false);
        else
            KUiNotify::OpenWindow(true);
    }
};

/// Held down, it keeps auto-play acting. It shows only while the auto-play runs and fights only while a key is held.
class Auto_Hold : public KWndButton {
public:
    void UpdateData() override
    {
        // Both conditions are needed: auto-play running and its option for the held key. When
        // either fails, nothing is requested and the button hides.
        if (!CoreControls().IsAutoPlayRunning() || !KUiAutoPlay::IsSpace()) {
            Hide();
            return;
        }
        Show();
        if (m_Hold)
            NextFrame();
        // Sent on every update while the button shows, not only when the hold changes: 2 while
        // held, 3 while not.
        if (g_pCoreShell)
            g_pCoreShell->OperationRequest(GOI_AUTOPLAY_STEP, 10, m_Hold ? 2 : 3);
    }

private:
    void OnButtonStart() override { m_Hold = true; }
    // Sliding the finger ends the hold just as letting go does, so only a still press counts.
    void OnButtonMove() override { m_Hold = false; }
    void OnButtonClick() override { m_Hold = false; }

    bool m_Hold = false;
};

} // namespace

namespace hud {

// Turns experience into a bar value and a text. With 4567 of 10000 the bar is 45 and the text
// "45%", or "45.67%" from level 80 on. Negative experience empties the bar and puts a minus before
// the share: -2500 of 10000 gives 0 and "-25%".
ExpGauge MakeExpGauge(int64_t nFull, int64_t nCurrent, int nLevel, bool bText)
{
    constexpr float kMaxShare = 99.99f;
    constexpr int kFineLevel = 80;
    // Stands when nFull is 0, where there is nothing to divide by: the gauge then reads full.
    float p = 100;
    // The cap keeps the gauge under 100 even when the experience reaches or passes the full
    // amount: 10000 of 10000 gives 99 on the bar. The sum is done in double, as large counts would
    // lose digits in float.
    if (nFull != 0)
        p = std::min(static_cast<float>(std::abs(static_cast<double>(nCurrent)) * 100 / static_cast<double>(nFull)),
                     kMaxShare);
    // The upper end is already held by the cap; this catches a share below 0, which a negative
    // nFull would give.
    p = std::clamp(p, 0.0f, 100.0f);
    // The fraction is cut off, not rounded, so 45.99 is 45.
    ExpGauge gauge{.nValue = nCurrent < 0 ? 0 : static_cast<int>(p)};
    if (!bText)
        return gauge;
    const bool bFine = nLevel >= kFineLevel;
    if (nCurrent < 0) {
        // A debt of exactly one full level is shown as 100, past the cap: -10000 of 10000 reads
        // "-100%" and not "-99%".
        if (nCurrent + nFull == 0)
            p = 100;
        gauge.text = bFine ? fmt::format("-{:.2f}%", p) : fmt::format("-{}%", static_cast<int>(p));
    } else {
        gauge.text = bFine ? fmt::format("{:.2f}%", p) : fmt::format("{}%", static_cast<int>(p));
    }
    return gauge;
}

std::string ExpToolTip(int64_t nCurrent, int64_t nFull, int nMax)
{
    constexpr size_t kTipSize = 64;
    std::string tip = FormatTextLimited(kTipSize - 1, "Kinh nghi?m %I64d/%I64d", nCurrent, nFull);
    // The tip comes back whole or not at all: a text of 22 characters with nMax 20 gives an empty
    // string. An nMax of 0 or less also gives none, and is tested before the cast to an unsigned
    // size.
    return nMax > 0 && tip.size() <= static_cast<size_t>(nMax) ? tip : std::string();
}

} // namespace hud

void RegisterHudButtons()
{
    KComClassFactory& factory = *gGetComClassFactory();
    // The string is the name the factory knows the class by, so renaming a class must not change
    // it unless its users change too. Static, so the entries outlive this call. A new button needs
    // a line here before it can be made by name.
    static const KComClassInfo kClasses[] = {
        KComClassInfo::Of<Player_Life>("Player_Life"),
        KComClassInfo::Of<Player_Mana>("Player_Mana"),
        KComClassInfo::Of<Player_Stamina>("Player_Stamina"),
        KComClassInfo::Of<Player_Exp>("Player_Exp"),
        KComClassInfo::Of<Player_Exp_Day>("Player_Exp_Day"),
        KComClassInfo::Of<Player_Level>("Player_Level"),
        KComClassInfo::Of<Player_WorldSort>("Player_WorldSort"),
        KComClassInfo::Of<Player_FightBoss>("Player_FightBoss"),
        KComClassInfo::Of<Player_BossName>("Player_BossName"),
        KComClassInfo::Of<Player_Status>("Player_Status"),
        KComClassInfo::Of<Button_Mode>("Button_Mode"),
        KComClassInfo::Of<Player_Items>("Player_Items"),
        KComClassInfo::Of<Player_Skills>("Player_Skills"),
        KComClassInfo::Of<Player_Team>("Player_Team"),
        KComClassInfo::Of<Player_Sit>("Player_Sit"),
        KComClassInfo::Of<Player_Run>("Player_Run"),
        KComClassInfo::Of<Player_Horse>("Player_Horse"),
        KComClassInfo::Of<Player_Exchange>("Player_Exchange"),
        KComClassInfo::Of<Player_PK>("Player_PK"),
        KComClassInfo::Of<Player_Faction>("Player_Faction"),
        KComClassInfo::Of<Player_Faction_Tong>("Player_Faction_Tong"),
        KComClassInfo::Of<Player_ItemBag>("Player_ItemBag"),
        KComClassInfo::Of<Player_ChatRoom>("Player_ChatRoom"),
        KComClassInfo::Of<Player_Friend>("Player_Friend"),
        KComClassInfo::Of<Player_Option>("Player_Option"),
        KComClassInfo::Of<Player_Pick>("Player_Pick"),
        KComClassInfo::Of<Player_Talk>("Player_Talk"),
        KComClassInfo::Of<Player_HidenButton>("Player_HidenButton"),
        KComClassInfo::Of<Player_Select>("Player_Select"),
        KComClassInfo::Of<Auto_Hold>("Auto_Hold"),
        KComClassInfo::Of<Player_Mail>("Player_Mail"),
        KComClassInfo::Of<Player_AgeBadge>("Player_AgeBadge"),
        KComClassInfo::Of<Player_ChoTroi>("Player_ChoTroi"),
        KComClassInfo::Of<Player_Companion>("Player_Companion"),
        KComClassInfo::Of<Player_Activity>("Player_Activity"),
        KComClassInfo::Of<Player_Notify>("Player_Notify"),
        KComClassInfo::Of<Player_Rules>("Player_Rules"),
        KComClassInfo::Of<Player_ItemChangeRes>("Player_ItemChangeRes"),
    };
    for (const KComClassInfo& one : kClasses)
        factory.RegisterComClass(one);
}
