/*
 * Lets the player move on-screen buttons and save the layout, choose the skill of a slot from a
 * strip, and see the selected player's name. PlaceChosenButton moves the button that
 * m_bChangeIndex picks, and SaveCustomBtn writes the result to userdata.ini. For skills,
 * onClickMenuItem fills the strip, whose buttons hand the choice to hud::SetImmediateSkill;
 * showing it on the slot is a separate step, UpdateSkill. Callers reach the layer through m_pSelf,
 * which names the one made last.
 */
#include "ui/hud/KUiSceneBtn.h"

#include "base/file/KFilePath.h"
#include "base/settings/CXmlStream.h"
#include "base/settings/KIniFile.h"
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "core/world/KSubWorld.h"
#include "host/device/Log.h"
#include "ui/hud/HudSupport.h"
#include "ui/shell/UiSound.h"
#include "widgets/object/ObjectSource.h"
#include "widgets/window/WndPicture.h"

namespace {

constexpr int kContentOrder = 1;
constexpr host::Size kStripSize{485, 50};
constexpr uint8_t kStripOpacity = 155;
constexpr float kStripItemGrowth = 1.5f; ///< Each skill's button, over the size of its icon.
constexpr float kNameFontSize = 16;
constexpr float kNameFromRight = 300;

} // namespace

KUiSceneBtn::~KUiSceneBtn()
{
    // A newer layer may have taken m_pSelf over in its constructor, and the end of an older one
    // must not clear that.
    if (m_pSelf == this)
        m_pSelf = nullptr;
}

bool KUiSceneBtn::init()
{
    CXmlStream::AddSpriteFrames("PWRM_Ui/SceneBtn/texture.plist");
    AddTouchListener()->onBegan = std::bind_front(&KUiSceneBtn::PlaceChosenButton, this);

    m_BgCustomSkill.SetFrame(Wnd_LoadAsset("PWRM_Ui/hinhnen1.png"));
    m_BgCustomSkill.SetAnchor({});
    m_BgCustomSkill.SetVisible(false);
    AttachChild(&m_BgCustomSkill, kContentOrder);
    return true;
}

void KUiSceneBtn::Breathe()
{
    if (FindWaySet)
        SubWorld.GoToFindWay();
    // The first place stands for the whole set: while it is empty the slots' skills are not asked
    // for, even if later places are filled.
    if (!m_bSceneBtn.front())
        return;
    // Asking for a skill makes it, so that no cast has to.
    KUiPlayerImmedItemSkill slots;
    g_pCoreShell->GetGameData(GDI_PLAYER_IMMED_ITEMSKILL, ParamOf(slots));
    for (const KUiGameObject& skill : slots.IMmediaSkill)
        hud::GetLearnedSkill(static_cast<int>(skill.uId));
}

void KUiSceneBtn::setRolePoint(host::Vec2 point)
{
    for (const auto& pStick : JoySkillControl) {
        if (pStick)
            pStick->setRolePoint(point);
    }
}

// ---- The layout

void KUiSceneBtn::StartCustomBtn(bool bGo)
{
    if (m_pSelf)
        m_pSelf->isHaveCustomBtn = bGo;
}

void KUiSceneBtn::OpenCustomBtn()
{
    m_BgCustomSkill.SetVisible(true);
}

bool KUiSceneBtn::PlaceChosenButton(const host::Touch& touch)
{
    // Buttons move only while the customising panel exists, and a touch on the panel itself
    // belongs to the panel.
    if (!m_bInfoCustom || m_bInfoCustom->ContainsWorldPoint(touch.location))
        return false;
    // The cast turns -1, no button chosen, into a huge number, so one comparison refuses both that
    // and indices from 30 up.
    if (static_cast<size_t>(m_bChangeIndex) >= kMaxButtons || !m_bSceneBtn[m_bChangeIndex])
        return false;
    m_bSceneBtn[m_bChangeIndex]->SetPosition(ToNodeSpace(touch.location));
    return true;
}

void KUiSceneBtn::SaveCustomBtn() const
{
    const std::string path = g_GetFullPath("userdata.ini");
    const auto pFile = g_OpenIniFile(path, false, true);
    if (!pFile)
        return;
    // nNumberLoad is set from outside, so it is capped at the array's 30 places.
    for (int i = 0; i < std::min<int>(nNumberLoad, kMaxButtons); ++i) {
        const host::Button* pButton = m_bSceneBtn[i];
        if (!pButton)
            continue;
        // The section carries the place's own index, gaps included: with places 0 and 2 filled the
        // sections are Key_0 and Key_2.
        const std::string section = fmt::format("Key_{}", i);
        pFile->WriteFloat(section, "Scale", pButton->GetScaleX());
        pFile->WriteFloat(section, "Opacity", pButton->GetOpacity());
        // The spelling of this key and the next is part of the file format; under another one,
        // layouts already saved would not be found.
        pFile->WriteFloat(section, "PostionX", pButton->GetPosition().x);
        pFile->WriteFloat(section, "PostionY", pButton->GetPosition().y);
    }
    pFile->Save(path);
}

// ---- Skills

