/// Every id, enumeration and record that the game core and the windows share.
#pragma once

#include "core/shell/AutoPlayDef.h"
#include "core/shell/CoreParam.h"
#include "core/shell/GameEnums.h"
#include "core/shell/GameRecords.h"
#include "core/shell/NotifyIds.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
