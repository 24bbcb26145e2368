// The ranking with the sample's boards, filled as the sample server fills them, on every screen.
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/TeamSyncRecords.h"
#include "tests/support/ui/Screens.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/social/KUiStrengthRank.h"

namespace {

class RankingGallery : public OnScreens<UiFixture> {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        EnterGame();
        Beat(10);
    }
    void TearDown() override
    {
        // Both windows are closed, and given two beats, before the base class takes down the game
        // beneath them.
        KUiStrengthRank::CloseWindow(true);
        g_UiInformation2.Close();
        Beat(2);
        UiFixture::TearDown();
    }
};
GALLERY_ON_SCREENS(RankingGallery);

TEST_P(RankingGallery, EveryBoardWithTenLines)
{
    KUiStrengthRank::OpenDefaultWindow(-1);
    Beat();
    KUiStrengthRank* pRanks = KUiStrengthRank::GetIfVisible();
    ASSERT_NE(pRanks, nullptr);
    const char* const names[] = {
        "Độc Cô Kiếm"_tcvn, "Vân Nhi"_tcvn, "Thiết Thủ"_tcvn, "Lục Trúc"_tcvn, "Mộ Dung Phục"_tcvn,
        "Tiêu Phong"_tcvn,  "Hư Trúc"_tcvn, "Đoàn Dự"_tcvn,   "A Châu"_tcvn,   "Hero"};
    // The window shows one board at a time, so each of the three is fed its own record.
    for (uint32_t board = 1; board <= 3; ++board) {
        // The low 16 bits hold the board and the high 16 its version; the shift binds before the
        // or. Board 2 in version 1 is 65538.
        LADDER_DATA data{.dwLadderID = board | 1u << 16};
        for (size_t i = 0; i < std::size(names); ++i) {
            SetField(data.StatData[i].Name, names[i]);
            // Falls by 8 a line, from 90 to 18. Board 3 multiplies this by 123457, so its first
            // line is 11111130 and shows how a long number fits.
            data.StatData[i].nValue = static_cast<uint32_t>((board == 3 ? 123457 : 1) * (90 - 8 * i));
            data.StatData[i].bySort = static_cast<uint8_t>(i + 1);
        }
        FeedRecord(data);
    }
    Beat(2);
    ShootWindow(Named("ranking"), pRanks);
}

} // namespace
