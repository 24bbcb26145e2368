/*
 * Loads the item tables from tab-separated text files into typed records and finds records in
 * them. KLibOfBPT::Init loads one table after another; each Load walks the rows, and the
 * LoadRecord overload for the record type takes the cells in column order through a RowReader. The
 * order of the reads is therefore the file format. Lookups return pointers into the tables' own
 * storage, which a new Load or Init makes invalid, or null when nothing matches.
 */
#include "core/item/KBasPropTbl.h"

#include "base/settings/KTabFile.h"
#include "host/device/Log.h"

#include <algorithm>

namespace {

constexpr size_t kNameSize = 80;
constexpr size_t kIntroSize = 255;
constexpr size_t kScriptIntroSize = 300;

// Pairs a file with the slot of m_BPTEquipment it fills. The slot comes from eDetail and not from
// the position in the list.
struct EquipmentFile {
    EQUIPDETAILTYPE eDetail;
    std::string_view name;
};

/// In the order of loading.
constexpr EquipmentFile TABFILE_EQUIPMENT[equip_detailnum] = {
    {equip_meleeweapon, "MeleeWeapon.txt"},
    {equip_rangeweapon, "RangeWeapon.txt"},
    {equip_armor, "Armor.txt"},
    {equip_helm, "Helm.txt"},
    {equip_boots, "Boot.txt"},
    {equip_belt, "Belt.txt"},
    {equip_amulet, "Amulet.txt"},
    {equip_ring, "Ring.txt"},
    {equip_cuff, "Cuff.txt"},
    {equip_pendant, "Pendant.txt"},
    {equip_horse, "Horse.txt"},
    {equip_mask, "Mask.txt"},
    {equip_gown, "Gown.txt"},
    {equip_signet, "Signet.txt"},
    {equip_jewelry, "Jewelry.txt"},
};

/// Reads the cells of one row from left to right.
class RowReader {
public:
    RowReader(const KTabFile& table, int nRow) : m_Table(table), m_nRow(nRow) {}

    /// Whether every text was there.
    bool IsComplete() const { return m_bComplete; }
    void SeekColumn(int nColumn) { m_nColumn = nColumn; }

    void Text(std::string& text, size_t bufferSize)
    {
        text = m_Table.GetString(m_nRow, m_nColumn++, "", bufferSize);
        // Once a text is missing the row stays incomplete, whatever follows. Numbers have no such
        // check.
        m_bComplete &= !text.empty();
    }

    // The fold over the comma runs from left to right, so the arguments must stand in the order of
    // the columns.
    template <class... Ints>
    void Numbers(Ints&... numbers)
    {
        ((numbers = m_Table.GetInteger(m_nRow, m_nColumn++)), ...);
    }

