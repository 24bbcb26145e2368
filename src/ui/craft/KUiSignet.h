// The signet engraving window. The server opens it with a question; the player taps an engravable signet in the bag,
// which the window takes into its box, and the engrave button plays an effect whose end answers the question with the
// signet's bag cell. It is never hidden: it lives until its close button, or the end of the game, destroys it.
// Engine thread only.
//
// | UiSignetUp.ini, in the scheme folder | Main, BtnOption, ImgProgress, Progress (one section for all eight rows), |
// |                                      | TextInfo, BtnConfig, Effect, BtnClose, SupportText, ItemBox               |
#pragma once

#include "core/skill/KMagicAttrib.h"
#include "widgets/control/KWndImageTextButton.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>
#include <map>

/// What a signet may carry of an attribute: its step and its name (TCVN3).
struct SignetMagic {
    int value;
    const char* name;
};

/// The attributes that a signet can carry, by id.
const std::map<MAGIC_ATTRIB, SignetMagic>& tbSignetAllMagic();

class KUiSignet : public KGameWindow<KUiSignet, KWndMovingImage> {
public:
    static constexpr int kRows = 8;

    KUiSignet();

    /// An existing window is returned as it is.
    static KUiSignet* OpenWindow();
    /// Destroys the window, whatever is asked; answers nothing.
    static void CloseWindow(bool bDestroy = true);
    /// The window while it exists.
    static KUiSignet* GetIfVisible() { return m_pSelf; }

    /// A signet of the bag becomes the one to engrave. Null does nothing.
    void GenItem(const KUiDraggedObject* pObject);
    /// Forgets the chosen cell; hides the rows and the effect.
    void RefreshData();
    /// Shows nothing: the rows stay hidden.
    void UpdateDescMagic() {}
    void Breathe() override;

    KWndObjectBox m_ItemBox;
    std::array<KWndLabeledButton, kRows> m_ListOpenBtn;
    std::array<KWndImage, kRows> m_ImgProgressImage;
    std::array<KWndImageTextButton, kRows> m_Progress;
    KWndText m_TextStatus{255};
    KWndButton m_BtnConfig;
    KWndImage m_Effect;
    KWndButton m_BtnClose;
    KWndText m_SupportText;
    int m_PosX = -1; ///< The chosen signet's bag cell, or -1.
    int m_PosY = -1;
    int nItemIdx = -1; ///< The chosen signet's index in the item pool, or -1.

private:
    std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnEngrave();

    /// Heartbeats of the effect, shared by all windows of the class; it keeps its count when an effect is cut short.
    static inline int ms_nBreaths = 0;
};
