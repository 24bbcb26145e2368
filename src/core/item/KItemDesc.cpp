// The long description of an item.
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "core/item/GoldSet.h"
#include "core/item/ItemText.h"
#include "core/item/KItemSet.h"
#include "core/player/KPlayer.h"
#include "core/shell/KCore.h"
#include "core/skill/KMagicDesc.h"
#include "core/skill/KSkillManager.h"

namespace {

constexpr int kServerDescLineLength = 50;
constexpr size_t kExDescriptSize = 128;
constexpr int kMinutesPerDay = 24 * 60;

std::string_view EquipDetailName(int nType)
{
    // Indexed by EQUIPDETAILTYPE, so the order must follow that enum.
    static const char* const g_EquipDetailName[equip_detailnum] = {
        "Không"_tcvn,    "Vũ khí"_tcvn,    "Y Phục"_tcvn,    "Nhẫn"_tcvn,    "Hạng Liên"_tcvn,
        "Ngoa tử "_tcvn, "Thắt lưng"_tcvn, "Đỉnh Mạo"_tcvn,  "Hộ uyển"_tcvn, "Ngọc bội"_tcvn,
        "Ngựa"_tcvn,     "Mặt nạ"_tcvn,    "Phi phong"_tcvn, "ấn"_tcvn,      "Trang sức"_tcvn,
    };
    // Type 0 gets empty text although it has an entry, as do types from equip_detailnum up.
    return nType >= 1 && nType < equip_detailnum ? g_EquipDetailName[nType] : "";
}

/// The two parts that activate an ITEM_PART; null when it needs none.
const char* ActivatingParts(int nPart)
{
    // Ten parts share five answers, two parts to each. Any other place, such as the -1 of an item
    // that is not worn, gives null, and Footer then leaves out its hint.
    switch (nPart) {
    case itempart_head:
    case itempart_weapon: return "dây chuyền và y phục"_tcvn;
    case itempart_body:
    case itempart_amulet: return "nhẫn dưới và thắt lưng"_tcvn;
    case itempart_belt:
    case itempart_ring2: return "ngọc bội và hộ uyển"_tcvn;
    case itempart_foot:
    case itempart_ring1: return "vũ khí và mũ nón"_tcvn;
    case itempart_cuff:
    case itempart_pendant: return "hài và nhẫn trên"_tcvn;
    default: return nullptr;
    }
}

/// Writes the sections of one description, from top to bottom.
class Description {
public:
    // Keeps references to the item and the options, so both must outlive this object. GetDesc uses
    // it only as a temporary within one statement.
    Description(const KItem& item, const KItemDescOptions& options)
        : m_Item(item), m_Options(options), m_Player(LocalPlayer())
    {
    }

    // Each section appends to m_Text, and a colour tag may be left open for the text after it.
    // Moving a section can therefore change the colours of its neighbours as well as the order.
    std::string Write()
    {
        Title();
        Appearance();
        ExtraDescription();
        Lock();
        Price();
        Series();
        Line("<color=White>", m_Item.m_CommonAttrib.szIntro);
        BaseAttribs();
        Requirements();
        // Script items use the magic slots for data of their own, which ScriptItem interprets by
        // detail and particular type. MagicAttribs would show the same slots as ordinary
        // attributes.
        if (m_Item.GetGenre() == item_magicscript) {
            ScriptItem();
        } else {
            MagicAttribs();
            GoldAttribs();
        }
        if (m_Item.m_BagCount >= 0)
            Print("Còn dư:  <color=yellow>%d<color>\n"_tcvn, m_Item.m_BagCount);
        EquipSkills();
        SetMembers();
        Footer();
        // Hands the text over without a copy and leaves m_Text unspecified, so Write is good for
        // one call per object.
        return std::move(m_Text);
    }

private:
    template <typename... Args>
    void Print(std::string_view format, const Args&... args)
    {
        m_Text += FormatText(format, args...);
    }

    void Line(std::string_view prefix, std::string_view text) { m_Text.append(prefix).append(text) += '\n'; }

    void LineIfAny(std::string_view prefix, std::string_view text)
    {
        if (!text.empty())
            Line(prefix, text);
    }

    static std::string AttribText(const KMagicAttrib& attrib)
    {
        // A type of 0 or less marks an empty slot. Its empty text is what makes LineIfAny drop the
        // whole line, colour prefix included.
        return attrib.nAttribType > 0 ? g_MagicDesc.GetDesc(attrib) : std::string();
    }

