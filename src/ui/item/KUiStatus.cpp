/*
 * Turns the core's reports into texts, slot contents and a portrait, and draws them in as few
 * batches as it can. The constructor ties each control to its section, and Initialize makes the
 * node for the slot tints. The update methods write into the controls and mark the text batch or
 * the tints dirty. Visit rebuilds what is dirty just before it draws, so several changes between
 * two frames cost one rebuild. Most static methods reach the window through m_pSelf and do nothing
 * while there is none.
 */
#include "ui/item/KUiStatus.h"

#include "base/text/FixedField.h"
#include "core/shell/CoreParam.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/item/KUiItem.h"
#include "ui/shell/KUiBase.h"
#include "ui/social/UiAvatar.h"
#include "ui/trade/KUiBoxPass.h"
#include "ui/trade/KUiShop.h"

#include <fmt/format.h>

namespace {

constexpr int kTextBatchOrder = 50;
constexpr uint8_t kTintAlpha = 200;

std::string Pair(int64_t nFirst, int64_t nSecond)
{
    return fmt::format("{}/{}", nFirst, nSecond);
}

/// "a/b" with a dash for a part that is 0.
std::string DamageText(int nMin, int nMax)
{
    const auto part = [](int n) { return n != 0 ? std::to_string(n) : std::string("-"); };
    return part(nMin) + "/" + part(nMax);
}

// A part that is 0 becomes a dash: 12 and 30 give "12/30", 12 and 0 give "12/-", 0 and 30 give
// "-/30". A negative second number beside a positive first one blanks both, so 12 and -1 give
// "-/-".
std::string AttackText(int nFirst, int nSecond)
{
    if (nFirst >= 1)
        return nSecond >= 1 ? Pair(nFirst, nSecond) : nSecond == 0 ? fmt::format("{}/-", nFirst) : "-/-";
    if (nFirst == 0)
        return nSecond == 0 ? "-/-" : fmt::format("-/{}", nSecond);
    return nSecond == 0 ? fmt::format("{}/-", nFirst) : "-/-";
}

// The cap rises by 2 points for each step of nTrans: 0 gives 75, 3 gives 81 and 5 gives 85. Above
// 5 it stays at 85, so the two branches meet without a jump.
int ResistanceCap(int nTrans)
{
    constexpr int kBase = 75;
    constexpr int kMostRebirths = 5;
    constexpr int kTop = 85;
    return nTrans <= kMostRebirths ? kBase + 2 * nTrans : kTop;
}

} // namespace

// The section named here is only a starting value, because Init picks Male or Female itself.
KUiStatus::KUiStatus() : KGameWindow({.file = "UiStatus.ini", .section = "Male", .bSound = true})
{
    AddControl(m_BtnLock, "BtnLock");
    AddControl(m_BtnBind, "BtnBind");
    AddControl(m_BtnUnBind, "BtnUnBind");
    // A text added to this table also belongs in BatchedTexts, or it is drawn on its own instead
    // of with the batch. Section names do not always follow the members: m_CoolDef reads
    // ResistCold.
    const std::pair<KWndText*, std::string_view> texts[] = {
        {&m_Agname, "Agname"},
        {&m_Name, "Name"},
        {&m_Title, "Title"},
        {&m_Repute, "Repute"},
        {&m_BlessedFate, "BlessedFate"},
        {&m_PKValue, "PKValue"},
        {&m_Rank, "Rank"},
        {&m_Life, "Life"},
        {&m_Mana, "Mana"},
        {&m_Experience, "Exp"},
        {&m_Stamina, "Stamina"},
        {&m_RemainPoint, "RemainPoint"},
        {&m_Strength, "Strength"},
        {&m_Dexterity, "Dexterity"},
        {&m_Vitality, "Vitality"},
        {&m_Energy, "Energy"},
        {&m_LeftDamage, "LeftDamage"},
        {&m_RightDamage, "RightDamage"},
        {&m_Attack, "Attack"},
        {&m_Defence, "Defense"},
        {&m_MoveSpeed, "MoveSpeed"},
        {&m_AttackSpeed, "AttackSpeed"},
        {&m_PhyDef, "ResistPhy"},
        {&m_CoolDef, "ResistCold"},
        {&m_LightDef, "ResistLighting"},
        {&m_FireDef, "ResistFire"},
        {&m_PoisonDef, "ResistPoison"},
        {&m_PhyDefplus, "ResistPhyplus"},
        {&m_CoolDefplus, "ResistColdplus"},
        {&m_LightDefplus, "ResistLightingplus"},
        {&m_FireDefplus, "ResistFireplus"},
        {&m_PoisonDefplus, "ResistPoisonplus"},
        {&m_Level, "Level"},
        {&m_StatusDesc, "Status"},
    };
    for (const auto& [pText, section] : texts)
        AddControl(*pText, section);
    AddControl(m_AddStrength, "AddStrength");
    AddControl(m_AddDexterity, "AddDexterity");
    AddControl(m_AddVitality, "AddVitality");
    AddControl(m_AddEnergy, "AddEnergy");
    AddButton(m_Face, "Face", [] {
        if (!UiAvatar::GetIfVisible())
            UiAvatar::OpenWindow();
    });
    AddControl(m_TransLife, "TransLife");
    AddControl(m_ShowMaskBtn, "ShowMaskBtn");
    // The slot number is the index into both m_EquipBox and kEquipSections, and the same number
    // travels as Region.v in the records exchanged with the core. Reordering one of them alone
    // would put items into the wrong slots.
    for (int nSlot = 0; nSlot < item::kEquipSlots; ++nSlot) {
        m_EquipBox[nSlot].SetObjectGenre(CGOG_ITEM);
        AddControl(m_EquipBox[nSlot], item::kEquipSections[nSlot]);
        m_EquipBox[nSlot].SetContainerId(UOC_EQUIPTMENT);
    }
    AddControl(m_OpenItemPad, "Item");
    AddControl(m_Close, "Close");

    m_TextBatch.Attach(*this, "STATUS_TEXT_BATCH", kTextBatchOrder);
}

