/*
 * Routes the core's notifications to the game windows and the task guide by switching on a code
 * and turning the other parameter into the record that the code implies. Codes without a case are
 * ignored.
 */
#include "ui/game/GameNotify.h"

#include "core/shell/CoreParam.h"
#include "core/shell/GameRecords.h"
#include "core/shell/NotifyIds.h"
#include "ui/game/KUiLuckyGamb.h"
#include "ui/game/KUiTreasure.h"
#include "ui/game/VBottleGame.h"
#include "ui/game/VUiMysBox.h"
#include "ui/game/VUiRPS.h"
#include "ui/task/UiTask.h"

namespace game {

void OnOpenInterface(uintptr_t uParam, intptr_t nParam)
{
    switch (uParam) {
    case UI_INTERFACE_LUCKY_WHEEL:
        // A visible wheel is left alone, because its Show would reset a spin under way. The
        // treasure board is treated alike.
        if (!KUiLuckyGamb::GetIfVisible())
            KUiLuckyGamb::OpenWindow();
        break;
    case UI_INTERFACE_TREASURE:
        if (!KUiTreasure::GetIfVisible())
            KUiTreasure::OpenWindow();
        break;
    // Both start codes carry the same record and differ only in the flag given to OpenWindow.
    case UI_INTERFACE_DUEL_START: VUiRPS::OpenWindow(ParamAs<const V1Value1Name>(nParam), true); break;
    case UI_INTERFACE_DUEL_START_2: VUiRPS::OpenWindow(ParamAs<const V1Value1Name>(nParam), false); break;
    // The server ended the duel: there is nothing to leave.
    case UI_INTERFACE_DUEL_END: VUiRPS::CloseWindow(false); break;
    case UI_INTERFACE_BOTTLE:
        // A table already on screen takes the new data in place instead of being opened again.
        if (VBottleGame* pTable = VBottleGame::GetIfVisible())
            pTable->UpdateData(ParamAs<const ByteSpan>(nParam));
        else
            VBottleGame::OpenWindow(ParamAs<const ByteSpan>(nParam));
        break;
    }
}

// The roles are swapped against OnOpenInterface: here uParam is the record and nParam says which
// kind it is. A zero record is dropped before any cast.
void OnItemDataArrive(uintptr_t uParam, intptr_t nParam)
{
    if (!uParam)
        return;
    // Wheel and treasure data only matter to a window on screen; for a closed one they are
    // dropped. The task guide and the mystery box below need no such lookup.
    KUiLuckyGamb* pWheel = KUiLuckyGamb::GetIfVisible();
    KUiTreasure* pTreasure = KUiTreasure::GetIfVisible();
    switch (nParam) {
    case ITEM_DATA_WHEEL_ITEMS:
        if (pWheel)
            pWheel->ItemArrive(ParamAs<const VDataItem>(uParam));
        break;
    case ITEM_DATA_WHEEL_RESULT:
        if (pWheel)
            pWheel->ResultArrive(ParamAs<const VDataItemRs>(uParam));
        break;
    case ITEM_DATA_TREASURE_ITEMS:
        if (pTreasure)
            pTreasure->ItemArrive(ParamAs<const VDataItem>(uParam));
        break;
    case ITEM_DATA_TREASURE_RESULT:
        if (pTreasure)
            pTreasure->ResultArrive(ParamAs<const VDataItemRs>(uParam));
        break;
    case ITEM_DATA_TASK_GUIDE: UiTask::UpdateTask(ParamAs<const VTaskGuide>(uParam)); break;
    case ITEM_DATA_MYSTERY_BOX: VUiMysBox::OpenWindow(ParamAs<const V3BoxDataItem>(uParam)); break;
    }
}

void OnBottleValue(uintptr_t uParam, intptr_t nParam)
{
    // Here uParam is a number and not a record, so 0 is passed on too.
    if (VBottleGame* pTable = VBottleGame::GetIfVisible())
        pTable->UpdateInterfacePri(static_cast<unsigned>(uParam), static_cast<int>(nParam));
}

void OnDuelStep(uintptr_t uSetting, intptr_t nParam)
{
    VUiRPS::OnSetting(static_cast<unsigned>(uSetting), ParamAs<const V2ValueInfo>(nParam));
}

} // namespace game
