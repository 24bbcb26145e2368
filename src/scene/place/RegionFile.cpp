/*
 * Turns the bytes of a map region's files into obstacles, ground and built-in objects that the
 * rest of the program can use without checking them again. A combined file is first cut into
 * section views by the table at its head, and the wanted views go to one loader per kind. Without
 * a combined file the same loaders get the loose files. A loader checks the file's counts and
 * offsets against the bytes present before it relies on them, and the reading functions at the end
 * put empty values in place of what it rejects.
 */
#include "scene/place/RegionFile.h"

#include "base/file/IFile.h"
#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "host/device/Log.h"

namespace {

constexpr uint32_t kMaxSections = 64;
constexpr size_t kMaxImageName = 127;

int32_t BoundCoordinate(int32_t value)
{
    return std::clamp(value, -kMaxMapCoordinate, kMaxMapCoordinate);
}

// Reads with padding because the file may be shorter than the 16 bytes shown. A file of 3 bytes
// logs read=3 and nb=3, which tells how much of the dump is real.
void LogBadHeader(ByteSpan file, std::string_view name)
{
    const auto first = ByteReader(file).ReadPadded<std::array<std::array<uint8_t, 4>, 4>>();
    const auto word = [&](size_t i) { return fmt::format("{:02x}", fmt::join(first[i], "")); };
    host::LogWarning("[Region] bad header {} read={} nElem={} size={} nb={} {} {} {} {}", name,
                     std::min(file.size(), sizeof(uint32_t)), ByteReader(file).ReadPadded<uint32_t>(), file.size(),
                     std::min(file.size(), sizeof first), word(0), word(1), word(2), word(3));
}

void LogBadGround(ByteSpan file, std::string_view name, ByteSpan section)
{
    ByteReader reader(file);
    const auto count = reader.ReadPadded<uint32_t>();
    // The ground entry has index 4, so it lies 4 * 8 = 32 bytes past the count.
    reader.Skip(REGION_GROUND_LAYER_FILE_INDEX * sizeof(KCombinFileSection));
    const auto entry = reader.ReadPadded<KCombinFileSection>();
    const auto head = ByteReader(section).ReadPadded<KGroundFileHead>();
    host::LogWarning("[Region] bad ground {} nElem={} off={} len={} file={} head={}/{}/{}", name, count, entry.uOffset,
                     entry.uLength, file.size(), head.uNumGrunode, head.uNumObject, head.uObjectDataOffset);
}

// A section too short for the whole grid gives an all-zero grid, not a partly filled one.
ObstacleGrid LoadObstacles(ByteSpan section)
{
    return ByteReader(section).Read<ObstacleGrid>().value_or(ObstacleGrid{});
}

/// Stops at a tile without a name, or one that is cut short.
std::vector<KGroundTile> ReadTiles(ByteReader reader, uint32_t count)
{
    std::vector<KGroundTile> tiles;
    // The count comes from the file, but LoadGroundLayer has already checked that so many tiles
    // could fit, so this cannot reserve far more than the section justifies.
    tiles.reserve(count);
    while (tiles.size() < count) {
        const auto tile = reader.Read<KSPRCrunode>();
        const auto name = tile ? reader.ReadText(tile->nFileNameLen) : std::nullopt;
        if (!name || name->empty())
            break;
        // Cell (2, 3) lands at pixel (64, 96). The name is cut to 127 characters before it is
        // lowered.
        tiles.push_back({{tile->h * kRegionCellSize, tile->v * kRegionCellSize},
                         tile->nFrame,
                         g_ToLower(FieldText(name->substr(0, kMaxImageName)))});
    }
    return tiles;
}

std::vector<KSPRCoverGroundObj> ReadCovers(ByteReader reader, uint32_t count)
{
    // Keeps to whole records that are present: 300 bytes left with a count of 5 give 300 / 146 = 2
    // covers. The unchecked dereference below relies on this bound.
    const size_t present = reader.Remaining() / sizeof(KSPRCoverGroundObj);
    auto covers = *reader.ReadArray<KSPRCoverGroundObj>(std::min<size_t>(count, present));
    for (KSPRCoverGroundObj& cover : covers) {
        cover.nPositionX = BoundCoordinate(cover.nPositionX);
        cover.nPositionY = BoundCoordinate(cover.nPositionY);
        cover.bReserved = KSPRCoverGroundObj::kOwn;
        SetField(cover.szImage, g_ToLower(FieldText(cover.szImage)));
    }
    return covers;
}

// Works in place on one record: ends its name at the last allowed index and clamps all six points,
// so later code needs no checks of its own.
void MakeSound(KBuildinObj& object)
{
    object.szImage[kMaxImageName] = '\0';
    for (KTriDimensionCoord* point :
         {&object.ImgPos1, &object.ImgPos2, &object.ImgPos3, &object.ImgPos4, &object.oPos1, &object.oPos2}) {
        *point = {BoundCoordinate(point->x), BoundCoordinate(point->y),
                  std::clamp(point->z, -kMaxMapHeight, kMaxMapHeight)};
    }
}

Bytes ReadLooseFile(std::string_view rootPath, tagPOINT index, std::string_view file)
{
    // A file that cannot be read becomes empty bytes, which the section loaders treat like an
    // absent section.
    return g_ReadFile(RegionFileName(rootPath, index, file)).value_or(Bytes{});
}

} // namespace

