/*
 * Splits a text held in memory into cells and answers reads by row and column. Parse records each
 * cell as an offset and a length in m_Memory, notes in m_RowStarts where rows begin, and sets the
 * height and width. Reads by Key pass through GetCell, which turns names into numbers, to CellAt,
 * which gives an empty view for anything outside the table; the typed reads then convert the cell
 * or take the default.
 */
#include "base/settings/KTabFile.h"

#include "base/file/IFile.h"
#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"

#include <algorithm>

namespace {

constexpr size_t kNumberLength = 63;
constexpr int kLetters = 26;

// The raw cell decides, before FieldText sees it; the fallback is passed on as given.
std::string_view OrDefault(std::string_view cell, std::string_view fallback)
{
    return cell.empty() ? fallback : FieldText(cell);
}

} // namespace

KTabFile KTabFile::FromText(std::string text)
{
    KTabFile table;
    table.Parse(std::move(text));
    return table;
}

bool KTabFile::Load(std::string_view name, bool bForceUnpakFile)
{
    Release();
    if (auto text = g_ReadTextFile(name, bForceUnpakFile))
        Parse(std::move(*text));
    return m_bLoaded;
}

bool KTabFile::LoadData(IFile& file)
{
    Release();
    if (auto text = g_ReadTextFile(file))
        Parse(std::move(*text));
    return m_bLoaded;
}

// Appends to the vectors, so the table must be empty: callers use a new one or call Release first.
// "a\tb\r\nc\n" gives three cells and the row starts 0, 2, 3, hence height 2 and width 2.
void KTabFile::Parse(std::string text)
{
    m_Memory = std::move(text);
    m_bLoaded = true;
    m_RowStarts.push_back(0);
    uint32_t cellStart = 0;
    for (uint32_t at = 0; at < m_Memory.size(); ++at) {
        const char c = m_Memory[at];
        if (c != '\t' && c != '\r' && c != '\n')
            continue;
        // Offsets stay right when the table is moved, where views into a short string would not.
        m_Cells.push_back({cellStart, at - cellStart});
        if (c != '\t')
            m_RowStarts.push_back(static_cast<uint32_t>(m_Cells.size()));
        // At the last byte, at + 1 equals the size, where a std::string yields a zero character,
        // so a final lone '\r' reads nothing foreign.
        if (c == '\r' && m_Memory[at + 1] == '\n')
            ++at;
        cellStart = at + 1;
    }
    m_Height = static_cast<int>(m_RowStarts.size() - 1);
    // Without a line break the width still counts the unfinished line: "a\tb" gives height 0 and
    // width 2.
    m_Width = static_cast<int>(m_Height > 0 ? m_RowStarts[1] : m_Cells.size() + (m_Memory.empty() ? 0 : 1));
}

void KTabFile::Clear()
{
    // With the flag kept, reads on the cleared table still store their defaults.
    const bool loaded = m_bLoaded;
    Release();
    m_bLoaded = loaded;
}

void KTabFile::Release()
{
    *this = {};
}

std::string_view KTabFile::CellAt(int row, int column) const
{
    if (row < 1 || row > m_Height || column < 1 || column > m_Width)
        return {};
    const size_t index = m_RowStarts[static_cast<size_t>(row - 1)] + static_cast<size_t>(column - 1);
    // A row may be shorter than the first: with row starts 0, 2, 3, row 2 column 2 gives index 3,
    // already past that row's end.
    if (index >= m_RowStarts[static_cast<size_t>(row)])
        return {};
    return std::string_view(m_Memory).substr(m_Cells[index].dwOffset, m_Cells[index].dwLength);
}

// Names are compared whole, also when they are longer than a row name usually is: a cut name could find the wrong row.
int KTabFile::FindRow(std::string_view name, int nStartRow) const
{
    for (int row = nStartRow; row >= 1 && row <= m_Height; ++row) {
        if (CellAt(row, 1) == name)
            return row;
    }
    return -1;
}

