/*
 * Shows the notebook's three pages and passes changes on to KTaskDataFile, whose static data they
 * share. Creating the window loads the file and fills the pages; deleting a record or saving the
 * note changes the data and then writes the file. CloseWindow with bDestroy saves the note and
 * clears the data, so without a window memory holds no records. AddRecord relies on that: with no
 * window it loads, inserts, saves and clears by itself.
 */
#include "ui/task/KUiTaskNote.h"

#include "base/text/Literals.h"
#include "host/app/Clock.h"
#include "ui/shell/UiSound.h"
#include "ui/task/KTaskDataFile.h"
#include "widgets/window/WndMessage.h"

#include <array>

namespace {

int RecordCount(bool bBulletin)
{
    return bBulletin ? KTaskDataFile::GetBulletinRecordCount() : KTaskDataFile::GetSystemRecordCount();
}

const KTaskRecord* RecordAt(bool bBulletin, int nIndex)
{
    return bBulletin ? KTaskDataFile::GetBulletinRecord(nIndex) : KTaskDataFile::GetSystemRecord(nIndex);
}

/// The page's scheme file, and the sections of its button and its list or editor.
struct PageScheme {
    const char* file;
    std::string_view button;
    std::string_view body;
};

const PageScheme& BulletinScheme()
{
    static const PageScheme scheme{"bulletin.ini", "DeleteBtn", "List"};
    return scheme;
}
const PageScheme& SystemScheme()
{
    static const PageScheme scheme{"任务记事-系统任务分页.ini"_gbk, "DeleteBtn", "List"};
    return scheme;
}
const PageScheme& PersonalScheme()
{
    static const PageScheme scheme{"任务记事-个人记事分页.ini"_gbk, "SaveBtn", "Editor"};
    return scheme;
}

} // namespace

// ---- The record pages

KUiTaskNoteRecords::KUiTaskNoteRecords(bool bBulletin) : m_bBulletin(bBulletin)
{
    const PageScheme& scheme = bBulletin ? BulletinScheme() : SystemScheme();
    AddControl(m_RecordList, scheme.body);
    // An index outside the list makes OnDelete return with nothing changed.
    AddButton(m_BtnDelete, scheme.button, [this] { OnDelete(m_RecordList.m_MsgList.GetCurSel()); });
    On(WND_N_LIST_SELECT, m_RecordList, [this](intptr_t nLine) { m_BtnDelete.Enable(nLine >= 0); });
}

void KUiTaskNoteRecords::UpdateView()
{
    KWndMessageListBox& list = m_RecordList.m_MsgList;
    list.Clear();
    const int nCount = RecordCount(m_bBulletin);
    list.SetCapability(nCount + 1);
    // Line n shows record n; OnDelete uses one index for both.
    for (int n = 0; n < nCount; ++n)
        list.AddOneMessage(RecordAt(m_bBulletin, n)->text);
}

void KUiTaskNoteRecords::OnDelete(int nIndex)
{
    const int nRemoved =
        m_bBulletin ? KTaskDataFile::RemoveBulletinRecord(nIndex) : KTaskDataFile::RemoveSystemRecord(nIndex);
    if (!nRemoved)
        return;
    // Written at once, as every change to the notebook: a game that ends without closing it keeps what was done.
    KTaskDataFile::SaveData();
    KWndMessageListBox& list = m_RecordList.m_MsgList;
    // Just this line goes, so lines and records stay in step. The next record is then selected, or
    // the one before if the last was deleted: of 3 lines, deleting 1 selects 1, deleting 2 also
    // selects 1, and deleting a sole line gives -1.
    list.RemoveAMessage(nIndex);
    list.SetCurSel(nIndex < list.GetMsgCount() ? nIndex : nIndex - 1);
}

// ---- The personal page

KUiTaskNote_Personal::KUiTaskNote_Personal()
{
    AddControl(m_Editor, PersonalScheme().body);
    AddButton(m_BtnSave, PersonalScheme().button, [this] { OnSave(); });
}

void KUiTaskNote_Personal::UpdateView()
{
    std::array<char, 1024> note{};
    if (KTaskDataFile::GetPersonalRecord(note.data(), static_cast<int>(note.size())) > 0)
        m_Editor.SetText(note.data());
    else
        m_Editor.ClearText();
}

void KUiTaskNote_Personal::OnSave()
{
    const std::string& text = m_Editor.GetText();
    // An empty editor erases the note; with both lists empty too, SaveData then removes the file.
    KTaskDataFile::SetPersonalRecord(text.data(), static_cast<int>(std::min<size_t>(text.size(), 1024)));
    // "Save" promises the file, not only the memory.
    KTaskDataFile::SaveData();
}

void KUiTaskNote_Personal::Show()
{
    Wnd_SetFocusWnd(&m_Editor);
    KWndForm::Show();
}