void KUiStatus::Initialize()
{
    // No report of 0 or more points equals -1, so the first one is sure to set the add buttons.
    m_nRemainPoint = -1;
    m_pEquipBg = host::MakeRef<host::DrawNode>();
    m_pEquipBg->SetName("STATUS_EQUIP_BG");
    m_pEquipBg->SetAnchor({});
    m_pEquipBg->SetPosition(0, 0);
    AttachChild(m_pEquipBg, 0);
    m_bStatusAttrTutorialUnionDone = false;
    m_bHaveLastAttr = false;
    m_bEquipBgDirty = true;
}

// Ignores the section it is given and asks the core for the sex at each load; without a core the
// Female layout is used. The texts may lie elsewhere afterwards, so their glyphs must be copied
// again.
bool KUiStatus::Init(const KIniFile& ini, std::string_view /*section*/)
{
    const bool bMale = g_pCoreShell && g_pCoreShell->GetGameData(GDI_PLAYER_IS_MALE, 0, 0) != 0;
    const bool bDone = KGameWindow::Init(ini, bMale ? "Male" : "Female");
    m_TextBatch.MarkDirty();
    return bDone;
}

KUiStatus* KUiStatus::OpenWindow()
{
    KUiStatus* pSelf = KGameWindow::OpenWindow();
    if (!pSelf)
        return nullptr;
    // A window kept from an earlier opening still holds its old flags. Clearing them lets the
    // tutorial highlight run again and makes the next attribute report write its texts even if no
    // number changed.
    pSelf->m_bStatusAttrTutorialUnionDone = false;
    pSelf->m_bHaveLastAttr = false;
    pSelf->m_TextBatch.MarkDirty();
    if (g_pCoreShell) {
        // Lock works through m_pSelf, so it can only follow the base call that opens the window.
        // The same query tells the lock state with 0 and whether there is a password with 2.
        Lock(g_pCoreShell->GetGameData(GDI_PLAYER_LOCK_ITEM, 0, 0) != 0);
        pSelf->m_bHavePass = g_pCoreShell->GetGameData(GDI_PLAYER_LOCK_ITEM, 2, 0) != 0;
        pSelf->SetPortrait(static_cast<uint16_t>(g_pCoreShell->GetGameData(GDI_GET_PLAYER_AVATAR, 1, 0)));
    }
    return pSelf;
}

