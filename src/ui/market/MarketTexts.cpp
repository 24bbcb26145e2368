/*
 * Two stores back these functions, one of texts and one of attributes. Both fill themselves with
 * built-in values on first use, so the getters work before a scheme file is read. A CtText value
 * indexes the default table and the live copy alike. Attribute names run parallel to the attribute
 * list: a new list drops them, and the next request for a name reads the descriptions again.
 * CtLoadTexts starts from the defaults by itself, but CtLoadAttrList leaves the list alone when it
 * refuses a file, so going back to the built-in attributes takes CtResetAttrList.
 */
#include "ui/market/MarketTexts.h"

#include "base/settings/KIniFile.h"
#include "base/text/Literals.h"

#include <array>
#include <vector>

namespace {

constexpr size_t kMaxTextBytes = 191;
constexpr size_t kMaxAttrKeyBytes = 47;
constexpr size_t kMaxAttrNameBytes = 47;
/// A name at least this long is not told apart by its unit.
constexpr size_t kMaxExtendedName = 46;

struct TextDefault {
    const char* pszKey;
    const char* pszText;
};

/// In the order of CtText, which is the order of reading.
const std::vector<TextDefault>& Defaults()
{
    // A row added or left out shifts the text of every id after it, and nothing here checks that.
    // The enum also spaces its groups by size: Attr0 is 25 and has 6 rows, so Level0 is 31, and a
    // seventh Attr row needs that offset changed too.
    static const std::vector<TextDefault> defaults = {
        {"ColItem", "Vật phẩm"_tcvn},
        {"ColSeller", "Người bán"_tcvn},
        {"ColOrigin", "Nguồn gốc"_tcvn},
        {"ColPrice", "Giá"_tcvn},
        {"ColRemain", "Thời gian còn lại"_tcvn},
        {"ColPartner", "Người mua / bán"_tcvn},
        {"ColTime", "Thời gian"_tcvn},
        {"ColState", "Trạng thái"_tcvn},
        {"CrossServer", "Liên Server"_tcvn},
        {"SameServer", "Cùng Server"_tcvn},
        {"UnitVan", "vạn lượng"_tcvn},
        {"UnitXu", "xu"},
        {"Day", "ng"},
        {"Hour", "g"},
        {"Minute", "p"},
        {"Expired", "Đã hết hạn"_tcvn},
        {"BadgeFast", "Bán Nhanh"_tcvn},
        {"BadgeMany", "Bán Nhiều"_tcvn},
        {"BadgeNew", "Người Mới"_tcvn},
        {"BadgeTrust", "Uy Tín"_tcvn},
        {"StateSelling", "Đang bán"_tcvn},
        {"StateSold", "Đã bán"_tcvn},
        {"StateBought", "Đã mua"_tcvn},
        {"StateCancel", "Đã hủy"_tcvn},
        {"StateExpired", "Hết hạn"_tcvn},
        {"Attr0", "Thuộc tính"_tcvn},
        {"Attr1", "Thường"_tcvn},
        {"Attr2", "Xanh"},
        {"Attr3", "Tím"_tcvn},
        {"Attr4", "Hoàng kim"_tcvn},
        {"Attr5", "Bạch kim"_tcvn},
        {"Level0", "Cấp"_tcvn},
        {"Level1", "Cấp 1"_tcvn},
        {"Level2", "Cấp 2"_tcvn},
        {"Level3", "Cấp 3"_tcvn},
        {"Level4", "Cấp 4"_tcvn},
        {"Level5", "Cấp 5"_tcvn},
        {"Level6", "Cấp 6"_tcvn},
        {"Level7", "Cấp 7"_tcvn},
        {"Level8", "Cấp 8"_tcvn},
        {"Level9", "Cấp 9"_tcvn},
        {"Level10", "Cấp 10"_tcvn},
        {"Series0", "Hệ"_tcvn},
        {"Series1", "Kim"},
        {"Series2", "Mộc"_tcvn},
        {"Series3", "Thủy"_tcvn},
        {"Series4", "Hỏa"_tcvn},
        {"Series5", "Thổ"_tcvn},
        {"Sex0", "Nam/Nữ"_tcvn},
        {"Sex1", "Nam"},
        {"Sex2", "Nữ"_tcvn},
        {"Kind0", "Loại"_tcvn},
        {"Kind1", "Vũ khí"_tcvn},
        {"Kind2", "Y phục"_tcvn},
        {"Kind3", "Nón"_tcvn},
        {"Kind4", "Đai lưng"_tcvn},
        {"Kind5", "Giày"_tcvn},
        {"Kind6", "Bao tay"},
        {"Kind7", "Nhẫn"_tcvn},
        {"Kind8", "Dây chuyền"_tcvn},
        {"Kind9", "Ngọc bội"_tcvn},
        {"Sort0", "Mới nhất"_tcvn},
        {"Sort1", "Giá tăng dần"_tcvn},
        {"Sort2", "Giá giảm dần"_tcvn},
        {"Sort3", "Sắp hết hạn"_tcvn},
        {"TipPrev", "Trang trước"_tcvn},
        {"TipNext", "Trang sau"},
        {"TipRefresh", "Tải lại danh sách"_tcvn},
        {"TipHistory", "Xem lịch sử mua bán"_tcvn},
        {"TipBump", "Đẩy vật phẩm của bạn lên đầu danh sách"_tcvn},
        {"TipBuy", "Mua vật phẩm đang chọn"_tcvn},
        {"TipUnlist", "Gỡ bán vật phẩm đang chọn"_tcvn},
        {"TipClose", "Đóng chợ trời"_tcvn},
        {"TipSort", "Sắp xếp danh sách"_tcvn},
        {"AttrNone", "Dòng thuộc tính"_tcvn},
        {"AttrMenuNone", "Không lọc dòng"_tcvn},
        {"TipAttr", "Lọc theo dòng thuộc tính, nhập giá trị tối thiểu bên cạnh"_tcvn},
        {"TipSell", "Đăng bán vật phẩm lên chợ"_tcvn},
        {"BtnSell", "Bán"_tcvn},
        {"BuyTitle", ""},
        {"BtnMua", "Mua"},
        {"BtnUnlist", "Gỡ bán"_tcvn},
        {"BtnHuy", "Hủy"_tcvn},
        {"MsgListOk", "Đã đăng bán vật phẩm lên Chợ Trời."_tcvn},
        {"MsgBuyOk", "Mua thành công! Vật phẩm đã được gửi vào thư."_tcvn},
        {"MsgCancelOk", "Đã gỡ bán, vật phẩm được trả về thư."_tcvn},
        {"MsgBumpOk", "Đã đẩy vật phẩm lên đầu danh sách."_tcvn},
        {"MsgBumpOwn", "Chỉ đẩy được vật phẩm của bạn."_tcvn},
        {"MsgReturned", " Vật phẩm đã được trả về thư."_tcvn},
        {"ErrSold", "Vật phẩm đã được bán hoặc gỡ xuống."_tcvn},
        {"ErrPrice", "Giá không hợp lệ hoặc đã thay đổi."_tcvn},
        {"ErrOwn", "Không thể mua vật phẩm của chính mình."_tcvn},
        {"ErrLimit", "Bạn đã đăng bán tối đa số lượng cho phép."_tcvn},
        {"ErrCooldown", "Chưa đến lúc đẩy tiếp, hãy thử lại sau."_tcvn},
        {"ErrNotSeller", "Đây không phải vật phẩm của bạn."_tcvn},
        {"ErrMoney", "Bạn không đủ tiền."_tcvn},
        {"ErrItem", "Vật phẩm này không thể đăng bán."_tcvn},
        {"ErrBusy", "Thao tác quá nhanh, hãy thử lại."_tcvn},
        {"ErrNotReady", "Chợ Trời đang bảo trì, hãy quay lại sau."_tcvn},
        {"ErrExpired", "Vật phẩm đã hết hạn bán."_tcvn},
        {"ErrOther", "Thao tác thất bại (mã %u)."_tcvn},
        {"ErrCancelWait", "Phải đăng bán đủ %u %s mới được gỡ bán."_tcvn},
        {"UnitMinute", "phút"_tcvn},
        {"UnitSecond", "giây"_tcvn},
    };
    return defaults;
}

std::vector<std::string>& Texts()
{
    // A copy, since CtLoadTexts overwrites entries while the defaults must stay. It is never
    // resized after this, so a reference from CtTx stays valid through a reload and then shows the
    // new text.
    static std::vector<std::string> texts = [] {
        std::vector<std::string> built;
        for (const TextDefault& entry : Defaults())
            built.emplace_back(entry.pszText);
        return built;
    }();
    return texts;
}

struct AttrState {
    std::vector<CT_ATTR> list;
    std::vector<std::string> names;
    bool bNamesLoaded = false;
};

// Gives the state even while its list is empty. CtResetAttrList must use this one: through Attrs()
// it would find the list still empty and be called again without end.
AttrState& RawAttrs()
{
    static AttrState state;
    return state;
}

/// The built-in list until a file gives another.
AttrState& Attrs()
{
    AttrState& state = RawAttrs();
    // Empty means that no list has been set yet: CtLoadAttrList refuses a count below 1, and the
    // built-in list has entries.
    if (state.list.empty())
        CtResetAttrList();
    return state;
}

const std::vector<CT_ATTR>& Fallback()
{
    // The position here is the index that CtAttr and CtAttrName take, and it does not follow the
    // ids: index 1 has id 86, index 2 has 89, index 4 goes back to 88.
    static const std::vector<CT_ATTR> fallback = {
        {85, "lifemax_v"},
        {86, "lifemax_p"},
        {89, "manamax_v"},
        {93, "staminamax_v"},
        {88, "lifereplenish_v"},
        {92, "manareplenish_v"},
        {96, "staminareplenish_v"},
        {97, "strength_v"},
        {98, "dexterity_v"},
        {99, "vitality_v"},
        {101, "poisonres_p"},
        {102, "fireres_p"},
        {103, "lightingres_p"},
        {104, "physicsres_p"},
        {105, "coldres_p"},
        {114, "allres_p"},
        {111, "fastwalkrun_p"},
        {115, "attackspeed_v"},
        {116, "castspeed_v"},
        {117, "meleedamagereturn_v"},
        {121, "addphysicsdamage_v"},
        {126, "addphysicsdamage_p"},
        {122, "addfiredamage_v"},
        {123, "addcolddamage_v"},
        {124, "addlightingdamage_v"},
        {125, "addpoisondamage_v"},
        {168, "addphysicsmagic_v"},
        {169, "addcoldmagic_v"},
        {170, "addfiremagic_v"},
        {171, "addlightingmagic_v"},
        {172, "addpoisonmagic_v"},
        {134, "damage2addmana_p"},
        {135, "lucky_v"},
        {58, "ignoredefense_p"},
        {166, "attackratingenhance_v"},
        {106, "freezetimereduce_p"},
        {108, "poisontimereduce_p"},
        {110, "stuntimereduce_p"},
        {113, "fasthitrecover_v"},
        {136, "steallifeenhance_p"},
        {137, "stealmanaenhance_p"},
    };
    return fallback;
}

bool IsPercentKey(std::string_view key)
{
    return key.ends_with("_p");
}

} // namespace