void KUiSceneBtn::CreateStrip()
{
    m_BgCustomSkill.RemoveChild(m_ViewSkill);
    m_ViewSkill = host::MakeRef<host::ScrollView>(kStripSize);
    m_ViewSkill->SetBackgroundColor(host::kBlack);
    m_ViewSkill->SetPosition(0, m_BgCustomSkill.GetContentSize().height);
    m_ViewSkill->SetDirection(host::ScrollDirection::Horizontal);
    m_ViewSkill->SetBounceEnabled(true);
    m_ViewSkill->SetOpacity(kStripOpacity);
    // A provisional size, 970 by 100, which onClickMenuItem replaces as soon as it adds a button.
    m_ViewSkill->SetInnerSize({2 * kStripSize.width, 2 * kStripSize.height});
    m_BgCustomSkill.AttachChild(m_ViewSkill, kContentOrder);
}

void KUiSceneBtn::onClickMenuItem(int nIndex)
{
    UiSoundPlay(UI_SI_OVER_OUTGAME_WND_BTN);
    CreateStrip();
    float x = 0;
    // Slot 0 asks for its list with true, the other slots with false.
    for (const KUiSkillData& skill : hud::GetAssignableSkills(nIndex == 0)) {
        const int nSkillId = static_cast<int>(skill.uId);
        if (!hud::IsValidSkill(nSkillId))
            continue;
        const KWndFrame icon = Wnd_LoadFrame(g_ToLower(GetSkillIcon(skill.uId)));
        // A missing icon ends the filling: buttons already added stay, and the skills after this
        // one are not offered.
        if (!icon) {
            host::ShowMessageBox("Dont Find", "Skill Icon");
            return;
        }
        auto* pItem = m_ViewSkill->GetInner().CreateChild<host::Button>();
        pItem->SetPicture(host::ButtonState::Normal, icon);
        // Both states share one picture; the gray tint below is what shows the press.
        pItem->SetPicture(host::ButtonState::Pressed, icon);
        pItem->GetPicture(host::ButtonState::Pressed).SetColor(host::kGray);
        pItem->SetContentSize({icon.GetSize().width * kStripItemGrowth, icon.GetSize().height * kStripItemGrowth});
        pItem->SetAnchor({});
        pItem->SetPosition(x, 0);
        // The callback copies the two numbers, because the skill record is gone once this function
        // returns.
        pItem->SetClickCallback([nIndex, nSkillId] { OnSelectSkill(nIndex, nSkillId); });
        x += icon.GetSize().height;
        m_ViewSkill->SetInnerSize({x, 0});
    }
}

void KUiSceneBtn::OnSelectSkill(int nSlot, int nSkillId)
{
    // Only the id is filled in; the record's other fields keep their defaults.
    hud::SetImmediateSkill({.uId = static_cast<uint32_t>(nSkillId)}, nSlot);
}

void KUiSceneBtn::UpdateSkill(int nIndex, int nSkillId)
{
    if (static_cast<size_t>(nIndex) >= kSkillPlaces || !m_ImageSkill[nIndex])
        return;
    const KWndFrame icon = Wnd_LoadFrame(GetSkillIcon(nSkillId));
    // Without an icon nothing changes, so the picture, the stored id and the stick's skill stay in
    // step.
    if (!icon)
        return;
    m_ImageSkill[nIndex]->SetFrame(icon);
    nSkillIDSet[nIndex] = nSkillId;
    // The stick at place 0 is not told of its skill here.
    if (nIndex != 0 && JoySkillControl[nIndex])
        JoySkillControl[nIndex]->SetSkillIndex(nSkillId);
}

// ---- The selected player

void KUiSceneBtn::SelectPlayer(const KUiPlayerItem& player)
{
    // Removing the former button first keeps at most one name on the screen.
    ClearPlayerBtn();
    // Selecting a player whose sale is active also opens the dialogue with them.
    if (g_pCoreShell->GetGameData(GDI_SALE_IS_ACTIVED, 0, player.nIndex))
        LocalPlayer().DialogNpc(player.nIndex, true);

    m_SelPlayerButton = host::MakeRef<host::Button>();
    m_SelPlayerButton->SetPicture(host::ButtonState::Normal, Wnd_LoadAsset("PWRM_Ui/BtnSel2.png"));
    // The name comes in the TCVN3 encoding, while the title takes UTF-8.
    m_SelPlayerButton->GetTitle().SetText(Tcvn3ToUtf8(FieldText(player.Name)));
    m_SelPlayerButton->GetTitle().SetFontSize(kNameFontSize);
    m_SelPlayerButton->SetAnchor({});
    const host::Size view = Wnd_GetVisibleSize();
    // Measured from the top right: in a view of 1280 by 720, a button 40 high is placed at 980,
    // 640. Its height is read after the picture is set.
    m_SelPlayerButton->SetPosition(view.width - kNameFromRight,
                                   view.height - 2 * m_SelPlayerButton->GetContentSize().height);
    AttachChild(m_SelPlayerButton, kContentOrder);
}

void KUiSceneBtn::ClearPlayerBtn()
{
    RemoveChild(std::exchange(m_SelPlayerButton, nullptr));
}
