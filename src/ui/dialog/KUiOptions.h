// The settings window: sliders, toggles and the choice of the shortcut scheme. It applies the stored settings whenever
// it is opened, also hidden, and stores them when it is closed. Modal. Engine thread only.
#pragma once

#include "host/widget/Layout.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndScrollBar.h"
#include "widgets/window/KGameWindow.h"

enum OPTION_SCROLL_INDEX {
    SCROLL_BRIGHTNESS,
    SCROLL_MUSIC,
    SCROLL_SOUND,
    SCROLL_PLAYER,
    SCROLL_IMAGE,
    SCROLL_ZOOM,
    SCROLL_COUNT,
};

class KUiOptions : public KGameWindow<KUiOptions, KWndMovingImage> {
public:
    static constexpr int kToggleCount = 5;

    KUiOptions();

    static KUiOptions* OpenWindow(bool bShow = true);
    /// Only ever hides it.
    static void CloseWindow();

    void LoadSetting();
    void StoreSetting() const;
    /// Unless `bOnlyView`, the scheme's script replaces the key commands.
    void UpdateSettingSet(int nSet, bool bOnlyView);
    void PopupSelectSetMenu(int x, int y);
    static void CancelMenu();

    void OnScrollBarPosChanged(const KWndWindow* pBar, int nPosition);
    void SetBrightness(int nValue);
    void SetMusicValue(int nValue);
    void SetSoundValue(int nValue);
    /// These two take a position of the slider, from 0 to 100.
    void SetPlayerValue(int nPosition);
    void SetImageValue(int nPosition);
    void SetZoomLevel(int nValue);
    /// Applies a toggle's state.
    void HideMore(int nToggle) const;

    void PaintWindow() override;

    KWndLabeledButton m_ShortcutSetView;
    KWndButton m_CloseBtn;
    std::array<KWndScrollBar, SCROLL_COUNT> m_ScrollBars;
    std::array<KWndButton, kToggleCount> m_HideOptionBtn;

private:
    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void EnlargeShortcutButton();
    void UpdateModalBlockerGeometry();
    void Dismiss();
    void SetToggle(int nToggle, bool bOn);
    void MovePlayerSlider(int nPosition);
    void MoveImageSlider(int nPosition);
    void OnMenuChoice(intptr_t nParam);

    std::array<bool, kToggleCount> m_bHideOptionState{};
    int m_nBrightness = 100;
    int m_nSoundValue = 100;
    int m_nMusicValue = 100;
    int m_nPlayerValue = 3;
    int m_nImageValue = 2;
    int m_nZoomLevel = 0;
    int m_nShortcutSet = 0;
    std::optional<int> m_LastPlayerPercent;
    std::optional<int> m_LastImagePercent;
    KWndText m_TextNotice;
    host::RefPtr<host::Layout> m_pModalBlocker;
};
