// What the game asks about animation files. Every file counts as holding one action, whose id is 0, so all that is
// kept of a file is that it can be read.
#include "base/file/KFilePath.h"
#include "base/file/KPakList.h"
#include "base/text/KStrBase.h"
#include "graphics/image/KImageStore2.h"
#include "host/device/FileUtils.h"
#include "scene/draw/W9Client.h"

#include <unordered_set>

namespace {

constexpr uint32_t kActionsPerFile = 1;
constexpr uint32_t kActionId = 0;
/// The archives and the name ids know a file by this much of its name.
constexpr size_t kMaxArchivedName = 255;

bool CanRead(std::string_view name)
{
    auto file = g_pPakList->ReadElemFile(g_ToLower(name.substr(0, kMaxArchivedName)));
    if (!file || file->empty())
        file = host::ReadResource(name);
    return file && !file->empty();
}

} // namespace

uint32_t W9Client::GetAnimationNum(std::string_view name, uint32_t& uNameId)
{
    static std::unordered_set<uint32_t> s_readableFiles;
    const uint32_t uKey = KImageStore2::ImageNameToId(name);
    if (name.empty() || (!s_readableFiles.contains(uKey) && !CanRead(name)))
        return 0;
    s_readableFiles.insert(uKey);
    uNameId = g_FileName2Id(name.substr(0, kMaxArchivedName));
    return kActionsPerFile;
}

uint32_t W9Client::GetAnimationActionID(std::string_view name, uint32_t& uNameId, uint32_t dwNumAni)
{
    return dwNumAni < GetAnimationNum(name, uNameId) ? kActionId : 0;
}