    static const char* RequirementColor(bool bMet) { return bMet ? "<color=White>" : "<color=Red>"; }

    bool HasLevelAndSeries() const { return m_Item.IsEquipment() || m_Item.GetGenre() == item_magicscript; }

    const char* NameColor() const
    {
        // The tests run from the strongest claim to the weakest: damage hides the kind, and gold
        // or violet hides blue. This answer also carries a visible label that stands before the
        // name.
        if (m_Item.GetGenre() == item_damaged)
            return "<color=Red><Trang bị tổn hại>"_tcvn;
        if (m_Item.GetGenre() != item_equip)
            return m_Item.m_CommonAttrib.bCanSale ? "<color=White>" : "<color=Yellow>";
        if (m_Item.IsGoldOrPlatinum())
            return "<color=Yellow>";
        if (m_Item.GetKind() == ITEM_VIOLET)
            return "<color=Violet>";
        const int nDetail = m_Item.GetDetailType();
        // Blue needs a first magic attribute and a detail type before equip_horse, so horses,
        // masks, gowns, signets and jewelry do not turn blue.
        if (m_Item.m_aryMagicAttrib[0].nAttribType != 0 && nDetail >= 0 && nDetail < equip_horse)
            return "<color=Blue>";
        return nDetail == equip_signet ? "<color=Yellow>" : "<color=White>";
    }

    void Title()
    {
        m_Text.append(NameColor()).append(m_Item.GetName());
        // Platinum shows its level as a plus figure, even +0. Others show a level only when they
        // are equipment or a script item and it is not 0.
        if (m_Item.GetKind() == ITEM_PLATINUM)
            Print(" +%d", m_Item.GetLevel());
        else if (HasLevelAndSeries() && m_Item.GetLevel() != 0)
            Print(" [Cấp %d]"_tcvn, m_Item.GetLevel());
        m_Text += '\n';
    }

    void Appearance()
    {
        if (m_Item.m_nMaskLevel == 0)
            return;
        Print("<color=orange>Ngoại ảnh <Cấp %d> Thời hạn: "_tcvn, m_Item.m_nMaskLevel);
        if (m_Item.m_bMaskPerm)
            m_Text += "Vĩnh viễn\n"_tcvn;
        else if (m_Item.m_nMaskRemainDay > 0)
            Print("%d ngày\n"_tcvn, m_Item.m_nMaskRemainDay);
        else
            m_Text += "sắp hết hạn\n"_tcvn;
    }

    void ExtraDescription()
    {
        if (m_Item.m_nExDescID == 0)
            return;
        // Read on first use and kept in the item, which is possible on a const item because the
        // field is mutable. Code that changes m_nExDescID afterwards must clear the text, or the
        // old one stays.
        if (m_Item.m_szExDescript.empty())
            m_Item.m_szExDescript = g_ItemExDescFile.GetString(m_Item.m_nExDescID, 1, "", kExDescriptSize);
        LineIfAny("", m_Item.m_szExDescript);
    }

    void Lock()
    {
        const uint32_t nMinutes = m_Item.m_RemainUnlockTime;
        // The waiting time shows only when no lock bit is set; 125 minutes read as 2 hours 5
        // minutes. With both bits set, the insured text wins.
        if (m_Item.m_bLock == 0 && nMinutes != 0)
            Print("<color=Green>Thời gian chờ mở khóa: %d giờ %d phút\n"_tcvn, nMinutes / 60, nMinutes % 60);
        else if (m_Item.m_bLock & ITEM_LOCK_INSURED)
            m_Text += "<color=Green>Vật phẩm này đã được khóa bảo hiểm\n"_tcvn;
        else if (m_Item.m_bLock & ITEM_LOCK_FOREVER)
            m_Text += "<color=Green>Vật phẩm này đã được khóa bảo hiểm vĩnh viễn\n"_tcvn;
    }

