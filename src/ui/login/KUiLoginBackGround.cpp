/*
 * Shows one numbered picture behind the login windows and lays out figures and link buttons over
 * it. The config name selects the sections of the window and its figures, while the picture number
 * selects the image, so either can change without the other. Both are read from a scheme file that
 * is opened anew for each change. A new screen layout loads the config in force again and
 * stretches the present picture to the new size.
 */
#include "ui/login/KUiLoginBackGround.h"

#include "graphics/image/Kgetinidata.h"
#include "host/device/Device.h"
#include "host/render/TextureCache.h"

namespace {

constexpr size_t kMaxConfigLength = 31;
constexpr size_t kUrlSize = 256;
constexpr size_t kImageSize = 128;
constexpr int kLinkGap = 20;

struct LinkPlace {
    std::string_view section;
    // Subtracted from the visible width to give the button's x: 150 on a width of 1280 gives 1130.
    int nFromRight;
};

/// From the top down.
constexpr LinkPlace kLinkPlaces[] = {{"FanPageBtn", 150}, {"RegisterBtn", 148}, {"HomeBtn", 160}, {"ZaloBtn", 148}};
// An index into both `kLinkPlaces` and `m_Links`, which run in step; it must follow any change in
// the table's order.
constexpr size_t kRegisterLink = 1;

std::unique_ptr<KIniFile> OpenBackgroundScheme(std::string_view folder)
{
    return Wnd_OpenScheme(folder, "UiLoginbg.ini");
}

std::unique_ptr<KIniFile> OpenBackgroundScheme()
{
    return OpenBackgroundScheme(Wnd_Shell().GetSchemeFolder());
}

std::string PictureName(const KIniFile& ini, int nIndex)
{
    return ini.GetString(fmt::format("Login{}", nIndex), "Image", {}, kImageSize);
}

} // namespace

KUiLoginBackGround::KUiLoginBackGround() : KGameWindow({.file = {}, .layer = WL_LOWEST})
{
    for (KWndImage& figure : m_Butterflys)
        AddChild(&figure);
    for (Link& link : m_Links) {
        AddChild(&link.button);
        // The reference outlives the loop because it names an element of the member array.
        On(WND_N_BUTTON_CLICK, link.button, [&link](intptr_t) {
            if (!link.szUrl.empty())
                host::Device().OpenUrl(link.szUrl);
        });
    }
}

KUiLoginBackGround* KUiLoginBackGround::OpenWindow(std::string_view config)
{
    KUiLoginBackGround* pSelf = Create();
    SetConfig(config);
    pSelf->Show();
    return pSelf;
}

void KUiLoginBackGround::SetConfig(std::string_view config)
{
    // Cut before the comparison, so that a name of 40 characters matches the 31 stored from it and
    // is not loaded again.
    config = config.substr(0, kMaxConfigLength);
    if (!m_pSelf || config.empty() || config == m_pSelf->m_szConfig)
        return;
    m_pSelf->m_szConfig = config;
    if (const auto pIni = OpenBackgroundScheme())
        m_pSelf->LoadConfig(*pIni);
}

void KUiLoginBackGround::LoadConfig(const KIniFile& ini)
{
    Init(ini, m_szConfig);
    int nTop = kLinkGap;
    for (size_t i = 0; i < m_Links.size(); ++i) {
        const LinkPlace& place = kLinkPlaces[i];
        KWndButton& button = m_Links[i].button;
        m_Links[i].szUrl = ini.GetString(place.section, "Url", {}, kUrlSize);
        button.Init(ini, place.section);
        button.SetPosition(static_cast<int>(Wnd_GetVisibleSize().width) - place.nFromRight, nTop, true);
        button.Hide();
        // With buttons 50 high the tops are 20, 90, 160 and 230.
        nTop += button.m_Height + kLinkGap;
    }
    for (size_t i = 0; i < m_Butterflys.size(); ++i)
        m_Butterflys[i].Init(ini, fmt::format("{}_Butterfly_{}", m_szConfig, i));
}

void KUiLoginBackGround::LayOutForScreen()
{
    // `LoadConfig` hides the link buttons, so their visibility is noted first and put back
    // afterwards.
    std::vector<bool> shown;
    for (const Link& link : m_Links)
        shown.push_back(link.button.IsVisible());
    if (const auto pIni = OpenBackgroundScheme())
        LoadConfig(*pIni);
    for (size_t i = 0; i < m_Links.size(); ++i)
        m_Links[i].button.SetShown(shown[i]);
    if (m_BackGround)
        m_BackGround->SetContentSize(Wnd_GetVisibleSize());
}

void KUiLoginBackGround::SetBackground(int nIndex)
{
    KUiLoginBackGround* pSelf = m_pSelf ? m_pSelf : OpenWindow(kStartConfig);
    for (Link& link : pSelf->m_Links)
        link.button.SetShown(nIndex == kLoginPicture);
    if (const auto pIni = OpenBackgroundScheme())
        pSelf->ShowPicture(PictureName(*pIni, nIndex));
}

void KUiLoginBackGround::DecodeAhead(int nIndex)
{
    DecodeAhead(Wnd_Shell().GetSchemeFolder(), nIndex);
}

void KUiLoginBackGround::DecodeAhead(std::string_view folder, int nIndex)
{
    const auto pIni = OpenBackgroundScheme(folder);
    const std::string image = pIni ? PictureName(*pIni, nIndex) : std::string();
    // The same order as `ShowPicture`: a loose file first, then the archives.
    if (!image.empty() && !host::TextureCache::Get().LoadAhead(image))
        Kgetinidata::DecodeAhead(image);
}

void KUiLoginBackGround::ShowPicture(std::string_view image)
{
    if (image.empty())
        return;
    host::Texture* pTexture = host::TextureCache::Get().Load(image);
    if (!pTexture)
        pTexture = Kgetinidata::getpicPath(image);
    if (!pTexture)
        return;
    // The sprite is made for the first picture that loads; later ones only replace its texture.
    if (!m_BackGround) {
        m_BackGround = CreateChild<host::Sprite>();
        m_BackGround->SetAnchor({});
        m_BackGround->SetZOrder(-1);
    }
    m_BackGround->SetTexture(pTexture);
    m_BackGround->SetContentSize(Wnd_GetVisibleSize());
}

void KUiLoginBackGround::Breathe()
{
    m_Links[kRegisterLink].button.NextFrame();
}
