/// The order in which the parts of one character type are drawn. Engine thread.
///
///     [DEFAULT]        Dir1 to Dir16: the order for each direction
///     [action name]    Dir1 to Dir16: its own orders; Line1, Line2, ...: the orders of single frames
///
/// A value is a frame number, which only a Line row uses, and then part numbers, the first drawn first.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

class CActionName;
class KIniFile;

inline constexpr int MAX_PART = 20;

class CSortTable {
public:
    /// From a file in \settings\npcres.
    bool GetTable(std::string_view fileName, const CActionName& actions, int nPartNum);
    bool GetTable(const KIniFile& ini, const CActionName& actions, int nPartNum);
    /// Fills `table`, with -1 in its free places. False without a table, or for an action or direction out of range.
    bool GetSort(int nActNo, int nDir, int nFrameNo, std::span<int> table) const;

private:
    static constexpr int kDirections = 16;

    struct Row {
        int nFrame;
        std::array<int, MAX_PART> parts;
    };
    struct ActionRows {
        std::vector<Row> directions; ///< empty when it uses the default ones
        std::vector<Row> frames;
    };

    Row ParseRow(std::string_view text) const;
    ActionRows ReadAction(const KIniFile& ini, std::string_view action) const;
    const Row& ChooseRow(int nActNo, int nDir, int nFrameNo) const;

    int m_nPartNum = 1;
    std::vector<Row> m_Default;
    std::vector<ActionRows> m_Actions;
};
