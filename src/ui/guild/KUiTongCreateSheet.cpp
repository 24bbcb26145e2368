/*
 * Runs two dialogs in which a camp is chosen: one founds a guild from a typed name and a camp, the
 * other hands a new camp to the guild window. Each is created and shown by its static OpenWindow,
 * gathers the choice in m_nSelectSide through the shared camp buttons, and acts in OnDone, which
 * ends by destroying it. Founding goes straight to the core, a changed camp through
 * KUiTongManager.
 */
#include "ui/guild/KUiTongCreateSheet.h"

#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/guild/TongText.h"
#include "ui/shell/UiSound.h"

#include <algorithm>

namespace {

/// What the sheet passes on of a typed name; the core sends at most 10 bytes of it.
constexpr size_t kMaxTypedName = 15;

template <class Dialog>
void PresentDialog(Dialog& dialog)
{
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    dialog.BringToTop();
    dialog.Show();
}

} // namespace

KUiTongCreateSheet::KUiTongCreateSheet() : KTongCampChoice(KGameWindowSpec{})
{
    AddControl(m_EditTongName, "EditTongName");
    AddCampButtons();
    AddControl(m_TextError, "ErrorBox");
    AddControl(m_TxtTongName, "TxtTongName");
    AddControl(m_TxtTongCamp, "TxtTongCamp");
}

std::unique_ptr<KIniFile> KUiTongCreateSheet::OpenScheme(std::string_view /*folder*/) const
{
    // The constructor gives no scheme file, so the path is fixed here and the folder has no say.
    return Wnd_OpenScheme({}, R"(Ui\Ui3\UiTongCreateSheet.ini)");
}

void KUiTongCreateSheet::OnSchemeLoaded(const KIniFile& ini)
{
    m_szNameNullString = ini.GetString("ErrorBox", "WithoutName", {}, 32);
    m_szAlignmentNullString = ini.GetString("ErrorBox", "WithoutFaction", {}, 32);
}

KUiTongCreateSheet* KUiTongCreateSheet::OpenWindow()
{
    KUiTongCreateSheet& self = *Create();
    PresentDialog(self);
    return &self;
}

void KUiTongCreateSheet::OnDone()
{
    std::string name = m_EditTongName.GetTrimmedText();
    name.resize(std::min(name.size(), kMaxTypedName));
    // The name is checked before the camp; a refusal returns with the sheet still open, so that
    // the entry can be corrected.
    if (name.empty())
        return m_TextError.SetText(m_szNameNullString);
    if (m_nSelectSide == -1)
        return m_TextError.SetText(m_szAlignmentNullString);
    if (g_pCoreShell)
        g_pCoreShell->TongOperation(GTOI_TONG_CREATE, reinterpret_cast<uintptr_t>(name.c_str()), m_nSelectSide);
    Hide();
    Destroy();
}

KUiTongChangeCamp::KUiTongChangeCamp() : KTongCampChoice({.file = "UiTongChangeCamp.ini"})
{
    AddCampButtons();
    AddControl(m_TxtTongCamp, "TxtTongCamp");
    AddControl(m_TxtTitle, "TxtTitle");
}

KUiTongChangeCamp* KUiTongChangeCamp::OpenWindow(std::string_view tongName)
{
    KUiTongChangeCamp& self = *Create();
    PresentDialog(self);
    self.m_TxtTitle.SetText(tongName);
    return &self;
}

// Hides the base method. Choose calls it through the cast to Self, so a click on a camp button
// also changes the label; a value outside 1 to 3 leaves the old label standing.
void KUiTongChangeCamp::AlignmentButtonCheck(int nSide)
{
    KTongCampChoice::AlignmentButtonCheck(nSide);
    if (nSide >= 1 && nSide <= 3)
        m_TxtTongCamp.SetText(TongCampName(nSide));
}

void KUiTongChangeCamp::OnDone()
{
    if (KUiTongManager::GetIfVisible())
        KUiTongManager::ActionChangeCamp(true, static_cast<uint8_t>(m_nSelectSide));
    Hide();
    Destroy();
}
