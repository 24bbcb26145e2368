// The accounts that have logged in on this device. A tap on one fills in the login window. Engine thread only.
#pragma once

#include "ui/login/LoginInput.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

class KUiListAccountRemem : public KGameWindow<KUiListAccountRemem, KWndMovingImage> {
public:
    KUiListAccountRemem();

    static KUiListAccountRemem* OpenWindow(bool bShow);

    void Clear();
    void LoadAccountList();

private:
    void OnSchemeLoaded(const KIniFile& /*ini*/) override { LoadAccountList(); }
    void RebuildRows();
    void OnSelect(int nRow);
    void OnDelete();

    KWndMessageListBox m_AccountList;
    KWndButton m_BtnDelete;
    KWndButton m_BtnClose;
    std::vector<KLoginInput> m_AccountData;
    int m_nSelectedIndex = -1;
};
