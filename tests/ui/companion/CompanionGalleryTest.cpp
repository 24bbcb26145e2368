// The companion's window and its creation, with a list as the sample server sends it, on every screen.
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "tests/support/ui/Screens.h"
#include "tests/ui/market/MarketFixture.h"
#include "ui/companion/KUiCompanion.h"
#include "ui/companion/KUiCompanionCreate.h"

namespace {

class CompanionGallery : public OnScreens<MarketFixture> {
protected:
    void TearDown() override
    {
        KUiCompanion::CloseWindow(true);
        MarketFixture::TearDown();
    }

    static CPN_UI_BRIEF Brief(uint32_t uid, std::string_view name, uint8_t state)
    {
        CPN_UI_BRIEF brief;
        brief.dwUid = uid;
        SetField(brief.szName, name);
        brief.byFaction = 4;
        brief.bySex = 1;
        brief.byState = state;
        brief.wLevel = 42;
        brief.dwReviveLeft = state == cpn_state_dead ? 754 : 0;
        return brief;
    }

    static void List(uint8_t select)
    {
        const CPN_UI_BRIEF briefs[] = {Brief(11, "Tiểu Long Nữ"_tcvn, cpn_state_summon),
                                       Brief(22, "Vô Danh"_tcvn, cpn_state_rest),
                                       Brief(33, "Hiệp Khách"_tcvn, cpn_state_dead)};
        ByteWriter message;
        message.Write(
            CPN_UI_LIST{.byState = cpn_ui_ready, .byCount = 3, .byMaxComp = 4, .byMaxSummon = 2, .bySelect = select});
        for (const CPN_UI_BRIEF& brief : briefs)
            message.Write(brief);
        Say(UI_COMPANION, message.Take());
    }

    static void Detail(uint32_t uid, int nIndex, std::string_view name)
    {
        CPN_UI_DETAIL detail;
        detail.Rec.dwUid = uid;
        detail.Rec.byFaction = 4;
        detail.Rec.bySex = 1;
        detail.Rec.byExpShare = 30;
        detail.Rec.wLevel = 42;
        detail.Rec.wPotential = 15;
        detail.Rec.nDayExp = 125000;
        detail.nDayCap = 500000;
        detail.nLifeMax = 4200;
        detail.byIdx = static_cast<uint8_t>(nIndex);
        SetField(detail.Rec.szName, name);
        Say(UI_COMPANION, RecordBytes(detail));
    }
};
GALLERY_ON_SCREENS(CompanionGallery);

TEST_P(CompanionGallery, EachStateOfTheCompanion)
{
    struct Case {
        uint32_t uid;
        int nIndex;
        std::string_view name;
        std::string_view picture;
    };
    const Case cases[] = {{11, 0, "Tiểu Long Nữ"_tcvn, "companion_summoned"},
                          {22, 1, "Vô Danh"_tcvn, "companion_resting"},
                          {33, 2, "Hiệp Khách"_tcvn, "companion_dead"}};
    for (const Case& test : cases) {
        KUiCompanion* pWnd = KUiCompanion::OpenWindow();
        List(static_cast<uint8_t>(test.nIndex));
        Detail(test.uid, test.nIndex, test.name);
        Beat(2);
        ShootWindow(Named(test.picture), pWnd);
        KUiCompanion::CloseWindow(true);
        Beat(2);
    }
}

TEST_P(CompanionGallery, TheCreation)
{
    List(0);
    ShootWindow(Named("companion_create"), KUiCompanionCreate::OpenWindow());
}

} // namespace
