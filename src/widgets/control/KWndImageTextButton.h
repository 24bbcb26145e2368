// A button that shows a value as a bar (or a moving marker) and as a text. Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndImagePart.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"

class KWndImageTextButton : public KWndButton {
public:
    bool Init(const KIniFile& ini, std::string_view section) override;

    void SetText(std::string_view text) { m_Text.SetText(text); }
    const std::string& GetText() const { return m_Text.GetText(); }
    void SetIntText(int nNumber, char separator = 0) { m_Text.SetIntText(nNumber, separator); }
    void Set2IntText(int nFirst, int nSecond, char separator) { m_Text.Set2IntText(nFirst, nSecond, separator); }
    /// Sets the bar, not the text.
    void Set2IntValue(int nValue, int nFullValue);

    void SetDynamicType(int nType);
    void SetImgPos(int x, int y);
    /// Records on the text how much of it lies above (type 1) or below (type 2) a height within the button.
    void SetDynamicText(int nType, int nInterceptH);

protected:
    KWndMovingImage m_Image;
    KWndImagePart m_ImagePart;
    KWndText32 m_Text;
    bool bPart = true; ///< The value is shown by m_ImagePart rather than by m_Image.
    bool bDynamics = false;
};
