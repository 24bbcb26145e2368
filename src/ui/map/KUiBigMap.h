// What the world map and the cave map share: a full-screen picture from the map list, a blinking marker on the map
// that the player is on, and a close button. Each is exclusive while it shows. Engine thread only.
//
// "\Settings\MapList.ini", section [List]:
//
//     WorldMapImage, CaveMapImage   the picture of each window
//     <map>_MapPos = x,y            the map on the picture, before the picture is scaled to the window
//     <map>_MapType                 the world map's section that styles the marker
#pragma once

#include "ui/map/MapModes.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndImage.h"
#include "widgets/window/KGameWindow.h"

/// The current scene, or 0 without a core.
int BigMap_SceneId();
/// The map list entry of the current scene with this suffix, such as "_MapType"; empty without a core or an entry.
std::string BigMap_SceneEntry(std::string_view suffix, size_t nMaxBytes);
/// The picture that the map list names under this key; empty without a core or an entry.
std::string BigMap_Picture(std::string_view key);
/// The map's place on the picture, x -1 for none.
tagPOINT BigMap_ScenePlace();

template <class Self>
class KUiBigMap : public KGameWindow<Self, KWndImage> {
    using Base = KGameWindow<Self, KWndImage>;

public:
    static Self* OpenWindow()
    {
        Self* pSelf = Base::OpenWindow();
        if (pSelf)
            Wnd_SetExclusive(pSelf);
        return pSelf;
    }

    /// The mode stays: MapSetMode closes it, or the close button, which then returns to the former mode.
    static void CloseWindow()
    {
        if (Self* pSelf = Base::GetSelf()) {
            Wnd_ReleaseExclusive(pSelf);
            pSelf->Destroy();
        }
    }

    void UpdateData() override
    {
        m_Sign.Hide();
        const std::string picture = BigMap_Picture(m_PictureKey);
        if (picture.empty())
            return;
        this->SetImage(picture);
        host::Vec2 scale(1, 1);
        if (const auto* pBackground = this->template FindChild<host::Sprite>("background"))
            scale = {pBackground->GetScaleX(), pBackground->GetScaleY()};
        const tagPOINT at = BigMap_ScenePlace();
        if (at.x == -1)
            return;
        m_Sign.SetPosition(m_nSignOffsetX + static_cast<int>(scale.x * static_cast<float>(at.x)) - m_Sign.m_Width / 2,
                           m_nSignOffsetY + static_cast<int>(scale.y * static_cast<float>(at.y)) - m_Sign.m_Height / 2,
                           true);
        m_Sign.Show();
    }

    void Breathe() override
    {
        if (m_Sign.IsVisible())
            m_Sign.NextFrame();
    }

    KWndImage m_Sign;
    KWndButton m_CloseBtn;
    int m_nSignOffsetX;
    int m_nSignOffsetY;

protected:
    KUiBigMap(const KGameWindowSpec& spec, std::string_view pictureKey, tagPOINT signOffset)
        : Base(spec), m_nSignOffsetX(signOffset.x), m_nSignOffsetY(signOffset.y), m_PictureKey(pictureKey)
    {
        this->AddButton(m_CloseBtn, "CloseBtn", [] {
            CloseWindow();
            MapToggleStatus();
        });
    }

    void ReadSignOffset(const KIniFile& ini, std::string_view section)
    {
        ini.GetInteger2(section, "SignOffset", m_nSignOffsetX, m_nSignOffsetY);
    }

private:
    std::string_view m_PictureKey;
};
