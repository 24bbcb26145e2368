// The route editor of the move page: up to 15 points, each taken where the player stands, reordered and deleted.
// Modal. The route goes back to the move page when the editor closes. Engine thread only.
#pragma once

#include "ui/autoplay/AutoPlaySupport.h"
#include "ui/autoplay/UiMove.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>
#include <span>

class UiAutoCoord : public KGameWindow<UiAutoCoord, KWndMovingImage> {
public:
    static constexpr int kMaxCoords = UiMove::kMaxCoords;

    UiAutoCoord();

    /// At most 15 points of the route are taken.
    static UiAutoCoord* OpenWindow(int nLeft, int nTop, std::span<const VAuto_Coord> route);

    void Show(int nLeft, int nTop);
    void Hide() override;
    void PaintWindow() override;
    void GetCoord();
    void DelCoord();
    void UpCoord();
    void DownCoord();
    std::span<const VAuto_Coord> Route() const { return std::span(m_sCoordList).first(m_CoordCount); }

    KWndButton m_CoordGetBtn, m_CoordUpBtn, m_CoordDownBtn, m_CoordDelBtn, m_CoordDelAllBtn, m_CoordCloseBtn;
    KWndMessageListBox m_CoordList;
    std::array<VAuto_Coord, kMaxCoords> m_sCoordList{};
    int m_CoordCount = 0;
    int m_CurCoordSel = 0;

private:
    void Initialize() override;
    void DeleteAll();
    void Close();
    void Rebuild(int nSelect);

    std::array<VAuto_Coord, kMaxCoords> m_Given{}; ///< The caller's route, read when the window is shown.
    autoplay::ModalBlocker m_Blocker;
};
