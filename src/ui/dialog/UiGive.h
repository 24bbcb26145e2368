// The window in which the player hands items to an NPC's script. Its grid shows the player's put-item room, and changes
// only as the core reports. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/object/KWndObjectMatrix.h"
#include "widgets/window/KGameWindow.h"

class UiGive : public KGameWindow<UiGive, KWndMovingImage> {
public:
    enum Answer { kConfirm, kCancel };

    UiGive();

    static UiGive* OpenWindow(const KUiQuestionAndAnswer* pContent);
    /// Sends no answer.
    static void CloseWindow(bool bDestroy = false);

    using KWndMovingImage::Show;
    void Show(const KUiQuestionAndAnswer* pContent);
    void UpdateItem(const KUiObjAtRegion& item, bool bAdd);
    /// An Answer. Confirming a question that has answers plays the animation first.
    void OnClickMsg(int nMsg);
    /// These two only ask the server.
    static void OnItemPickDrop(const ITEM_PICKDROP_PLACE* pPickPos, const ITEM_PICKDROP_PLACE* pDropPos);
    static void OnClickItem(const KUiDraggedObject* pItem);
    void StopEffect();
    /// The confirmation's animation runs.
    bool IsConfirming() const { return m_EffectTime != 0; }
    bool IsPlayingEffect() const { return m_EffectTime != 0; }

    void Breathe() override;

    KWndButton m_OkBtn;
    KWndButton m_CancelBtn;
    KWndObjectMatrix m_ItemBox;

private:
    void Initialize() override;
    void StartEffect();
    void Finish(int nAnswer);

    KWndMessageListBox m_InfoText;
    KWndText32 m_Title;
    std::array<KWndImage, 3> m_Effects;
    bool m_bEffect = false;
    int m_EffectTime = 0; ///< Heartbeats since the animation began, plus 1; 0 while none runs.
};
