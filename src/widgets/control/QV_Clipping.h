// A button and a plain window whose content is cut to a shape that the scheme names. Engine thread only.
#pragma once

#include "host/scene/ClipNode.h"
#include "host/scene/DrawNode.h"
#include "widgets/control/KWndButton.h"

/// The engine button inside a clipping button.
class QV_ClippingNewButton : public host::Button {
public:
    /// The normal frame also serves while it is disabled.
    static host::RefPtr<QV_ClippingNewButton> createButton(const host::SpriteFrame& normal,
                                                           const host::SpriteFrame& pressed);
    /// Leaves only the normal picture, in every state.
    void HideUnusedStateRenderers();
};

/// Reads the base keys and its own, not those of an image or a button. Every move of a finger is an OnButtonMove.
class QV_ClippingButton : public KWndButton {
public:
    /// False also for a shape that it does not know.
    bool Init(const KIniFile& ini, std::string_view section) override;
    bool InitStencil(const KIniFile& ini, std::string_view section);
    void SetStencil(host::DrawNode* pStencil);

    void SetClippingImage(std::string_view path);
    void SetClippingImageVisible(bool bVisible);
    void SetClippingImageOrder(int nOrder);
    /// For a button that will never show a picture, so that it costs no stencil pass.
    void DetachEmptyClip();
    void SlimIdleButtonChrome();

    host::Size m_ScaleSize{1, 1}; ///< Of m_pButton; saved with the player's place for the button.
    host::RefPtr<QV_ClippingNewButton> m_pButton;
    host::RefPtr<host::ClipNode> m_pClippingNode;
    host::RefPtr<host::Sprite> m_pImage;

protected:
    host::Vec2 GetCustomScale() const override { return {m_ScaleSize.width, m_ScaleSize.height}; }
    void RestoreCustomScale(host::Vec2 scale) override;

private:
    void CreateButton(std::string_view image);
    void ApplyScaleSize();
    void FitImage(const host::SpriteFrame& frame, host::Size size);
    void OnClipTouch(host::TouchPhase phase, const host::Touch& touch);
    void FollowFinger(const host::Touch& touch);

    host::Size m_ClippingSize;
};

class QV_ClippingNode : public KWndWindow {
public:
    /// Always true.
    bool Init(const KIniFile& ini, std::string_view section) override;
    bool InitStencil(const KIniFile& ini, std::string_view section);
    void SetStencil(host::DrawNode* pStencil);
    /// Only takes the stencil; the caller hangs the child's node below m_pClippingNode.
    void AddClippingChild(const KWndWindow* pChild, host::DrawNode* pStencil);

    host::RefPtr<host::ClipNode> m_pClippingNode;
};
