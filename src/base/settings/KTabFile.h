// A read-only tab-separated table. One thread at a time.
//
// Rows and columns count from 1. Row 1 names the columns and sets the width; column 1 names the rows. A row is a
// line with its line break: an unterminated last line is no row, which data relies on. Nothing is quoted or trimmed.
//
// A row or a column is given by number or by name, and a column by letters as KTabFile::Key::Letters("AB"). An empty
// cell counts as missing. One form of each read answers the cell or the default:
//     const int level = table.GetInteger(row, "Level", 1);
// The other stores the cell or the default and answers whether the cell exists:
//     if (table.GetString(row, 3, "", m_szName)) ...
// While no table is held, the second form leaves its target untouched.
#pragma once

#include "base/container/KRecycleBin.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class IFile;

class KTabFile final : public KRecycleBin<KTabFile> {
public:
    /// A row or a column. A name costs a linear search on every read.
    struct Key {
        template <class Number>
        requires std::integral<Number> || std::is_enum_v<Number> Key(Number value) : number(static_cast<int>(value)) {}
        template <std::convertible_to<std::string_view> Text>
        Key(const Text& text) : name(text), bNamed(true)
        {
        }

        /// A column by its letters, as "B" or "AA".
        static Key Letters(std::string_view letters)
        {
            Key key(Str2Col(letters));
            key.bLetters = true;
            return key;
        }

        int number = 0;
        std::string_view name;
        bool bNamed = false;
        bool bLetters = false;
    };

    KTabFile() = default;
    static KTabFile FromText(std::string text);

    /// Replaces the table by the file that g_OpenFile finds; on failure no table is held.
    bool Load(std::string_view name, bool bForceUnpakFile = false);
    bool LoadData(IFile& file);
    /// Leaves an empty table.
    void Clear();
    /// Holds no table any more.
    void Release();
    bool IsLoaded() const { return m_bLoaded; }

    int GetWidth() const { return m_Width; }
    /// Includes the row of names.
    int GetHeight() const { return m_Height; }
    /// The first row, or column, from the start whose name is exactly `name`; -1 when there is none.
    int FindRow(std::string_view name, int nStartRow = 1) const;
    int FindColumn(std::string_view name, int nStartColumn = 1) const;

    /// The cell itself, valid while the table is held; empty when it is missing.
    std::string_view GetCell(Key row, Key column) const;
    /// The cell with row and column counted from 0; false, and an empty text, when it is missing.
    bool GetValue(int nRow, int nColumn, std::string& value) const;

    std::string GetString(Key row, Key column, std::string_view fallback = {}) const;
    /// Cut to what a buffer of `bufferSize` bytes holds beside its terminator.
    std::string GetString(Key row, Key column, std::string_view fallback, size_t bufferSize) const;
    bool GetString(Key row, Key column, std::string_view fallback, std::string& value) const;
    /// Into a fixed field: cut and terminated.
    bool GetString(Key row, Key column, std::string_view fallback, std::span<char> field) const;

    int GetInteger(Key row, Key column, int fallback = 0) const;
    /// With row and column both by number (not by letters) it answers true even for a missing cell; loaders rely on
    /// that.
    bool GetInteger(Key row, Key column, int fallback, int& value) const;
    float GetFloat(Key row, Key column, float fallback = 0) const;
    bool GetFloat(Key row, Key column, float fallback, float& value) const;

    /// "A" is 1 and "AA" 27; an empty text is -1.
    static int Str2Col(std::string_view letters);
    /// Counts from 0: 0 is "A" and 26 "AA".
    static std::string Col2Str(int column);

private:
    struct tagTabOffset {
        uint32_t dwOffset;
        uint32_t dwLength;
    };

    void Parse(std::string text);
    std::string_view CellAt(int row, int column) const;

    std::string m_Memory;
    /// Only the cells that the file spells out, so that a wide first row over many empty ones costs nothing.
    std::vector<tagTabOffset> m_Cells;
    /// Where each row starts in m_Cells, and then where the last one ends.
    std::vector<uint32_t> m_RowStarts;
    int m_Width = 0;
    int m_Height = 0;
    bool m_bLoaded = false;
};

/// The table and its holder are one class.
using ITabFile = KTabFile;

/// As KTabFile::Load; null on failure, and always with `bForWrite`.
std::unique_ptr<KTabFile> g_OpenTabFile(std::string_view name, bool bForceUnpakFile = false, bool bForWrite = false);
std::unique_ptr<KTabFile> g_CreateTabFile();