int KTabFile::FindColumn(std::string_view name, int nStartColumn) const
{
    // The width can be above 0 while the height is 0; without the height check an empty name would
    // then match column 1.
    for (int column = nStartColumn; m_Height >= 1 && column >= 1 && column <= m_Width; ++column) {
        if (CellAt(1, column) == name)
            return column;
    }
    return -1;
}

std::string_view KTabFile::GetCell(Key row, Key column) const
{
    // A name that is not found becomes -1, which CellAt answers with an empty view.
    return CellAt(row.bNamed ? FindRow(row.name) : row.number, column.bNamed ? FindColumn(column.name) : column.number);
}

bool KTabFile::GetValue(int nRow, int nColumn, std::string& value) const
{
    value = FieldText(CellAt(nRow + 1, nColumn + 1));
    return !value.empty();
}

std::string KTabFile::GetString(Key row, Key column, std::string_view fallback) const
{
    return std::string(OrDefault(GetCell(row, column), fallback));
}

std::string KTabFile::GetString(Key row, Key column, std::string_view fallback, size_t bufferSize) const
{
    return std::string(OrDefault(GetCell(row, column), fallback).substr(0, bufferSize - 1));
}

bool KTabFile::GetString(Key row, Key column, std::string_view fallback, std::string& value) const
{
    const std::string_view cell = GetCell(row, column);
    if (m_bLoaded)
        value = OrDefault(cell, fallback);
    return !cell.empty();
}

bool KTabFile::GetString(Key row, Key column, std::string_view fallback, std::span<char> field) const
{
    const std::string_view cell = GetCell(row, column);
    if (m_bLoaded)
        SetField(field, OrDefault(cell, fallback));
    return !cell.empty();
}

int KTabFile::GetInteger(Key row, Key column, int fallback) const
{
    // The fallback is also the target, so it survives unchanged when no table is held.
    GetInteger(row, column, fallback, fallback);
    return fallback;
}

bool KTabFile::GetInteger(Key row, Key column, int fallback, int& value) const
{
    if (!m_bLoaded)
        return false;
    const std::string_view cell = GetCell(row, column);
    value = cell.empty() ? fallback : g_Atoi(cell.substr(0, kNumberLength));
    // Plain numbers count as found even outside the table, with the fallback stored.
    return !cell.empty() || (!row.bNamed && !column.bNamed && !column.bLetters);
}

float KTabFile::GetFloat(Key row, Key column, float fallback) const
{
    GetFloat(row, column, fallback, fallback);
    return fallback;
}

bool KTabFile::GetFloat(Key row, Key column, float fallback, float& value) const
{
    const std::string_view cell = GetCell(row, column);
    if (m_bLoaded)
        value = cell.empty() ? fallback : g_Atof(cell.substr(0, kNumberLength));
    return !cell.empty();
}

int KTabFile::Str2Col(std::string_view letters)
{
    if (letters.empty())
        return -1;
    int column = 0;
    // Letters after the second are ignored; "AB" is 1 * 26 + 2 = 28.
    for (const char letter : letters.substr(0, 2))
        column = column * kLetters + (g_CharLower(letter) - 'a' + 1);
    return column;
}

std::string KTabFile::Col2Str(int column)
{
    const auto letter = [](int index) { return static_cast<char>('A' + index); };
    if (column < kLetters)
        return {letter(column)};
    // Two letters reach up to 701, "ZZ"; 27 gives 27 / 26 - 1 = 0 and 27 % 26 = 1, so "AB".
    return {letter(column / kLetters - 1), letter(column % kLetters)};
}

std::unique_ptr<KTabFile> g_OpenTabFile(std::string_view name, bool bForceUnpakFile, bool bForWrite)
{
    auto table = std::make_unique<KTabFile>();
    return !bForWrite && table->Load(name, bForceUnpakFile) ? std::move(table) : nullptr;
}

std::unique_ptr<KTabFile> g_CreateTabFile()
{
    // Parsing an empty text marks the table as held, with no rows.
    return std::make_unique<KTabFile>(KTabFile::FromText(""));
}
