// The appearance changer: the player picks a category on a tab, one of its looks from a list, and a carried item of
// that category from a picker over the bag, watches the own character wear the look in a model preview, and sends the
// request. The server decides and applies the change; the window shows no price and checks nothing. While it shows,
// the UI status is UIS_S_OTHER and the move stick turns and runs the preview instead of the character.
// Engine thread only.
//
//     \Settings\UiItemChangeResList.ini   [Weapon] [Armor] [Helm] [Horse]   Count, Name1..Name<Count>, ResId1..
//
// A row without a name is skipped. An empty weapon, armor or helm list gets twelve rows "Vu khi 0".."Vu khi 11" (and
// "Ao", "Mu") whose style numbers are 0 to 11; the horse list has no such rows.
//
// The preview draws a body ("MainMan" or "MainLady") through the scene's sprite queue and moves what it queued into
// its own render texture at once, so none of it is ever shown in the world.
#pragma once

#include "core/npc/KNpcRes.h"
#include "host/render/RenderTexture.h"
#include "host/scene/ColorLayer.h"
#include "widgets/control/KWndButton.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>
#include <vector>

namespace host {
class DrawNode;
} // namespace host

class KIniFile;

/// A look of one category.
struct KUiChangeResItem {
    char szName[64] = {}; ///< TCVN3, zero-terminated
    int nResId = 0;       ///< the style number within the category, shown by the preview and sent by the request
};

/// A candidate of the picker: an item of the bag.
struct KUiChangeResBagItem {
    uint32_t uId = 0; ///< in the core's item pool
    int DataX = 0;    ///< bag cell
    int DataY = 0;
    int DataW = 0; ///< size in cells
    int DataH = 0;
};

class KUiItemChangeRes : public KGameWindow<KUiItemChangeRes, KWndImage> {
public:
    static constexpr int kTabCount = 4;
    static constexpr int kCandidateCount = 12;
    /// The kind of SEND_3DWORD_COMMAND that asks for the change.
    static constexpr int kChangeRequest = 13;

    KUiItemChangeRes();

    /// Also when it is open: takes the UI status, rereads the lists, starts the preview from the player and selects
    /// the tab, which clears the chosen item. Any tab outside 0 to 3 is the weapon tab.
    static KUiItemChangeRes* OpenWindow(int nTabIdx);
    /// Closes the picker, forgets the chosen item and gives the UI status back; with bDestroy the instance goes too.
    static void CloseWindow(bool bDestroy);
    /// Called by the item action popup's one button: confirms the pending candidate. 0 when there is none.
    static int ConfirmPendingPick();
    /// The move stick's offset from its centre, y up, on every update while it is held.
    static void PreviewDriveMove(float glDx, float glDy);
    /// Once, when the stick is let go.
    static void PreviewStopMove();

    void PaintWindow() override;

    // ---- What it shows, for tests

    int GetActiveTab() const { return m_nActiveTab; }
    const std::vector<KUiChangeResItem>& GetList(int nTab) const;
    const std::vector<KUiChangeResBagItem>& GetCandidates() const { return m_vItemBoxCandidates; }
    bool IsPickerOpen() const { return m_bItemPickerOpen; }
    int GetPendingCandidate() const { return m_nPendingCandSel; }
    tagPOINT GetChosenCell() const { return {m_ItemBagX, m_ItemBagY}; }
    bool IsPreviewBound() const { return m_bPreviewInited; }
    bool IsPreviewMale() const { return m_bPreviewMale; }
    bool IsPreviewResValid() const { return m_bPreviewResValid; }
    int GetPreviewDoing() const { return m_PreviewDoing; }
    int GetPreviewFacing() const { return m_nPreviewDirIndex; }
    /// Helm, armor, weapon, horse, as the preview shows them.
    std::array<int, kTabCount> GetPreviewStyles() const;
    bool IsPreviewRiding() const { return m_bPreviewRideHorse; }
    host::RenderTexture* GetPreviewTexture() const { return m_pPreviewRT; }

