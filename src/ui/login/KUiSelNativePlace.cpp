/*
 * Lists the birth places, shows the picture and description of the selected one, and passes its id
 * to character creation. LoadList fills m_Places and the list control in step, so a row number is
 * also an index into m_Places, and m_nLastSelPlace is such an index. A click reaches UpdateData
 * through OnSelect. With no places loaded, OK does nothing and Cancel still leads to the login
 * window.
 */
#include "ui/login/KUiSelNativePlace.h"

#include "base/text/Text.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/shell/UiSound.h"

namespace {

// Gives nullopt if the Id or Img key is missing or the name is empty. An Img key without a value
// is accepted.
std::optional<KNativePlace> ReadPlace(const KIniFile& ini, const std::string& section)
{
    constexpr size_t kNameSize = 32;
    constexpr size_t kImageSize = 128;
    constexpr size_t kDescSourceSize = 320;
    constexpr size_t kMaxDescLength = 299;

    KNativePlace place{static_cast<uint16_t>(ini.GetInteger(section, "Id")),
                       ini.GetString(section, "Name", {}, kNameSize), ini.GetString(section, "Img", {}, kImageSize),
                       TEncodeTextCopy(ini.GetString(section, "Desc", {}, kDescSourceSize))};
    if (!ini.Find(section, "Id") || place.szName.empty() || !ini.Find(section, "Img"))
        return std::nullopt;
    // Measured after encoding. A longer text is dropped whole, and the place is still listed
    // without it.
    if (place.sDesc.size() > kMaxDescLength)
        place.sDesc.clear();
    return place;
}

} // namespace

KUiSelNativePlace::KUiSelNativePlace()
    : KGameWindow({.file = "UiSelNativePlace.ini", .layer = WL_TOPMOST, .bSchemeFirst = true})
{
    AddControl(m_PlaceImg, "PlaceImg");
    AddButton(m_Ok, "OK", [this] { OnOk(); });
    AddButton(m_Cancel, "Cancel", [this] { OnCancel(); });
    AddControl(m_PlaceDesc, "PlaceDescText");
    AddControl(m_NativeList, "List");
    On(WND_N_LIST_SELECT, m_NativeList, [this](intptr_t nRow) { OnSelect(static_cast<int>(nRow)); });
}

KUiSelNativePlace* KUiSelNativePlace::OpenWindow(int nPlaceId)
{
    KUiSelNativePlace* pSelf = Create();
    pSelf->LoadList(nPlaceId);
    UiSoundPlay(UI_SI_POPUP_OUTGAME_WND);
    KUiLoginBackGround::SetConfig(pSelf->m_szLoginBg);
    return KGameWindow::OpenWindow();
}

void KUiSelNativePlace::OnSchemeLoaded(const KIniFile& ini)
{
    m_szLoginBg = ini.GetString("Main", "LoginBg");
}

void KUiSelNativePlace::LoadList(int nPlaceId)
{
    // The file is downloaded; a wild count must not freeze the client.
    constexpr int kMaxPlaces = 1000;
    m_Places.clear();
    m_NativeList.Clear();
    // The first row stands in when no id matches, as with -1, which a 16-bit id can never equal.
    m_nLastSelPlace = 0;
    const auto pIni = g_OpenIniFile(R"(\Settings\NativePlaceList.ini)");
    // A negative count ends the loop at once, just like a missing file.
    const int nCount = pIni ? std::min(pIni->GetInteger("List", "Count"), kMaxPlaces) : 0;
    for (int i = 0; i < nCount; ++i) {
        auto place = ReadPlace(*pIni, std::to_string(i));
        if (!place)
            continue;
        // Taken from m_Places and not from i, so skipped sections leave no gap: if section 1 is
        // refused, section 2 gets row 1.
        const int nRow = static_cast<int>(m_Places.size());
        if (place->nId == nPlaceId)
            m_nLastSelPlace = nRow;
        // Has to come before the push_back, which moves the name away.
        m_NativeList.AddLabelBtn(place->szName, nRow);
        m_Places.push_back(std::move(*place));
    }
}

void KUiSelNativePlace::UpdateData()
{
    if (m_Places.empty())
        return;
    const KNativePlace& place = m_Places[m_nLastSelPlace];
    m_NativeList.SetCurSel(m_nLastSelPlace);
    m_PlaceImg.SetImage(place.szImage);
    m_PlaceDesc.Clear();
    m_PlaceDesc.AddOneMessage(place.sDesc);
    m_PlaceDesc.JumpTop();
}

void KUiSelNativePlace::OnSelect(int nRow)
{
    if (nRow < 0 || nRow >= std::ssize(m_Places))
        return;
    m_nLastSelPlace = nRow;
    UpdateData();
}

void KUiSelNativePlace::OnOk()
{
    if (m_Places.empty())
        return;
    KUiNewPlayer::OpenWindow(m_Places[m_nLastSelPlace].nId);
    Hide();
}

void KUiSelNativePlace::OnCancel()
{
    Destroy();
    KUiLoginEx::OpenWindow();
}
