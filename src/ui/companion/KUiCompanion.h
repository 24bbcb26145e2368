// The companion window: the list of the player's companions on the left with a row to make a new one, the action
// buttons, and three tabs for the selected companion (character, skills, behaviour). Nearly everything inside is drawn
// on a KCpCanvas and hit-tested by position; only the buttons and the 15 equipment boxes are controls. It only shows
// and asks: every change is a request to the server, shown when the answer comes. Engine thread only.
//
// Positions in this window are design pixels of a 756 x 560 window, from its top-left corner with y down.
#pragma once

#include "core/shell/GameRecords.h"
#include "ui/companion/CompanionCache.h"
#include "ui/companion/KCpCanvas.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

struct KPopupMenuData;

/// Scales a companion window to fit the visible screen with margins, and centres it.
void CpPlaceWindow(KWndWindow* pWnd);

class KUiCompanion : public KGameWindow<KUiCompanion, KWndShowAnimate> {
public:
    static constexpr int kDesignW = 756;
    static constexpr int kDesignH = 560;
    static constexpr int kListRows = 6;

    KUiCompanion();

    /// Shows the window and asks the server for the list.
    static KUiCompanion* OpenWindow();
    /// Shows the window, asking nothing.
    static KUiCompanion* Present();
    /// Also hides (or destroys) the creation dialog and frees the equipment's display items. Destroying it also
    /// forgets every companion: the next character starts with an empty list.
    static void CloseWindow(bool bDestroy = false);
    static int GetCount() { return s_nCpCount; }
    static int GetMaxCount() { return s_nCpMaxComp; }
    /// A message of the server, the whole script action's content.
    static void OnSync(const void* pData, int nLength);
    static int CheckName(std::string_view name, int except) { return CpCheckName(name, except); }
    static void LoadScheme(std::string_view folder);
    /// A notice shown over the window for 5 s; `bPost` also puts it in the system channel of the chat.
    static void Notice(std::string_view text, bool bPost = true);

    void Select(int nIndex);
    void SelectTab(int nTab);
    void EnsureVisible(bool bShowSelection = true);
    void ScrollSkills(int nDelta);
    void UpdateButtons();
    void RefreshEquip();
    /// Taps and slider drags, in window design pixels; 1 when used.
    int OnClick(int x, int y);

    void PaintWindow() override;
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;

    int Tab() const { return m_nTab; }
    int ListTop() const { return m_nListTop; }
    int SkillTop() const { return m_nSkTop; }
    int SelSkill() const { return m_nSelSkill; }
    bool AvatarPickerOpen() const { return m_bAvatarPick; }
    const KCpCanvas& Canvas() const { return m_Canvas; }
    KWndButton& ActionButton(int n) { return m_Btn[static_cast<size_t>(n)]; }
    KWndButton& StarButton() { return m_BtnStar; }
    KWndButton& TabButton(int n) { return m_TabBtn[static_cast<size_t>(n)]; }
    KWndObjectBox& EquipBox(int nPart) { return m_EqBox[static_cast<size_t>(nPart)]; }
    /// Window design pixels of a point of the world (a touch), and whether it lies inside.
    bool TouchLocal(host::Vec2 world, int& x, int& y) const;
    void OnTouchBegan(int x, int y);
    void OnTouchMoved(int x, int y);
    void OnTouchEnded(int x, int y);
    void OnTouchCancelled();

private:
    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void InstallTouch();

    void PaintBody();
    void PaintList();
    void PaintNotice();
    void AutoDetail();
    int OnClickList(int x, int y);
    void OnAction(int n);
    void OnStarUp();
    void Rename(const char* pText);
    void DeleteSelected(intptr_t nResult);
    void OnObjectMove(uintptr_t uFrom, intptr_t nTo);
    int EqBoxPart(const KWndWindow* pWnd) const;
    void CloseAvatarPicker();
    void PopupAt(KPopupMenuData& menu, unsigned uKind, int x, int y);
    void OnMenuSelected(unsigned uKind, int nItem);
    bool ReadyWithSelection() const;
    bool MenuChoiceValid(int nItem) const;

    // Character tab
    void PaintChar();
    int OnClickChar(int x, int y);
    void PopupEquipMenu(int nPart, int x, int y);
    void PaintAvatarPicker();
    int OnClickAvatarPicker(int x, int y);
    void PaintCharBars(const KCpEntry& entry);
    void PaintCharStats(const KCpEntry& entry);

    // Skills tab
    void PaintSkill();
    void PaintSkillRow(const KCpEntry& entry, const CPN_UI_SKILLDEF& def, int nIndex, int b);
    int OnClickSkill(int x, int y);
    void ShowSkillDesc(int x, int y);
    void PopupSkillMenu(int nSlot, int x, int y);

    // Behaviour tab
    void PaintAI();
    void PaintAISliders(const KCpEntry& entry);
    void PaintPotion(const TCpnRecord& rec);
    int OnClickAI(int x, int y);
    void PopupPotionMenu(int x, int y);

    std::array<KWndButton, 3> m_TabBtn;
    std::array<KWndButton, 7> m_Btn;
    KWndButton m_BtnClose, m_BtnStar;
    int m_nTab = 0;
    int m_nListTop = 0;
    int m_nSelSkill = 0;
    int m_nSkTop = 0;
    int m_nMenuSlot = -1;
    std::array<int, 33> m_nMenuMap{};
    std::array<KCpnPotionInfo, 16> m_Pot{};
    int m_nPotCount = 0;
    int m_nMenuCount = 0;
    uint32_t m_dwReqUid = 0;
    bool m_bAvatarPick = false;

    host::TouchListener* m_pTouch = nullptr;
    int m_nTouchX0 = 0;
    int m_nTouchY0 = 0;
    int m_nTouchLastY = 0;
    bool m_bTouchMoved = false;
    int m_nScrollArea = 0;
    int m_nDragRow = 0;
    uint32_t m_dwDragTick = 0;

    std::array<KWndObjectBox, kCpParts> m_EqBox;
    KCpCanvas m_Canvas;
};

/// 1234567 as "1.234.567"; below 0 as "0".
std::string CpGroupDigits(int64_t nValue);
/// The share slider's value for a tap at x: 0..100 in steps of 5.
int CpShareAt(int x);
/// The heal slider's.
int CpHealAt(int x);
/// A distance slider's: 1..1024.
int CpDistanceAt(int x);
/// Its knob offset for a value.
int CpDistanceKnob(int v);
/// Whether AI slot k takes a skill of those flags.
bool CpSlotAccepts(int nSlot, const CPN_UI_SKILLDEF* pDef);
