// The dialog that makes a new companion: one of five elements, one of its factions, the sex the faction allows, and a
// name. OK asks the server, which closes the dialog when the companion exists. Engine thread only.
#pragma once

#include "ui/companion/KCpCanvas.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/window/KGameWindow.h"

#include <array>
#include <vector>

class KUiCompanionCreate : public KGameWindow<KUiCompanionCreate, KWndShowAnimate> {
public:
    KUiCompanionCreate();

    /// Null, with a notice, when the player already has as many companions as allowed.
    static KUiCompanionCreate* OpenWindow();
    static void CloseWindow(bool bDestroy = false);
    static void LoadScheme(std::string_view folder);

    /// The faction rows of an element, in row order.
    static std::vector<int> FactionsOf(int nElement);
    /// The chosen faction's row; a position out of the element's list goes back to 0.
    int CurFaction();
    void Refresh();
    void Submit();
    void PaintWindow() override;

    void ChooseElement(int nElement);
    void ChooseSex(int nSex);
    void ChooseFaction(int nPos);
    /// A tap in design pixels; true when it chose an element drawn on the canvas.
    bool TapElementBox(int x, int y);

    int Element() const { return m_nHe; }
    int Sex() const { return m_nSex; }
    int FactionPos() const { return m_nFac; }
    bool DrawsElements() const { return m_bDrawHe; }
    KWndEdit32& NameEdit() { return m_Name; }
    KWndButton& SexButton(int n) { return m_SexBtn[static_cast<size_t>(n)]; }
    KWndLabeledButton& FactionButton(int n) { return m_FacBtn[static_cast<size_t>(n)]; }
    KWndButton& OkButton() { return m_BtnOk; }
    const KCpCanvas& Canvas() const { return m_Canvas; }

private:
    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;

    std::array<KWndButton, 5> m_HeBtn;
    std::array<KWndButton, 2> m_SexBtn;
    std::array<KWndLabeledButton, 3> m_FacBtn;
    KWndEdit32 m_Name;
    KWndButton m_BtnOk, m_BtnCancel, m_BtnClose;
    int m_nHe = 2;
    int m_nSex = 1;
    int m_nFac = 0;
    KCpCanvas m_Canvas;
    bool m_bDrawHe = true;
};
