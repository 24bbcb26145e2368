/*
 * Builds the set of scripts from a list file and finds them again by the id of their path.
 */
#include "core/script/ScriptRegistry.h"

#include "base/file/KFilePath.h"
#include "base/script/KLuaScript.h"
#include "base/settings/KTabFile.h"
#include "core/script/ScriptFuns.h"

#include <unordered_map>

namespace {

constexpr int kMostScripts = 300;
constexpr size_t kPathSize = 100;

// Owns the scripts. A pointer from g_GetScript dies when g_InitClientScript runs again, so it must
// not be kept across that call.
std::unordered_map<uint32_t, std::unique_ptr<KLuaScript>> g_ScriptSet;

/// Each script gets a state of its own, so that one that fails to load leaves nothing behind in the next.
void LoadScriptToSortListA(std::string_view path)
{
    auto script = std::make_unique<KLuaScript>();
    script->Init();
    script->RegisterFunctions(GameScriptFuns);
    script->SetScriptName(path);
    // A script that fails to load is destroyed here and its id stays unknown. A path listed twice
    // keeps the later script that loaded.
    if (script->Load(path))
        g_ScriptSet[g_FileName2Id(path)] = std::move(script);
}

} // namespace

void g_InitClientScript(std::string_view listFile)
{
    g_ScriptSet.clear();
    KTabFile list;
    list.Load(listFile);
    for (int nRow = 1; nRow <= kMostScripts; ++nRow) {
        const std::string path = list.GetString(nRow, 1, {}, kPathSize);
        if (path.empty())
            break;
        LoadScriptToSortListA(path);
    }
}

KLuaScript* g_GetScript(uint32_t dwScriptId)
{
    const auto found = g_ScriptSet.find(dwScriptId);
    return found == g_ScriptSet.end() ? nullptr : found->second.get();
}
