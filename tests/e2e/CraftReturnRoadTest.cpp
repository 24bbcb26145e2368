// Giving back what lies in the smelting window, in the whole client against the sample's servers: the things come
// back to the bag, and the bag shows them, without logging in again. Each stage leaves a picture.
#include "core/item/KItem.h"
#include "core/player/KPlayer.h"
#include "tests/support/app/ClientFixture.h"
#include "ui/craft/KUiSmelt.h"
#include "ui/item/KUiItem.h"
#include "widgets/object/KWndObjectMatrix.h"

namespace {

using namespace std::chrono_literals;

constexpr uint32_t kArmour = 3;
constexpr uint32_t kRing = 4;

class CraftReturnRoad : public ClientFixture {
protected:
    CraftReturnRoad() : ClientFixture(1280, 720) {}

    const testbed::Possession* Held(uint32_t id)
    {
        m_me = OnServer([this] { return *m_servers.world.FindHero(m_roleName); });
        const auto found = std::ranges::find(m_me.things, id, &testbed::Possession::id);
        return found != m_me.things.end() ? &*found : nullptr;
    }

    void Shoot(std::string_view stage)
    {
        StepFor(600ms);
        SaveScreenshot(fmt::format("e2e-craft-return-{:02}-{}", ++m_nStage, stage));
    }

    void AskGoldsmith(std::string_view answer)
    {
        const uint32_t smith = OnServer([this] {
            return std::ranges::find(m_servers.world.Creatures(), testbed::kGoldsmithName, &testbed::Creature::name)
                ->id;
        });
        TalkAndAnswer(smith, answer);
    }

    static uint32_t ServerIdIn(const KWndObjectBox& box)
    {
        KUiDraggedObject object;
        const uint32_t uItem = box.GetObject(object) ? object.uId : 0;
        return IsItemSlot(uItem) ? Item[uItem].m_dwID : 0;
    }

    /// Where the client keeps the thing of that server id, and whether the bag's grid shows it there.
    static bool InBagAndShown(uint32_t id)
    {
        ItemPos pos{};
        const int nIdx = LocalPlayer().m_ItemList.SearchID(id, &pos);
        if (nIdx == 0 || pos.nPlace != pos_equiproom)
            return false;
        const KUiItem* pBag = KUiItem::GetIfVisible();
        if (!pBag)
            return false;
        KUiDraggedObject shown;
        return KUiItem::GetSelf()->GetItemBox().GetObject(shown, pos.nX, pos.nY) &&
               shown.uId == static_cast<uint32_t>(nIdx);
    }

    std::string m_roleName;
    testbed::Hero m_me;
    int m_nStage = 0;
};

TEST_F(CraftReturnRoad, GivingBackFromTheSmeltingPagesRefillsTheBag)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("refiner", "bellows", "Thợ Bạc"));
    m_roleName = m_servers.login.accounts.Roles("refiner").at(0).Name;

    // A newcomer has no smelting stone: the ring lies in the big box alone.
    ASSERT_NO_FATAL_FAILURE(AskGoldsmith("Luyện đúc trang bị"));
    ASSERT_TRUE(StepUntil([] {
        const KUiSmelt* pSmelt = KUiSmelt::GetIfVisible();
        return pSmelt && ServerIdIn(pSmelt->m_SteelPad.m_BigBox) == kRing;
    }));
    KUiSmelt& smelt = *KUiSmelt::GetSelf();
    ASSERT_NO_FATAL_FAILURE(Shoot("laid-in"));
    Tap(smelt.m_SteelPad.m_CancelBtn);
    ASSERT_TRUE(StepUntil([&] { return Held(kRing)->place == pos_equiproom; }));
    EXPECT_TRUE(StepUntil([] { return InBagAndShown(kRing); })) << "the bag lost what the server gave back";
    ASSERT_NO_FATAL_FAILURE(Shoot("given-back"));

    // Taking the armour apart gives a stone; smelting it up again changes its size, and it still comes home.
    Tap(smelt.m_StoneBtn);
    ASSERT_TRUE(StepUntil([&] { return ServerIdIn(smelt.m_StonePad.m_BigBox) == kArmour; }));
    Tap(smelt.m_StonePad.m_ForgeBtn);
    ASSERT_TRUE(StepUntil([&] { return !KUiSmelt::IsEffect() && Held(kArmour)->type.level == 1; }));
    ASSERT_TRUE(PutAwayTalkBox());
    Tap(smelt.m_SteelBtn);
    ASSERT_TRUE(StepUntil([&] {
        return ServerIdIn(smelt.m_SteelPad.m_BigBox) == kArmour && ServerIdIn(smelt.m_SteelPad.m_SmallBox) != 0;
    }));
    Tap(smelt.m_SteelPad.m_ForgeBtn);
    ASSERT_TRUE(StepUntil([&] { return !KUiSmelt::IsEffect() && Held(kArmour)->type.level == 2; }));
    ASSERT_TRUE(PutAwayTalkBox());
    ASSERT_NO_FATAL_FAILURE(Shoot("smelted"));
    Tap(smelt.m_SteelPad.m_CancelBtn);
    ASSERT_TRUE(StepUntil([&] { return Held(kArmour)->place == pos_equiproom; }));
    EXPECT_TRUE(StepUntil([] { return InBagAndShown(kArmour) && InBagAndShown(kRing); }))
        << "the bag lost what the server gave back";
    ASSERT_NO_FATAL_FAILURE(Shoot("given-back-after-smelting"));
    Tap(smelt.m_Close);
    ASSERT_TRUE(StepUntil([] { return KUiSmelt::GetSelf() == nullptr; }));
}

} // namespace
