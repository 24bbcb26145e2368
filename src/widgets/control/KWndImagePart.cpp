/*
 * Builds a progress bar from the scheme's image in Init and afterwards changes only how much of it
 * shows. SetPart turns two values into a percentage for SetPercent, while SetType and SetImage
 * write to the record, and SetImage may also resize the window.
 */
#include "widgets/control/KWndImagePart.h"

#include "base/settings/KIniFile.h"
#include "graphics/image/KImageStore2.h"
#include "widgets/window/WndPicture.h"

namespace {

constexpr float kLeastChange = 0.05f;
constexpr int kLastFashion = 3;

} // namespace

bool KWndImagePart::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndWindow::Init(ini, section))
        return false;
    SetType(ini.GetInteger(section, "PartType"));
    m_Image.szImage = ini.GetString(section, "Image", {}, kMaxImageName + 1);

    // When Init runs again, the empty frame skips this block and the first bar stays.
    if (const KWndFrame frame = m_ImagePart ? KWndFrame() : Wnd_LoadFrame(m_Image.szImage)) {
        m_ImagePart = CreateChild<host::ProgressBar>(host::MakeRef<host::Sprite>(frame));
        m_ImagePart->SetAnchor({});
        m_ImagePart->SetContentSize(GetWndSize());
    }
    SetPercent(static_cast<float>(ini.GetInteger(section, "Percent")));
    return true;
}

void KWndImagePart::Clone(KWndImagePart& copy) const
{
    KWndWindow::Clone(copy);
    copy.m_Image = m_Image;
    copy.SetPercent(0);
}

void KWndImagePart::SetPart(int nPartValue, int nFullValue)
{
    // The casts come before the division: 30 of 120 gives 25, where whole numbers would give 0.
    SetPercent(nFullValue != 0 ? static_cast<float>(nPartValue) / static_cast<float>(nFullValue) * 100 : 0);
}

void KWndImagePart::SetPercent(float percent)
{
    // Compares with the bar's own value, so tiny changes add up: from 50, 50.04 is dropped but
    // 50.08 is set.
    if (m_ImagePart && std::abs(m_ImagePart->GetPercent() - percent) >= kLeastChange)
        m_ImagePart->SetPercent(percent);
}

void KWndImagePart::SetType(int nType)
{
    m_Image.nDivideFashion = nType >= 0 && nType <= kLastFashion ? nType : 0;
}

void KWndImagePart::SetImage(KIS_IMAGE_TYPE eType, std::string_view name, bool bAdjustWndSize)
{
    m_Image.szImage = std::string(name.substr(0, kMaxImageName));
    KImageParam param;
    if (bAdjustWndSize && m_ImageStore.GetImageParam(m_Image.szImage, eType, &param))
        SetSize(param.nWidth, param.nHeight);
}
