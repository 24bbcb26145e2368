/*
 * Keeps a list of help topics and shows the text of the one that is chosen. Each loading of the
 * scheme empties everything and builds the rows anew, so one number stands for a row, its topic
 * and its text list. Choosing a row runs UpdateData, which shows that list alone and reads its
 * text the first time it is needed.
 */
#include "ui/dialog/KUiHelper2.h"

#include "ui/dialog/KUiHelper.h"
#include "ui/shell/UiSound.h"

KUiHelper2::KUiHelper2() : KGameWindow({.file = "UiHelper2.ini", .bSchemeFirst = true})
{
    AddButton(m_BtnClose, "BtnClose", [this] { Hide(); });
    AddControl(m_BtnPic, "BtnPic");
    AddControl(m_BtnKeyboard, "BtnKeyboard");
    AddControl(m_BtnWuxing, "BtnWuxing");
    AddControl(m_IndexList, "IndexList");
    for (KWndMessageListBox& list : m_MessageList)
        AddControl(list, "MessageList");
    On(WND_N_LIST_SELECT, m_IndexList, [this](intptr_t nIndex) { UpdateData(std::max(static_cast<int>(nIndex), 0)); });
}

KUiHelper2* KUiHelper2::OpenWindow(bool bShow)
{
    KUiHelper2& self = *Create();
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    self.BringToTop();
    if (bShow)
        self.Show();
    return &self;
}

void KUiHelper2::Initialize()
{
    // Needs the topics, so the scheme has to be loaded before this runs.
    UpdateData(0);
    Hide();
}

void KUiHelper2::OnSchemeLoaded(const KIniFile&)
{
    Clear();
    LoadIndexList(Wnd_Shell().GetSchemeFolder());
}

void KUiHelper2::Clear()
{
    for (KWndMessageListBox& list : m_MessageList) {
        list.Clear();
        list.Hide();
    }
    m_IndexList.Clear();
    // The loaded flags go with the topics, so the texts are read again from the new scheme.
    m_IndexData.clear();
}

void KUiHelper2::LoadIndexList(std::string_view folder)
{
    constexpr size_t kValueSize = 128;
    const auto pIni = Wnd_OpenScheme(folder, "HelpList.ini");
    if (!pIni)
        return;
    // Each topic needs its own list box in the fixed array, so a count of 80 is cut to 71.
    const int nCount = std::min(pIni->GetInteger("List", "Count"), kMaxTopics);
    for (int n = 0; n < nCount; ++n) {
        const auto read = [&](std::string_view key) {
            return pIni->GetString("List", fmt::format("{}_{}", n, key), {}, kValueSize);
        };
        m_IndexData.push_back({read("Ini"), read("IniSection")});
        // A topic is found by its row, so one without a name needs a row too.
        const std::string name = read("Name");
        m_IndexList.AddOneMessage(name.empty() ? " " : name);
    }
    m_IndexList.JumpTop();
}

void KUiHelper2::UpdateData(int nIndex)
{
    if (nIndex < 0 || nIndex >= std::ssize(m_IndexData))
        return;
    Topic& topic = m_IndexData[nIndex];
    if (topic.szIni.empty()) {
        KUiHelper::OpenWindow(true);
        return;
    }
    for (int i = 0; i < kMaxTopics; ++i)
        m_MessageList[i].SetShown(i == nIndex);

    if (!topic.bContentLoaded) {
        if (const auto pIni = g_OpenIniFile(fmt::format("{}\\{}", Wnd_Shell().GetSchemeFolder(), topic.szIni))) {
            MsgListBox_LoadContent(m_MessageList[nIndex], *pIni, topic.szIniSection);
            // Set only once the file has opened; after a failure the next choice of the topic
            // tries again.
            topic.bContentLoaded = true;
        }
    }
    m_MessageList[nIndex].JumpTop();
}
