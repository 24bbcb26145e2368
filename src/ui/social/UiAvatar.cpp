/*
 * Lets the player pick a portrait and sends the choice to the core. The scheme places the first
 * face and the rest are laid out from it; UpdateImage then shows those that have a picture. A
 * click stores the portrait's number, and Confirm sends it.
 */
#include "ui/social/UiAvatar.h"

#include "core/shell/CoreShell.h"
#include "ui/item/ItemGrid.h"
#include "ui/item/KUiStatus.h"

UiAvatar::UiAvatar() : KGameWindow({.file = kScheme, .bSound = true})
{
    AddButton(m_CloseBtn, "Cancel", [this] { Hide(); });
    AddButton(m_Confirm, "Confirm", [this] { OnConfirm(); });
    for (int k = 0; k < kFaces; ++k)
        AddButton(m_Face[k], "Faces", [this, k] {
            // A face without its picture is hidden, and cannot be chosen.
            if (m_Face[k].IsVisible())
                OnSelected(k);
        });
    AddControl(m_SelectImg, "SelectImg");
}

void UiAvatar::OnSchemeLoaded(const KIniFile& ini)
{
    int dx = 0, dy = 0;
    ini.GetInteger2("Faces", "Offset", dx, dy);
    const tagPOINT first = m_Face[0].GetPosition();
    tagPOINT at = first;
    for (int k = 1; k < kFaces; ++k) {
        at.x += dx;
        // Faces 0 to 9 fill the first row; face 10 goes back to the first x, one dy lower.
        if (k % kFacesInRow == 0) {
            at.x = first.x;
            at.y += dy;
        }
        m_Face[k].SetPosition(at.x, at.y, true);
        m_Face[k].Hide();
    }
}

void UiAvatar::UpdateImage()
{
    for (int k = 0; k < kFaces; ++k) {
        // Portrait numbers start at 1, so face 0 shows portrait 1, and 0 is free to mean no
        // choice.
        m_Face[k].SetImage(item::PortraitImage(static_cast<unsigned>(k + 1)));
        m_Face[k].SetShown(m_Face[k].GetMaxFrame() > 0);
    }
    m_SelectImg.Hide();
}

void UiAvatar::UpdateData()
{
    UpdateImage();
    m_SelectedImg = 0;
}

void UiAvatar::OnSelected(int k)
{
    const auto pIni = g_OpenIniFile(kScheme);
    if (!pIni || k < 0 || k >= kFaces)
        return;
    int dx = 0, dy = 0;
    pIni->GetInteger2("SelectImg", "Offset", dx, dy);
    const tagPOINT face = m_Face[k].GetPosition();
    m_SelectImg.SetPosition(face.x + dx, face.y + dy);
    m_SelectImg.Show();
    m_SelectedImg = k + 1;
}

void UiAvatar::OnConfirm()
{
    // Without a choice nothing is sent and the window stays open.
    if (m_SelectedImg == 0)
        return;
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SET_SOME_STATUS, STATUS_CHANGE_AVATAR, m_SelectedImg);
    if (KUiStatus::GetIfVisible())
        KUiStatus::UpdateAvatar(static_cast<unsigned>(m_SelectedImg));
    Hide();
}

void UiAvatar::PaintWindow()
{
    // The frame advances before the base class paints.
    m_SelectImg.NextFrame();
    KGameWindow::PaintWindow();
}
