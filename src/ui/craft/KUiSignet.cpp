/*
 * Runs the engraving window: it holds one bag item in a box, plays an effect when the engrave
 * button is pressed, and then sends the item's bag cell to the core as text. GenItem fills the box
 * and records the cell, OnEngrave starts the effect if a cell is set, and Breathe advances the
 * effect and sends the request when it ends. They share the cell, where -1 means none, and the
 * visibility of m_Effect, which alone tells that an engraving is running. A separate table gives a
 * number and a display name for magic attributes.
 */
#include "ui/craft/KUiSignet.h"

#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/shell/UiSound.h"

namespace {

constexpr std::string_view kSchemeFile = "UiSignetUp.ini";
/// The scheme's whole name, folder, separator, file and terminator, fits in this many bytes.
constexpr size_t kSchemePathSize = 128;
// Calls of Breathe for which the effect is shown before the request goes out.
constexpr int kEffectBreaths = 30;
// Used as both the value and the maximum of the bars, which therefore appear full as 61/61.
constexpr int kEngravings = 61;
/// The space between two rows, by the kind of their control.
constexpr int kButtonGap = 11;
constexpr int kImageGap = 21;
constexpr int kBarGap = 36;

/// Lays rows 1 and on below row 0, each at row 0's left edge.
template <class Control>
void StackRows(std::array<Control, KUiSignet::kRows>& rows, int nGap)
{
    // Each row is placed from the one above, so the order must be ascending and row 0 must already
    // have its place. With row 0 at y 50, rows 20 high and a gap of 11, the next rows land at 81
    // and 112.
    for (size_t i = 1; i < rows.size(); ++i) {
        const tagPOINT above = rows[i - 1].GetPosition();
        rows[i].SetPosition(rows[0].GetPosition().x, above.y + rows[i].GetSize().cy + nGap, true);
    }
}

} // namespace

