/*
 * Routes one mission report to the task notes, as a bulletin when nParam is nonzero, else as a
 * record.
 */
#include "ui/task/TaskNotify.h"

#include "core/shell/CoreParam.h"
#include "core/shell/GameRecords.h"
#include "ui/task/KUiTaskNote.h"

namespace task {

void OnMissionRecord(uintptr_t uParam, intptr_t nParam)
{
    if (nParam != 0) {
        KUiTaskNote::AddBulletin(ParamAs<const char>(uParam), static_cast<int>(nParam), 0);
        return;
    }
    if (const auto* pRecord = ParamAs<const KMissionRecord>(uParam)) {
        // Capped at the array's size, so a larger nContentLen cannot read past sContent.
        const int nLen = std::min<int>(pRecord->nContentLen, sizeof pRecord->sContent);
        KUiTaskNote::WakeUp(pRecord->sContent, nLen, pRecord->uValue);
    }
}

} // namespace task
