/*
 * Steps looping pictures and cuts bar pictures to the part that a value fills. A record is first
 * cleared by its init function; a bar's size is then measured at the first update that finds a
 * name but no width, and kept in the record.
 */
#include "core/shell/UiImageRef.h"

#include "base/text/FixedField.h"
#include "graphics/image/KImageStore2.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000;

// Blanking the name of a picture without a size also keeps IR_UpdateImagePart from measuring it
// again at each update.
void MeasureImage(KUiImagePartRef& Img)
{
    KImageParam param;
    m_ImageStore.GetImageParam(FieldText(Img.szImage), Img.nType, &param);
    Img.Width = param.nWidth;
    Img.Height = param.nHeight;
    if (Img.Width == 0 || Img.Height == 0)
        Img.szImage[0] = '\0';
}

} // namespace

void IR_InitUiImageRef(KUiImageRef& Img)
{
    Img = {};
    Img.Color.Color_dw = kOpaqueBlack;
}

void IR_InitUiImagePartRef(KUiImagePartRef& Img)
{
    Img = {};
    Img.Color.Color_dw = kOpaqueBlack;
}

bool IR_NextFrame(KUiImageRef& Img)
{
    if (Img.nNumFrames < 2 || !IR_IsTimePassed(static_cast<uint32_t>(Img.nInterval), Img.nFlipTime))
        return false;
    // With 3 frames, the steps to 1 and 2 answer false; the next one wraps to 0 and answers true.
    if (++Img.nFrame < Img.nNumFrames)
        return false;
    Img.nFlipTime = l_Time;
    Img.nFrame = 0;
    return true;
}

void IR_UpdateImagePart(KUiImagePartRef& Img, int nPartValue, int nFullValue)
{
    if (Img.Width == 0 && Img.szImage[0] != '\0')
        MeasureImage(Img);

    Img.oImgLTPos = {0, 0};
    Img.oImgRBPos = {Img.Width, Img.Height};
    if (nPartValue >= nFullValue)
        return;
    if (nPartValue < 0) {
        Img.oImgRBPos = {0, 0};
        return;
    }

    // Here 0 <= nPartValue < nFullValue, so the divisor is positive. The 64-bit product cannot
    // overflow: 30 of 100 on a width of 200 gives 60, and a bar filling from the right starts at
    // 140.
    const auto partOf = [&](int nWhole) { return static_cast<int32_t>(int64_t{nPartValue} * nWhole / nFullValue); };
    switch (Img.nDivideFashion) {
    case IPDF_RIGHT_TO_LEFT: Img.oImgLTPos.nX = Img.Width - partOf(Img.Width); break;
    case IPDF_TOP_TO_BOTTOM: Img.oImgRBPos.nY = partOf(Img.Height); break;
    case IPDF_BOTTOM_TO_TOP: Img.oImgLTPos.nY = Img.Height - partOf(Img.Height); break;
    default: Img.oImgRBPos.nX = partOf(Img.Width); break;
    }
}
