// A layer of buttons over the world that the player can move, with a strip for choosing a slot's skill and a button
// that names the selected player. The client opens none itself: whoever makes one also supplies its buttons, icons
// and sticks. Engine thread only.
//
// The layout is saved in userdata.ini: for each button a section Key_<n> with Scale, Opacity, PostionX and PostionY.
#pragma once

#include "host/widget/Button.h"
#include "host/widget/ScrollView.h"
#include "ui/hud/KJoystickSkillControl.h"
#include "widgets/control/KWndMovingImage.h"

struct KUiPlayerItem;

class KUiSceneBtn : public KWndMovingImage {
public:
    static constexpr size_t kMaxButtons = 30;
    static constexpr size_t kSkillPlaces = 8;

    KUiSceneBtn() { m_pSelf = this; }
    ~KUiSceneBtn() override;

    /// The layer while it exists, shown or not.
    static KUiSceneBtn* GetIfVisible() { return m_pSelf; }
    static void StartCustomBtn(bool bGo);

    bool init();
    void Breathe() override;
    void setRolePoint(host::Vec2 point);

    /// Shows the background of the customising view.
    void OpenCustomBtn();
    void SaveCustomBtn() const;

    /// Offers the skills that slot `nIndex` can take, in a strip above that background.
    void onClickMenuItem(int nIndex);
    static void OnSelectSkill(int nSlot, int nSkillId);
    void UpdateSkill(int nIndex, int nSkillId);

    void SelectPlayer(const KUiPlayerItem& player);
    void ClearPlayerBtn();

    std::array<host::RefPtr<host::Button>, kMaxButtons> m_bSceneBtn;
    int nNumberLoad = 0;                    ///< How many of them are saved.
    int m_bChangeIndex = -1;                ///< The one that a touch moves; -1 for none.
    host::RefPtr<host::Node> m_bInfoCustom; ///< The customising panel, which keeps the touches on it.
    std::array<host::RefPtr<host::Sprite>, kSkillPlaces> m_ImageSkill;
    std::array<host::RefPtr<KJoystickSkillControl>, kSkillPlaces> JoySkillControl;
    std::array<int, kSkillPlaces> nSkillIDSet{};
    bool isHaveCustomBtn = false;
    bool FindWaySet = false; ///< Each heartbeat steps the route follower.

    host::RefPtr<host::ScrollView> m_ViewSkill;
    host::RefPtr<host::Button> m_SelPlayerButton;

private:
    bool PlaceChosenButton(const host::Touch& touch);
    void CreateStrip();

    static inline KUiSceneBtn* m_pSelf = nullptr;

    host::Sprite m_BgCustomSkill;
};
