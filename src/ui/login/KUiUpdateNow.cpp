/*
 * Shows the current and the new version number and opens the update link when the button is
 * pressed.
 */
#include "ui/login/KUiUpdateNow.h"

#include "host/device/Device.h"

KUiUpdateNow::KUiUpdateNow() : KGameWindow({.file = "UiUpdateNow.ini", .bSchemeFirst = true})
{
    AddControl(m_CurrentVersion, "CurrentVersion");
    AddControl(m_NewVersion, "NewVersion");
    // The link is read at the press, so the latest SetVersionInfo decides where it leads.
    AddButton(m_UpdateBtn, "UpdateBtn", [this] { host::Device().OpenUrl(szLinkUpdate); });
}

KUiUpdateNow* KUiUpdateNow::OpenWindow(int nCurrentVersion, int nNewVersion, std::string_view link)
{
    Create()->SetVersionInfo(nCurrentVersion, nNewVersion, link);
    return KGameWindow::OpenWindow();
}

// Cuts each number as text, so 12345678 shows as 1234567. The link keeps its first 255 bytes.
void KUiUpdateNow::SetVersionInfo(int nCurrentVersion, int nNewVersion, std::string_view link)
{
    constexpr size_t kMaxDigits = 7;
    constexpr size_t kMaxLinkLength = 255;
    m_CurrentVersion.SetText(std::to_string(nCurrentVersion).substr(0, kMaxDigits));
    m_NewVersion.SetText(std::to_string(nNewVersion).substr(0, kMaxDigits));
    szLinkUpdate = link.substr(0, kMaxLinkLength);
}
