/*
 * Looks up a numbered text in column 1 of one of two tables, where the number is the row.
 */
#include "core/script/KTaskFuns.h"

#include "base/text/Literals.h"
#include "core/shell/KCore.h"

namespace {

std::string NumberedText(const KTabFile& table, int nRow, size_t nMaxLen)
{
    // A limit of 0 leaves nothing either, and so also yields the replacement, which is returned
    // uncut.
    const std::string_view text = table.GetCell(nRow, 1).substr(0, nMaxLen);
    if (text.empty())
        return std::string("Bạn cần nâng cấp lên Phiên Bản Mới Nhất để hiển thị chính xác dòng thông tin này"_tcvn);
    return std::string(text);
}

} // namespace

std::string g_GetStringRes(int nStringID, size_t nMaxLen)
{
    return NumberedText(g_StringResourseTabFile, nStringID, nMaxLen);
}

std::string g_GetStringTask(int nStringID, size_t nMaxLen)
{
    return NumberedText(g_StringTaskTabFile, nStringID, nMaxLen);
}
