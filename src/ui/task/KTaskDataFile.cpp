/*
 * Holds the notebook in static memory and turns it into one packed file and back. LoadData finds
 * the account's file and hands its bytes to Parse; SaveData sends what Serialize builds to the
 * same place. Saving replaces the whole file with what memory holds, so a caller must load before
 * it changes and saves anything. Lists run newest first in memory and in the file, so both
 * directions walk them front to back.
 */
#include "ui/task/KTaskDataFile.h"

#include "base/container/ByteWriter.h"
#include "base/file/KFilePath.h"
#include "host/device/FileUtils.h"
#include "ui/shell/KUiBase.h"

#include <array>

namespace {

constexpr std::array<uint8_t, 4> kFlag{0x00, 'T', 'D', 'F'};
/// The file's name, with its terminator, must fit here: a name cut to fit would be another file.
constexpr size_t kPathBuffer = 260;

#pragma pack(push, 1)
// Copied to and from the file as raw bytes: the order and width of the fields are the format.
struct TaskFileHeader {
    std::array<uint8_t, 4> cFlag;
    int32_t nPersonalRecordBytes;
    int32_t nSystemRecordCount;
    int32_t nBulletinRecordCount;
};
struct TaskRecordHeader {
    int64_t tTime;
    uint32_t uReserved;
    int32_t nContentLen;
};
#pragma pack(pop)
static_assert(sizeof(TaskFileHeader) == 16 && sizeof(TaskRecordHeader) == 16);

void WriteList(ByteWriter& file, const std::deque<KTaskRecord>& list)
{
    for (const KTaskRecord& record : list) {
        file.Write(TaskRecordHeader{record.tTime, record.uReserved, static_cast<int32_t>(record.text.size())});
        file.WriteText(record.text);
    }
}

} // namespace

void KTaskDataFile::ClearAll()
{
    ms_Personal.clear();
    ms_System.clear();
    ms_Bulletin.clear();
}

std::optional<std::string> KTaskDataFile::GetFileName()
{
    const std::string folder = g_UiBase.GetUserPrivateDataFolder();
    if (folder.empty())
        return std::nullopt;
    std::string name = folder + std::string(kFileName);
    // Equality is refused too, for the terminator: 259 characters pass, 260 do not.
    if (name.size() >= kPathBuffer)
        return std::nullopt;
    return name;
}

int KTaskDataFile::GetPersonalRecord(char* pszBuffer, int nBufferSize)
{
    // The signed 64-bit comparison also turns away a negative buffer size; a note of 5 bytes needs
    // a buffer of 6.
    if (!pszBuffer || ms_Personal.empty() || static_cast<int64_t>(ms_Personal.size()) >= nBufferSize)
        return 0;
    ms_Personal.copy(pszBuffer, ms_Personal.size());
    pszBuffer[ms_Personal.size()] = '\0';
    return static_cast<int>(ms_Personal.size());
}

int KTaskDataFile::SetPersonalRecord(const char* pstrRecord, int nLen)
{
    // Cleared before the checks, so a null pointer or a length below 1 erases the note.
    ms_Personal.clear();
    if (!pstrRecord || nLen < 1)
        return 0;
    ms_Personal.assign(pstrRecord, static_cast<size_t>(nLen));
    return 1;
}

int KTaskDataFile::Insert(List& list, const TASK_SYSTEM_RECORD* pRecord)
{
    // ReadList stops at a length below 1, so an empty record in the file would hide those after
    // it.
    if (!pRecord || pRecord->nContentLen < 1 || !pRecord->pBuffer)
        return 0;
    // A loop, since the overloads for ready records can exceed the limit: 32 records drop to 29
    // before the new one makes 30.
    while (static_cast<int>(list.size()) >= kMaxRecords)
        list.pop_back();
    list.push_front({static_cast<int64_t>(pRecord->tTime), pRecord->uReserved,
                     std::string(pRecord->pBuffer, static_cast<size_t>(pRecord->nContentLen))});
    return 1;
}