const std::string& CtTx(CtText id)
{
    return Texts().at(static_cast<size_t>(id));
}

const std::string& CtTx(CtText first, int n)
{
    // Level0 is 31, so n = 3 gives entry 34, the text of "Level3". n is not held to its group: n =
    // 11 already gives Series0.
    return CtTx(static_cast<CtText>(static_cast<int>(first) + n));
}

void CtLoadTexts(const KIniFile* pIni)
{
    std::vector<std::string>& texts = Texts();
    const std::vector<TextDefault>& defaults = Defaults();
    for (size_t i = 0; i < defaults.size(); ++i) {
        // The default goes in first, so a key that this file lacks does not keep the text of the
        // file loaded before it.
        texts[i] = defaults[i].pszText;
        if (!pIni)
            continue;
        std::string value = pIni->GetString("Text", defaults[i].pszKey, "", kMaxTextBytes + 1);
        if (!value.empty())
            texts[i] = std::move(value);
    }
}

void CtResetAttrList()
{
    AttrState& state = RawAttrs();
    state.list = Fallback();
    state.names.clear();
    state.bNamesLoaded = false;
}

void CtLoadAttrList(const KIniFile& ini)
{
    // A missing Count reads as 0 and ends the load. One above 64 is cut to 64, so only entries 0
    // to 63 are read.
    const int nCount = std::min(ini.GetInteger("AttrList", "Count", 0), kMaxCtAttr);
    if (nCount < 1)
        return;
    // Entries gather here and replace the live list only after the last one has passed, so a
    // refused entry leaves both list and names untouched.
    std::vector<CT_ATTR> read;
    for (int i = 0; i < nCount; ++i) {
        const std::string entry = ini.GetString("AttrList", std::to_string(i), "", 80);
        const size_t comma = entry.find(',');
        // Refuses an entry without a comma, or with nothing before or after it. "85,lifemax_v" has
        // its comma at 2 and gives id 85 and key "lifemax_v". Blanks are not trimmed here, so one
        // after the comma becomes part of the key.
        if (comma == std::string::npos || comma == 0 || comma + 1 == entry.size())
            return;
        read.push_back({static_cast<uint16_t>(std::atoi(entry.substr(0, comma).c_str())),
                        entry.substr(comma + 1, kMaxAttrKeyBytes)});
    }
    AttrState& state = Attrs();
    state.list = std::move(read);
    // The old names belong to the old indices. The flag must fall with them, or CtLoadAttrNames
    // would return early and CtAttrName would look into an empty vector.
    state.names.clear();
    state.bNamesLoaded = false;
}