    KWndButton m_BtnWeapon, m_BtnArmor, m_BtnHelm, m_BtnHorse;
    KWndMessageListBox m_ResList;
    KWndImage m_PreviewArea;
    KWndButton m_CloseBtn, m_Done, m_Cancel, m_Man, m_Woman;
    KWndObjectBox m_ItemBox;
    std::array<KWndObjectBox, kCandidateCount> m_CandBox;
    KWndButton m_BtnDeath, m_BtnSkill;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnDestroy() override;

    // ---- The window
    void LoadAllResConfig();
    static void LoadResSection(const KIniFile& ini, std::string_view section, std::vector<KUiChangeResItem>& out);
    std::vector<KUiChangeResItem>& ListOf(int nTab);
    void SelectTab(int nTab);
    void FillResList();
    void OnResItemSelected(int nIndex);
    void SendChangeRequest();
    void ClearItemBox();
    void RefreshItemBoxGoldBorder();

    // ---- The bag picker
    void ShowItemPicker();
    void HideItemPicker();
    void CollectBagCandidates();
    bool MatchTabItemDetail(int nDetail) const;
    void LayoutItemPicker();
    void OnCandidateBoxClick(int nIndex);
    int FindCandidateBoxIndex(const KWndObjectBox* pBox) const;
    void ShowCandidateDesc(int nIndex);
    void ConfirmCandidate(int nIndex);
    /// A tap on one of the boxes, which the UI status sends here.
    void OnObjectOperate(const KWndObjectBox* pBox);

    // ---- The preview
    void InitPreviewFromPlayer();
    void ShutdownPreview();
    bool BindPreviewBody(bool bMale);
    void CopyPlayerLook();
    void ApplyPreviewParts();
    void UpdatePreviewResValid();
    bool IsPreviewPartValid(int nPartBase, int nResId) const;
    void ApplyPreviewTint();
    void SetPreviewSex(bool bMale);
    void RevertPreviewToPlayer();
    void SetPreviewAction(int nDoing);
    void SyncPreviewFromPlayerIfChanged();
    void DriveMoveFromJoystick(float glDx, float glDy);
    void StopMoveAnim();
    void EnsurePreviewRT(int nW, int nH);
    void DrawPreview(int nW, int nH);
    void RemovePreviewTexture();

    host::RefPtr<host::ColorLayer> m_pItemPickerBg;
    host::DrawNode* m_pPickerFrame = nullptr;
    int m_ItemBagX = -1;
    int m_ItemBagY = -1;
    int m_nPendingCandSel = -1;
    bool m_bItemPickerOpen = false;
    std::vector<KUiChangeResBagItem> m_vItemBoxCandidates;

    KNpcRes m_PreviewRes;
    bool m_bPreviewInited = false;
    bool m_bPreviewMale = true;
    bool m_bPreviewResValid = true;
    host::RefPtr<host::RenderTexture> m_pPreviewRT;
    host::RefPtr<host::ColorLayer> m_pPreviewBg;
    int m_nPreviewRTWidth = 0;
    int m_nPreviewRTHeight = 0;
    bool m_bPreviewOffsetValid = false;
    float m_fPreviewOffsetX = 0;
    float m_fPreviewOffsetY = 0;
    int m_nActiveTab = 0;
    uint8_t m_nPreviewDirIndex = 0; ///< in eighths of a turn; 0 faces down the screen
    int m_PreviewHelm = 0;
    int m_PreviewArmor = 0;
    int m_PreviewWeapon = 0;
    int m_PreviewHorse = -1;
    int m_PreviewGown = 0;
    bool m_bPreviewRideHorse = false;
    int m_PreviewDoing = cdo_stand;
    int m_LastPlayerHelm = -1;
    int m_LastPlayerArmor = -1;
    int m_LastPlayerWeapon = -1;
    int m_LastPlayerHorse = -1;
    int m_LastPlayerGown = -1;
    bool m_bLastPlayerRideHorse = false;
    int m_LastPlayerDoing = -1;
    std::array<std::vector<KUiChangeResItem>, kTabCount> m_vLists; ///< weapon, armor, helm, horse, in file order
};
