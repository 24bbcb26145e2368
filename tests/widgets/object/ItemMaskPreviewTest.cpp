/*
 * Checks which items the mask preview builds for, and at which size. Each case puts a real item
 * into the pool, changes the fields that matter and hands its slot number to a new
 * KItemMaskPreview. The core has to be started and the world entered first, because the cases need
 * the item pool.
 */
#include "core/item/KItemSet.h"
#include "tests/support/core/CoreFixture.h"
#include "widgets/object/KItemMaskPreview.h"

namespace {

class ItemMaskPreviewTest : public CoreFixture {
protected:
    void SetUp() override
    {
        StartCore();
        EnterWorld();
    }

    /// An item of the pool with an appearance of its own.
    static uint32_t Skin(int nDetail, int nMaskLevel, int nMaleStyle, int nFemaleStyle, int nGenre = item_equip)
    {
        // Each item is added as equipment and its genre is overwritten afterwards, so the medicine
        // case differs from a valid sword in the genre alone.
        const int nSlot = ItemSet.Add(item_equip, 0, 1, 0, nDetail, 0);
        EXPECT_NE(nSlot, 0);
        KItem& item = Item[nSlot];
        item.m_CommonAttrib.nItemGenre = static_cast<int16_t>(nGenre);
        item.m_nMaskLevel = static_cast<uint8_t>(nMaskLevel);
        item.m_nItemMaskType = static_cast<uint16_t>(nMaleStyle);
        item.m_nItemMaskTypeF = static_cast<uint16_t>(nFemaleStyle);
        return static_cast<uint32_t>(nSlot);
    }
};

TEST_F(ItemMaskPreviewTest, HorsesAndWeaponsWithAStyleAndAMaskLevelArePreviewedAtTheirSize)
{
    struct Case {
        const char* what;
        uint32_t uId;
        host::Size size; ///< Empty when nothing is built.
    };
    const Case cases[] = {
        {"a horse", Skin(equip_horse, 1, 3, 0), {220, 190}},
        {"a horse with only the female style", Skin(equip_horse, 1, 0, 2), {220, 190}},
        {"a sword", Skin(equip_meleeweapon, 1, 0, 4), {300, 210}},
        {"a bow", Skin(equip_rangeweapon, 2, 5, 5), {300, 210}},
        {"no mask level", Skin(equip_meleeweapon, 0, 3, 3), {}},
        {"no style", Skin(equip_horse, 1, 0, 0), {}},
        {"a helm", Skin(equip_helm, 1, 3, 3), {}},
        {"not equipment", Skin(equip_meleeweapon, 1, 3, 3, item_medicine), {}},
        {"no item", 0, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        KItemMaskPreview preview;
        // An empty size stands for a refused build, which must also leave the preview at 0 by 0.
        EXPECT_EQ(preview.Build(test.uId), test.size.width > 0);
        EXPECT_EQ(preview.IsBuilt(), test.size.width > 0);
        EXPECT_EQ(preview.GetSize().width, test.size.width);
        EXPECT_EQ(preview.GetSize().height, test.size.height);
    }
}

} // namespace