RegionSections SplitRegionFile(ByteSpan file, std::string_view name)
{
    RegionSections sections;
    ByteReader reader(file);
    const auto count = reader.Read<uint32_t>();
    // The count is checked before it sizes the table, and an unreadable one takes the same path as
    // one above 64.
    if (!count || *count > kMaxSections) {
        LogBadHeader(file, name);
        return sections;
    }
    // Offsets count from the end of the table. With 6 sections the data starts at 4 + 6 * 8 = 52,
    // so an entry with offset 0 begins at byte 52.
    const uint64_t dataStart = sizeof(uint32_t) + *count * sizeof(KCombinFileSection);
    // Entries beyond the known kinds are not read, though they still move dataStart. With fewer
    // entries the remaining views stay empty.
    for (size_t i = 0; i < std::min<size_t>(*count, sections.size()); ++i) {
        const auto entry = reader.ReadPadded<KCombinFileSection>();
        if (entry.uLength == 0)
            continue;
        // The sum is made in 64 bits, so a huge offset cannot wrap round to a place inside the
        // file.
        if (const auto section = reader.Slice(dataStart + entry.uOffset, entry.uLength))
            sections[i] = *section;
        else
            host::LogWarning("[Region] bad section {} in {} off={} len={} file={}", i, name, entry.uOffset,
                             entry.uLength, file.size());
    }
    return sections;
}

std::optional<KGroundLayerData> LoadGroundLayer(ByteSpan section)
{
    // A tile takes its fixed record and at least one character of name, since ReadTiles stops at
    // an empty name.
    constexpr size_t kSmallestTile = sizeof(KSPRCrunode) + 1;

    const auto head = ByteReader(section).Read<KGroundFileHead>();
    if (!head)
        return std::nullopt;
    const size_t coversAt = head->uObjectDataOffset;
    // With both counts at 0 the offset is not looked at, and the result is an empty but valid
    // layer.
    if ((head->uNumGrunode != 0 || head->uNumObject != 0) && coversAt > section.size())
        return std::nullopt;

    KGroundLayerData ground;
    if (head->uNumGrunode != 0) {
        // Ten tiles need at least 12 + 10 * 9 = 102 bytes before the covers.
        if (coversAt < sizeof(KGroundFileHead) + head->uNumGrunode * kSmallestTile)
            return std::nullopt;
        // The reader ends where the covers begin, so a long tile name cannot run into them.
        ground.tiles = ReadTiles(ByteReader(section.first(coversAt).subspan(sizeof *head)), head->uNumGrunode);
    }
    if (head->uNumObject != 0)
        ground.covers = ReadCovers(ByteReader(section.subspan(coversAt)), head->uNumObject);
    return ground;
}

std::optional<KBiosData> LoadAboveGroundObjects(ByteSpan section)
{
    ByteReader reader(section);
    const auto head = reader.Read<KBuildinObjFileHead>();
    // The above-head objects must be among the records as well, even when no point, line or tree object is counted:
    // more of them than records would make the above-head layer start before the first record.
    if (!head ||
        uint64_t{head->nNumBiosPoint} + head->nNumBiosLine + head->nNumBiosTree + head->nNumBiosAbove > head->nNumBios)
        return std::nullopt;
    auto bios = reader.ReadArray<KBuildinObj>(head->nNumBios);
    auto lights = reader.ReadArray<KBuildInLightInfo>(head->nNumBulidinLight);
    if (!bios || !lights)
        return std::nullopt;

    std::ranges::for_each(*bios, MakeSound);
    // Taking the last records is valid because the sum of the counts was checked against nNumBios
    // above.
    for (KBuildinObj& object : std::span(*bios).last(head->nNumBiosAbove)) {
        // An above-head object's second point is where its painting keeps the picture's store id and position.
        object.oPos2.x = 0;
        object.oPos2.y = -1;
        if (object.nAniSpeed != KBuildinObj::kStill)
            object.nAniSpeed = KBuildinObj::kIntervalUnknown;
    }
    return KBiosData{*head, std::move(*bios), std::move(*lights)};
}

KRegionData ParseRegionFile(ByteSpan file, std::string_view name)
{
    const RegionSections sections = SplitRegionFile(file, name);
    const ByteSpan groundSection = sections[REGION_GROUND_LAYER_FILE_INDEX];
    auto ground = LoadGroundLayer(groundSection);
    // An empty section is an ordinary absence and is not logged.
    if (!ground && !groundSection.empty())
        LogBadGround(file, name, groundSection);
    return {LoadObstacles(sections[REGION_OBSTACLE_FILE_INDEX]), std::move(ground).value_or(KGroundLayerData{}),
            LoadAboveGroundObjects(sections[REGION_BUILDIN_OBJ_FILE_INDEX]).value_or(KBiosData{})};
}

KRegionData ReadRegion(std::string_view rootPath, tagPOINT index)
{
    const std::string name = RegionFileName(rootPath, index, kRegionCombinedFile);
    // A combined file that can be read wins even when its contents are damaged; the loose files
    // are not tried after it.
    if (const auto file = g_ReadFile(name))
        return ParseRegionFile(*file, name);
    return {LoadObstacles(ReadLooseFile(rootPath, index, kRegionObstacleFile)),
            LoadGroundLayer(ReadLooseFile(rootPath, index, kRegionGroundFile)).value_or(KGroundLayerData{}),
            LoadAboveGroundObjects(ReadLooseFile(rootPath, index, kRegionBuildinFile)).value_or(KBiosData{})};
}

ObstacleGrid ReadRegionObstacles(std::string_view rootPath, tagPOINT index)
{
    const std::string name = RegionFileName(rootPath, index, kRegionCombinedFile);
    // The section views point into this file's bytes, so the grid is copied out while the file is
    // still alive.
    if (const auto file = g_ReadFile(name))
        return LoadObstacles(SplitRegionFile(*file, name)[REGION_OBSTACLE_FILE_INDEX]);
    return LoadObstacles(ReadLooseFile(rootPath, index, kRegionObstacleFile));
}
