#include "base/text/CodePage.h"
#include "base/text/Literals.h"

#include <gtest/gtest.h>

TEST(CodePage, LiteralsGiveTheStoredBytes)
{
    EXPECT_STREQ("Xác nhận"_tcvn, "X\xB8\x63 nh\xCBn");
    EXPECT_STREQ("公共.ini"_gbk, "\xB9\xAB\xB9\xB2.ini");
    EXPECT_STREQ("Huy\uFFFDn"_tcvn, "Huy\xEF\xBF\xBDn");
    EXPECT_DEATH(literal_detail::Encode(literal_detail::CodePage::Tcvn3, "a公"), "cannot be written in TCVN3");
}

TEST(CodePage, SpacesKeepTheirSpecialTreatment)
{
    EXPECT_EQ(Tcvn3ToUtf8("a\tb\xA0\xD9\x02nh\xCB"), "a  b\u00A0\u00A0\x02nhậ");
    EXPECT_EQ(Utf8ToTcvn3("ậ\u00A0ậ公"), "\xCB\xD9ậ公");
}

TEST(CodePage, TypedCapitalsNeverBecomeControlCodes)
{
    EXPECT_EQ(Tcvn3ToUtf8(Utf8ToTcvn3("ÚỤỪỬỮỨỰỲỶỸÝỴĐÁ")), "úụừửữứựỳỷỹýỵĐÁ");
}

TEST(CodePage, AFailedConversionLeavesTheNextOnesWhole)
{
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(EncodeTcvn3("nhậ公"));
        EXPECT_EQ(EncodeTcvn3("nhận"), "nh\xCBn");
        EXPECT_FALSE(EncodeGbk("公\xFF"));
        EXPECT_EQ(EncodeGbk("公共"), "\xB9\xAB\xB9\xB2");
        EXPECT_FALSE(DecodeCodePage("GB2312", "\xB9"));
        EXPECT_EQ(DecodeCodePage("GB2312", "\xB9\xAB"), "公");
    }
}