void KUiTaskNote_Personal::Hide()
{
    // Focus is given up only if the editor has it, so a control elsewhere keeps its own.
    if (Wnd_GetFocusWnd() == &m_Editor)
        Wnd_SetFocusWnd(nullptr);
    KWndForm::Hide();
}

// ---- The notebook

KUiTaskNote::KUiTaskNote() : KGameWindow({.file = "任务记事.ini"_gbk})
{
    AddControl(m_BulletinBtn, "BulletinBtn");
    AddControl(m_BtnSystem, "SystemBtn");
    AddControl(m_BtnPersonal, "PersonalBtn");
    AddControl(m_ItemBindBtn, "ItemBindBtn");
    AddButton(m_BtnClose, "CloseBtn", [] { CloseWindow(true); });
    On(WND_N_BUTTON_CLICK, m_BtnPersonal, [this](intptr_t) {
        Wnd_SetFocusWnd(&m_PersonalPad.m_Editor);
        OnPageBtnClick(&m_BtnPersonal);
    });
}

std::unique_ptr<KIniFile> KUiTaskNote::OpenScheme(std::string_view folder) const
{
    // Kept for OnSchemeLoaded, which gets no folder but must open the pages' schemes from the same
    // one; mutable because this method is const.
    m_SchemeFolder = folder;
    return KGameWindow::OpenScheme(folder);
}

void KUiTaskNote::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    m_ItemBindBtn.Enable(false);
    const std::pair<KWndPage*, const PageScheme*> pages[] = {
        {&m_BulletinPad, &BulletinScheme()}, {&m_SystemPad, &SystemScheme()}, {&m_PersonalPad, &PersonalScheme()}};
    // A page whose scheme does not open is passed over; the others are still set up.
    for (const auto& [pPage, pScheme] : pages) {
        if (const auto pIni = Wnd_OpenScheme(m_SchemeFolder, pScheme->file))
            pPage->Init(*pIni, "Main");
    }
}

void KUiTaskNote::Initialize()
{
    AddPage(&m_BulletinPad, &m_BulletinBtn);
    AddPage(&m_SystemPad, &m_BtnSystem);
    AddPage(&m_PersonalPad, &m_BtnPersonal);
    // Above the pages.
    m_ItemBindBtn.BringToTop();
    m_BtnClose.BringToTop();
    InitData();
}

void KUiTaskNote::InitData()
{
    // Comes before the views, which take their text from the loaded data.
    KTaskDataFile::LoadData();
    m_BulletinPad.UpdateView();
    m_PersonalPad.UpdateView();
    m_SystemPad.UpdateView();
}

KUiTaskNote* KUiTaskNote::OpenWindow()
{
    KUiTaskNote* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    pSelf->Show();
    return pSelf;
}

void KUiTaskNote::SaveData()
{
    m_PersonalPad.OnSave();
}

void KUiTaskNote::CloseWindow(bool bDestroy)
{
    KUiTaskNote* pSelf = m_pSelf;
    if (!pSelf)
        return;
    // Without bDestroy the window and its data stay, unsaved editor text included.
    pSelf->Hide();
    if (!bDestroy)
        return;
    // The order matters: the note is read from an editor that must still exist, and SaveData
    // writes both lists, so clearing first would lose them from the file.
    pSelf->SaveData();
    KTaskDataFile::ClearAll();
    KGameWindow::CloseWindow(true);
}

void KUiTaskNote::WakeUp(const char* pSystemRecord, int nLen, unsigned uValue)
{
    AddRecord(false, pSystemRecord, nLen, uValue);
}

void KUiTaskNote::AddBulletin(const char* pRecord, int nLen, unsigned uValue)
{
    AddRecord(true, pRecord, nLen, uValue);
}

void KUiTaskNote::AddRecord(bool bBulletin, const char* pText, int nLen, unsigned uValue)
{
    if (!pText || nLen <= 0)
        return;
    KUiTaskNote* pSelf = m_pSelf;
    // The file must be in memory first: inserting into an empty notebook and saving would replace
    // all stored records with this one.
    if (!pSelf)
        KTaskDataFile::LoadData();
    // Points at the caller's text without copying; the insertion makes the copy that stays.
    const TASK_SYSTEM_RECORD record{
        .tTime = host::UnixTime(), .uReserved = uValue, .nContentLen = nLen, .pBuffer = pText};
    const int nInserted =
        bBulletin ? KTaskDataFile::InsertBulletinRecord(&record) : KTaskDataFile::InsertSystemRecord(&record);
    // Also while the window is open, so that the record does not wait for the window to close for good.
    if (nInserted)
        KTaskDataFile::SaveData();
    if (!pSelf) {
        KTaskDataFile::ClearAll();
        return;
    }
    // The pads are of different classes, so one is cast to their common base to give the
    // conditional a single type.
    if (nInserted)
        (bBulletin ? static_cast<KUiTaskNoteRecords&>(pSelf->m_BulletinPad) : pSelf->m_SystemPad).UpdateView();
}