    void Price()
    {
        // A price of 0 is still shown; only a negative one suppresses the line.
        if (!m_Options.bShowPrice || m_Options.nPrice < 0)
            return;
        int64_t nPrice = m_Options.nPrice;
        const int nRate = ItemSet.m_sRepairParam.nSaleRate;
        // The rate can only lower the price: 250 at a rate of 80 becomes 200, while a rate of 100
        // or more changes nothing. The product is taken in 64 bits so that a large price does not
        // overflow.
        if (!m_Options.bNpcShop && nRate < 100)
            nPrice = nPrice * nRate / 100;
        // The currency's name alone decides the colour: any name that contains these two letters
        // counts as coins.
        const bool bCoins = m_Options.szPriceName.find("Xu") != std::string_view::npos;
        m_Text += "<color=White>";
        Print(bCoins ? "<color=Fire>Giá: %d %s<color>\n"_tcvn : "Giá: %d %s\n"_tcvn, nPrice, m_Options.szPriceName);
    }

    void Series()
    {
        static const char* const kNames[series_num] = {
            "<color=Metal>Kim",     "<color=Wood>Mộc"_tcvn,   "<color=Water>Thủy"_tcvn,
            "<color=Fire>Hỏa"_tcvn, "<color=Earth>Thổ "_tcvn,
        };
        // The series is stored unsigned, so the upper bound is enough to protect the index. The
        // line break below is written even when no series is shown.
        if (HasLevelAndSeries() && m_Item.GetSeries() < series_num)
            Print("<color=White>Thuộc tính ngũ hành: %s"_tcvn, kNames[m_Item.GetSeries()]);
        m_Text += '\n';
    }

    void BaseAttribs()
    {
        for (const KMagicAttrib& attrib : m_Item.m_aryBaseAttrib) {
            // Durability is the one base attribute not described by its own text, since the
            // current value lives in m_nCurrentDur, outside the attribute.
            if (attrib.nAttribType != magic_durability_v)
                LineIfAny("", AttribText(attrib));
            else if (m_Item.m_nCurrentDur == NO_DURABILITY)
                m_Text += "<color=Yellow>Không thể phá hủy<color=White>\n"_tcvn;
            else
                Print("Độ bền: %3d / %3d\n"_tcvn, m_Item.m_nCurrentDur, m_Item.GetMaxDurability());
        }
    }

    void Requirements()
    {
        // An empty slot yields no text, so its colour does not matter.
        for (const KMagicAttrib& attrib : m_Item.m_aryRequireAttrib)
            LineIfAny(RequirementColor(m_Player.m_ItemList.EnoughAttrib(attrib)), AttribText(attrib));

        if (m_Item.IsEquipment() && m_Item.m_ReqTransLife != 0) {
            // The rebirth requirement is kept outside the six slots. Wrapping it in a temporary
            // attribute lets EnoughAttrib judge it like the others.
            const KMagicAttrib rebirths{magic_require_translife, {m_Item.m_ReqTransLife, 0, 0}};
            m_Text += RequirementColor(m_Player.m_ItemList.EnoughAttrib(rebirths));
            Print("Yêu cầu trùng sinh: %d trở lên\n"_tcvn, m_Item.m_ReqTransLife);
        }
    }

    void MagicAttribs()
    {
        for (int i = 0; i < ITEM_MAGIC_ATTRIBS; ++i) {
            const KMagicAttrib& attrib = m_Item.m_aryMagicAttrib[i];
            // Even slots are always active. Odd slots 1, 3 and 5 are hidden attributes 0, 1 and 2,
            // so with nActiveAttrib at 2, slots 1 and 3 are lit and slot 5 is dim.
            const bool bActive = i % 2 == 0 || i / 2 < m_Options.nActiveAttrib;
            if (m_Item.GetKind() == ITEM_VIOLET) {
                // Violet items show an empty slot as not yet inlaid, where other kinds skip it.
                if (attrib.nAttribType < 1)
                    m_Text += "<color=Yellow>Chưa khảm nạm\n"_tcvn;
                else
                    Line(bActive ? "<color=Violet>" : "<color=DViolet>", AttribText(attrib));
                // For violet items nLuck is the number of slots: 3 stops the loop after i = 2. A
                // value of 0 matches no slot, so all six are listed.
                if (i + 1 == m_Item.m_GeneratorParam.nLuck)
                    break;
            } else if (m_Item.IsGoldOrPlatinum()) {
                LineIfAny(bActive ? "<color=Yellow>" : "<color=DYellow>", AttribText(attrib));
            } else {
                LineIfAny(bActive ? "<color=HBlue>" : "<color=DBlue>", AttribText(attrib));
            }
        }
    }