// Built on the first call and shared by reference afterwards. Keys must be unique, as a map keeps
// only one of two rows with the same attribute, and callers need find or at, since a const map has
// no operator[].
const std::map<MAGIC_ATTRIB, SignetMagic>& tbSignetAllMagic()
{
    // The names are stored as the game's data has them, doubled blanks and all.
    static const std::map<MAGIC_ATTRIB, SignetMagic> table = {
        {magic_armordefense_v, {5, "né tránh (điểm)"_tcvn}},
        {magic_attackrating_v, {50, "Độ chính xác (điểm)"_tcvn}},
        {magic_physicsenhance_p, {1, "sát thương vật lý (%)"_tcvn}},
        {magic_lifemax_v, {50, "Sinh lực (điểm)"_tcvn}},
        {magic_lifereplenish_v, {1, "phục hồi sinh lực (điểm)"_tcvn}},
        {magic_manamax_v, {50, "Nội lực (điểm)"_tcvn}},
        {magic_manareplenish_v, {1, "phục hồi nội lực (điểm)"_tcvn}},
        {magic_staminamax_v, {50, "Thể lực (điểm)"_tcvn}},
        {magic_staminareplenish_v, {1, "phục hồi thể lực (điểm)"_tcvn}},
        {magic_strength_v, {5, "sức mạnh  (điểm)"_tcvn}},
        {magic_dexterity_v, {5, "thân pháp (điểm)"_tcvn}},
        {magic_vitality_v, {5, "sinh khí (điểm)"_tcvn}},
        {magic_energy_v, {5, "nội công (điểm)"_tcvn}},
        {magic_poisonres_p, {1, "kháng độc (%)"_tcvn}},
        {magic_fireres_p, {1, "kháng hoả (%)"_tcvn}},
        {magic_lightingres_p, {1, "kháng lôi (%)"_tcvn}},
        {magic_physicsres_p, {1, "phòng thủ vật lý (%)"_tcvn}},
        {magic_coldres_p, {1, "kháng băng (%)"_tcvn}},
        {magic_freezetimereduce_p, {1, "thời gian làm chậm (%)"_tcvn}},
        {magic_poisontimereduce_p, {1, "thời gian trúng độc (%)"_tcvn}},
        {magic_stuntimereduce_p, {1, "thời gian choáng (%)"_tcvn}},
        {magic_fastwalkrun_p, {1, "tốc độ di chuyển (%)"_tcvn}},
        {magic_fasthitrecover_v, {1, "thời gian phục hồi (%)"_tcvn}},
        {magic_allres_p, {1, "kháng tất cả (%)"_tcvn}},
        {magic_attackspeed_v, {1, "tốc độ đánh ngoại công (%)"_tcvn}},
        {magic_castspeed_v, {1, "tốc độ đánh nội công (điểm)"_tcvn}},
        {magic_meleedamagereturn_p, {1, "phản đòn cận chiến (điểm)"_tcvn}},
        {magic_addphysicsdamage_v, {1, "sát thương vật lý - ngoại công (điểm)"_tcvn}},
        {magic_addfiredamage_v, {10, "hoả sát ngoại công (điểm)"_tcvn}},
        {magic_addcolddamage_v, {1, "băng sát ngoại công (điểm)"_tcvn}},
        {magic_addpoisondamage_v, {1, "độc sát ngoại công (điểm)"_tcvn}},
        {magic_damage2addmana_p, {1, "chuyển hoá sát thương thành NL(%)"_tcvn}},
        {magic_addphysicsmagic_v, {25, "sát thương vật lý - nội công (điểm)"_tcvn}},
        {magic_addcoldmagic_v, {25, "băng sát nội công (điểm)"_tcvn}},
        {magic_addfiremagic_v, {25, "hoả sát nội công (điểm)"_tcvn}},
        {magic_addlightingmagic_v, {10, "lôi sát nội công  (điểm)"_tcvn}},
        {magic_addpoisonmagic_v, {5, "độc sát nội công (điểm)"_tcvn}},
        {magic_expenhance_p, {1, "tiêu diệt quái tăng +1 exp"_tcvn}},
        {magic_sorbdamage_p, {1, "triệt tiêu sát thuông (%)"_tcvn}},
        {magic_anti_hitrecover, {1, "tạo thành sát thương có thời gian hoạt đ0ộng(+1)"_tcvn}},
        {magic_anti_stuntimereduce_p, {1, "tạo thành thời gian choáng: (%)"_tcvn}},
        {magic_skill_enhance, {1, "tăng công kích kỹ năng"_tcvn}},
        {magic_anti_poisontimereduce_p, {1, "tạo thành thời gian trúng độc (%)"_tcvn}},
        {magic_anti_physicsres_yan_p, {1, "bỏ qua phòng thủ mục tiêu (%)"_tcvn}},
        {magic_anti_poisonres_yan_p, {1, "bỏ qua độc phòng"_tcvn}},
        {magic_anti_coldres_yan_p, {1, "bỏ qua băng phòng"_tcvn}},
        {magic_anti_fireres_yan_p, {1, "bỏ qua hoả phòng"_tcvn}},
        {magic_anti_lightingres_yan_p, {1, "bỏ qua lôi phòng"_tcvn}},
        {magic_anti_enhancehit_rate, {1, "tỷ lệ giảm trọng kích đối phuông"_tcvn}},
        {magic_enhancehiteffect_rate, {1, "hiệu quả trọng kích (%)"_tcvn}},
        {magic_anti_enhancehiteffect_rate, {1, "hiệu quả kháng trọng kích (%)"_tcvn}},
    };
    return table;
}

KUiSignet::KUiSignet() : KGameWindow({.file = kSchemeFile})
{
    for (int i = 0; i < kRows; ++i) {
        AddControl(m_ListOpenBtn[i], "BtnOption");
        AddControl(m_ImgProgressImage[i], "ImgProgress");
        AddControl(m_Progress[i], "Progress");
    }
    // The box takes the item genre and starts empty; GenItem fills it later.
    m_ItemBox.SetObjectGenre(CGOG_ITEM);
    m_ItemBox.HoldObject(0, 0);
    AddControl(m_ItemBox, "ItemBox");
    m_ItemBox.SetContainerId(UOC_SIGNET_CHOOSE_ITEM);
    AddControl(m_TextStatus, "TextInfo");
    AddButton(m_BtnConfig, "BtnConfig", [this] { OnEngrave(); });
    AddControl(m_Effect, "Effect");
    AddButton(m_BtnClose, "BtnClose", [] { CloseWindow(true); });
    AddControl(m_SupportText, "SupportText");
    On(WND_N_EDIT_CHANGE, [](uintptr_t, intptr_t, int) {});
}

