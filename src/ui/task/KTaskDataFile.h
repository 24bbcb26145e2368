// The task notebook's data: one personal note and two lists of records, the system tasks and the bulletins, kept per
// account in "MissionMemory.dat" of the private data folder. Engine thread only; one notebook per process.
//
// The file, little-endian and without gaps:
//
// | bytes | field                                                         |
// |-------|---------------------------------------------------------------|
// | 4     | 00 'T' 'D' 'F'                                                |
// | 4     | personal block size: 0, or the note's length + 4              |
// | 4     | system record count                                           |
// | 4     | bulletin record count                                         |
// | ...   | personal block: 4-byte length, then the note                  |
// | ...   | each record, system list first, newest first:                 |
// |       | 8-byte time (seconds since the epoch), 4-byte value of the    |
// |       | sender, 4-byte text length (1 or more), the text              |
//
// A file that is cut or damaged keeps what lies whole before the fault.
#pragma once

#include "base/container/ByteReader.h"

#include <cstdint>
#include <ctime>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

/// A record to be inserted: the text lies at pBuffer.
struct TASK_SYSTEM_RECORD {
    std::time_t tTime = 0;
    uint32_t uReserved = 0; ///< The sender's value, kept and never shown.
    int32_t nContentLen = 0;
    const char* pBuffer = nullptr;
};

/// A stored record; its text is game text (TCVN3) without a terminator.
struct KTaskRecord {
    int64_t tTime = 0;
    uint32_t uReserved = 0;
    std::string text;
};

class KTaskDataFile {
public:
    /// Each list keeps this many records; one more pushes the oldest out.
    static constexpr int kMaxRecords = 30;
    static constexpr std::string_view kFileName = "MissionMemory.dat";

    static void LoadData();
    /// 1 when every byte reached the file, else 0; an empty notebook writes nothing and removes the file.
    static int SaveData();
    static void ClearAll();

    /// "UserData\<id>\MissionMemory.dat", or nothing without an account or when it does not fit in 260 bytes.
    static std::optional<std::string> GetFileName();

    /// Copies the note and a terminating zero; 0 when there is none or the buffer can't hold both.
    static int GetPersonalRecord(char* pszBuffer, int nBufferSize);
    static int SetPersonalRecord(const char* pstrRecord, int nLen);

    static int GetSystemRecordCount() { return static_cast<int>(ms_System.size()); }
    static int GetBulletinRecordCount() { return static_cast<int>(ms_Bulletin.size()); }
    /// 0 is the newest; null outside the list.
    static const KTaskRecord* GetSystemRecord(int nIndex) { return At(ms_System, nIndex); }
    static const KTaskRecord* GetBulletinRecord(int nIndex) { return At(ms_Bulletin, nIndex); }

    /// Copies the record to the head; 0 for a null record, an empty text or no text.
    static int InsertSystemRecord(const TASK_SYSTEM_RECORD* pRecord) { return Insert(ms_System, pRecord); }
    static int InsertBulletinRecord(const TASK_SYSTEM_RECORD* pRecord) { return Insert(ms_Bulletin, pRecord); }
    /// A ready record at the head or the tail, without the limit.
    static void InsertSystemRecord(KTaskRecord record) { ms_System.push_front(std::move(record)); }
    static void InsertBulletinRecord(KTaskRecord record) { ms_Bulletin.push_front(std::move(record)); }
    static void AppendSystemRecord(KTaskRecord record) { ms_System.push_back(std::move(record)); }
    static void AppendBulletinRecord(KTaskRecord record) { ms_Bulletin.push_back(std::move(record)); }
    static int RemoveSystemRecord(int nIndex) { return Remove(ms_System, nIndex); }
    static int RemoveBulletinRecord(int nIndex) { return Remove(ms_Bulletin, nIndex); }

    /// The notebook as the file holds it, and back. Parse empties the notebook first.
    static Bytes Serialize();
    static void Parse(ByteSpan file);

private:
    using List = std::deque<KTaskRecord>;

    static const KTaskRecord* At(const List& list, int nIndex)
    {
        return nIndex >= 0 && nIndex < static_cast<int>(list.size()) ? &list[static_cast<size_t>(nIndex)] : nullptr;
    }
    static int Insert(List& list, const TASK_SYSTEM_RECORD* pRecord);
    static int Remove(List& list, int nIndex);
    static void ReadList(ByteReader& file, int32_t nCount, List& list);

    static inline std::string ms_Personal; ///< Empty: no note.
    static inline List ms_System;
    static inline List ms_Bulletin;
};