    /// Answers whether the attribute has a line.
    bool SmeltLine(const KMagicAttrib& attrib)
    {
        const std::string text = AttribText(attrib);
        if (!text.empty())
            Print("<color=White>%s<color>\n", text);
        return !text.empty();
    }

    void GoldAttribs()
    {
        if (!m_Item.IsGoldOrPlatinum())
            return;
        bool bSmelted = false;
        // The compound assignment does not short-circuit, so SmeltLine writes every attribute even
        // after the first has succeeded.
        for (const KMagicAttrib& attrib : m_Item.m_arySmeltAttrib)
            bSmelted |= SmeltLine(attrib);

        // The colour depends on the local player's equipment list, not on this item, and is the
        // same for both expand attributes.
        const char* const pszColor = m_Player.m_ItemList.m_bAllInfect ? "<color=MagicEx>" : "<color=DYellow>";
        for (int i = 0; i < ITEM_EXPAND_ATTRIBS; ++i) {
            const std::string text = AttribText(m_Item.m_aryExpandAttrib[i]);
            // The break comes before the text, so the last line stays open here. After smelted
            // lines, the first expand attribute gets a further break to set it apart.
            if (!text.empty())
                m_Text.append(i == 0 && bSmelted ? "\n\n" : "\n").append(pszColor).append(text);
        }
    }

    bool IsScriptItem(int nDetail, int nFirst, int nLast) const
    {
        // Both ends of the range are included.
        return m_Item.GetDetailType() == nDetail && m_Item.GetParticular() >= nFirst && m_Item.GetParticular() <= nLast;
    }

    void ScriptItem()
    {
        // The ranges do not overlap, so their order is free. A script item outside them gets no
        // section here.
        if (IsScriptItem(1, 200, 205))
            AttribOre(true);
        else if (IsScriptItem(2, 1715, 1720) || IsScriptItem(1, 2894, 2894) || IsScriptItem(1, 2944, 2944))
            AttribOre(false);
        else if (IsScriptItem(2, 3560, 3809))
            SmeltStone();
        else if (IsScriptItem(1, 239, 391))
            AtlasPage();
    }

    /// An ore that carries one attribute, to be set into equipment.
    void AttribOre(bool bShowFit)
    {
        const int nType = m_Item.m_aryMagicAttrib[0].nAttribType;
        if (nType == 0)
            return;
        // The table is loaded afresh for each such description and dropped afterwards. Its row is
        // looked up by the attribute type written as text, and the cells by column heading.
        KTabFile table;
        table.Load(R"(\Settings\item\magicattriblevel_index.txt)");
        const int nRow = table.FindRow(std::to_string(nType));
        LineIfAny("<color=HBlue>Thuộc tính: "_tcvn, table.GetCell(nRow, "DESC"));
        if (m_Item.GetLevel() != 0)
            Print("<color=HBlue>Phẩm chất thuộc tính: <color=Yellow>%d\n"_tcvn, m_Item.GetLevel());
        if (bShowFit)
            LineIfAny("<color=Metal>Loại trang bị có thể khảm nạm: "_tcvn, table.GetCell(nRow, "FIT_EQUIP"));
    }

    /// Its slots hold its attribute, then as their types its grade and the kinds of equipment that take it.
    void SmeltStone()
    {
        const auto& slots = m_Item.m_aryMagicAttrib;
        if (slots[1].nAttribType > 0)
            Print("\n<color=HBlue>Phẩm chất: cấp %d\n"_tcvn, slots[1].nAttribType);
        SmeltLine(slots[0]);
        // Stops at the first type below 1, so the kinds must be stored without gaps from slot 2:
        // types 3, 5, 0 and 7 name only the ring and the boots.
        for (size_t i = 2; i < slots.size() && slots[i].nAttribType >= 1; ++i) {
            Print("<color=Yellow>Loại trang bị có thể dung luyện: %s<color>\n"_tcvn,
                  EquipDetailName(slots[i].nAttribType));
        }
    }

    void AtlasPage()
    {
        enum { kParticular = 4, kText = 5 };
        // The height itself is a valid row, hence the inclusive bound. The first matching row
        // wins, and without a match nothing is written.
        for (int nRow = 2; nRow <= g_AtlasFile.GetHeight(); ++nRow) {
            if (g_AtlasFile.GetInteger(nRow, kParticular) == m_Item.GetParticular()) {
                Line("", g_AtlasFile.GetCell(nRow, kText));
                return;
            }
        }
    }

