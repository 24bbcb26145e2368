#include "graphics/sprite/AtlasSheets.h"

#include "graphics/sprite/TextureDump.h"
#include "tests/support/HostFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class AtlasSheetsTest : public HostFixture {
protected:
    std::optional<AtlasSheets::Placement> Place(int width, int height, uint16_t pixel = 0xF00F)
    {
        return m_sheets.Place(std::vector<uint16_t>(static_cast<size_t>(width) * height, pixel), width, height);
    }

    void Reclaim(std::span<host::Texture* const> alreadyUnbound = {})
    {
        m_sheets.ReclaimEnded(
            [this](std::span<host::Texture* const> sheets) {
                m_told.insert(m_told.end(), sheets.begin(), sheets.end());
            },
            alreadyUnbound);
    }

    static host::Color PixelOn(const AtlasSheets::Placement& placement, int x, int y)
    {
        const host::Image image =
            ReadTexturePixels(placement.sheet.Get(), host::Rect(placement.corner.x + static_cast<float>(x),
                                                                placement.corner.y + static_cast<float>(y), 1, 1));
        return image.pixels.at(0);
    }

    AtlasSheets m_sheets;
    std::vector<host::Texture*> m_told;
};

TEST_F(AtlasSheetsTest, PagesLieSideBySideOnOneSheetWithTheirPixelsAndPadding)
{
    const auto first = Place(100, 50, 0xF00F);
    const auto second = Place(30, 80, 0x0F0F);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->sheet, second->sheet);
    EXPECT_EQ(first->corner, host::Vec2(0, 0));
    EXPECT_EQ(second->corner, host::Vec2(100 + AtlasSheets::kPadding, 0));
    EXPECT_EQ(PixelOn(*first, 99, 49), host::Color(255, 0, 0, 255));
    EXPECT_EQ(PixelOn(*second, 0, 79), host::Color(0, 255, 0, 255));
    EXPECT_EQ(PixelOn(*first, 100, 0).a, 0);

    EXPECT_FALSE(Place(AtlasSheets::kMaxPageWidth + 1, 10));
    EXPECT_FALSE(Place(10, AtlasSheets::kSheetSide));
    EXPECT_FALSE(m_sheets.Place(std::vector<uint16_t>(10), 10, 10));
}

TEST_F(AtlasSheetsTest, FullSheetsMakeRoomOnANewOneUpToTheLimit)
{
    std::vector<AtlasSheets::Placement> placements;
    // Four pages of 510 x 1000 and their padding fill a sheet's width, two rows of them nearly all its height.
    for (int i = 0; i < AtlasSheets::kMaxSheets * 8; ++i) {
        auto placement = Place(AtlasSheets::kMaxPageWidth - AtlasSheets::kPadding, 1000);
        ASSERT_TRUE(placement) << i;
        placements.push_back(std::move(*placement));
    }
    EXPECT_EQ(m_sheets.GetSheetCount(), size_t{AtlasSheets::kMaxSheets});
    EXPECT_FALSE(Place(AtlasSheets::kMaxPageWidth - AtlasSheets::kPadding, 1000));
    EXPECT_TRUE(Place(8, 8));
}

TEST_F(AtlasSheetsTest, PlacesComeBackWhenEveryPageOnTheSheetHasGoneAndThePaintersAreTold)
{
    auto first = Place(64, 64);
    auto second = Place(64, 64);
    host::Texture* sheet = first->sheet.Get();
    first.reset();
    Reclaim();
    EXPECT_THAT(m_told, ElementsAre());
    EXPECT_EQ(Place(64, 64)->corner, host::Vec2(2 * (64 + AtlasSheets::kPadding), 0));
    Reclaim();

    second.reset();
    Reclaim();
    EXPECT_THAT(m_told, ElementsAre(sheet));
    EXPECT_EQ(Place(64, 64)->corner, host::Vec2(0, 0));

    // Told already by the caller, the painters are not told again.
    Reclaim(std::array{sheet});
    EXPECT_THAT(m_told, ElementsAre(sheet));
}

TEST_F(AtlasSheetsTest, AnAreaThatEndsAfterAClearChangesNothing)
{
    auto placement = Place(16, 16);
    const host::WeakPtr<host::Texture> sheet(placement->sheet);
    m_sheets.Clear();
    placement.reset();
    EXPECT_FALSE(sheet);
    Reclaim();
    EXPECT_THAT(m_told, ElementsAre());
    EXPECT_EQ(Place(16, 16)->corner, host::Vec2(0, 0));
}

} // namespace
