/*
 * Ties the five crafting pages to one crafting status. Pressing a tab sets the status, empties its
 * page, stops running effects and shows the page; the compound tab also pops up a menu whose
 * choice can change the status afterwards. Item changes and warnings run the other way: the static
 * entry points drop them unless the window is visible, and then craft::CurrentStatus, not the page
 * on show, decides which page receives them.
 */
#include "ui/craft/KUiEnchase.h"

#include "base/text/Literals.h"
#include "ui/shell/UiSound.h"
#include "widgets/list/KPopupMenu.h"

namespace {

// The compound menu: the three kinds of compounding.
const std::array<std::string_view, 3> kCompoundKinds = {"Luyện Huyền tinh khoáng thạch"_tcvn,
                                                        "Thăng cấp Huyền tinh khoáng thạch"_tcvn,
                                                        "Thăng cấp khoáng thạch thuộc tính"_tcvn};
constexpr int kMenuRight = 20;
constexpr int kMenuUp = 40;
// Columns 0 to 5 are accepted, but only the even ones have a box: column 4 is m_Box[2], the last.
constexpr int kMaxCompoundCell = 5;
constexpr int kMaxForgeCell = 2;

} // namespace

KUiEnchase::KUiEnchase() : KGameWindow({.file = R"(\Ui\Ui3\Enchase.ini)"})
{
    // The tabs first, then the pages, then the close button.
    AddButton(m_CompoundBtn, "CompoundBtn", [this] {
        // This tab empties its three boxes itself, where the other tabs call Clear on their page.
        for (KWndObjectBox& box : m_CompoundPad.m_Box)
            box.Clear();
        m_CompoundPad.ViewGuide(0);
        craft::SetStatus(STATUS_COMPOUND_JBSTAR_ORE);
        PopupCompoundMenu();
        OnTab(m_CompoundPad);
    });
    // Generic in the page type, because each page class brings its own ViewGuide(). The compound
    // page needs a menu line for that call and so has its own handler above. The handlers keep a
    // reference to the page, which is a member of this window.
    const auto addTab = [this](KWndButton& tab, std::string_view section, int nStatus, auto& page) {
        AddButton(tab, section, [this, nStatus, &page] {
            craft::SetStatus(nStatus);
            page.Clear();
            page.ViewGuide();
            OnTab(page);
        });
    };
    addTab(m_DistillBtn, "DistillBtn", STATUS_DISTILL, m_DistillPad);
    addTab(m_ForgeBtn, "ForgeBtn", STATUS_FORGE, m_ForgePad);
    addTab(m_EnchaseBtn, "EnchaseBtn", STATUS_ENCHASE, m_EnchasingPad);
    addTab(m_AtlasBtn, "AtlasBtn", STATUS_ATLAS, m_AtlasPad);
    for (KCraftPage* pPage :
         std::initializer_list<KCraftPage*>{&m_CompoundPad, &m_DistillPad, &m_ForgePad, &m_EnchasingPad, &m_AtlasPad})
        AddChild(pPage);
    AddButton(m_Close, "CloseBtn", [] { CloseWindow(true); });
    On(WND_N_POPUPMENU_SELECT, *this, [this](intptr_t nParam) { OnMenuChoice(nParam); });
}

void KUiEnchase::OnSchemeLoaded(const KIniFile& /*ini*/)
{
    m_CompoundPad.LoadScheme();
    m_DistillPad.LoadScheme();
    m_ForgePad.LoadScheme();
    m_EnchasingPad.LoadScheme();
    m_AtlasPad.LoadScheme();
}

KUiEnchase* KUiEnchase::OpenWindow()
{
    // The bag is taken over only once the window exists; a failed Create returns before that.
    KUiEnchase* pSelf = Create();
    if (!pSelf)
        return nullptr;
    craft::TakeOverBag();
    // No request: the core set status 1 when the server opened the window.
    pSelf->m_CompoundPad.ViewGuide(0);
    pSelf->BringToTop();
    pSelf->Show();
    pSelf->ShowPage(pSelf->m_CompoundPad);
    return pSelf;
}

void KUiEnchase::CloseWindow(bool bDestroy)
{
    craft::CloseWindow(m_pSelf, bDestroy);
}

int KUiEnchase::IsEffect()
{
    // Reads m_pSelf directly, so a hidden window still counts. Without a window the result is 0.
    const KUiEnchase* pSelf = m_pSelf;
    return pSelf && (pSelf->m_CompoundPad.IsEffect() || pSelf->m_DistillPad.IsEffect() ||
                     pSelf->m_ForgePad.IsEffect() || pSelf->m_EnchasingPad.IsEffect() || pSelf->m_AtlasPad.IsEffect());
}

void KUiEnchase::OnRoomChanged(const KUiObjAtRegion& item, bool bAdd)
{
    if (KUiEnchase* pSelf = GetIfVisible())
        pSelf->UpdateAllBoard(&item, bAdd);
}

void KUiEnchase::OnWarning(unsigned short usWarning)
{
    if (KUiEnchase* pSelf = GetIfVisible())
        pSelf->UpdateWarning(usWarning);
}

void KUiEnchase::OnTab(KCraftPage& page)
{
    // An effect in progress ends without its craft request.
    StopEffect();
    ShowPage(page);
}

