// A button that is only a line of text. A tap sends WND_N_BUTTON_CLICK with an nParam of 0. Engine thread only.
#pragma once

#include "host/widget/Button.h"
#include "widgets/window/KWndWindow.h"

inline constexpr uint32_t WND_S_PURETEXT_CENTRE = 0x8000;

class KWndPureTextBtn : public KWndWindow {
public:
    /// Only the normal colour is drawn.
    struct Colors {
        uint32_t uNormal = kNoColor;
        uint32_t uOver = kNoColor;
        uint32_t uPressed = kNoColor;
        uint32_t uNormalBorder = 0;
        uint32_t uOverBorder = 0;
        uint32_t uPressedBorder = 0;
    };

    bool Init(const KIniFile& ini, std::string_view section) override;
    void Clone(KWndPureTextBtn& copy) const;

    /// Does nothing before Init.
    void SetText(std::string_view text);
    const std::string& GetText() const { return m_sText; }
    /// Shrinks the window to an estimate of its text's width.
    void AdjustPosition();
    /// Takes effect at once.
    void SetColor(const Colors& colors);
    /// Takes effect with the next text.
    void SetTextNormalColor(uint32_t uColor) { m_Colors.uNormal = uColor; }
    void CheckButton(bool bChecked) { m_bChecked = bChecked; }
    bool IsChecked() const { return m_bChecked; }

    int m_nFontSize = 12;
    std::string m_szTip;
    host::RefPtr<host::Button> m_Button; ///< Takes the touches and holds the text. Null before Init.

private:
    void ShowSprite();
    void ShowLabel();

    std::string m_sText;
    Colors m_Colors;
    bool m_bChecked = false;
};
