// The one panel that describes the object that the player has tapped. It is built when a description is set, shown by
// the next Wnd_RenderWindows, and goes when the described window is hidden. Engine thread only.
#pragma once

#include "host/scene/Sprite.h"
#include "widgets/object/KItemMaskPreview.h"

#include <string>
#include <string_view>

class KWndWindow;

class KMouseOver {
public:
    /// The most bytes of an encoded description; a longer one is not shown.
    static constexpr size_t kMaxTitleLength = 1800;

    /// The keys of "MouserHover.ini". The panel itself is drawn in a fixed colour and font size.
    struct Theme {
        int nIndent = 0;
        int nFontSize = 12;
        uint32_t uTitleBgColor = 0;
        uint32_t uPropBgColor = 0;
        uint32_t uDescBgColor = 0;
    };

    void LoadScheme(std::string_view schemeFolder);
    const Theme& GetTheme() const { return m_Theme; }

    /// Starts a description of a window's object, near a point of that window's node (of the screen, without a
    /// window). `bShowButtonDesc` has the item action popup placed beside it.
    void SetMouseHoverInfo(KWndWindow* pWnd, int nObj, int x, int y, bool bShowButtonDesc = true);
    /// Builds the panel from an encoded text and, at its left, a sprite file of that many frames.
    void SetMouseHoverTitle(std::string_view text, std::string_view maskSprite = {}, int nFrames = 0);
    /// Has the look of a pool item shown with the next title.
    void PreviewItem(uint32_t uId);
    void CancelMouseHoverInfo();
    bool IsMoseHoverWndObj(const KWndWindow* pWnd, int nObj) const;
    void OnWndClosed(const KWndWindow* pWnd);

    /// Encoded.
    const std::string& GetTitle() const { return m_ObjTitle; }
    host::Node* GetPanel() const { return m_pPanel.Get(); }

    /// Places and shows a panel that has been built since the last call.
    void PaintMouseHoverInfo();
    void DrawItemMaskPreview();

private:
    void Update();
    host::RefPtr<host::Node> BuildPanel() const;
    void AddMaskSprite(host::Node& panel);
    void UpdateMaskAnimation(host::Sprite& sprite);
    void KeepOnScreen(host::Size panel, int nRightMargin);
    void ClearPreview();
    bool CreatePreviewFrame(host::Node& topNode);

    Theme m_Theme;
    KWndWindow* m_pMouseHoverWnd = nullptr;
    int m_nObj = 0;
    int m_nApplyX = 0;
    int m_nApplyY = 0;
    bool m_bShowButtonDesc = true;
    std::string m_ObjTitle;
    std::string m_NpcSpr;
    int m_nFrameNum = 0;
    int m_FrameNow = 0;

    int m_nLeft = 0; ///< The panel's lower-left corner on the screen.
    int m_nTop = 0;
    bool m_bShow = false;
    host::WeakPtr<host::Node> m_pPanel;
    KItemMaskPreview m_maskPrev;
    host::WeakPtr<host::Node> m_pMaskPrevBox;
    host::RenderTexture* m_pMaskPrevRT = nullptr; ///< A child of m_pMaskPrevBox.
};

/// Never destroyed: windows that are globals still report to it when the program ends.
extern KMouseOver& g_MouseOver;

/// A game object for the core to describe.
struct KHoverObject {
    uint32_t uGenre = 0;
    uint32_t uId = 0;
    int nContainer = 0;
    int nMarketType = 0; ///< The tab, in the item mall.
};

/// Replace the description by that of a game object, or by a text with tags. See KMouseOver::SetMouseHoverInfo.
void SetMouseHoverObjectDesc(KWndWindow* pWnd, int nObj, const KHoverObject& object, int x, int y,
                             bool bShowButtonDesc);
void SetMouseHoverObjectDesc(KWndWindow* pWnd, int nObj, std::string_view text, int x, int y, bool bShowButtonDesc);
