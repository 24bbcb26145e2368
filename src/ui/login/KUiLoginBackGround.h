// The picture behind every front-end window, with three decorative figures and four link buttons. Engine thread only.
//
// UiLoginbg.ini:  [<config>] the window;  [<config>_Butterfly_<0 to 2>] the figures;  [Login<n>] Image, picture n;
//                 [FanPageBtn], [RegisterBtn], [HomeBtn] and [ZaloBtn], each a button with a Url
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/window/KGameWindow.h"

class KUiLoginBackGround : public KGameWindow<KUiLoginBackGround, KWndImage> {
public:
    static constexpr std::string_view kStartConfig = "Init";
    /// The only picture with the link buttons.
    static constexpr int kLoginPicture = 0;
    static constexpr int kNewPlayerPicture = 2;

    KUiLoginBackGround();

    static KUiLoginBackGround* OpenWindow(std::string_view config);
    /// Nothing without the window, for an empty name, or for the one in force.
    static void SetConfig(std::string_view config);
    /// Opens the window if need be. A picture that is missing leaves the former one.
    static void SetBackground(int nIndex);
    /// Starts decoding picture n on a thread of its own, for a later `SetBackground` of it; needs the scheme in force.
    static void DecodeAhead(int nIndex);
    /// The same, for the scheme in `folder` ("\Ui\Ui3"), before it is the one in force.
    static void DecodeAhead(std::string_view folder, int nIndex);

    void Breathe() override;

private:
    struct Link {
        KWndButton button;
        std::string szUrl;
    };

    void LayOutForScreen() override;
    void LoadConfig(const KIniFile& ini);
    void ShowPicture(std::string_view image);

    std::array<KWndImage, 3> m_Butterflys;
    std::array<Link, 4> m_Links;
    host::RefPtr<host::Sprite> m_BackGround;
    std::string m_szConfig;
};
