// Two dialogs that choose one of the three camps: the sheet that founds a guild, and the one that changes the camp of
// the player's guild. Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

/// What the two share: three camp buttons of which one is checked, done and cancel.
template <class Self>
class KTongCampChoice : public KGameWindow<Self, KWndImage> {
public:
    /// Checks the button of camp 1, 2 or 3; any value is kept, -1 for none.
    void AlignmentButtonCheck(int nSide)
    {
        m_BtnOrder.CheckButton(nSide == 1);
        m_BtnChaos.CheckButton(nSide == 2);
        m_BtnNatural.CheckButton(nSide == 3);
        m_nSelectSide = nSide;
    }

    KWndButton m_BtnOrder, m_BtnNatural, m_BtnChaos;
    KWndText m_TxtTongCamp;
    KWndLabeledButton m_BtnDone, m_BtnCancel;
    int m_nSelectSide = -1;

protected:
    using KGameWindow<Self, KWndImage>::KGameWindow;

    void AddCampButtons()
    {
        this->AddButton(m_BtnOrder, "BtnOrder", [this] { Choose(1); });
        this->AddButton(m_BtnNatural, "BtnNatural", [this] { Choose(3); });
        this->AddButton(m_BtnChaos, "BtnChaos", [this] { Choose(2); });
        this->AddButton(m_BtnDone, "BtnDone", [this] { static_cast<Self*>(this)->OnDone(); });
        this->AddButton(m_BtnCancel, "BtnCancel", [this] { this->Destroy(); });
    }

private:
    void Choose(int nSide) { static_cast<Self*>(this)->AlignmentButtonCheck(nSide); }
};

class KUiTongCreateSheet : public KTongCampChoice<KUiTongCreateSheet> {
public:
    KUiTongCreateSheet();

    static KUiTongCreateSheet* OpenWindow();
    void OnDone();

    KWndText m_TextError;
    KWndEdit32 m_EditTongName;
    KWndText m_TxtTongName;
    std::string m_szNameNullString, m_szAlignmentNullString;

private:
    std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const override;
    void OnSchemeLoaded(const KIniFile& ini) override;
};

class KUiTongChangeCamp : public KTongCampChoice<KUiTongChangeCamp> {
public:
    KUiTongChangeCamp();

    static KUiTongChangeCamp* OpenWindow(std::string_view tongName);
    /// Also names the camp.
    void AlignmentButtonCheck(int nSide);
    void OnDone();

    KWndText m_TxtTitle;
};
