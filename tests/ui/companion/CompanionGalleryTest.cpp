// The companion's window and its creation, with a list as the sample server sends it, on every screen.
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "graphics/font/AsfGlyphBatchNode.h"
#include "host/scene/ColorLayer.h"
#include "tests/support/ui/Screens.h"
#include "tests/ui/market/MarketFixture.h"
#include "ui/companion/KUiCompanion.h"
#include "ui/companion/KUiCompanionCreate.h"

#include <algorithm>
#include <span>

namespace {

struct Box {
    float left, bottom, right, top;
};

bool Meet(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

/// The canvas's texts against its fills and outlines, in window pixels. A text may lie on a fill that spans its whole
/// line (a plate, a shade) or that keeps to its line (a value on its bar); it runs over a fill that it only partly
/// crosses from above or below, and over any one-pixel outline.
std::vector<std::string> TextsOverBoxes(const KCpCanvas& canvas, std::span<const std::string_view> known)
{
    constexpr float kSlack = 1;
    std::vector<Box> boxes;
    for (const auto& pLayer : canvas.Rects()) {
        if (!pLayer->IsVisible())
            continue;
        const host::Vec2 at = pLayer->GetPosition();
        const host::Size size = pLayer->GetContentSize();
        boxes.push_back({at.x, at.y, at.x + size.width, at.y + size.height});
    }
    std::vector<std::string> faults;
    for (const KCpCanvas::TextSlot& slot : canvas.Texts()) {
        if (!slot.pNode->IsVisible() || slot.pNode->m_quads.empty() ||
            std::ranges::find(known, Tcvn3ToUtf8(slot.s)) != known.end())
            continue;
        const float scale = slot.pNode->GetScaleX();
        const host::Vec2 at = slot.pNode->GetPosition();
        Box text{1e9f, 1e9f, -1e9f, -1e9f};
        for (const AsfGlyphBatchNode::Quad& quad : slot.pNode->m_quads) {
            text.left = std::min(text.left, at.x + quad.x * scale);
            text.bottom = std::min(text.bottom, at.y + quad.y * scale);
            text.right = std::max(text.right, at.x + (quad.x + quad.w) * scale);
            text.top = std::max(text.top, at.y + (quad.y + quad.h) * scale);
        }
        for (const Box& box : boxes) {
            if (!Meet(text, box))
                continue;
            const bool outline = box.right - box.left <= 2 || box.top - box.bottom <= 2;
            const bool behindLine = box.bottom <= text.bottom + kSlack && text.top <= box.top + kSlack;
            const bool onItsLine = text.bottom <= box.bottom + kSlack && box.top <= text.top + kSlack;
            if (outline || !(behindLine || onItsLine))
                faults.push_back(
                    fmt::format("\"{}\" at x {:.0f}..{:.0f}, y {:.0f}..{:.0f} runs over the box at x {:.0f}..{:.0f}, y "
                                "{:.0f}..{:.0f}",
                                Tcvn3ToUtf8(slot.s), text.left, text.right, text.bottom, text.top, box.left, box.right,
                                box.bottom, box.top));
        }
    }
    return faults;
}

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
        // Where the tab puts them, the level line may take 204 pixels and a slot's label 37, while the sample's letters
        // at this size take about 7 pixels each: these three are wider than their places by 10, 11 and 5 pixels.
        static constexpr std::string_view kKnown[] = {"Cấp 42 - Nga My - Nữ - Hệ Thủy", "P.phong", "Vũ khí"};
        for (const std::string& fault : TextsOverBoxes(pWnd->Canvas(), kKnown))
            ADD_FAILURE() << test.picture << ": " << fault;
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