void KUiEnchase::ShowPage(KCraftPage& page)
{
    // The page is recognised by its address, so it must be one of these five members. With another
    // page all five would be hidden and no tab checked.
    const std::pair<KCraftPage*, KWndButton*> tabs[] = {{&m_CompoundPad, &m_CompoundBtn},
                                                        {&m_DistillPad, &m_DistillBtn},
                                                        {&m_ForgePad, &m_ForgeBtn},
                                                        {&m_EnchasingPad, &m_EnchaseBtn},
                                                        {&m_AtlasPad, &m_AtlasBtn}};
    for (const auto& [pPage, pTab] : tabs) {
        const bool bChosen = pPage == &page;
        pPage->m_bActive = bChosen;
        pPage->SetShown(bChosen);
        pTab->CheckButton(bChosen);
    }
    page.BringToTop();
    // Must follow the page's own BringToTop, or the page could lie over the close button.
    m_Close.BringToTop();
}

void KUiEnchase::OnMenuChoice(intptr_t nParam)
{
    // The caller parameter fills the top byte; bit 15 marks a menu closed without a choice.
    constexpr intptr_t kNoChoice = 0x8000;
    constexpr intptr_t kLineMask = 0x7FFF;
    if ((static_cast<uint32_t>(nParam) >> 24) < (kCompoundMenu >> 8) || (nParam & kNoChoice))
        return;
    switch (nParam & kLineMask) {
    case 1:
        // Boxes, page and tab were dealt with when the tab was pressed, so only the status and the
        // guide change here.
        craft::SetStatus(STATUS_UPGRADE_JBSTAR_ORE);
        m_CompoundPad.ViewGuide(1);
        break;
    case 2:
        craft::SetStatus(STATUS_UPGRADE_ATTRIB_ORE);
        m_CompoundPad.ViewGuide(2);
        break;
    default: break; // line 0: the tab has set status 1
    }
}

void KUiEnchase::PopupCompoundMenu()
{
    KPopupMenuData menu = KPopupMenu::InitMenuData(static_cast<int>(kCompoundKinds.size()));
    for (size_t i = 0; i < kCompoundKinds.size(); ++i)
        menu.Items[i].szData = kCompoundKinds[i];
    KPopupMenu::Popup(std::move(menu), this, kCompoundMenu);
    // The menu is moved after it has popped up, relative to the window: a window at (100, 50) puts
    // it at (120, 90).
    const tagPOINT at = GetPosition();
    KPopupMenu::SetPos(at.x + kMenuRight, at.y + kMenuUp);
}

void KUiEnchase::StopEffect()
{
    m_CompoundPad.StopEffect();
    m_DistillPad.StopEffect();
    m_ForgePad.StopEffect();
    m_EnchasingPad.StopEffect();
    m_AtlasPad.StopEffect();
}

// Three statuses share the compound page. Any other unlisted status gives nullptr, which the
// callers must test.
KCraftPage* KUiEnchase::PageOf(uint16_t uStatus)
{
    switch (uStatus) {
    case STATUS_COMPOUND_JBSTAR_ORE:
    case STATUS_UPGRADE_JBSTAR_ORE:
    case STATUS_UPGRADE_ATTRIB_ORE: return &m_CompoundPad;
    case STATUS_DISTILL: return &m_DistillPad;
    case STATUS_FORGE: return &m_ForgePad;
    case STATUS_ENCHASE: return &m_EnchasingPad;
    case STATUS_ATLAS: return &m_AtlasPad;
    default: return nullptr;
    }
}

void KUiEnchase::UpdateAllBoard(const KUiObjAtRegion* pItem, int bAdd)
{
    if (!pItem)
        return;
    const uint16_t uStatus = craft::CurrentStatus();
    // As an unsigned number a negative column becomes very large, so the single upper bound test
    // below rejects it too.
    const auto h = static_cast<unsigned>(pItem->Region.h);
    // The compound and forge pages are served here by the cell's column alone.
    if (PageOf(uStatus) == &m_CompoundPad) {
        if (h > kMaxCompoundCell)
            return;
        // Sounds for adding and removing alike, and also for the odd columns, which have no box.
        UiSoundPlay(UI_SI_PICKPUT_ITEM);
        if (h % 2 == 0)
            KCraftPage::Hold(m_CompoundPad.m_Box[h / 2], *pItem, bAdd != 0);
    } else if (uStatus == STATUS_FORGE) {
        if (h > kMaxForgeCell)
            return;
        UiSoundPlay(UI_SI_PICKPUT_ITEM);
        // Column 0 is the big box and 2 the small one; column 1 only makes the sound.
        if (h != 1)
            KCraftPage::Hold(h == 0 ? m_ForgePad.m_BigBox : m_ForgePad.m_SmallBox, *pItem, bAdd != 0);
    } else if (KCraftPage* pPage = PageOf(uStatus)) {
        // The distill, enchasing and atlas pages get the whole record, and no sound is played
        // here. A status without a page ends up doing nothing.
        pPage->UpdateItem(pItem, bAdd != 0);
    }
}

void KUiEnchase::UpdateWarning(unsigned short usWarning)
{
    if (KCraftPage* pPage = PageOf(craft::CurrentStatus()))
        pPage->AddInfoMessage(usWarning);
}

void KUiEnchase::Breathe()
{
    // Every page, shown or not.
    m_CompoundPad.Breathe();
    m_DistillPad.Breathe();
    m_ForgePad.Breathe();
    m_EnchasingPad.Breathe();
    m_AtlasPad.Breathe();
}