    void NumberList(std::span<int> numbers)
    {
        for (int& number : numbers)
            Numbers(number);
    }

private:
    const KTabFile& m_Table;
    int m_nRow;
    int m_nColumn = 1;
    bool m_bComplete = true;
};

// Split from ReadCommon because quest items have these columns too, but one place further left, as
// they lack the particular type.
void ReadLooks(RowReader& row, KBASICPROP_ITEM& record, size_t introSize)
{
    row.Text(record.m_szImageName, kNameSize);
    row.Numbers(record.m_nObjIdx, record.m_nWidth, record.m_nHeight);
    row.Text(record.m_szIntro, introSize);
}

// Takes columns 1 to 13, so what a caller reads next begins at column 14.
void ReadCommon(RowReader& row, KBASICPROP_ITEM& record, size_t introSize = kIntroSize)
{
    row.Text(record.m_szName, kNameSize);
    row.Numbers(record.m_nItemGenre, record.m_nDetailType, record.m_nParticularType);
    ReadLooks(row, record, introSize);
    row.Numbers(record.m_nSeries, record.m_nPrice, record.m_nLevel, record.m_nStack);
}

void LoadRecord(RowReader& row, KBASICPROP_EQUIPMENT& record)
{
    ReadCommon(row, record);
    for (KEQCP_BASIC& basic : record.m_aryPropBasic)
        row.Numbers(basic.nType, basic.sRange.nMin, basic.sRange.nMax);
    for (KEQCP_REQ& requirement : record.m_aryPropReq)
        row.Numbers(requirement.nType, requirement.nPara);
}

void LoadRecord(RowReader& row, KBASICPROP_EQUIPMENT_GOLD& record)
{
    // The cast selects the overload for plain equipment; without it the function would call itself
    // without end.
    LoadRecord(row, static_cast<KBASICPROP_EQUIPMENT&>(record));
    row.NumberList(record.m_defMagicAttribs);
    row.Numbers(record.m_Group, record.m_GroupEx, record.m_NoSeri);
    row.NumberList(record.m_defMagicEx);
}

void LoadRecord(RowReader& row, KBASICPROP_MEDICINE& record)
{
    ReadCommon(row, record);
    for (KMEDATTRIB& effect : record.m_aryAttrib)
        row.Numbers(effect.nAttrib, effect.nValue, effect.nTime);
}

void LoadRecord(RowReader& row, KBASICPROP_QUEST& record)
{
    row.Text(record.m_szName, kNameSize);
    row.Numbers(record.m_nItemGenre, record.m_nDetailType);
    ReadLooks(row, record, kIntroSize);
    row.Numbers(record.m_bSale, record.m_nStack);
}

void LoadRecord(RowReader& row, KBASICPROP_MAGICSCRIPT& record)
{
    constexpr int kNoSaleColumn = 43;
    ReadCommon(row, record, kScriptIntroSize);
    row.Text(record.m_szScript, kNameSize);
    row.Numbers(record.m_nValue1, record.m_nValue2, record.m_nValue3, record.m_nValue4, record.m_nValue5,
                record.m_nValue6, record.m_nCount);
    // The reads so far end at column 21, so columns 22 to 42 are skipped here.
    row.SeekColumn(kNoSaleColumn);
    row.Numbers(record.m_bNoSale);
}

void LoadRecord(RowReader& row, KMAGICATTRIB_TABFILE& record)
{
    row.Text(record.m_szName, kNameSize);
    row.Numbers(record.m_nPos, record.m_nClass, record.m_nLevel, record.m_MagicAttrib.nPropKind);
    for (KMINMAXPAIR& range : record.m_MagicAttrib.aryRange)
        row.Numbers(range.nMin, range.nMax);
    row.Text(record.m_szIntro, kIntroSize);
    row.NumberList(record.m_DropRate);
}

template <class Record, class Predicate>
const Record* FindFirst(const std::vector<Record>& records, Predicate matches)
{
    // If several records match, the first in the file wins.
    const auto found = std::ranges::find_if(records, matches);
    return found != records.end() ? &*found : nullptr;
}

uint32_t ScriptKey(int nDetailType, int nParticular)
{
    // Detail type 6 with particular type 1 gives 0x00060001. The particular type has to lie
    // between 0 and 65535, or it would run into the bits of the detail type.
    return static_cast<uint32_t>(nDetailType) << 16 | static_cast<uint32_t>(nParticular);
}

} // namespace

template <class Record>
bool KBasicPropertyTable<Record>::Load(std::string_view fileName)
{
    // The old records go first, so a failed load does not leave the previous contents behind.
    ReleaseMemory();
    KTabFile table;
    // Row 1 holds no record, so a table of one row counts as empty.
    if (!table.Load(fmt::format(R"(\settings\item\{})", fileName)) || table.GetHeight() <= 1) {
        host::LogError("The item table {} is missing or empty", fileName);
        return false;
    }
    for (int nRow = 2; nRow <= table.GetHeight(); ++nRow) {
        RowReader row(table, nRow);
        Record record;
        LoadRecord(row, record);
        // One incomplete row ends the whole load. The rows read before it stay in m_Records, so
        // callers have to go by the return value.
        if (!row.IsComplete()) {
            host::LogError("Row {} of the item table {} lacks a text", nRow, fileName);
            return false;
        }
        m_Records.push_back(std::move(record));
    }
    return true;
}

// The body of Load is visible in this file alone, so each record type needs its instantiation here
// for other files to link against it. A new table type needs a line too.
template class KBasicPropertyTable<KBASICPROP_EQUIPMENT>;
template class KBasicPropertyTable<KBASICPROP_EQUIPMENT_GOLD>;
template class KBasicPropertyTable<KBASICPROP_MEDICINE>;
template class KBasicPropertyTable<KBASICPROP_QUEST>;
template class KBasicPropertyTable<KBASICPROP_MAGICSCRIPT>;
template class KBasicPropertyTable<KMAGICATTRIB_TABFILE>;

