// A picture that is shown from its left edge up to a percentage, such as a life bar. Engine thread only.
#pragma once

#include "graphics/image/KImageParam.h"
#include "host/scene/ProgressBar.h"
#include "widgets/window/KWndWindow.h"

class KWndImagePart : public KWndWindow {
public:
    /// What callers have said about the image. The bar is built once, by Init, and heeds none of the later changes.
    struct Record {
        std::string szImage;
        int nFrame = 0;
        int nDivideFashion = 0;
    };

    bool Init(const KIniFile& ini, std::string_view section) override;
    void Clone(KWndImagePart& copy) const;

    /// A full value of 0 empties the bar.
    void SetPart(int nPartValue, int nFullValue);
    float GetPercent() const { return m_ImagePart ? m_ImagePart->GetPercent() : 0; }

    void SetType(int nType);
    void SetFrame(int nFrame) { m_Image.nFrame = nFrame; }
    void SetImage(KIS_IMAGE_TYPE eType, std::string_view name, bool bAdjustWndSize);
    const Record& GetRecord() const { return m_Image; }

private:
    void SetPercent(float percent);

    Record m_Image;
    host::RefPtr<host::ProgressBar> m_ImagePart;
};
