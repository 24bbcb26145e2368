// The workshop page of the guild manager: seven workshops on a grid of twelve cells, their levels and descriptions,
// and what a director or the master may do with the selected one. Engine thread only.
#pragma once

#include "ui/guild/TongWire.h"
#include "ui/guild/VUiFunUse.h"

class VUiWorkshop : public KTongPage {
public:
    VUiWorkshop();

    void Initialize() { m_nSelect = -1; }
    void Refresh();
    void WorkShopHeadArrive(const VTWorkShopHead& head);
    void OneWorkShopArrive(ByteSpan message);
    void Breathe() override;

    KWndImage m_Background;
    KTongFigurePair WorkshopNum, MaxRank, ServiceFee;
    KWndLabeledButton BtnLearnWorkshop, BtnOpenWorkshop, BtnCloseWorkshop, BtnUpgradeWorkshop, BtnSetUseLevelWorkshop,
        BtnDeleteWorkshop;
    KWndButton SubPageBtn[3];
    KWndImage BackImg[12];
    KWndText32 TxtShopRank[12];
    KWndImage RoundImg;
    KWndButton Workshop[7];
    KWndImage EffectImg;

    int m_nSelect = -1;
    std::string m_szWSImg[7][3];
    std::string m_szEffect[3];
    std::string m_szContent[7];
    std::string m_szSelFG, m_szHoverFG;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void DropHover();
    bool CheckRightAndSelection() const;
    void Ask(std::string_view key, uintptr_t uParam);
    void OnWorkshop(int nIndex);
    void OnHover(int nIndex);
    void OnDialogResult(uintptr_t uParam, intptr_t nParam);
};
