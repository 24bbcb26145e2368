/*
 * Checks MD5 digests of whole and piecewise text, and a round trip of 3000 bytes through two codec
 * methods with buffers that are too short.
 */
#include "base/codec/KCodec.h"
#include "base/codec/Md5.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

TEST(Md5, MatchesTheStandardButForAnEmptyText)
{
    EXPECT_EQ(DQF_StringToMD5String("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(DQF_StringToMD5String(""), "");

    md5_state_s state;
    md5_init(state);
    // Appending in pieces must give the digest of the joined text "message digest".
    for (const char* part : {"message", "", " digest"})
        md5_append(state, AsBytes(part));
    EXPECT_EQ(ToHex(md5_finish(state)), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(Codec, DecodesWhatItEncodedAndRefusesWhatDoesNotFit)
{
    EXPECT_FALSE(g_InitCodec(1));
    for (const int method : {CODEC_NONE, CODEC_LZO}) {
        const auto codec = g_InitCodec(method);
        Bytes data(3000, 'x');
        Bytes packed(KCodec::GetPackLen(data.size()));
        TCodeInfo info{data, data.size(), packed};
        ASSERT_TRUE(codec->Encode(info));

        Bytes decoded(data.size());
        // The same record now names the output: 2999 bytes are one too few for the 3000 packed, so
        // decoding must refuse.
        info.lpData = std::span(decoded).first(2999);
        EXPECT_FALSE(codec->Decode(info));
        info.lpData = decoded;
        EXPECT_TRUE(codec->Decode(info));
        EXPECT_EQ(decoded, data);
        // With one packed byte cut off, LZO must fail, while CODEC_NONE still reports success.
        --info.dwPackLen;
        EXPECT_EQ(codec->Decode(info), method == CODEC_NONE);
    }
}
