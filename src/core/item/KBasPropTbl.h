/// The tables below \settings\item from which every item is built. Read-only once loaded; engine thread.
///
/// Record i is row i + 2, and a record's fields lie in the order of their columns. An empty number reads as 0, but an
/// empty text ends the table: that row and those after it are missing.
#pragma once

#include "core/item/KItem.h"

#include <map>
#include <vector>

struct KMINMAXPAIR {
    int nMin = 0;
    int nMax = 0;
};

struct KEQCP_BASIC {
    int nType = 0;
    KMINMAXPAIR sRange;
};

struct KEQCP_REQ {
    int nType = 0;
    int nPara = 0;
};

/// The first thirteen columns of an item table. The quest table has no particular type, series, price or level.
struct KBASICPROP_ITEM {
    std::string m_szName;
    int m_nItemGenre = 0;
    int m_nDetailType = 0;
    int m_nParticularType = 0;
    std::string m_szImageName;
    int m_nObjIdx = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::string m_szIntro;
    int m_nSeries = 0;
    int m_nPrice = 0;
    int m_nLevel = 0;
    int m_nStack = 0;
};

struct KBASICPROP_EQUIPMENT : KBASICPROP_ITEM {
    std::array<KEQCP_BASIC, ITEM_BASE_ATTRIBS> m_aryPropBasic;
    std::array<KEQCP_REQ, ITEM_REQUIRE_ATTRIBS> m_aryPropReq;
};

struct KBASICPROP_EQUIPMENT_GOLD : KBASICPROP_EQUIPMENT {
    std::array<int, ITEM_MAGIC_ATTRIBS> m_defMagicAttribs{}; ///< Ids in the gold magic table; 0 for none.
    int m_Group = 0;
    int m_GroupEx = 0;
    int m_NoSeri = 0;
    std::array<int, ITEM_EXPAND_ATTRIBS> m_defMagicEx{};
};

struct KMEDATTRIB {
    int nAttrib = 0;
    int nValue = 0;
    int nTime = 0;
};

struct KBASICPROP_MEDICINE : KBASICPROP_ITEM {
    std::array<KMEDATTRIB, 2> m_aryAttrib;
};

struct KBASICPROP_QUEST : KBASICPROP_ITEM {
    enum Sale { kNotForSale, kForSale, kNotToNpcs };
    int m_bSale = kNotForSale;
};

struct KBASICPROP_MAGICSCRIPT : KBASICPROP_ITEM {
    std::string m_szScript;
    int m_nValue1 = 0;
    int m_nValue2 = 0;
    int m_nValue3 = 0;
    int m_nValue4 = 0;
    int m_nValue5 = 0; ///< Whether it may lie on the quick-use bar.
    int m_nValue6 = 0;
    int m_nCount = 0;  ///< The largest stack; m_nStack is not read.
    int m_bNoSale = 0; ///< Column 43.
};

struct KMACP {
    int nPropKind = 0;
    std::array<KMINMAXPAIR, 3> aryRange;
};

/// The kinds of equipment for which a magic attribute has a drop rate.
inline constexpr int MATF_CBDR = 11;

struct KMAGICATTRIB_TABFILE {
    std::string m_szName;
    int m_nPos = 0; ///< 0 for a suffix.
    int m_nClass = 0;
    int m_nLevel = 0;
    KMACP m_MagicAttrib;
    std::string m_szIntro;
    std::array<int, MATF_CBDR> m_DropRate{};
};

template <class Record>
class KBasicPropertyTable {
public:
    /// False when the file is missing, has no records or holds a bad one. The records before a bad one are kept.
    bool Load(std::string_view fileName);
    void ReleaseMemory() { m_Records.clear(); }
    int NumOfEntries() const { return static_cast<int>(m_Records.size()); }
    const Record* GetRecord(int64_t i) const
    {
        return i >= 0 && i < NumOfEntries() ? &m_Records[static_cast<size_t>(i)] : nullptr;
    }

protected:
    std::vector<Record> m_Records;
};

class KBPT_Equipment : public KBasicPropertyTable<KBASICPROP_EQUIPMENT> {
public:
    const KBASICPROP_EQUIPMENT* FindRecord(int nDetailType, int nParticularType, int nLevel) const;
};

using KBPT_Equipment_Gold = KBasicPropertyTable<KBASICPROP_EQUIPMENT_GOLD>;

class KBPT_Medicine : public KBasicPropertyTable<KBASICPROP_MEDICINE> {
public:
    const KBASICPROP_MEDICINE* FindRecord(int nDetailType, int nLevel) const;
};

class KBPT_Quest : public KBasicPropertyTable<KBASICPROP_QUEST> {
public:
    const KBASICPROP_QUEST* FindRecord(int nDetailType) const;
};

class KBPT_MAScript : public KBasicPropertyTable<KBASICPROP_MAGICSCRIPT> {
public:
    bool Load(std::string_view fileName);
    /// Of two rows with the same types, the later.
    const KBASICPROP_MAGICSCRIPT* FindRecord(int nDetailType, int nParticular) const;

private:
    std::map<uint32_t, int> m_mapMAScript;
};

class KBPT_MagicAttrib_TF : public KBasicPropertyTable<KMAGICATTRIB_TABFILE> {
public:
    /// How many prefixes, and how many suffixes, can drop on each kind of equipment.
    std::array<std::array<int, MATF_CBDR>, 2> GetMACount() const;
};

/// Every getter answers null for a record that is missing.
class KLibOfBPT {
public:
    /// Stops at the first table that fails; those after it stay empty.
    bool Init();

    /// From the table of an EQUIPDETAILTYPE.
    const KBASICPROP_EQUIPMENT* GetEquipmentRecord(int nDetailType, int64_t i) const;
    int GetEquipmentRecordNumber(int nDetailType) const;
    const KBASICPROP_EQUIPMENT* FindEquipmentRecord(int nDetailType, int nParticularType, int nLevel) const;

    const KBASICPROP_EQUIPMENT_GOLD* GetNewGoldRecord(int i) const { return m_NewGoldItem.GetRecord(i); }
    int GetNewGoldRecordNumber() const { return m_NewGoldItem.NumOfEntries(); }
    const KBASICPROP_MEDICINE* GetMedicineRecord(int64_t i) const { return m_BPTMedicine.GetRecord(i); }
    int GetMedicineRecordNumber() const { return m_BPTMedicine.NumOfEntries(); }
    const KBASICPROP_QUEST* GetQuestRecord(int i) const { return m_BPTQuest.GetRecord(i); }
    int GetQuestRecordNumber() const { return m_BPTQuest.NumOfEntries(); }
    const KMAGICATTRIB_TABFILE* GetMARecord(int i) const { return m_BPTMagicAttrib.GetRecord(i); }
    int GetMARecordNumber() const { return m_BPTMagicAttrib.NumOfEntries(); }
    const KBASICPROP_MAGICSCRIPT* GetMAScriptRecord(int nDetailType, int nParticular) const
    {
        return m_BPTMAScript.FindRecord(nDetailType, nParticular);
    }

private:
    const KBPT_Equipment* EquipmentTable(int nDetailType) const;

    std::array<KBPT_Equipment, equip_detailnum> m_BPTEquipment;
    KBPT_Equipment_Gold m_NewGoldItem;
    KBPT_Medicine m_BPTMedicine;
    KBPT_MAScript m_BPTMAScript;
    KBPT_Quest m_BPTQuest;
    KBPT_MagicAttrib_TF m_BPTMagicAttrib;
};
