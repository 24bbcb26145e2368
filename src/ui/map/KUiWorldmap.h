// The world map: the world's picture, a marker on the player's map, and the seven cities with the guild that holds
// each. A tap on a city shows its governor, tax rate and price index. Engine thread only.
//
// "UiWorldMap.ini" of the scheme folder: [WorldMap] the window and its "SignOffset"; [CloseBtn]; [PureTextBtn] the
// look of every city; each city's section ("fengxiang" ... "dali") its "BtnStartPos"; the marker takes the section
// that the map list's "<map>_MapType" names.
#pragma once

#include "core/shell/GameRecords.h"
#include "ui/map/KUiBigMap.h"
#include "widgets/control/KWndPureTextBtn.h"

class KUiWorldmap : public KUiBigMap<KUiWorldmap> {
public:
    static constexpr int kCityCount = 7;

    KUiWorldmap();

    /// One city's report; nothing without the window or for a city of 7 or more.
    static void UpdateInfo(const TaxStruct* pInfo, unsigned nCityNo);

    std::array<KWndPureTextBtn, kCityCount> m_7CityNote;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
    void ShowCityTip(int nCity);

    std::array<std::string, kCityCount> m_Tips;
};
