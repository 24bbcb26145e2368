/*
 * Checks which texts CXmlStream returns for a plist file: direct values of the top dictionary, cut
 * to a length that depends on how they are asked for.
 */
#include "base/settings/CXmlStream.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

TEST(XmlStream, TextsComeFromTheTopDictionary)
{
    const ScratchFolder scratch;
    scratch.WriteAsset("string.xml", "<plist><dict><key>ask</key><string>%s &amp; \xB8</string>"
                                     "<key>nested</key><dict><key>inner</key><string>x</string></dict>"
                                     "<key>count</key><integer>3</integer><key>long</key><string>" +
                                         std::string(300, 'x') + "</string></dict></plist>");
    // The elements are never closed, so even the text that lies before the cut is not returned.
    scratch.WriteAsset("cut.xml", "<plist><dict><key>ask</key><string>x");

    const CXmlStream strings("string.xml");
    EXPECT_EQ(strings.GetStringByKey("ask"), "%s & \xB8");
    EXPECT_EQ(strings.GetStringByKey("count"), "3");
    // Of 300 characters the object hands out 255, and the lookup by file name 127.
    EXPECT_EQ(strings.GetStringByKey("long"), std::string(255, 'x'));
    EXPECT_EQ(CXmlStream::GetStringByKeyFromFile("string.xml", "long"), std::string(127, 'x'));
    // A dictionary has no text of its own, and the keys inside it are not searched.
    EXPECT_FALSE(strings.GetStringByKey("nested"));
    EXPECT_FALSE(strings.GetStringByKey("inner"));
    EXPECT_FALSE(CXmlStream::GetStringByKeyFromFile("cut.xml", "ask"));
    EXPECT_FALSE(CXmlStream::GetStringByKeyFromFile("missing.xml", "ask"));
}
