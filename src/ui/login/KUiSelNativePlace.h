// Where a new character is born. Engine thread only.
//
// \Settings\NativePlaceList.ini:  [List] Count;  for place n from 0: [<n>] Id, Name, Img and, optionally, Desc
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

struct KNativePlace {
    uint16_t nId = 0;
    std::string szName;
    std::string szImage;
    std::string sDesc; ///< Encoded.
};

class KUiSelNativePlace : public KGameWindow<KUiSelNativePlace, KWndMovingImage> {
public:
    KUiSelNativePlace();

    /// Selects the place with that id, or else the first.
    static KUiSelNativePlace* OpenWindow(int nPlaceId);

    void UpdateData() override;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void LoadList(int nPlaceId);
    void OnSelect(int nRow);
    void OnOk();
    void OnCancel();

    KWndImage m_PlaceImg;
    KWndButton m_Ok;
    KWndButton m_Cancel;
    KWndMessageListBox m_PlaceDesc;
    KWndMessageListBox m_NativeList;
    std::vector<KNativePlace> m_Places;
    std::string m_szLoginBg;
    int m_nLastSelPlace = 0;
};