int KTaskDataFile::Remove(List& list, int nIndex)
{
    if (!At(list, nIndex))
        return 0;
    list.erase(list.begin() + nIndex);
    return 1;
}

Bytes KTaskDataFile::Serialize()
{
    const bool bPersonal = !ms_Personal.empty();
    ByteWriter file;
    // A 10-byte note gives 14 here, then its own length 10 and the text; no note gives 0 and no
    // block.
    file.Write(TaskFileHeader{kFlag, bPersonal ? static_cast<int32_t>(ms_Personal.size() + 4) : 0,
                              GetSystemRecordCount(), GetBulletinRecordCount()});
    if (bPersonal)
        file.Write(static_cast<int32_t>(ms_Personal.size())).WriteText(ms_Personal);
    WriteList(file, ms_System);
    WriteList(file, ms_Bulletin);
    return file.Take();
}

void KTaskDataFile::ReadList(ByteReader& file, int32_t nCount, List& list)
{
    // AtEnd stops a count larger than the file holds, and a negative count reads nothing.
    for (int32_t n = 0; n < nCount && !file.AtEnd(); ++n) {
        const auto head = file.Read<TaskRecordHeader>();
        if (!head || head->nContentLen < 1)
            return;
        const auto text = file.ReadText(static_cast<uint64_t>(head->nContentLen));
        if (!text)
            return;
        list.push_back({head->tTime, head->uReserved, std::string(*text)});
    }
}

void KTaskDataFile::Parse(ByteSpan bytes)
{
    ClearAll();
    ByteReader file(bytes);
    const auto header = file.Read<TaskFileHeader>();
    if (!header || header->cFlag != kFlag)
        return;
    // A damaged personal block ends the file there: nothing after it can be trusted to start where it seems to.
    if (header->nPersonalRecordBytes != 0) {
        const auto nLen = file.Read<int32_t>();
        // The smallest block is 5, a length and one byte. Testing that first also keeps the
        // subtraction from overflowing.
        if (header->nPersonalRecordBytes < 5 || !nLen || *nLen != header->nPersonalRecordBytes - 4)
            return;
        const auto text = file.ReadText(static_cast<uint64_t>(*nLen));
        if (!text)
            return;
        ms_Personal = *text;
    }
    // Read in full even above the limit: with 40 system records, the bulletins start after the
    // fortieth.
    ReadList(file, header->nSystemRecordCount, ms_System);
    // The bulletins start where the system list ends; a system list cut short leaves no place to find them.
    if (GetSystemRecordCount() == std::max(header->nSystemRecordCount, 0))
        ReadList(file, header->nBulletinRecordCount, ms_Bulletin);
    // Only the newest records of each list are kept.
    if (ms_System.size() > kMaxRecords)
        ms_System.resize(kMaxRecords);
    if (ms_Bulletin.size() > kMaxRecords)
        ms_Bulletin.resize(kMaxRecords);
}

void KTaskDataFile::LoadData()
{
    // Runs before the file is looked for, so without an account or a file the notebook ends up
    // empty instead of keeping earlier data.
    ClearAll();
    const auto name = GetFileName();
    if (!name)
        return;
    if (const auto bytes = host::ReadFile(g_GetFullPath(*name)))
        Parse(*bytes);
}

int KTaskDataFile::SaveData()
{
    const auto name = GetFileName();
    if (!name)
        return 0;
    const host::Path path = g_GetFullPath(*name);
    // An empty notebook leaves no file, or the records deleted last would come back. Nothing is written: 0.
    if (ms_Personal.empty() && ms_System.empty() && ms_Bulletin.empty()) {
        if (host::FileExists(path))
            host::RemoveFile(path);
        return 0;
    }
    return host::SaveFile(path, Serialize()) ? 1 : 0;
}
