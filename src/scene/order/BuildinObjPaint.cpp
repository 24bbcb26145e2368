/*
 * Builds image records from the map's fixed objects, hands them to the painter and steps their
 * animations. The three paint functions start from the same MakeUnit record and then adjust it:
 * for highlight or size, for a cut part, or with image fields kept from the last paint. Stepping
 * an animation writes to the object's own record, which carries the current frame and its timing
 * from one paint to the next.
 */
#include "scene/order/BuildinObjPaint.h"

#include "base/text/FixedField.h"
#include "base/time/ImageClock.h"
#include "graphics/image/KImageStore2.h"
#include "scene/draw/RepresentUnit.h"
#include "scene/order/IIpotPainter.h"
#include "scene/order/KBuildinObj.h"

namespace {

/// Pictures no wider or no higher than this keep their soft edges.
constexpr int kSmallPicture = 128;
// This also keeps a picture's own interval of 0 or 1 out of nAniSpeed, where those values mean
// kStill and kIntervalUnknown.
constexpr int kShortestFrameInterval = 20;

KRPosition3 ToPosition(KTriDimensionCoord point)
{
    return {point.x, point.y, point.z, 0, 0};
}

/// Placed by its corners, and showing the whole picture.
KRUImage4 MakeUnit(const KBuildinObj& record)
{
    KRUImage4 unit{};
    unit.nType = ISI_T_SPR;
    SetField(unit.szImage, FieldText(record.szImage));
    unit.nISPosition = -1;
    unit.nFrame = static_cast<int16_t>(record.nFrame);
    unit.bRenderStyle = IMAGE_RENDER_STYLE_3LEVEL;
    unit.bRenderFlag = RUIMAGE_RENDER_FLAG_FRAME_DRAW;
    unit.oPosition = ToPosition(record.ImgPos1);
    unit.oSecondPos = ToPosition(record.ImgPos2);
    // The corners go round clockwise, so oEndPos takes the third and oThirdPos the fourth;
    // CropToPart keeps to the same order.
    unit.oEndPos = ToPosition(record.ImgPos3);
    unit.oThirdPos = ToPosition(record.ImgPos4);
    unit.oImgRBPos = {record.nImgWidth, record.nImgHeight};
    return unit;
}

void DrawStill(IIpotPainter& painter, const KBuildinObj& record, const KRUImage4& unit)
{
    if (record.SortManner() == SPBIO_P_SORTMANNER_POINT)
        painter.DrawImage(unit);
    else if (unit.szImage[0] != '\0')
        painter.DrawImage4(unit);
}

void DrawAnimated(IIpotPainter& painter, const KBuildinObj& record, KRUImage unit)
{
    unit.oPosition = ToPosition(record.oPos1);
    unit.oEndPos = {};
    unit.bRenderFlag = RUIMAGE_RENDER_FLAG_REF_SPOT;
    painter.DrawImage(unit);
}

/// Narrows the unit to the stretch of its wall that the part covers.
void CropToPart(KRUImage4& unit, const KIpotBuildinObj& part)
{
    const KBuildinObj& record = *part.pBio;
    const int64_t length = record.oPos2.x - record.oPos1.x;
    // The product is taken in 64 bits, as two coordinate differences multiplied can exceed an int.
    // On a wall from x 1000 to 1400 with a picture 200 wide, a part from 1100 to 1200 shows
    // columns 50 to 100. A wall with no length in x yields the start value instead of dividing by
    // zero.
    const auto lerp = [&](int from, int to, int x) {
        return length == 0 ? from : static_cast<int>(from + (int64_t{to} - from) * (x - record.oPos1.x) / length);
    };
    const auto along = [&](KTriDimensionCoord from, KTriDimensionCoord to, int x) {
        return ToPosition({lerp(from.x, to.x, x), lerp(from.y, to.y, x), lerp(from.z, to.z, x)});
    };
    unit.oPosition = along(record.ImgPos1, record.ImgPos2, part.oPosition.x);
    unit.oSecondPos = along(record.ImgPos1, record.ImgPos2, part.oEndPos.x);
    unit.oEndPos = along(record.ImgPos4, record.ImgPos3, part.oEndPos.x);
    unit.oThirdPos = along(record.ImgPos4, record.ImgPos3, part.oPosition.x);
    unit.oImgLTPos.nX = lerp(0, record.nImgWidth, part.oPosition.x);
    unit.oImgRBPos.nX = lerp(0, record.nImgWidth, part.oEndPos.x);
}

/// Two walls of one map are stored a little too short.
void CorrectMapData(KRUImage4& unit, bool isPart, int mapId)
{
    constexpr int kMap = 37;
    constexpr KTriDimensionCoord kWholeWall{53294, 97635, 346};
    constexpr KTriDimensionCoord kCutWall{53608, 98031, 575};

    // This is compared after any cropping, so a cut wall is known by the first corner of its part,
    // not of the whole wall.
    const KTriDimensionCoord corner{unit.oPosition.nX, unit.oPosition.nY, unit.oPosition.nZ};
    if (mapId != kMap || corner != (isPart ? kCutWall : kWholeWall))
        return;
    const tagPOINT stretch = isPart ? tagPOINT{13, 0} : tagPOINT{4, 3};
    unit.oEndPos.nX += stretch.x;
    unit.oSecondPos.nX += stretch.x;
    unit.oSecondPos.nY += stretch.y;
}

} // namespace

