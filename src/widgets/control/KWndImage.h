// A window that shows one frame of a sprite file over its whole rectangle, can play the frames, and can be dragged
// when it is moveable or while the player rearranges the controls. Engine thread only.
#pragma once

#include "host/input/Touch.h"
#include "host/scene/Sprite.h"
#include "widgets/window/KWndWindow.h"

inline constexpr uint32_t WND_S_IMAGE_TRANS = 0x0001;
inline constexpr uint32_t WND_S_IMAGE_ANIMATION = 0x2000;

class KWndImage : public KWndWindow {
public:
    ~KWndImage() override;

    bool Init(const KIniFile& ini, std::string_view section) override;
    void PaintWindow() override;
    /// Shows frame 0, or frame 2 while disabled.
    void Enable(bool bEnable) override;
    /// A window that can be dragged also comes to the top.
    void Show() override;
    /// Hides the node and returns it to its home position, and nothing more: the focus and the exclusive place stay,
    /// and so does WND_S_VISIBLE, which scheme files rely on. The window is therefore still painted, and it shows
    /// again when KWndWindow::Show runs on its parent.
    void Hide() override;
    void Clone(KWndImage& copy) const;

    /// A window without a size takes the frame's in any case. False only for an empty name.
    bool SetImage(std::string_view name, bool bAdjustWndSize = false);
    const std::string& GetImageName() const { return m_szImage; }
    /// With `bOrigin` the window takes the frame's size. A frame that the image lacks leaves the picture.
    void SetFrame(int nFrame, bool bOrigin = false);
    /// Wraps round; false when there are no frames.
    bool NextFrame(bool bOrigin = false);
    int GetFrame() const { return m_nFrame; }
    void SetMaxFrame(int nNumFrame) { m_nNumFrame = nNumFrame; }
    int GetMaxFrame() const { return m_nNumFrame; }

    /// One step in every `nInterval` paints. A frame outside the image means its first, or its last. Unless it loops,
    /// the picture vanishes at the end and the parent gets WND_N_ANIMATION_END.
    virtual void PlayAnimation(bool bLoop, int nInterval = 0, int nStartFrame = 0, int nEndFrame = -1);
    virtual void StopAnimation();
    void PauseAnimation();
    void finish();

    /// Has the drag hear touches before all nodes, or in its node's turn again.
    void RetargetTouch(bool bFixedPriority);

    /// A control that the player may rearrange takes every touch, wherever it falls.
    bool m_bLockUi = false;

protected:
    virtual bool onTouchBegan(const host::Touch& touch);
    virtual void onTouchMoved(const host::Touch& touch);
    virtual void onTouchEnded(const host::Touch& /*touch*/) {}
    /// Has a listener swallow its touches and call the three above.
    host::TouchListener* BindTouches(host::TouchListener* pListener);

    host::Vec2 m_lastPoint; ///< Of a drag, in the world.

private:
    struct Animation {
        int nStartFrame = 0;
        int nEndFrame = 0;
        int nInterval = 0;
        uint64_t uPaints = 0;
        bool bPlaying = false;
        bool bLoop = false;
    };

    void FitToWndSize() override;
    void SetBarrier(std::string_view name, bool bWanted, int nOpacity);
    void ShowPicture(const host::SpriteFrame& frame, bool bAdjustWndSize);
    void RemoveDragListener();
    void RenumberSiblings();

    std::string m_szImage;
    int m_nFrame = 0;
    int m_nNumFrame = 0;
    Animation m_Animation;
    host::RefPtr<host::Sprite> m_pBackground;
    host::RefPtr<host::TouchListener> m_pDragListener;
};