void KUiStatus::CloseWindow(bool bDestroy)
{
    if (!m_pSelf)
        return;
    // While the shop is open, both stay in its trade mode.
    if (!KUiShop::GetIfVisible()) {
        OnNpcTradeMode(false);
        // While a price is being set the bag keeps its mode, and only the worn slots are released.
        if (g_UiBase.GetStatus() != UIS_S_SET_PRICE)
            KUiItem::OnNpcTradeMode(false);
    }
    // This has to come before the base call, which may destroy the window that holds the flag. A
    // password dialog opened by another window leaves the flag false and is not closed here.
    if (bDestroy && std::exchange(m_pSelf->m_bAskedPassword, false))
        KUiBoxPass::CloseWindow(true);
    KGameWindow::CloseWindow(bDestroy);
    // The two item lock modes are switched from this window's buttons, so they end with it. Any
    // other status belongs to someone else and is left as it is.
    if (g_UiBase.GetStatus() == UIS_S_LOCK_ITEM || g_UiBase.GetStatus() == UIS_S_UNLOCK_ITEM)
        g_UiBase.SetStatus(UIS_S_IDLE);
}

void KUiStatus::UpdateAvatar(unsigned nNumber)
{
    if (m_pSelf)
        m_pSelf->SetPortrait(nNumber);
}

void KUiStatus::SetPortrait(unsigned nNumber)
{
    m_Face.SetImage(item::PortraitImage(nNumber));
}

// Trade mode stops items from being picked up from or put into the worn slots. The item lock modes
// use it too, not just trading.
void KUiStatus::OnNpcTradeMode(bool bOn)
{
    if (m_pSelf) {
        for (KWndObjectBox& box : m_pSelf->m_EquipBox)
            box.EnablePickPut(!bOn);
    }
}

// Records the state and sets the button without sending anything; the request to the core is made
// in OnLockButton.
void KUiStatus::Lock(bool bLock)
{
    if (m_pSelf) {
        m_pSelf->m_bIsLock = bLock;
        m_pSelf->m_BtnLock.CheckButton(bLock);
    }
}

void KUiStatus::SetHavePass(bool bHave)
{
    if (m_pSelf)
        m_pSelf->m_bHavePass = bHave;
}

void KUiStatus::OnObjectChanged(const KUiObjAtRegion& object, bool bAdd)
{
    if (KUiStatus* pSelf = GetIfVisible())
        pSelf->UpdateEquip(&object, bAdd);
}

void KUiStatus::OnBaseInfoChanged()
{
    if (KUiStatus* pSelf = GetIfVisible())
        pSelf->UpdateBaseData();
}

// ---- What it shows

void KUiStatus::UpdateData()
{
    UpdateAllEquips();
    UpdateBaseData();
}

void KUiStatus::UpdateBaseData()
{
    // Without a core the record stays as constructed, and the texts are written from that.
    KUiPlayerBaseInfo info;
    if (g_pCoreShell)
        g_pCoreShell->GetGameData(GDI_PLAYER_BASE_INFO, ParamOf(info), 0);
    m_Agname.SetText({});
    m_Name.SetText(FieldText(info.Name));
    m_Title.SetText(FieldText(info.Title));
    m_Rank.SetText(item::RankText(info.nRankInWorld));
    m_TextBatch.MarkDirty();
}

void KUiStatus::UpdateRuntimeInfo(const KUiPlayerRuntimeInfo* pInfo)
{
    if (!pInfo)
        return;
    m_Life.SetText(Pair(pInfo->nLife, pInfo->nLifeFull));
    m_Mana.SetText(Pair(pInfo->nMana, pInfo->nManaFull));
    m_Stamina.SetText(Pair(pInfo->nStamina, pInfo->nStaminaFull));
    m_Experience.SetText(Pair(pInfo->nExperience, pInfo->nExperienceFull));
    m_Repute.SetText(std::to_string(pInfo->nRepute));
    m_BlessedFate.SetText(std::to_string(pInfo->nBlessedFate));
    m_PKValue.SetText(std::to_string(pInfo->nPKValue));
    // Despite its name, wReserved carries the state of the mask button: any value but 0 checks it.
    // A click on the button only sends a request, so the mark follows the next report.
    m_ShowMaskBtn.CheckButton(pInfo->wReserved != 0);
    m_TextBatch.MarkDirty();
}

