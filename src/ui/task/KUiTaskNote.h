// The task notebook: the bulletins, the system task records and one personal note, each on a page of its own, over
// KTaskDataFile. While the window exists the file's data is its model, and every change reaches the file at once, so
// that a killed program loses nothing. Engine thread only.
#pragma once

#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndPageSet.h"
#include "widgets/list/KScrollMessageListBox.h"
#include "widgets/window/KGameWindow.h"

class KTaskEdit : public KWndSizedEdit<1024> {};

/// The bulletin page (bBulletin) or the system page: one line for each record, the newest on top.
class KUiTaskNoteRecords : public KWndForm<KWndPage> {
public:
    explicit KUiTaskNoteRecords(bool bBulletin);

    void UpdateView();
    /// As the delete button, for that line.
    void OnDelete(int nIndex);

    KScrollMessageListBox m_RecordList;
    KWndButton m_BtnDelete;

private:
    const bool m_bBulletin;
};

class KUiTaskNote_Bulletin : public KUiTaskNoteRecords {
public:
    KUiTaskNote_Bulletin() : KUiTaskNoteRecords(true) {}
};

class KUiTaskNote_System : public KUiTaskNoteRecords {
public:
    KUiTaskNote_System() : KUiTaskNoteRecords(false) {}
};

class KUiTaskNote_Personal : public KWndForm<KWndPage> {
public:
    KUiTaskNote_Personal();

    void UpdateView();
    /// The editor's text becomes the note.
    void OnSave();
    void Show() override;
    void Hide() override;

    KTaskEdit m_Editor;
    KWndButton m_BtnSave;
};

class KUiTaskNote : public KGameWindow<KUiTaskNote, KWndPageSet> {
public:
    KUiTaskNote();

    static KUiTaskNote* OpenWindow();
    /// Hides; with bDestroy also keeps the note, writes the file and forgets the data.
    static void CloseWindow(bool bDestroy);
    /// A system record, or a bulletin, stamped now. Works whether the window exists or not.
    static void WakeUp(const char* pSystemRecord, int nLen, unsigned uValue);
    static void AddBulletin(const char* pRecord, int nLen, unsigned uValue);

    /// The note from the editor into the file.
    void SaveData();
    void OnClose() { CloseWindow(true); }

    KUiTaskNote_Bulletin m_BulletinPad;
    KUiTaskNote_System m_SystemPad;
    KUiTaskNote_Personal m_PersonalPad;
    KWndButton m_BtnSystem, m_BtnPersonal, m_BulletinBtn, m_ItemBindBtn, m_BtnClose;

private:
    std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
    void InitData();
    static void AddRecord(bool bBulletin, const char* pText, int nLen, unsigned uValue);

    mutable std::string m_SchemeFolder;
};
