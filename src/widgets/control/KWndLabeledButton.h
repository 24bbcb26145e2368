// Image buttons that carry a caption. Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndText.h"

/// The caption is one line in one colour, centred unless the scheme gives an offset.
class KWndLabeledButton : public KWndButton {
public:
    bool Init(const KIniFile& ini, std::string_view section) override;
    void Clone(KWndLabeledButton& copy) const;

    /// An empty label only hides the one that shows.
    void SetLabel(std::string_view label);
    /// Encoded.
    const std::string& GetLabel() const { return m_Label; }
    /// Takes effect with the next label.
    void SetLabelColor(uint32_t uColor) { m_FontColor = uColor; }

    int m_nFontSize = 16;
    host::RefPtr<host::Sprite> m_LabelSprite;

private:
    std::string m_Label;
    tagPOINT m_LabelOffset{}; ///< From the lower-left corner; 0 centres.
    uint32_t m_FontColor = kNoColor;
};

/// Keeps its caption in a text window that is not its child, for an owner that shows that window elsewhere.
class KWndRichLabeledButton : public KWndButton {
public:
    bool Init(const KIniFile& ini, std::string_view section) override;
    void PaintWindow() override {}

    void SetLabel(std::string_view label) { m_Label.SetText(label); }
    void SetLabelColor(uint32_t uColor) { m_Label.SetTextColor(uColor); }

    KWndText256 m_Label;
};

/// The caption is a text window over the whole button, which reads the text keys of the button's own section.
class VTxtLabeledButton : public KWndButton {
public:
    struct Colors {
        uint32_t uFont = 0;
        uint32_t uFontBorder = 0;
        uint32_t uOver = 0;
        uint32_t uOverBorder = 0;
        uint32_t uDisable = 0;
        uint32_t uDisableBorder = 0;
        uint32_t uSelect = 0;
    };

    bool Init(const KIniFile& ini, std::string_view section) override;
    void Clone(VTxtLabeledButton& copy) const;

    void SetLabel(std::string_view label);
    const std::string& GetLabel() const { return m_Label; }
    void SetLabelColor(uint32_t uColor) { m_Colors.uFont = uColor; }

    Colors m_Colors; ///< For the owner's use: the caption keeps the colour of m_LabelText.
    KWndText m_LabelText;

private:
    std::string m_Label;
};
