// A slot for one item or skill: its icon, a tint that tells whether it can be used, a count, and a glow for special
// items. A tap describes the object and offers its actions, or goes to the parent as WND_N_OBJECT_OPERATE; a second
// tap goes there as WND_N_OBJECT_ACTIVATE. Engine thread only.
#pragma once

#include "host/scene/ColorLayer.h"
#include "widgets/control/KWndImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/object/ObjectLook.h"

class KWndObjectBox : public KWndWindow {
public:
    bool Init(const KIniFile& ini, std::string_view section) override;
    /// Builds the look of the object, once for each object.
    void PaintWindow() override;
    /// Makes a box that has no section take touches.
    void EnsureTouchListener();

    /// A UIOBJECT_CONTAINER: it decides where the icon comes from and what a tap does.
    void SetContainerId(int nContainer) { m_nContainerId = nContainer; }
    int GetContainerId() const { return m_nContainerId; }
    void SetObjectGenre(uint32_t uGenre) { m_uAcceptableGenre = uGenre; }
    void EnablePickPut(bool bEnable) { SetStyle(OBJCONT_S_DISABLE_PICKPUT, !bEnable); }

    /// Genre 0 empties the box, its count included.
    void HoldObject(uint32_t uGenre, uint32_t uId, int nDataW = 0, int nDataH = 0);
    using KWndWindow::GetObject;
    bool GetObject(KUiDraggedObject& object) const override;
    /// Empties the box but leaves its count.
    void Clear();
    /// 0 for none.
    uint32_t GetEnviroBgColor() const { return GetEnviroColor(m_Object, m_nContainerId); }

    void SetStackCount(std::string_view text);
    void DeleleStackCount() { m_StackCount.Hide(); }
    /// Of the count, after its first text.
    void SetFontSize(int nFontSize) { m_StackCount.m_nFontSize = nFontSize; }
    /// In place of the glow: 1 violet, 3 pale, any other above 0 gold.
    void SetBlinkBorder(int nType);
    /// Removes the glow too.
    void ClearBlinkBorder();

    bool m_bParentClick = false;             ///< Every tap on the filled box goes to the parent, and does nothing else.
    bool m_bForceItemGlow = false;           ///< A special item glows in any container.
    bool m_bExpiredTint = false;             ///< Grey, in place of the usual tint.
    bool m_bFitImageToBox = false;           ///< The icon is fitted to the box, not scaled by the key "Scale".
    bool m_bItemVisualReady = false;         ///< Clear it to have the next paint build the look again.
    host::RefPtr<host::ColorLayer> m_cColor; ///< The tint, and the area that takes touches.
    host::RefPtr<host::Sprite> m_ImageSprite;
    KWndText m_StackCount;

protected:
    virtual bool onTouchBegan(const host::Touch& touch);
    virtual void onTouchMoved(const host::Touch& touch);

private:
    void EnsureColorLayer();
    void RemoveLook();
    void DrawTint();
    std::string_view GetIconName() const;
    void DrawImage(std::string_view name);
    void DrawGlow();
    void OnTap(host::Vec2 point);
    void Describe(KWndWindow& holder, host::Vec2 point);
    void DescribeMarketItem();

    KUiDraggedObject m_Object;
    int m_nContainerId = 0;
    uint32_t m_uAcceptableGenre = 0;
    float m_originalScale = 1;
    KWndImage m_BGSprite;
    KQualityBorders m_Borders;
    KTapTimer m_Taps;
    bool m_bListening = false;
};
