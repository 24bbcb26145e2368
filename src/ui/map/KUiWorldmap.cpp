/*
 * Fills the city buttons and tips of the world map from reports that arrive one city at a time.
 * Opening clears the old tips and asks the core for tax data; UpdateInfo then writes a city's
 * button text and its tip. A tap shows the stored tip and sends no request. The city number ties
 * it together: it indexes the table, the buttons and the tips alike, so their order must agree.
 */
#include "ui/map/KUiWorldmap.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/KUiInformation.h"

namespace {

constexpr tagPOINT kSignOffset{28, 20};
constexpr size_t kTipBytes = 128;
constexpr size_t kShownTipBytes = 127;
constexpr size_t kNameField = 32;

struct City {
    std::string_view section;
    const char* tipFormat;
};

// The position in this table is the city number of UpdateInfo: 0 is "fengxiang" and 6 is "dali".
// Each format takes one text and two whole numbers, in that order.
const std::array<City, KUiWorldmap::kCityCount>& Cities()
{
    static const std::array<City, KUiWorldmap::kCityCount> cities{{
        {"fengxiang", "Phượng Tường Thái thú: %s<enter>Thuế suất: %d%%  Chỉ số vật giá: %d%%"_tcvn},
        {"bianjing", "Biện Kinh Thái thú: %s<enter>Thuế suất: %d%%  Chỉ số vật giá: %d%%"_tcvn},
        {"yangzhou", "Dương Châu Thái thú: %s<enter>Thuế suất: %d%%  Chỉ số vật giá: %d%%"_tcvn},
        {"linan", "Lâm An Thái thú: %s<enter>Thuế suất: %d%%  Chỉ số vật giá: %d%%"_tcvn},
        {"xiangyang", "Tương Dương Thái thú: %s<enter>Thuế suất: %d%%  Chỉ số vật giá: %d%%"_tcvn},
        {"chengdu", "Thành Đô Thái thú: %s<enter>Thuế suất: %d%%  Chỉ số vật giá: %d%%"_tcvn},
        {"dali", "Đại Lý Thái thú: %s<enter>Thuế suất: %d%%  Chỉ số vật giá: %d%%"_tcvn},
    }};
    return cities;
}

/// The server's names fill their 32-byte fields and may lack the terminator.
std::string NameOf(const char (&field)[kNameField])
{
    return std::string(FieldText(field));
}

} // namespace

KUiWorldmap::KUiWorldmap()
    : KUiBigMap({.file = "UiWorldMap.ini", .layer = WL_TOPMOST, .section = "WorldMap", .bSound = true}, "WorldMapImage",
                kSignOffset)
{
    // The number is captured by value, so each button keeps its own city after the loop ends.
    for (int nCity = 0; nCity < kCityCount; ++nCity)
        AddButton(m_7CityNote[nCity], "PureTextBtn", [this, nCity] { ShowCityTip(nCity); });
    AddChild(&m_Sign);
}

void KUiWorldmap::OnSchemeLoaded(const KIniFile& ini)
{
    ReadSignOffset(ini, "WorldMap");
    for (int nCity = 0; nCity < kCityCount; ++nCity) {
        int x = 0;
        int y = 0;
        ini.GetInteger2(Cities()[nCity].section, "BtnStartPos", x, y);
        m_7CityNote[nCity].SetPosition(x, y);
        m_7CityNote[nCity].SetText("Bang hội chiếm lĩnh: chưa có"_tcvn);
    }
    // The marker is set up only when there is a picture and the map list names a section for it.
    if (g_pCoreShell && !BigMap_Picture("WorldMapImage").empty()) {
        if (const std::string section = BigMap_SceneEntry("_MapType", kNameField); !section.empty())
            m_Sign.Init(ini, section);
    }
}

void KUiWorldmap::Initialize()
{
    // Tips of an earlier opening are dropped, so a tip is empty until its city's report arrives.
    m_Tips = {};
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, SOME_COMMAND_REQUEST_TAX, 0);
}

void KUiWorldmap::UpdateInfo(const TaxStruct* pInfo, unsigned nCityNo)
{
    KUiWorldmap* pSelf = GetSelf();
    if (!pSelf || !pInfo || nCityNo >= kCityCount)
        return;
    pSelf->m_7CityNote[nCityNo].SetText(
        FormatTextLimited(kTipBytes - 1, "Bang hội chiếm lĩnh: %s"_tcvn, NameOf(pInfo->szTong)));
    // The arguments follow the format's order, and "%%" prints the percent sign: a rate of 10
    // reads "10%".
    pSelf->m_Tips[nCityNo] = FormatTextLimited(kTipBytes - 1, Cities()[nCityNo].tipFormat, NameOf(pInfo->szLead),
                                               int{pInfo->nPRate}, int{pInfo->nNRate});
}

void KUiWorldmap::ShowCityTip(int nCity)
{
    // Works on a copy cut to 127 bytes before encoding, so the stored tip stays unencoded for the
    // next tap.
    std::string tip = m_Tips[static_cast<size_t>(nCity)].substr(0, kShownTipBytes);
    TEncodeText(tip);
    UIMessageBox(tip, nullptr, "Xong"_tcvn);
}
