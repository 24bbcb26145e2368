#include "ui/task/TaskNotify.h"

#include "core/shell/CoreParam.h"
#include "core/shell/GameRecords.h"
#include "core/shell/NotifyIds.h"
#include "ui/task/KUiTaskNote.h"
#include "ui/task/UiTask.h"

namespace task {

void OnMissionRecord(uintptr_t uParam, intptr_t nParam)
{
    if (nParam != 0) {
        KUiTaskNote::AddBulletin(ParamAs<const char>(uParam), static_cast<int>(nParam), 0);
        return;
    }
    if (const auto* pRecord = ParamAs<const KMissionRecord>(uParam)) {
        const int nLen = std::min<int>(pRecord->nContentLen, sizeof pRecord->sContent);
        KUiTaskNote::WakeUp(pRecord->sContent, nLen, pRecord->uValue);
    }
}

void OnItemDataArrive(uintptr_t uParam, intptr_t nParam)
{
    if (!uParam)
        return;
    switch (nParam) {
    case ITEM_DATA_TASK_GUIDE: UiTask::UpdateTask(ParamAs<const VTaskGuide>(uParam)); break;
    }
}

} // namespace task
