// A table file from outside: parsed, and every cell read by number and by the names in its first row and column.
#include "base/settings/KTabFile.h"
#include "fuzz/FuzzStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const KTabFile table = KTabFile::FromText(std::string(AsText(FuzzBytes(data, size))));
    const int nRows = std::min(table.GetHeight(), 256);
    const int nColumns = std::min(table.GetWidth(), 64);
    for (int row = 0; row <= nRows + 1; ++row) {
        for (int column = 0; column <= nColumns + 1; ++column) {
            char field[8];
            table.GetString(row, column, "", field);
            table.GetInteger(row, column, 0);
            table.GetFloat(row, column, 0);
            const std::string name(table.GetCell(row, 1));
            const std::string heading(table.GetCell(1, column));
            table.GetInteger(name, heading, 0);
            table.FindRow(name);
            table.FindColumn(heading);
        }
    }
    KTabFile::Str2Col(AsText(FuzzBytes(data, std::min<size_t>(size, 8))));
    return 0;
}