void KUiStatus::UpdateRuntimeAttribute(const KUiPlayerAttribute* pAttribute)
{
    if (!pAttribute)
        return;
    // An identical report ends here, which spares the formatting and a rebuild of the batch. The
    // comparison is by bytes, so the record must stay plain data without pointers or strings that
    // own memory. The flag comes first because m_lastAttr means nothing before the first report.
    if (m_bHaveLastAttr && std::memcmp(pAttribute, &m_lastAttr, sizeof(m_lastAttr)) == 0)
        return;
    m_lastAttr = *pAttribute;
    m_bHaveLastAttr = true;

    const bool bCanAdd = pAttribute->nBARemainPoint > 0;
    KWndButton* const addButtons[] = {&m_AddStrength, &m_AddDexterity, &m_AddVitality, &m_AddEnergy};
    // The second test is true when the button is in the wrong state: disabled with points left, or
    // enabled with none. m_AddStrength stands for all four, since they are switched together.
    if (pAttribute->nBARemainPoint != m_nRemainPoint || m_AddStrength.IsDisabled() == bCanAdd) {
        for (KWndButton* pButton : addButtons)
            pButton->Enable(bCanAdd);
    }
    m_nRemainPoint = pAttribute->nBARemainPoint;

    const std::pair<KWndText*, int> numbers[] = {
        {&m_RemainPoint, pAttribute->nBARemainPoint},
        {&m_Strength, pAttribute->nStrength},
        {&m_Dexterity, pAttribute->nDexterity},
        {&m_Vitality, pAttribute->nVitality},
        {&m_Energy, pAttribute->nEnergy},
        {&m_Defence, pAttribute->nDefence},
        {&m_MoveSpeed, pAttribute->nMoveSpeed},
        {&m_Level, pAttribute->nLevel},
    };
    for (const auto& [pText, nValue] : numbers)
        pText->SetText(std::to_string(nValue));
    m_LeftDamage.SetText(DamageText(pAttribute->nKillMIN, pAttribute->nKillMAX));
    m_RightDamage.SetText(DamageText(pAttribute->nRightKillMin, pAttribute->nRightKillMax));
    m_Attack.SetText(AttackText(pAttribute->nAttack1, pAttribute->nAttack2));
    m_AttackSpeed.SetText(Pair(pAttribute->nAttackSpeed, pAttribute->nCastSpeed));

    const int nCap = ResistanceCap(pAttribute->btTrans);
    SetResistance(m_PhyDef, m_PhyDefplus, pAttribute->nPhyDef, nCap);
    SetResistance(m_CoolDef, m_CoolDefplus, pAttribute->nCoolDef, nCap);
    SetResistance(m_LightDef, m_LightDefplus, pAttribute->nLightDef, nCap);
    SetResistance(m_FireDef, m_FireDefplus, pAttribute->nFireDef, nCap);
    SetResistance(m_PoisonDef, m_PoisonDefplus, pAttribute->nPoisonDef, nCap);

    m_StatusDesc.SetText(FieldText(pAttribute->StatusDesc));
    m_TransLife.SetText(std::to_string(pAttribute->btTrans));
    m_TextBatch.MarkDirty();
}

// With a cap of 81, a value of 90 shows as "81%" and "+9%". At or below the cap the second text is
// emptied, or an earlier surplus would stay on screen.
void KUiStatus::SetResistance(KWndText& main, KWndText& plus, int nValue, int nCap)
{
    if (nValue > nCap) {
        main.SetText(fmt::format("{}%", nCap));
        plus.SetText(fmt::format("+{}%", nValue - nCap));
    } else {
        main.SetText(fmt::format("{}%", nValue));
        plus.SetText({});
    }
}

void KUiStatus::UpdateAllEquips()
{
    item::FillEquipBoxes(m_EquipBox, GDI_EQUIPMENT);
    m_bEquipBgDirty = true;
}

// Region.v comes from the report and indexes the array, so a slot outside the range is dropped.
// For a removal only the slot counts: the box is emptied whatever object the report names.
void KUiStatus::UpdateEquip(const KUiObjAtRegion* pEquip, bool bAdd)
{
    if (!pEquip || pEquip->Region.v < 0 || pEquip->Region.v >= item::kEquipSlots)
        return;
    KWndObjectBox& box = m_EquipBox[pEquip->Region.v];
    if (bAdd)
        box.HoldObject(pEquip->Obj.uGenre, pEquip->Obj.uId, pEquip->Region.Width, pEquip->Region.Height);
    else
        box.HoldObject(CGOG_NOTHING, 0);
    m_bEquipBgDirty = true;
}