    void EquipSkills()
    {
        for (int i = 0; i < ITEM_EQUIP_SKILLS; ++i) {
            // A stored level below 1 counts as 1, both for finding the skill and in the line
            // shown. A slot whose id finds no skill is skipped.
            const int nLevel = std::max(m_Item.m_nEquipSkillLevel[i], 1);
            const KSkill* pSkill = g_SkillManager.GetOrdinSkill(m_Item.m_nEquipSkillID[i], nLevel);
            if (!pSkill)
                continue;
            Print("<color=Green>kỹ năng bị động [%s] [Cấp %d]\n"_tcvn, pSkill->m_szName, nLevel);
            // The delay is mentioned only for missile and melee skills, and only when it is
            // positive.
            const bool bAttack =
                pSkill->GetSkillStyle() == SKILL_SS_Missles || pSkill->GetSkillStyle() == SKILL_SS_Melee;
            if (bAttack && m_Item.m_nEquipSkillTime[i] > 0)
                Print("<color=Green>Triển khai sau: %d giây\n"_tcvn, m_Item.m_nEquipSkillTime[i]);
        }
    }

    void SetMembers()
    {
        const std::vector<GoldSetMember> members = ListGoldSetMembers(m_Item);
        if (!members.empty())
            m_Text += "\n\n";
        for (const GoldSetMember& member : members) {
            // Members are judged against what the local player wears, so the same item can show
            // different colours as equipment changes.
            const bool bWorn = m_Player.m_ItemList.IsLight(member.nDetailType, m_Item.m_CommonAttrib.nGroup,
                                                           member.nNumberSeri, member.nRowNum, member.name);
            Line(bWorn ? "<color=Green>" : "<color=DGreen>", member.name);
        }
    }

    void Footer()
    {
        if (m_Item.m_RichValue > 0)
            Print("\n<color=yellow>Trị số tài phú binh giáp:<color> <color=Green>%d<color>"_tcvn, m_Item.m_RichValue);
        m_Text += "<color=Yellow>";
        if (const char* pszParts = ActivatingParts(m_Item.m_Place))
            Print("\nCần hệ %s của %s để kích thuộc tính âm."_tcvn, ReturnSupportSeries(m_Item.GetSeries()), pszParts);

        // The names must keep the order of m_shExpDate, year first; the line itself prints the day
        // first.
        const auto [nYear, nMonth, nDay, nHour, nMinute] = m_Item.m_shExpDate;
        if (nYear != 0)
            Print("\n<color=Fire>Hạn sử dụng:  %02d-%02d-%04d  %02d:%02d:00"_tcvn, nDay, nMonth, nYear, nHour, nMinute);
        if (m_Options.bPriced)
            KItemAppendPriced(m_Item, m_Text);
        if (const int nLeft = m_Options.nMarketDate; nLeft > 0) {
            // Splits the minutes into days, hours and minutes: 3005 gives 2 days, then 125 minutes
            // are left, which is 2 hours and 5 minutes.
            Print("\n<color=Fire>Thời gian bán vật phẩm: %d ngày %02d giờ \n%02d phút 00 giây"_tcvn,
                  nLeft / kMinutesPerDay, nLeft % kMinutesPerDay / 60, nLeft % 60);
        }
        if (!m_Item.m_szItemChatName.empty())
            Print("\n<color=Metal>Vật phẩm của:<color><color=Orange> %s "_tcvn, m_Item.m_szItemChatName);
    }

    const KItem& m_Item;
    const KItemDescOptions& m_Options;
    const KPlayer& m_Player;
    std::string m_Text;
};

} // namespace

std::string KItem::GetDesc(const KItemDescOptions& options) const
{
    // Built anew on each call, so it reflects the current options and the player's present
    // equipment.
    if (!m_pszDesc)
        return Description(*this, options).Write();
    // Works on a copy, so that the stall price is not added to the stored text again with each
    // call. Of the options, only bPriced counts here.
    std::string text = *m_pszDesc;
    if (options.bPriced)
        KItemAppendPriced(*this, text);
    return text;
}

void KItem::AddDesc(std::string_view text)
{
    // Cuts the text at the first NUL, or keeps it whole when there is none, before breaking it
    // into lines. Even an empty text sets m_pszDesc and so replaces the built description until
    // the item is reset.
    m_pszDesc = BreakItemText(text.substr(0, text.find('\0')), kServerDescLineLength);
}