void PaintABuildinObject(IIpotPainter& painter, const KIpotBuildinObj& object, const tagRECT& area)
{
    if (!object.pBio)
        return;
    KBuildinObj& record = *object.pBio;
    const bool isStill = record.nAniSpeed == KBuildinObj::kStill;
    const KTriDimensionCoord first = isStill ? record.ImgPos1 : record.oPos1;
    // An animated sprite is drawn at oPos1, so its box is that one point, and kPaintMargin allows
    // for the size of the picture.
    const KTriDimensionCoord last = isStill ? record.ImgPos3 : record.oPos1;
    if (!ReachesPaintArea({first.x, first.y, last.x, last.y}, area))
        return;

    KRUImage4 unit = MakeUnit(record);
    if (record.Props & SPBIO_F_HIGHT_LIGHT) {
        unit.bRenderStyle = IMAGE_RENDER_STYLE_BORDER;
    } else if (record.nImgWidth <= kSmallPicture || record.nImgHeight <= kSmallPicture) {
        unit.bRenderStyle = IMAGE_RENDER_STYLE_ALPHA;
        unit.Color.Color_dw = 0xFF000000;
    }
    if (isStill) {
        DrawStill(painter, record, unit);
        return;
    }
    DrawAnimated(painter, record, unit);
    // An object out of reach has returned above, so its animation stands still, unlike that of an
    // object painted above the heads.
    BuildinObjNextFrame(record);
}

void PaintABranchObject(IIpotPainter& painter, const KIpotBuildinObj& object)
{
    if (!object.pBio)
        return;
    KRUImage4 unit = MakeUnit(*object.pBio);
    if (object.bImgPart)
        CropToPart(unit, object);
    CorrectMapData(unit, object.bImgPart, painter.GetMapId());
    painter.DrawImage4(unit);
}

void PaintAboveHeadObj(IIpotPainter& painter, KBuildinObj& record, const tagRECT& area)
{
    KRUImage4 unit = MakeUnit(record);
    // Here oPos2 is no sort point: it stores uImage and nISPosition between paints. Both are
    // loaded over MakeUnit's values and written back after drawing.
    unit.uImage = static_cast<uint32_t>(record.oPos2.x);
    unit.nISPosition = static_cast<int16_t>(record.oPos2.y);
    if (record.nAniSpeed == KBuildinObj::kStill) {
        DrawStill(painter, record, unit);
    } else {
        if (record.oPos1.y >= area.top)
            DrawAnimated(painter, record, unit);
        BuildinObjNextFrame(record);
    }
    record.oPos2.x = static_cast<int>(unit.uImage);
    record.oPos2.y = unit.nISPosition;
}

void BuildinObjNextFrame(KBuildinObj& record)
{
    // The interval is looked up at the first step; replacing kIntervalUnknown keeps later steps
    // from asking the image store again.
    if (record.nAniSpeed == KBuildinObj::kIntervalUnknown) {
        KImageParam image;
        m_ImageStore.GetImageParam(FieldText(record.szImage), ISI_T_SPR, &image);
        // A picture with fewer than two frames makes the record still, so later paints go to
        // DrawStill and no longer come here.
        if (image.nNumFrames < 2) {
            record.nAniSpeed = KBuildinObj::kStill;
            return;
        }
        record.nImgNumFrames = static_cast<uint16_t>(image.nNumFrames);
        record.uFlipTime = IR_GetCurrentTime();
        record.nAniSpeed = static_cast<uint16_t>(std::max<int>(image.nInterval, kShortestFrameInterval));
    }
    int frame = record.nFrame;
    IR_NextFrame(frame, record.nImgNumFrames, record.nAniSpeed, record.uFlipTime);
    record.nFrame = static_cast<uint16_t>(frame);
}
