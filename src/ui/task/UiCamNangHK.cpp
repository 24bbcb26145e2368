/*
 * Shows the handbook as two lists, topic names on one side and the chosen topic's text on the
 * other. Loading a scheme fills the index and the picture's path, and a click on a row then loads
 * that topic's own file. m_nIndexCount says how many entries of m_IndexData are valid, and
 * UpdateData checks it before touching the array. The picture and the lists exclude each other, so
 * HidePicOverlay runs on opening and closing to bring back the normal view.
 */
#include "ui/task/UiCamNangHK.h"

#include "base/text/Format.h"
#include "ui/shell/UiSound.h"
#include "widgets/window/WndMessage.h"
#include "widgets/window/WndShell.h"

UiCamNangHK::UiCamNangHK() : KGameWindow({.file = "UiCamNangHK.ini"})
{
    AddButton(m_BtnClose, "BtnClose", [this] { OnClose(); });
    AddButton(m_BtnPic, "BtnPic", [this] { ShowPicOverlay(m_szPicInterface); });
    AddControl(m_IndexList, "IndexList");
    AddControl(m_MessageList, "MessageList");
    AddButton(m_PicOverlay, "PicOverlay", [this] { HidePicOverlay(); });
    On(WND_N_MSGLIST_CLICK, m_IndexList, [this](intptr_t nRow) {
        if (m_bPicOverlayVisible)
            HidePicOverlay();
        // A negative row falls back to topic 0. A row past the end is left to UpdateData, which
        // ignores it.
        UpdateData(static_cast<int>(std::max<intptr_t>(nRow, 0)));
    });
}

std::unique_ptr<KIniFile> UiCamNangHK::OpenScheme(std::string_view folder) const
{
    // OnSchemeLoaded gets the ini but not its folder, so the folder is kept here for
    // LoadIndexList. The member is mutable because this override is const.
    m_SchemeFolder = folder;
    return KGameWindow::OpenScheme(folder);
}

void UiCamNangHK::OnSchemeLoaded(const KIniFile& ini)
{
    m_szPicInterface = ini.GetString("BtnPic", "OverlayImage", "", 160);
    // Without an image of its own for the overlay, the button's image serves as the picture.
    if (m_szPicInterface.empty())
        m_szPicInterface = ini.GetString("BtnPic", "Image", "", 160);
    LoadIndexList(m_SchemeFolder);
}

void UiCamNangHK::Initialize()
{
    if (m_nIndexCount > 0)
        UpdateData(0);
    HidePicOverlay();
}

UiCamNangHK* UiCamNangHK::OpenWindow(bool bShow)
{
    UiCamNangHK* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->HidePicOverlay();
    if (pSelf->m_nIndexCount > 0)
        pSelf->UpdateData(0);
    pSelf->BringToTop();
    bShow ? pSelf->Show() : pSelf->Hide();
    return pSelf;
}

void UiCamNangHK::CloseWindow(bool bDestroy)
{
    UiCamNangHK* pSelf = m_pSelf;
    if (!pSelf)
        return;
    pSelf->HidePicOverlay();
    pSelf->Hide();
    if (bDestroy)
        KGameWindow::CloseWindow(true);
}

void UiCamNangHK::OnClose()
{
    // With the picture shown, the first press only takes the picture away.
    if (m_bPicOverlayVisible)
        HidePicOverlay();
    else
        CloseWindow(false);
}

void UiCamNangHK::Clear()
{
    m_IndexList.Clear();
    m_MessageList.Clear();
    // The entries of m_IndexData stay, but with a count of 0 UpdateData refuses every index.
    m_nIndexCount = 0;
}

void UiCamNangHK::LoadIndexList(std::string_view folder)
{
    // When the index file cannot be opened, the previous index and its count stay as they were.
    const auto pIni = Wnd_OpenScheme(folder, "CamNangList.ini");
    if (!pIni)
        return;
    m_IndexList.Clear();
    // A Count of 40 becomes 32 and -1 becomes 0, so n always fits m_IndexData.
    const int nCount = std::clamp(pIni->GetInteger("List", "Count", 0), 0, kMaxTopics);
    for (int n = 0; n < nCount; ++n) {
        _IndexData& topic = m_IndexData[static_cast<size_t>(n)];
        topic.szName = pIni->GetString("List", fmt::format("{}_Name", n), "", 128);
        topic.szIni = pIni->GetString("List", fmt::format("{}_Ini", n), "", 128);
        topic.szIniSection = pIni->GetString("List", fmt::format("{}_IniSection", n), "", 128);
        m_IndexList.AddLabelBtn(topic.szName, n);
    }
    m_nIndexCount = nCount;
    m_IndexList.JumpTop();
}

void UiCamNangHK::UpdateData(int nIndex)
{
    // The range is tested before the array is read. A topic without a file also ends here, leaving
    // the previous text and highlight in place.
    if (nIndex < 0 || nIndex >= m_nIndexCount || m_IndexData[static_cast<size_t>(nIndex)].szIni.empty())
        return;
    const _IndexData& topic = m_IndexData[static_cast<size_t>(nIndex)];
    m_MessageList.Clear();
    // If the topic's file cannot be opened, the text stays empty but the row is still highlighted
    // below.
    if (const auto pIni = Wnd_OpenScheme(Wnd_Shell().GetSchemeFolder(), topic.szIni)) {
        MsgListBox_LoadContent(m_MessageList, *pIni, topic.szIniSection);
        m_MessageList.JumpTop();
    }
    m_IndexList.ApplySelHighlight(nIndex);
    if (nIndex == 0)
        m_IndexList.JumpTop();
    m_MessageList.Show();
}

void UiCamNangHK::ShowPicOverlay(std::string_view path)
{
    if (path.empty())
        return;
    m_PicOverlay.SetImage(path);
    m_IndexList.Hide();
    m_MessageList.Hide();
    m_BtnPic.Hide();
    m_PicOverlay.Show();
    m_PicOverlay.BringToTop();
    m_bPicOverlayVisible = true;
}

void UiCamNangHK::HidePicOverlay()
{
    // May run with no picture shown. It then just makes sure the lists and the picture button are
    // visible.
    m_PicOverlay.Hide();
    m_bPicOverlayVisible = false;
    m_IndexList.Show();
    m_MessageList.Show();
    m_BtnPic.Show();
}
