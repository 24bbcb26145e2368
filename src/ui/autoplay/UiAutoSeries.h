// The series order of automatic fighting: the five series, first preferred first, moved up and down. Modal. The
// order lives here and is saved with the auto-play settings. Engine thread only.
#pragma once

#include "ui/autoplay/AutoPlaySupport.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndImage.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>

class UiAutoSeries : public KGameWindow<UiAutoSeries, KWndImage> {
public:
    UiAutoSeries();

    static UiAutoSeries* OpenWindow(int nLeft, int nTop, bool bHide);
    /// Untouched without the window.
    static void GetSeriesList(uint8_t* pList);
    /// A value above 4 becomes its position; repeats are kept.
    static void SetSeriesList(const uint8_t* pList);

    void Show(int nLeft, int nTop);
    void Hide() override;
    void PaintWindow() override;
    void SeriesUp();
    void SeriesDown();

    KWndButton m_OkBtn;
    KWndMessageListBox m_SeriesList;
    KWndButton m_UpBtn, m_DownBtn;
    KWndShadow m_Shadow;
    std::array<uint8_t, 5> m_SeriesNo = {0, 1, 2, 3, 4};

private:
    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Rebuild(int nSelect);

    autoplay::ModalBlocker m_Blocker;
};