void KUiStatus::Breathe()
{
    // Tried on each call until the tutorial reaches its step, then not again until OpenWindow
    // clears the flag.
    if (!m_bStatusAttrTutorialUnionDone) {
        if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_StatusUpPoint)) {
            KWndWindow* const spotlit[] = {&m_Strength,    &m_Dexterity,    &m_Vitality,    &m_Energy,
                                           &m_AddStrength, &m_AddDexterity, &m_AddVitality, &m_AddEnergy};
            guide->SetupTutorialSpotlightUnionWnds(spotlit, true, nullptr, 0, nullptr);
            m_bStatusAttrTutorialUnionDone = true;
        }
    }
    // The frames are taken from the shared status each time, so the buttons stay right when
    // another window changes it.
    m_BtnBind.SetFrame(g_UiBase.GetStatus() == UIS_S_LOCK_ITEM ? 1 : 0);
    m_BtnUnBind.SetFrame(g_UiBase.GetStatus() == UIS_S_UNLOCK_ITEM ? 1 : 0);
}

// ---- Drawing: the texts in one batch, the slot tints in another, the item pictures over both

std::vector<KWndText*> KUiStatus::BatchedTexts()
{
    // This is the order in which the glyphs are appended. m_TransLife is included although the
    // constructor adds it apart from its table.
    return {&m_Agname,      &m_Name,          &m_Title,     &m_Repute,      &m_BlessedFate, &m_PKValue,
            &m_Rank,        &m_Life,          &m_Mana,      &m_Stamina,     &m_Experience,  &m_RemainPoint,
            &m_Strength,    &m_Dexterity,     &m_Vitality,  &m_Energy,      &m_LeftDamage,  &m_RightDamage,
            &m_Attack,      &m_Defence,       &m_MoveSpeed, &m_AttackSpeed, &m_PhyDef,      &m_CoolDef,
            &m_LightDef,    &m_FireDef,       &m_PoisonDef, &m_PhyDefplus,  &m_CoolDefplus, &m_LightDefplus,
            &m_FireDefplus, &m_PoisonDefplus, &m_Level,     &m_StatusDesc,  &m_TransLife};
}

void KUiStatus::RebuildEquipBg()
{
    if (!m_pEquipBg || !m_bEquipBgDirty)
        return;
    m_bEquipBgDirty = false;
    m_pEquipBg->Clear();
    for (const KWndObjectBox& box : m_EquipBox) {
        const uint32_t uColor = box.GetEnviroBgColor();
        const host::Size size = box.GetContentSize();
        // A colour of 0 means the slot has no tint, and a box without a size gives no rectangle to
        // fill.
        if (uColor == 0 || size.width <= 0 || size.height <= 0)
            continue;
        // The colour is read as 0xRRGGBB: 0xFF8000 gives red 255, green 128 and blue 0. Its top
        // byte is dropped, and each tint gets the same alpha.
        const host::Color tint{static_cast<uint8_t>(uColor >> 16), static_cast<uint8_t>(uColor >> 8),
                               static_cast<uint8_t>(uColor), kTintAlpha};
        const host::Vec2 corner = box.GetNodePosition();
        m_pEquipBg->FillRect(corner, corner + host::Vec2(size.width, size.height), tint);
    }
}

void KUiStatus::Visit(host::Renderer& renderer, const host::Affine& parentToWorld)
{
    if (!IsVisible())
        return;
    // Must run before the base draws, because Rebuild hides the texts' own glyphs; later, they
    // would be drawn twice in this frame.
    m_TextBatch.Rebuild(BatchedTexts());
    RebuildEquipBg();

    // The boxes' own tints give way to the batch, and their pictures are drawn after it.
    std::vector<std::pair<KWndObjectBox*, host::Sprite*>> pictures;
    for (KWndObjectBox& box : m_EquipBox) {
        if (box.m_cColor)
            box.m_cColor->SetVisible(false);
        // Only pictures that are visible now are hidden and remembered, so one that its box had
        // hidden is not brought back below.
        if (box.m_ImageSprite && box.m_ImageSprite->IsVisible()) {
            box.m_ImageSprite->SetVisible(false);
            pictures.emplace_back(&box, box.m_ImageSprite);
        }
    }
    if (m_pEquipBg)
        m_pEquipBg->SetVisible(false);
    KGameWindow::Visit(renderer, parentToWorld);

    // Nodes drawn by hand need the full transform: the parent's, then the window's own, and for a
    // picture also that of its box.
    const host::Affine nodeToWorld = parentToWorld * GetNodeToParent();
    if (m_pEquipBg) {
        m_pEquipBg->SetVisible(true);
        m_pEquipBg->Visit(renderer, nodeToWorld);
    }
    for (auto [pBox, pPicture] : pictures) {
        pPicture->SetVisible(true);
        pPicture->Visit(renderer, nodeToWorld * pBox->GetNodeToParent());
    }
}
