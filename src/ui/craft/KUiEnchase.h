// The crafting window: five pages (KUiEnchasePages.h) under five tabs and a close button. Only the server opens it,
// after the core has set the crafting status to 1. A tab chooses the kind of crafting (the crafting status), shows its
// page and hides the others; the server's object changes of the crafting room and its crafting messages go to the page
// of the core's status, whichever page shows. Engine thread only.
//
// | file                  | section                                                     | keys                    |
// |-----------------------|-------------------------------------------------------------|-------------------------|
// | \Ui\Ui3\Enchase.ini   | Main, CloseBtn, CompoundBtn, DistillBtn, ForgeBtn,          | the window and controls |
// |                       | EnchaseBtn, AtlasBtn                                        |                         |
// |                       | RuleInfo                                                    | Compound, UpCryolite,   |
// |                       |                                                             | UpPropMine, Distill,    |
// |                       |                                                             | Forge, Enchase, Atlas   |
// |                       | ReturnInfo                                                  | the server's message    |
// |                       |                                                             | numbers in decimal      |
#pragma once

#include "ui/craft/KUiEnchasePages.h"
#include "widgets/window/KGameWindow.h"

class KUiEnchase : public KGameWindow<KUiEnchase, KWndPageSet> {
public:
    /// The compound menu's caller parameter, in the upper half of the choice.
    static constexpr uint32_t kCompoundMenu = 0x300;

    KUiEnchase();

    /// Sets the UI status UIS_S_OTHER, opens the bag beside it and shows the compound page with its first guide.
    static KUiEnchase* OpenWindow();
    /// UI status idle, then crafting status 0. The laid-in items stay with the server.
    static void CloseWindow(bool bDestroy);
    /// Whether any page plays its effect, shown or not.
    static int IsEffect();
    /// What the core reports, while the window shows.
    static void OnRoomChanged(const KUiObjAtRegion& item, bool bAdd);
    static void OnWarning(unsigned short usWarning);

    void UpdateAllBoard(const KUiObjAtRegion* pItem, int bAdd);
    void UpdateWarning(unsigned short usWarning);
    void StopEffect();
    void PopupCompoundMenu();

    void Breathe() override;

    KUiCompound m_CompoundPad;
    KUiDistill m_DistillPad;
    KUiForge m_ForgePad;
    KUiEnchasing m_EnchasingPad;
    KUiAtlas m_AtlasPad;
    KWndButton m_CompoundBtn, m_DistillBtn, m_ForgeBtn, m_EnchaseBtn, m_AtlasBtn;
    KWndButton m_Close;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    /// Ends any effect without its request and shows the page.
    void OnTab(KCraftPage& page);
    void OnMenuChoice(intptr_t nParam);
    /// Shows this page, hides the others and checks its tab.
    void ShowPage(KCraftPage& page);
    KCraftPage* PageOf(uint16_t uStatus);
};