const KBASICPROP_EQUIPMENT* KBPT_Equipment::FindRecord(int nDetailType, int nParticularType, int nLevel) const
{
    return FindFirst(m_Records, [&](const KBASICPROP_ITEM& record) {
        return record.m_nDetailType == nDetailType && record.m_nParticularType == nParticularType &&
               record.m_nLevel == nLevel;
    });
}

const KBASICPROP_MEDICINE* KBPT_Medicine::FindRecord(int nDetailType, int nLevel) const
{
    // The particular type plays no part in finding a medicine.
    return FindFirst(m_Records, [&](const KBASICPROP_ITEM& record) {
        return record.m_nDetailType == nDetailType && record.m_nLevel == nLevel;
    });
}

const KBASICPROP_QUEST* KBPT_Quest::FindRecord(int nDetailType) const
{
    return FindFirst(m_Records, [&](const KBASICPROP_ITEM& record) { return record.m_nDetailType == nDetailType; });
}

bool KBPT_MAScript::Load(std::string_view fileName)
{
    const bool bLoaded = KBasicPropertyTable::Load(fileName);
    // The index is rebuilt after a failed load as well, because its numbers refer to positions in
    // m_Records and must not outlive the old ones. If two records share a key, the later one wins,
    // unlike in FindFirst.
    m_mapMAScript.clear();
    for (int i = 0; i < NumOfEntries(); ++i)
        m_mapMAScript[ScriptKey(m_Records[i].m_nDetailType, m_Records[i].m_nParticularType)] = i;
    return bLoaded;
}

const KBASICPROP_MAGICSCRIPT* KBPT_MAScript::FindRecord(int nDetailType, int nParticular) const
{
    const auto found = m_mapMAScript.find(ScriptKey(nDetailType, nParticular));
    return found != m_mapMAScript.end() ? GetRecord(found->second) : nullptr;
}

std::array<std::array<int, MATF_CBDR>, 2> KBPT_MagicAttrib_TF::GetMACount() const
{
    std::array<std::array<int, MATF_CBDR>, 2> counts{};
    for (const KMAGICATTRIB_TABFILE& record : m_Records) {
        // Counts, for each column of the drop rates, the records whose rate there is not 0. The
        // first index is 1 for records with m_nPos 0 and 0 for all others, so a record with m_nPos
        // 0 and the rates 5, 0 adds one to counts[1][0] and nothing to counts[1][1].
        for (int k = 0; k < MATF_CBDR; ++k)
            counts[record.m_nPos == 0 ? 1 : 0][k] += record.m_DropRate[k] != 0;
    }
    return counts;
}

bool KLibOfBPT::Init()
{
    *this = KLibOfBPT();
    // The library was emptied just before, and the first file that fails ends the loading. After a
    // false result the later tables are empty, not left over from an earlier Init.
    for (const EquipmentFile& file : TABFILE_EQUIPMENT) {
        if (!m_BPTEquipment[file.eDetail].Load(file.name))
            return false;
    }
    return m_NewGoldItem.Load("GoldEquip.txt") && m_BPTMedicine.Load("potion.txt") &&
           m_BPTMAScript.Load("magicscript.txt") && m_BPTQuest.Load("questkey.txt") &&
           m_BPTMagicAttrib.Load("magicattrib.txt");
}

const KBPT_Equipment* KLibOfBPT::EquipmentTable(int nDetailType) const
{
    // Checks the detail type for the three functions below, which turn the null of an unknown type
    // into null or a count of 0.
    return nDetailType >= 0 && nDetailType < equip_detailnum ? &m_BPTEquipment[nDetailType] : nullptr;
}

const KBASICPROP_EQUIPMENT* KLibOfBPT::GetEquipmentRecord(int nDetailType, int64_t i) const
{
    const KBPT_Equipment* pTable = EquipmentTable(nDetailType);
    return pTable ? pTable->GetRecord(i) : nullptr;
}

int KLibOfBPT::GetEquipmentRecordNumber(int nDetailType) const
{
    const KBPT_Equipment* pTable = EquipmentTable(nDetailType);
    return pTable ? pTable->NumOfEntries() : 0;
}

const KBASICPROP_EQUIPMENT* KLibOfBPT::FindEquipmentRecord(int nDetailType, int nParticularType, int nLevel) const
{
    const KBPT_Equipment* pTable = EquipmentTable(nDetailType);
    return pTable ? pTable->FindRecord(nDetailType, nParticularType, nLevel) : nullptr;
}
