/// The small tables below \settings\npcres that all appearances share. Each Init is false for a missing file. Engine
/// thread.
#pragma once

#include "base/settings/KTabFile.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The path of a file in \settings\npcres.
std::string NpcResFile(std::string_view name);

/// The names of the actions; an action's number is its place in the file.
class CActionName {
public:
    static constexpr int kMaxActions = 128;

    /// Also false for a file without actions. Only the table of the NPCs names animations.
    bool Init(std::string_view fileName, bool bPlayer);

    int GetActionCount() const { return static_cast<int>(m_szName.size()); }
    /// -1 for an unknown name.
    int GetActionNo(std::string_view name) const;
    /// Empty for an unknown number.
    std::string_view GetActionName(int nNo) const;
    /// Whether a model's animation of that id shows the action.
    bool HasAnimation(int nNo, uint32_t dwAnimationId) const;

private:
    std::vector<std::string> m_szName;
    std::vector<std::array<uint32_t, 2>> m_dwNameIdORVO2;
};

enum STATE_MAGIC_TYPE : int { STATE_MAGIC_HEAD, STATE_MAGIC_BODY, STATE_MAGIC_FOOT, STATE_MAGIC_TYPE_NUM };

/// The pictures of the timed states.
class CStateMagicTable {
public:
    static constexpr int kEntries = 1024;

    struct Entry {
        std::string szName;
        STATE_MAGIC_TYPE nType = STATE_MAGIC_HEAD;
        int nPlayType = 0;  ///< 0 loops, 1 plays once
        int nBackStart = 0; ///< a body picture is behind the body from this frame to just before nBackEnd
        int nBackEnd = 0;
        int nTotalFrame = 1;
        int nTotalDir = 1;
        int nInterVal = 1;
    };

    bool Init();
    /// Numbers count from 1. An unknown one has no name.
    const Entry& GetInfo(int nNo) const;

private:
    std::vector<Entry> m_Entries;
};

/// The animation that an assembled model plays for a CLIENTACTION and a weapon style.
class CAniTable {
public:
    bool Init(bool bHorse);
    /// Empty outside the table.
    std::string_view GetName(int nDoing, int nStyle) const;

private:
    KTabFile m_Table;
};
