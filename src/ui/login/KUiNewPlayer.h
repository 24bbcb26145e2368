// A new character's series, gender and name. Engine thread only.
//
// \ui\charseries.ini:  [Gold], [Wood], [Water], [Fire] and [Earth], each with PropText, SelSound_m and SelSound_f
#pragma once

#include "core/npc/NpcDefs.h"
#include "net/login/LoginTypes.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/window/KGameWindow.h"

/// The series' section in the series table, and its button's in the scheme.
std::string_view PROP_GetTitleString(OBJ_ATTRIBYTE_TYPE eSeries);

class KUiNewPlayer : public KGameWindow<KUiNewPlayer, KWndMovingImage> {
public:
    KUiNewPlayer();

    static KUiNewPlayer* OpenWindow(int nNativePlaceId);

    void Breathe() override;

private:
    enum Gender : uint8_t { kMale, kFemale };
    enum FigurePicture { kChosen, kBeingChosen, kNotChosen };

    struct PROPTYPEINFO {
        KWndButton button;
        std::string propertyShow; ///< Encoded.
        std::string szMaleSound;
        std::string szFemaleSound;
    };

    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    KWndButton& GetFigure(uint8_t byGender) { return byGender == kMale ? m_Male : m_Female; }
    void ShowFigure(uint8_t byGender, FigurePicture ePicture);
    void UpdateProperty();
    void SelGender();
    void OnGender(Gender eGender);
    void OnSeries(OBJ_ATTRIBYTE_TYPE eSeries);
    /// Takes the name. One that will not do is reported in the connection window, which leads back here.
    bool GetInputInfo();
    void OnOk();
    void OnCancel();

    KWndButton m_Male;
    KWndButton m_Female;
    KWndEdit32 m_Name;
    KWndButton m_OK;
    KWndButton m_Cancel;
    KWndText m_PropertyShow;
    std::array<PROPTYPEINFO, series_num> m_propTypeInfoTable;
    KRoleChiefInfo m_Info;
    std::string m_szPlayerImgPrefix;
    bool m_bJustClicked = false;
};