// The scheme's name has 14 bytes, so a folder of 112 passes (112 + 1 + 14 = 127, plus the
// terminator) and one of 113 gives null.
std::unique_ptr<KIniFile> KUiSignet::OpenScheme(std::string_view folder) const
{
    // A folder too long for the name leaves the window as it is.
    if (folder.size() + 1 + kSchemeFile.size() >= kSchemePathSize)
        return nullptr;
    return KGameWindow::OpenScheme(folder);
}

void KUiSignet::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    const std::string engravings = fmt::format("{}/{}", kEngravings, kEngravings);
    for (KWndImageTextButton& bar : m_Progress) {
        bar.Set2IntValue(kEngravings, kEngravings);
        bar.SetText(engravings);
    }
    // Stacking waits for the scheme because it starts from row 0's position and the rows' sizes.
    // It replaces the positions of the rows below.
    StackRows(m_ListOpenBtn, kButtonGap);
    StackRows(m_ImgProgressImage, kImageGap);
    StackRows(m_Progress, kBarGap);

    // The text is fixed and doesn't depend on the item in the box.
    std::string cost = "Lần khắc này tiêu hao: <enter><color=While>       1 Ngũ Sắc Thạch<color> "
                       "<enter><color=While>       20 Vạn Lượng Bạc<color> <enter><enter>Số lần khắc: "
                       "<enter><color=While>       61/61<color>"_tcvn;
    // Encodes the markup tags in place, so it has to run before the text is handed to the control.
    TEncodeText(cost);
    m_TextStatus.SetText(cost);
}

KUiSignet* KUiSignet::OpenWindow()
{
    // An open window is returned as it is: no sound, no reset, and the item in the box stays.
    if (m_pSelf)
        return m_pSelf;
    KUiSignet* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_POPUP_OUTGAME_WND);
    pSelf->Show();
    // Hides the rows and the effect after Show and clears the cell, so the button does nothing
    // until an item is placed.
    pSelf->RefreshData();
    return pSelf;
}

void KUiSignet::CloseWindow(bool /*bDestroy*/)
{
    // The flag is ignored and the instance is destroyed on every close, so the next OpenWindow
    // starts from a new window.
    KGameWindow::CloseWindow(true);
}

void KUiSignet::RefreshData()
{
    // A cell of -1 is what keeps OnEngrave from starting. The box and nItemIdx are left alone
    // here; GenItem sets them itself.
    m_PosX = m_PosY = -1;
    for (int i = 0; i < kRows; ++i) {
        m_ListOpenBtn[i].Hide();
        m_ImgProgressImage[i].Hide();
        m_Progress[i].Hide();
    }
    m_Effect.Hide();
}

void KUiSignet::GenItem(const KUiDraggedObject* pObject)
{
    // Null changes nothing, so an item already in the box stays there.
    if (!pObject)
        return;
    m_ItemBox.HoldObject(0, 0);
    // Must run before the new cell is stored, since it sets the cell to -1. It also hides a
    // running effect, so Breathe sends nothing for the item being replaced.
    RefreshData();
    m_ItemBox.HoldObject(CGOG_ITEM, pObject->uId);
    m_PosX = pObject->DataX;
    m_PosY = pObject->DataY;
    nItemIdx = static_cast<int>(pObject->uId);
}

void KUiSignet::OnEngrave()
{
    // Cell 0/0 is a valid one, hence the comparison with zero included. A press while the effect
    // is visible is ignored, so one run of the effect leads to one request.
    if (m_PosX >= 0 && m_PosY >= 0 && nItemIdx >= 0 && !m_Effect.IsVisible())
        m_Effect.Show();
}

void KUiSignet::Breathe()
{
    if (!m_Effect.IsVisible())
        return;
    m_Effect.NextFrame();
    // Calls 1 to 29 only advance the effect; the 30th goes on to send the request.
    if (++ms_nBreaths < kEffectBreaths)
        return;
    // Starts the count afresh for the next engraving.
    ms_nBreaths = 0;
    // The answer is the signet's bag cell, zero-padded to the record's 32 bytes.
    std::array<char, 32> answer{};
    // The function writes no terminator, so the last byte is held back and stays zero. Cell 3, 4
    // becomes "3/4"; two ints with the slash need at most 23 characters, so nothing is cut off.
    fmt::format_to_n(answer.data(), answer.size() - 1, "{}/{}", m_PosX, m_PosY);
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_SEND_GETSTRING, 1, TextParam(answer.data()));
    // Hidden even when there is no core shell to send to, which ends the run and lets the button
    // work again.
    m_Effect.Hide();
}
