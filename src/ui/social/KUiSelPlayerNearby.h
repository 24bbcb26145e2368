// The players around, a name field and up to eight action buttons whose actions the scheme names. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>
#include <vector>

// One button's action as the scheme gives it; with an nId below 0 a click does nothing.
struct KPlayerInterAction {
    char szActionName[32]{};
    int nId = -1;
};

class KUiSelPlayerNearby : public KGameWindow<KUiSelPlayerNearby, KWndMovingImage> {
public:
    // Sizes the button and action arrays and caps the scheme's Count.
    static constexpr int kMaxActions = 8;

    KUiSelPlayerNearby();

    static KUiSelPlayerNearby* OpenWindow();
    static int DoesHaveVisibleWnd() { return GetIfVisible() ? 1 : 0; }
    static void CloseWindow(bool bDestroy);

    void Clear();
    void UpdateData() override;
    void OnClickXButton(int i);
    int ActionCount() const { return m_nActionCount; }
    // Refers to the live vector: the next UpdateData or Clear changes what it holds.
    const std::vector<KUiPlayerItem>& Players() const { return m_pDataList; }

protected:
    void OnSchemeLoaded(const KIniFile& ini) override;

private:
    void LoadActionList(const KIniFile& ini);
    void OnSelect(int nRow);

    // The records behind the rows, including nameless ones that have no row.
    std::vector<KUiPlayerItem> m_pDataList;
    KWndMessageListBox m_PlayerList;
    // Index into m_pDataList, or -1 when nobody is selected; Clear resets it with the vector.
    int nPlayerIdx = -1;
    std::array<KWndButton, kMaxActions> m_ActionBtns;
    std::array<KPlayerInterAction, kMaxActions> m_ActionList;
    // From 0 to kMaxActions; entries of m_ActionList from here on keep their defaults.
    int m_nActionCount = 0;
    KWndButton m_CancelBtn, m_RefreshBtn;
    KWndEdit32 m_InputEdit;
};
