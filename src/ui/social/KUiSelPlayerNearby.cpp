/*
 * Lists the players the core reports nearby and runs an action on the selected one or, with none
 * selected, on the name in the edit. UpdateData fills m_pDataList and the list box from it,
 * OnSelect sets nPlayerIdx, and OnClickXButton hands the target to PlayerActions::Run and then
 * refreshes. Clear empties the rows, the records and the selection together, because nPlayerIdx
 * means nothing without the vector it points into.
 */
#include "ui/social/KUiSelPlayerNearby.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "core/shell/CoreShell.h"
#include "core/shell/QueryIds.h"
#include "ui/social/PlayerActions.h"
#include "widgets/window/WndMessage.h"

#include <algorithm>

namespace {

constexpr int kMinCapability = 16;

} // namespace

KUiSelPlayerNearby::KUiSelPlayerNearby() : KGameWindow({.file = "UiSelPlayerNearby.ini", .bSound = true})
{
    AddControl(m_PlayerList, "PlayerList");
    AddControl(m_InputEdit, "InputEdit");
    AddButton(m_RefreshBtn, "Refresh", [this] { UpdateData(); });
    AddButton(m_CancelBtn, "Close", [] { CloseWindow(false); });
    for (int i = 0; i < kMaxActions; ++i) {
        // The buttons read their sections here and join the window only when the action list names them.
        AddControl(m_ActionBtns[i], FormatText("ActionBtn_%d", i));
        On(WND_N_BUTTON_CLICK, m_ActionBtns[i], [this, i](intptr_t) { OnClickXButton(i); });
    }
    // This handler is not bound to one control, so it compares the sender with the list itself.
    On(WND_N_LIST_SELECT, [this](uintptr_t uParam, intptr_t, int nExtra) {
        if (uParam == reinterpret_cast<uintptr_t>(&m_PlayerList))
            OnSelect(nExtra);
    });
}

KUiSelPlayerNearby* KUiSelPlayerNearby::OpenWindow()
{
    return KGameWindow::OpenWindow();
}

void KUiSelPlayerNearby::CloseWindow(bool bDestroy)
{
    // The data goes even when the window is merely hidden, so it does not come back with old
    // players.
    if (KUiSelPlayerNearby* pSelf = GetSelf())
        pSelf->Clear();
    KGameWindow::CloseWindow(bDestroy);
}

void KUiSelPlayerNearby::Clear()
{
    m_PlayerList.Clear();
    m_pDataList.clear();
    nPlayerIdx = -1;
}

void KUiSelPlayerNearby::OnSchemeLoaded(const KIniFile& ini)
{
    LoadActionList(ini);
}

void KUiSelPlayerNearby::LoadActionList(const KIniFile& ini)
{
    // A Count of 12 gives 8 and a negative one gives 0, which keeps every later index inside the
    // arrays.
    m_nActionCount = std::clamp(ini.GetInteger("InterPlayerAction", "Count", 0), 0, kMaxActions);
    for (int i = 0; i < kMaxActions; ++i) {
        KPlayerInterAction& action = m_ActionList[i];
        // Reset before reading, so a reloaded scheme leaves no action of the previous one behind.
        action = {};
        if (i < m_nActionCount) {
            ini.GetString("InterPlayerAction", FormatText("%d_Name", i), "", action.szActionName);
            action.nId = ini.GetInteger("InterPlayerAction", FormatText("%d_Id", i), -1);
        } else {
            m_ActionBtns[i].LeaveAlone();
        }
    }
}

void KUiSelPlayerNearby::UpdateData()
{
    Clear();
    // The list is already cleared here, so a nonzero menu state leaves it empty and not stale.
    if (!g_pCoreShell || g_pCoreShell->GetGameData(GDI_GET_NPC_MENUSTATE, 1, 0) != 0)
        return;
    // The core is asked twice: without a buffer for the count, then with room for that many
    // records. The second answer may differ, so it is clamped: 18 of 20 keeps 18, and a negative
    // one keeps none.
    const auto n = static_cast<int>(g_pCoreShell->GetGameData(GDI_NEARBY_PLAYER_LIST, 0, 0));
    if (n <= 0)
        return;
    m_pDataList.resize(static_cast<size_t>(n));
    const auto nFilled = static_cast<int>(
        g_pCoreShell->GetGameData(GDI_NEARBY_PLAYER_LIST, reinterpret_cast<uintptr_t>(m_pDataList.data()), n));
    m_pDataList.resize(static_cast<size_t>(std::clamp(nFilled, 0, n)));
    // The capacity is raised before the rows are added, and it is not lowered again for a shorter
    // list.
    if (m_PlayerList.GetCapability() < std::max(kMinCapability, static_cast<int>(m_pDataList.size())))
        m_PlayerList.SetCapability(std::max(kMinCapability, static_cast<int>(m_pDataList.size())));
    for (size_t i = 0; i < m_pDataList.size(); ++i) {
        KUiPlayerItem& player = m_pDataList[i];
        // The name is a fixed field, so its end is forced before it is read as text. A nameless
        // record gets no row but keeps its place, so a label's number still indexes m_pDataList.
        player.Name[sizeof(player.Name) - 1] = '\0';
        if (player.Name[0])
            m_PlayerList.AddLabelBtn(FieldText(player.Name), static_cast<int>(i));
    }
}

void KUiSelPlayerNearby::OnSelect(int nRow)
{
    // Dropped before the range check, so a choice outside the list leaves nobody selected.
    nPlayerIdx = -1;
    if (nRow < 0 || nRow >= static_cast<int>(m_pDataList.size()))
        return;
    nPlayerIdx = nRow;
    m_PlayerList.SetCurSel(nRow);
    m_InputEdit.SetText(FieldText(m_pDataList[nRow].Name));
}

void KUiSelPlayerNearby::OnClickXButton(int i)
{
    const std::string typed = m_InputEdit.GetText().substr(0, 64);
    // An empty edit stops the action even with a row selected. An id below 0 is one the scheme did
    // not give.
    if (i < 0 || i >= m_nActionCount || typed.empty() || m_ActionList[i].nId < 0)
        return;
    KUiPlayerItem target;
    if (nPlayerIdx >= 0 && nPlayerIdx < static_cast<int>(m_pDataList.size()) && m_pDataList[nPlayerIdx].Name[0]) {
        target = m_pDataList[nPlayerIdx];
    } else {
        // Only the name is known here, so the index is set to -1.
        target.nIndex = -1;
        SetField(target.Name, typed);
    }
    PlayerActions::Run(target, m_ActionList[i].nId);
    // The refresh drops the selection but not the text in the edit, so unless a row is picked
    // again the next click goes by that name.
    UpdateData();
}
