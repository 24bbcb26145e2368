// The popup that describes an item shown as a link, with its picture or a preview of its look. Made anew for every
// item. Engine thread only.
#pragma once

#include "widgets/control/KWndImage.h"
#include "widgets/object/KItemMaskPreview.h"
#include "widgets/window/KGameWindow.h"

namespace host {
class ColorLayer;
class RenderTexture;
} // namespace host

class KUiPostMsgItem : public KGameWindow<KUiPostMsgItem, KWndImage> {
public:
    KUiPostMsgItem();

    /// `nIdx` is an item of the core's pool; 0 is none. Null when nothing shows.
    static KUiPostMsgItem* OpenWindow(int nIdx);
    static void CloseWindow();
    /// Once a frame, while it shows.
    static void DrawMaskPreviewIfVisible();

    /// The panel's size, for a look at what was laid out.
    host::Size GetPanelSize() const;
    host::Size GetItemImageSize() const
    {
        return {static_cast<float>(m_ItemImage.m_Width), static_cast<float>(m_ItemImage.m_Height)};
    }
    bool HasItemImage() const { return m_bHasItemImage; }
    bool HasMaskPreview() const { return m_maskPrev.IsBuilt(); }

private:
    /// False when the item has no description.
    bool SetInfomation(int nIdx);
    void ClearContentLayer();
    void ClearMaskPreview();
    void BuildMaskPreviewNodes(host::Node& layer, int x, int y);
    void LayoutItemImageOnLayer(host::Node& layer, int iconW, int iconH, int leftX);
    /// The picture's size in the panel: 1.2 times its own, at most 120 on its longer side.
    void FitItemImage(int& iw, int& ih);
    void AddBorder(host::Node& layer, int nWidth, int nHeight);

    host::RefPtr<host::ColorLayer> m_pContentLayer;
    bool m_bHasItemImage = false;
    KItemMaskPreview m_maskPrev;
    host::RefPtr<host::Node> m_pMaskBox;
    host::RefPtr<host::RenderTexture> m_pMaskRT;
    int m_nFontSize = 12;
    std::string m_ObjTitle;
    KWndImage m_ItemImage;
};
