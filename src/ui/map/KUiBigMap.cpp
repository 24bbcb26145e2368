#include "ui/map/KUiBigMap.h"

#include "base/text/KStrBase.h"
#include "core/shell/CoreShell.h"
#include "scene/place/KScenePlaceC.h"
#include "ui/map/KUiCavemap.h"

#include <fmt/format.h>

namespace {

constexpr size_t kMaxPictureName = 128;
constexpr tagPOINT kCaveSignOffset{22, 0};

int NextNumber(std::string_view& cursor, int fallback)
{
    const int number = DQF_StringGetInt(cursor, fallback);
    DQF_StringSkipSymbol(cursor, ',');
    return number;
}

} // namespace

int BigMap_SceneId()
{
    if (!g_pCoreShell)
        return 0;
    KUiSceneTimeInfo info;
    g_pCoreShell->SceneMapOperation(GSMOI_SCENE_TIME_INFO, ToParam(&info), 0);
    return info.nSceneId;
}

std::string BigMap_SceneEntry(std::string_view suffix, size_t nMaxBytes)
{
    if (!g_pCoreShell)
        return {};
    return g_MapListFile.GetString("List", fmt::format("{}{}", BigMap_SceneId(), suffix), "", nMaxBytes);
}

std::string BigMap_Picture(std::string_view key)
{
    return g_pCoreShell ? g_MapListFile.GetString("List", key, "", kMaxPictureName) : std::string();
}

tagPOINT BigMap_ScenePlace()
{
    const std::string entry = BigMap_SceneEntry("_MapPos", kMaxPictureName);
    std::string_view cursor = entry;
    const int x = NextNumber(cursor, -1);
    return {x, NextNumber(cursor, 0)};
}

KUiCavemap::KUiCavemap()
    : KUiBigMap({.file = "UiCavemap.ini", .layer = WL_TOPMOST, .section = "CaveMap", .bSound = true}, "CaveMapImage",
                kCaveSignOffset)
{
    AddControl(m_Sign, "Sign");
}

void KUiCavemap::OnSchemeLoaded(const KIniFile& ini)
{
    ReadSignOffset(ini, "CaveMap");
}
