/*
 * Works on a copy of at most 20 remembered accounts, in which a row's number is also its index. A
 * tap writes the entry into the login window, if there is one, and records it as the last account;
 * the delete button then acts on the tapped row.
 */
#include "ui/login/KUiListAccountRemem.h"

#include "ui/login/KUiLoginEx.h"

KUiListAccountRemem::KUiListAccountRemem() : KGameWindow({.file = "UiListAcc.ini", .bSchemeFirst = true})
{
    AddControl(m_AccountList, "AccountList");
    AddButton(m_BtnDelete, "BtnDelete", [this] { OnDelete(); });
    AddButton(m_BtnClose, "BtnClose", [this] { Destroy(); });
    On(WND_N_LIST_SELECT, m_AccountList, [this](intptr_t nRow) { OnSelect(static_cast<int>(nRow)); });
}

KUiListAccountRemem* KUiListAccountRemem::OpenWindow(bool bShow)
{
    if (bShow)
        return KGameWindow::OpenWindow();
    Create()->BringToTop();
    return m_pSelf;
}

void KUiListAccountRemem::Clear()
{
    m_AccountData.clear();
    RebuildRows();
}

void KUiListAccountRemem::LoadAccountList()
{
    constexpr size_t kMaxAccounts = 20;
    m_AccountData = KUserData().GetAccounts(kMaxAccounts);
    RebuildRows();
}

void KUiListAccountRemem::RebuildRows()
{
    // An index from before the rebuild could now name another account.
    m_nSelectedIndex = -1;
    m_AccountList.Clear();
    for (int i = 0; i < std::ssize(m_AccountData); ++i)
        m_AccountList.AddLabelBtn(m_AccountData[i].szAccount, i);
    m_AccountList.JumpTop();
}

void KUiListAccountRemem::OnSelect(int nRow)
{
    // A row outside the copy, such as -1, drops the selection, and `OnDelete` then does nothing.
    m_nSelectedIndex = nRow >= 0 && nRow < std::ssize(m_AccountData) ? nRow : -1;
    if (m_nSelectedIndex < 0)
        return;
    const KLoginInput& entry = m_AccountData[nRow];
    if (KUiLoginEx* pLogin = KUiLoginEx::GetIfVisible())
        pLogin->SetLoginInfo(entry.szAccount, entry.szPassword);
    KUserData().SetLastAccount(entry);
}

void KUiListAccountRemem::OnDelete()
{
    if (m_nSelectedIndex < 0)
        return;
    const auto entry = m_AccountData.begin() + m_nSelectedIndex;
    if (KUserData().ForgetAccount(entry->szAccount) && KUiLoginEx::GetIfVisible())
        KUiLoginEx::GetIfVisible()->SetLoginInfo({}, {});
    // Comes last, because erasing invalidates `entry`, whose name is read above.
    m_AccountData.erase(entry);
    RebuildRows();
}
