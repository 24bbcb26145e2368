/*
 * Feeds scheme text to the market metrics loader and checks which values are corrected, kept or
 * ignored, then covers attribute naming and the scaling of the stall window. CtLoadMetrics changes
 * shared state that CtScheme and the CtAttr functions read, so loads within a test can build on
 * each other. The fixture ends each test by loading null, which brings back the built-in metrics.
 */
#include "base/settings/KIniFile.h"
#include "tests/support/WindowFixture.h"
#include "ui/market/ChoTroiScheme.h"
#include "ui/market/KUiPShopOwner.h"
#include "ui/market/MarketTexts.h"

namespace {

class MarketScheme : public WindowFixture {
protected:
    MarketScheme() : WindowFixture(1280, 720) {}
    ~MarketScheme() override { CtLoadMetrics(nullptr); }

    static const CtMetrics& Load(std::string_view text)
    {
        // The ini lives only for this call, while the returned reference shows the shared metrics.
        const KIniFile ini = KIniFile::FromText(text);
        CtLoadMetrics(&ini);
        return CtScheme();
    }
};

TEST_F(MarketScheme, ValuesThatSchemeFilesWereMadeForAreCorrected)
{
    struct Case {
        std::string_view list;
        int nPitch, nSlotTop, nHeaderTop, nFont;
    };
    // The first two rows pin the edges: pitch 65 becomes 56 but 66 stays, header top 140 becomes
    // 132 but 141 stays. In the third, the slot top of -2 matches centring a slot of 60 in a pitch
    // of 56: (56 - 60) / 2.
    const Case cases[] = {
        {"RowPitch=65\nMarketHeaderTop=140\nRowFont=4", 56, 0, 132, 6},
        {"RowPitch=66\nMarketHeaderTop=141", 66, 0, 141, 11},
        {"RowPitch=0\nSlotSize=60\nSlotTop=10", 56, -2, 0, 11},
        {"RowPitch=70\nSlotSize=40\nSlotTop=16", 56, 16, 0, 11},
    };
    for (const Case& test : cases) {
        const CtMetrics& m = Load("[List]\n" + std::string(test.list) + "\n");
        EXPECT_EQ(m.nRowPitch, test.nPitch) << test.list;
        EXPECT_EQ(m.nSlotTop, test.nSlotTop) << test.list;
        EXPECT_EQ(m.nMarketHeaderTop, test.nHeaderTop) << test.list;
        EXPECT_EQ(m.nRowFont, test.nFont) << test.list;
    }
    // Columns change only with six numbers; without a file the design size is 1 x 1.
    Load("[List]\nMarketCols=1,2,3,4,5,6\n");
    // Five numbers leave the columns of the previous load in place, not the defaults.
    EXPECT_EQ(Load("[List]\nMarketCols=9,9,9,9,9\n").marketCols, (std::array{1, 2, 3, 4, 5, 6}));
    CtLoadMetrics(nullptr);
    EXPECT_EQ(CtScheme().nDesignW, 1);
    EXPECT_EQ(CtScheme().nRowFont, 11);
}

TEST_F(MarketScheme, AttributeListIsTakenWholeOrNotAtAll)
{
    // One entry without a number and key drops the two good ones too, and the count is that of the
    // built-in list.
    Load("[AttrList]\nCount=3\n0=85,lifemax_v\n1=86,lifemax_p\n2=nothing\n");
    EXPECT_EQ(CtAttrCount(), 41);
    Load("[AttrList]\nCount=2\n0=85,lifemax_v\n1=86,lifemax_p\n");
    ASSERT_EQ(CtAttrCount(), 2);
    EXPECT_EQ(CtAttr(1).nMagic, 86);

    // Both read the same description: the one in percent says so.
    m_store.Put(R"(\settings\MagicDesc.Ini)", "[Descript]\nlifemax_v=Sinh lực: #d1+\nlifemax_p=Sinh lực: #d1+\n");
    EXPECT_EQ(CtAttrName(0), "Sinh lực");
    EXPECT_EQ(CtAttrName(1), "Sinh lực %");

    // The placeholder goes together with the colon or sign next to it; an empty description falls
    // back to the key.
    EXPECT_EQ(CtAttrNameOf("Name: #d1-", "k"), "Name");
    EXPECT_EQ(CtAttrNameOf("Name +#d1-", "k"), "Name");
    EXPECT_EQ(CtAttrNameOf("#d1- Name", "k"), "Name");
    EXPECT_EQ(CtAttrNameOf("", "lucky_v"), "lucky_v");
}

TEST_F(MarketScheme, StallWindowIsScaledToTheScreen)
{
    KWndWindow wnd;
    Mount(wnd, "Width=400 Height=360");
    const auto scaleWith = [&](std::string_view main) {
        PutScheme("PShopOwner.ini", "[Main] " + std::string(main));
        PShopFitWnd(&wnd, "PShopOwner.ini");
        return wnd.GetScaleX();
    };
    const host::Size screen = Wnd_GetVisibleSize();
    // With a visible height of 720 this is 704 / 360, about 1.96, inside the clamp. A height of
    // 9000 would give about 0.08 and ends at 0.5.
    EXPECT_FLOAT_EQ(scaleWith("Height=360"), std::clamp((screen.height - 16) / 360, 0.5f, 2.0f));
    EXPECT_FLOAT_EQ(scaleWith("MobileScale=150"), 1.5f);
    EXPECT_FLOAT_EQ(scaleWith("Height=9000"), 0.5f);
    // Wider than the screen at its scale: as wide as the screen.
    wnd.SetSize(static_cast<int>(screen.width) - 100, 360);
    EXPECT_FLOAT_EQ(scaleWith("MobileScale=200"), screen.width / (screen.width - 100));
    EXPECT_EQ(wnd.GetPosition().x, 8);
}

} // namespace
