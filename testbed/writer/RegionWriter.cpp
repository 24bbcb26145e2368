/*
 * Builds the placed records of one map region and turns them into bytes. The free functions
 * compute the corners and ground points of a picture, wall or cover. Once such records are in the
 * vectors of a RegionWriter, its section methods serialise them. Build then joins the sections
 * through CombineRegionSections, where the place of a section in the list tells which one it is.
 * The section methods sort copies, so they leave the region unchanged and can be called in any
 * order.
 */
#include "testbed/writer/RegionWriter.h"

#include "base/container/ByteWriter.h"
#include "base/text/FixedField.h"

namespace testbed {
namespace {

/// A picture whose left top is seen at `leftTop` on the ground. A screen pixel is two map units down.
KBuildinObj PictureAt(std::string_view sprite, tagPOINT leftTop, tagSIZE size)
{
    KBuildinObj object{};
    // A picture of 96 x 160 pixels at (0, 0) therefore reaches to (96, 320) on the ground.
    const tagPOINT rightBottom{leftTop.x + size.cx, leftTop.y + 2 * size.cy};
    object.ImgPos1 = {leftTop.x, leftTop.y, 0};
    object.ImgPos2 = {rightBottom.x, leftTop.y, 0};
    object.ImgPos3 = {rightBottom.x, rightBottom.y, 0};
    object.ImgPos4 = {leftTop.x, rightBottom.y, 0};
    object.nImgWidth = static_cast<int16_t>(size.cx);
    object.nImgHeight = static_cast<int16_t>(size.cy);
    object.nImgNumFrames = 1;
    SetField(object.szImage, sprite);
    return object;
}

template <typename Record>
void WriteAll(ByteWriter& writer, const std::vector<Record>& records)
{
    for (const Record& record : records)
        writer.Write(record);
}

} // namespace

KBuildinObj PointObject(std::string_view sprite, tagPOINT foot, tagSIZE size)
{
    // With a size of 96 x 160, the foot (51500, 103000) gives the left top (51452, 102680). Adding
    // 2 * 160 brings the lower edge back to y 103000.
    KBuildinObj object = PictureAt(sprite, {foot.x - size.cx / 2, foot.y - 2 * size.cy}, size);
    object.oPos1 = object.oPos2 = {foot.x, foot.y, 0};
    return object;
}

KBuildinObj AnimatedObject(std::string_view sprite, tagPOINT foot, tagSIZE size)
{
    KBuildinObj object = PointObject(sprite, foot, size);
    object.nAniSpeed = KBuildinObj::kIntervalUnknown;
    return object;
}

tagSIZE WallPictureSize(tagPOINT left, tagPOINT right, int height)
{
    // `left` must have the smaller x, as the width is the plain difference. The slant counts half,
    // because two map units down are one pixel: from (0, 0) to (64, 32) at height 100 the picture
    // is 64 x 116.
    return {right.x - left.x, height + std::abs(right.y - left.y) / 2};
}

KBuildinObj WallObject(std::string_view sprite, tagPOINT left, tagPOINT right, int height, SPBIO_PROPS_LIST manner)
{
    // Measured from the end that lies further up. In the example of WallPictureSize the top is at
    // y -200, and 2 * 116 below it is 32, the y of the lower end.
    const tagPOINT leftTop{left.x, std::min(left.y, right.y) - 2 * height};
    KBuildinObj object = PictureAt(sprite, leftTop, WallPictureSize(left, right, height));
    object.Props = manner;
    object.oPos1 = {left.x, left.y, 0};
    object.oPos2 = {right.x, right.y, 0};
    // The plane is the line's slope, and its y where x is 0.
    const double slope = static_cast<double>(right.y - left.y) / std::max(right.x - left.x, 1);
    // From (100, 80) to (300, 180) the slope is 0.5 and the y at x 0 is 30. Ends with the same x
    // would divide by zero, so the run counts as at least 1.
    object.fAngleXY = static_cast<float>(slope);
    object.fNodicalY = static_cast<float>(left.y - slope * left.x);
    return object;
}

KSPRCoverGroundObj CoverObject(std::string_view sprite, tagPOINT leftTop, tagSIZE size, int frame)
{
    KSPRCoverGroundObj cover{};
    cover.nPositionX = leftTop.x;
    cover.nPositionY = leftTop.y;
    SetField(cover.szImage, sprite);
    cover.nWidth = static_cast<uint16_t>(size.cx);
    cover.nHeight = static_cast<uint16_t>(size.cy);
    cover.nFrame = static_cast<uint16_t>(frame);
    return cover;
}

Bytes RegionWriter::ObstacleSection() const
{
    // The grid is written even when no cell is set, whereas the other sections are then empty.
    return ByteWriter().Write(obstacles).Take();
}

Bytes RegionWriter::MapObjectSection() const
{
    if (mapObjects.empty())
        return {};
    ByteWriter writer;
    writer.Write(static_cast<uint32_t>(mapObjects.size())).WriteZeros(8);
    for (const MapObject& object : mapObjects) {
        writer.Write<int32_t>(object.nTemplateID).Write(static_cast<int16_t>(object.nState)).WriteZeros(2);
        writer.Write(KTriDimensionCoord{object.position.x, object.position.y, 0});
        writer.Write(static_cast<int8_t>(object.nDir)).WriteZeros(1);
        writer.Write(static_cast<uint16_t>(object.script.size())).WriteText(object.script);
    }
    return writer.Take();
}

Bytes RegionWriter::GroundSection() const
{
    if (tiles.empty() && covers.empty())
        return {};
    ByteWriter writer;
    // Only reserves the head: it needs a position that is unknown until the tiles, whose sprite
    // names vary in length, are written.
    writer.WriteZeros(sizeof(KGroundFileHead));
    for (const Tile& tile : tiles) {
        writer.Write(KSPRCrunode{static_cast<uint16_t>(tile.column), static_cast<uint16_t>(tile.row),
                                 static_cast<uint16_t>(tile.frame), static_cast<uint16_t>(tile.sprite.size())});
        writer.WriteText(tile.sprite);
    }
    // Has to come before the covers are written, because Size() is at this moment the offset at
    // which they begin.
    writer.Patch(0, KGroundFileHead{static_cast<uint32_t>(tiles.size()), static_cast<uint32_t>(covers.size()),
                                    static_cast<uint32_t>(writer.Size())});

    std::vector<KSPRCoverGroundObj> ordered = covers;
    // Sorts by bOrder, then nLayer, then nPositionY. Covers equal in all three keep the order in
    // which they were added.
    std::ranges::stable_sort(ordered, {}, [](const KSPRCoverGroundObj& cover) {
        return std::array<int, 3>{cover.bOrder, cover.nLayer, cover.nPositionY};
    });
    WriteAll(writer, ordered);
    return writer.Take();
}

Bytes RegionWriter::BuildinSection() const
{
    if (objects.empty() && aboveHead.empty() && lights.empty())
        return {};
    const auto count = [&](uint32_t manner) {
        return static_cast<uint16_t>(std::ranges::count(objects, manner, &KBuildinObj::SortManner));
    };
    ByteWriter writer;
    writer.Write(KBuildinObjFileHead{
        .nNumBios = static_cast<uint32_t>(objects.size() + aboveHead.size()),
        .nNumBiosTree = count(SPBIO_P_SORTMANNER_TREE),
        .nNumBiosLine = count(SPBIO_P_SORTMANNER_LINE),
        .nNumBiosPoint = count(SPBIO_P_SORTMANNER_POINT),
        .nNumBiosAbove = static_cast<uint16_t>(aboveHead.size()),
        .nMaxAboveHeadObjOrder = 0,
        .nNumBulidinLight = static_cast<uint16_t>(lights.size()),
    });
    std::vector<KBuildinObj> ordered = objects;
    // The head gives a count for each manner, so objects of one manner must lie together. Those
    // above the head follow as a group of their own, whatever their manner.
    std::ranges::stable_sort(ordered, {}, &KBuildinObj::SortManner);
    WriteAll(writer, ordered);
    WriteAll(writer, aboveHead);
    WriteAll(writer, lights);
    return writer.Take();
}

Bytes RegionWriter::Build() const
{
    // The empty second and third sections hold their places, so that the later ones keep their
    // index.
    return CombineRegionSections({ObstacleSection(), {}, {}, MapObjectSection(), GroundSection(), BuildinSection()});
}

Bytes CombineRegionSections(const std::vector<Bytes>& sections)
{
    ByteWriter writer;
    writer.Write(static_cast<uint32_t>(sections.size()));
    // Offsets count from the end of this table, not from the start of the file: sections of 10, 0
    // and 5 bytes get 0, 10 and 10.
    uint32_t offset = 0;
    for (const Bytes& section : sections) {
        writer.Write(KCombinFileSection{offset, static_cast<uint32_t>(section.size())});
        offset += static_cast<uint32_t>(section.size());
    }
    for (const Bytes& section : sections)
        writer.WriteBytes(section);
    return writer.Take();
}

} // namespace testbed
