// The column of action buttons beside a tapped item's description: use or move the item, post it into the chat,
// throw it away, split it, put it on a quick slot. The description box lays it out and shows it. Engine thread only.
//
//     UiButtonDesc.ini   [Main]            PosX (the column's left), PosY (the step down from a button to the next)
//                        [ExtraBtn_0..7]   the buttons; ExtraBtn_0's "Image" is the main button's usual picture
//                        [ListPathImg]     Count, Image_0 (take back), Image_1 (store, sell), Image_3 (put into)
//
// The main button moves the item to or from whichever window takes it: the own stall, a sell dialog, a trade, the
// give window, the mail being composed, the storage; with none of them it uses a bag item. For a candidate of the
// appearance changer it is the only button, and confirms the pick.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/window/KGameWindow.h"
#include "widgets/window/KUiDraggedObject.h"

#include <array>

class KUiButtonDesc : public KGameWindow<KUiButtonDesc, KWndImage> {
public:
    static constexpr int kNumButtons = 8;
    enum Button { kMain, kChat, kThrow, kSplit, kFirstSlot };

    KUiButtonDesc();

    /// Made once, hidden until the description box places it.
    static void OpenWindow(KWndWindow* pCaller, const KUiDraggedObject& object, int nContainer);
    /// Without a panel only shows or hides it.
    static void DragPostion(host::Node* pPanel, int x, int y, bool isShow);
    /// The popup whenever it exists.
    static KUiButtonDesc* GetIfVisible() { return m_pSelf; }

    void UpdateData() override {}
    /// The tapped object, at its own cell: what a quick slot takes from the popup.
    bool GetObject(KUiDraggedObject& object, int x, int y) const override;
    int Container() const { return m_Container; }

    std::array<KWndButton, kNumButtons> m_pDescBtn;

private:
    struct Pictures {
        int nPosX = 0;
        int nPosY = 0;
        std::string main;
        std::array<std::string, 10> alternatives;
    };

    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    Pictures ReadPictures() const;
    void Layout(host::Node* pPanel, int x, int y, bool isShow);
    /// Null for no main button.
    std::optional<std::string> MainPicture(const Pictures& pictures) const;
    bool IsOwnStallItem() const;
    bool IsHeldBySellDialog() const;
    bool IsLooseBagItem() const;
    bool IsAppearanceCandidate() const;
    void KeepButtonsOnScreen();
    void GuideOnShow(bool bShown);
    void OnMain();
    bool MoveToOpenWindow();
    void MoveBagItem();
    void OnChat();
    void OnSplit();
    void OnQuickSlot(int nSlot);

    host::WeakPtr<KWndWindow> m_Caller;
    KUiDraggedObject m_pObjects;
    KUiObjAtContRegion m_PickItem;
    int m_Container = 0;
};