int CtAttrCount()
{
    return static_cast<int>(Attrs().list.size());
}

const CT_ATTR& CtAttr(int nIndex)
{
    return Attrs().list.at(static_cast<size_t>(nIndex));
}

std::string CtAttrNameOf(std::string_view description, std::string_view key)
{
    std::string name;
    for (size_t i = 0; i < description.size() && description[i] != ':' && name.size() < kMaxAttrNameBytes; ++i) {
        if (description[i] == '#') {
            // With the loop's own ++i this passes over four bytes, even if one of them is a ':'.
            // "Life #d1+: up" collects "Life ", stops at the ':' and ends as "Life".
            i += 3;
            continue;
        }
        name += description[i];
    }
    // A '+' goes only from the end, where it can be left over from before a placeholder; one at
    // the front stays.
    const auto isTrailing = [](char c) { return c == ' ' || c == '\t' || c == '+'; };
    while (!name.empty() && isTrailing(name.back()))
        name.pop_back();
    const size_t first = name.find_first_not_of(" \t");
    name.erase(0, first == std::string::npos ? name.size() : first);
    return name.empty() ? std::string(key) : name;
}

void CtLoadAttrNames()
{
    AttrState& state = Attrs();
    if (state.bNamesLoaded)
        return;
    KIniFile descriptions;
    descriptions.Load(R"(\settings\MagicDesc.Ini)");
    state.names.clear();
    for (const CT_ATTR& attr : state.list) {
        // If the file does not load, the text is empty and CtAttrNameOf falls back to the key. The
        // flag is still set at the end, so the file is not tried again until the list changes.
        const std::string text =
            descriptions.IsLoaded() ? descriptions.GetString("Descript", attr.szKey, "", 257) : std::string();
        state.names.push_back(CtAttrNameOf(text, attr.szKey));
    }
    // Two attributes of one name differ in their unit: the one in percent says so.
    for (size_t later = 0; later < state.names.size(); ++later) {
        for (size_t earlier = 0; earlier < later; ++earlier) {
            if (state.names[earlier] != state.names[later])
                continue;
            // Picks the later one if it is in percent, else the earlier; size() stands for
            // neither, and then both keep the same name. If lifemax_v and lifemax_p are both
            // called "Life", the second becomes "Life %".
            const size_t marked = IsPercentKey(state.list[later].szKey)     ? later
                                  : IsPercentKey(state.list[earlier].szKey) ? earlier
                                                                            : state.names.size();
            // At most 45 bytes grow by 2 here, which keeps the name within kMaxAttrNameBytes.
            if (marked < state.names.size() && state.names[marked].size() < kMaxExtendedName)
                state.names[marked] += " %";
        }
    }
    state.bNamesLoaded = true;
}

const std::string& CtAttrName(int nIndex)
{
    CtLoadAttrNames();
    return Attrs().names.at(static_cast<size_t>(nIndex));
}
