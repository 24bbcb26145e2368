// The companion's window and its creation, with a list as the sample server sends it, on every screen.
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "graphics/font/AsfGlyphBatchNode.h"
#include "host/scene/ColorLayer.h"
#include "testbed/server/SampleCompanions.h"
#include "tests/support/ui/Screens.h"
#include "tests/ui/market/MarketFixture.h"
#include "ui/companion/KUiCompanion.h"
#include "ui/companion/KUiCompanionCreate.h"

#include <algorithm>
#include <span>

namespace {

struct Box {
    float left, bottom, right, top;
    int z = 0; ///< the order it was drawn in
};

bool Holds(const Box& outer, const Box& inner)
{
    return outer.left <= inner.left && inner.right <= outer.right && outer.bottom <= inner.bottom &&
           inner.top <= outer.top;
}

bool Meet(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

Box TextBox(const KCpCanvas::TextSlot& slot)
{
    const float scale = slot.pNode->GetScaleX();
    const host::Vec2 at = slot.pNode->GetPosition();
    Box text{1e9f, 1e9f, -1e9f, -1e9f, slot.pNode->GetZOrder()};
    for (const AsfGlyphBatchNode::Quad& quad : slot.pNode->m_quads) {
        text.left = std::min(text.left, at.x + quad.x * scale);
        text.bottom = std::min(text.bottom, at.y + quad.y * scale);
        text.right = std::max(text.right, at.x + (quad.x + quad.w) * scale);
        text.top = std::max(text.top, at.y + (quad.y + quad.h) * scale);
    }
    return text;
}

std::vector<Box> FillBoxes(const KCpCanvas& canvas)
{
    std::vector<Box> boxes;
    for (const auto& pLayer : canvas.Rects()) {
        if (!pLayer->IsVisible())
            continue;
        const host::Vec2 at = pLayer->GetPosition();
        const host::Size size = pLayer->GetContentSize();
        boxes.push_back({at.x, at.y, at.x + size.width, at.y + size.height, pLayer->GetZOrder()});
    }
    return boxes;
}

bool Shown(const KCpCanvas::TextSlot& slot)
{
    return slot.pNode->IsVisible() && !slot.pNode->m_quads.empty();
}

std::string Describe(const Box& box)
{
    return fmt::format("x {:.0f}..{:.0f}, y {:.0f}..{:.0f}", box.left, box.right, box.bottom, box.top);
}

/// The canvas's texts against its fills and outlines, in window pixels. A text may lie on a fill that spans its whole
/// line (a plate, a shade) or that keeps to its line (a value on its bar); it runs over a fill that it only partly
/// crosses from above or below, and over any one-pixel outline.
std::vector<std::string> TextsOverBoxes(const KCpCanvas& canvas)
{
    constexpr float kSlack = 1;
    const std::vector<Box> boxes = FillBoxes(canvas);
    std::vector<std::string> faults;
    for (const KCpCanvas::TextSlot& slot : canvas.Texts()) {
        if (!Shown(slot))
            continue;
        const Box text = TextBox(slot);
        for (const Box& box : boxes) {
            if (!Meet(text, box))
                continue;
            const bool outline = box.right - box.left <= 2 || box.top - box.bottom <= 2;
            const bool behindLine = box.bottom <= text.bottom + kSlack && text.top <= box.top + kSlack;
            const bool onItsLine = text.bottom <= box.bottom + kSlack && box.top <= text.top + kSlack;
            if (outline || !(behindLine || onItsLine))
                faults.push_back(fmt::format("\"{}\" at {} runs over the box at {}", Tcvn3ToUtf8(slot.s),
                                             Describe(text), Describe(box)));
        }
    }
    return faults;
}

/// The canvas's pictures against its boxes and texts, in window pixels. A picture set at the top-left corner of a box
/// (an icon in its frame) keeps inside that box. A picture meets no text, unless the text lies wholly on it, drawn
/// after it (a caption on its button), or lies on a shade drawn over it (a note over controls out of use).
std::vector<std::string> ImagesOutOfPlace(const KCpCanvas& canvas)
{
    const std::vector<Box> boxes = FillBoxes(canvas);
    std::vector<std::string> faults;
    for (const KCpCanvas::ImgSlot& image : canvas.Images()) {
        if (!image.bOk || !image.pSpr->IsVisible())
            continue;
        const host::Vec2 at = image.pSpr->GetPosition();
        const Box picture{at.x, at.y, at.x + static_cast<float>(image.nFW), at.y + static_cast<float>(image.nFH),
                          image.pSpr->GetZOrder()};
        const std::string what = fmt::format("{} at {}", image.sPath, Describe(picture));
        const float cornerX = picture.left - static_cast<float>(image.nOffX);
        const float cornerY = picture.top + static_cast<float>(image.nOffY);
        for (const Box& box : boxes) {
            const bool atCorner = box.left == cornerX && box.top == cornerY;
            if (atCorner && (picture.right > box.right || picture.bottom < box.bottom))
                faults.push_back(fmt::format("{} runs out of its box at {}", what, Describe(box)));
        }
        for (const KCpCanvas::TextSlot& slot : canvas.Texts()) {
            if (!Shown(slot))
                continue;
            const Box text = TextBox(slot);
            if (!Meet(text, picture))
                continue;
            const bool caption = Holds(picture, text) && text.z > picture.z;
            const bool shaded = std::ranges::any_of(boxes, [&](const Box& shade) {
                return shade.z > picture.z && shade.z < text.z && Meet(shade, picture) && Holds(shade, text);
            });
            if (!caption && !shaded)
                faults.push_back(fmt::format("{} lies on \"{}\" at {}", what, Tcvn3ToUtf8(slot.s), Describe(text)));
        }
    }
    return faults;
}

/// The canvas's texts that lost letters to their width limit: a fixed text of the window, or a sample's name or school,
/// cut in the middle of a word.
std::vector<std::string> CutTexts(const KCpCanvas& canvas)
{
    std::vector<std::string> faults;
    for (const KCpCanvas::TextSlot& slot : canvas.Texts()) {
        if (slot.pNode->IsVisible() && slot.nMaxW >= 1 && KCpCanvas::TextWidth(slot.s) > slot.nMaxW)
            faults.push_back(fmt::format("\"{}\" is {} pixels wide and cut to {}", Tcvn3ToUtf8(slot.s),
                                         KCpCanvas::TextWidth(slot.s), slot.nMaxW));
    }
    return faults;
}

class CompanionGallery : public OnScreens<MarketFixture> {
protected:
    /// The picture that a text of the canvas lies on, as the screen shows it without the text and the shades and
    /// frames around it, is of one ground there: the text is not written across its features.
    static void ExpectOnPlainGround(const KCpCanvas& canvas, std::string_view text, std::string_view what)
    {
        const auto slot = std::ranges::find_if(
            canvas.Texts(), [&](const KCpCanvas::TextSlot& shown) { return Shown(shown) && shown.s == text; });
        ASSERT_NE(slot, canvas.Texts().end()) << what << ": \"" << Tcvn3ToUtf8(text) << "\" is not drawn";
        const Box box = TextBox(*slot);
        std::vector<host::ColorLayer*> around;
        for (const auto& pLayer : canvas.Rects()) {
            const host::Vec2 at = pLayer->GetPosition();
            const host::Size size = pLayer->GetContentSize();
            if (pLayer->IsVisible() && Meet(box, {at.x, at.y, at.x + size.width, at.y + size.height}))
                around.push_back(pLayer.Get());
        }
        slot->pNode->m_skipDraw = true;
        for (host::ColorLayer* pLayer : around)
            pLayer->SetVisible(false);
        const host::Image bare = Capture();
        // As drawn: the world's place of the canvas is known once it has been drawn where it stands.
        const host::Node& root = *slot->pNode->GetParent();
        const host::Vec2 low = root.ToWorldSpace({box.left, box.bottom});
        const host::Vec2 high = root.ToWorldSpace({box.right, box.top});
        for (host::ColorLayer* pLayer : around)
            pLayer->SetVisible(true);
        slot->pNode->m_skipDraw = false;
        constexpr int kSteps = 6;
        float darkest = 255, lightest = 0;
        for (int i = 0; i < kSteps; ++i) {
            for (int j = 0; j < kSteps; ++j) {
                const host::Color c = PixelAt(bare, {low.x + (high.x - low.x) * (i + 0.5f) / kSteps,
                                                     low.y + (high.y - low.y) * (j + 0.5f) / kSteps});
                const float light = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
                darkest = std::min(darkest, light);
                lightest = std::max(lightest, light);
            }
        }
        // A few steps of lightness are the edges of a shape; a face under the text gives dozens.
        constexpr float kPlain = 12;
        EXPECT_LT(lightest - darkest, kPlain) << what << ": \"" << Tcvn3ToUtf8(text) << "\" lies on a ground from "
                                              << darkest << " to " << lightest << " light";
    }

    void TearDown() override
    {
        KUiCompanion::CloseWindow(true);
        MarketFixture::TearDown();
    }

    struct Companion {
        uint32_t uid;
        std::string_view name;
        uint8_t state;
        uint8_t faction = 4;
        uint8_t sex = 1;
        uint8_t avatar = 0;
    };

    static CPN_UI_BRIEF Brief(const Companion& companion)
    {
        CPN_UI_BRIEF brief;
        brief.dwUid = companion.uid;
        SetField(brief.szName, companion.name);
        brief.byFaction = companion.faction;
        brief.bySex = companion.sex;
        brief.byAvatar = companion.avatar;
        brief.byState = companion.state;
        brief.wLevel = 42;
        brief.dwReviveLeft = companion.state == cpn_state_dead ? 754 : 0;
        return brief;
    }

    static void List(std::span<const Companion> companions, uint8_t select)
    {
        ByteWriter message;
        message.Write(CPN_UI_LIST{.byState = cpn_ui_ready,
                                  .byCount = static_cast<uint8_t>(companions.size()),
                                  .byMaxComp = 20,
                                  .byMaxSummon = 2,
                                  .bySelect = select});
        for (const Companion& companion : companions)
            message.Write(Brief(companion));
        Say(UI_COMPANION, message.Take());
    }

    static void Detail(const Companion& companion, int nIndex, uint8_t byMode = 0)
    {
        CPN_UI_DETAIL detail;
        detail.Rec.dwUid = companion.uid;
        detail.Rec.byFaction = companion.faction;
        detail.Rec.bySex = companion.sex;
        detail.Rec.byAvatar = companion.avatar;
        detail.Rec.byState = companion.state;
        detail.Rec.byExpShare = 30;
        detail.Rec.wLevel = 42;
        detail.Rec.wPotential = 15;
        detail.Rec.wSkillPoint = 3;
        detail.Rec.nDayExp = 125000;
        detail.Rec.byMode = byMode;
        testbed::SampleCompanions::GiveFirstSkills(detail.Rec);
        detail.Rec.byDoiChieu = 2;
        detail.nDayCap = 500000;
        detail.nLifeMax = 4200;
        detail.dwReviveLeft = companion.state == cpn_state_dead ? 754 : 0;
        detail.byIdx = static_cast<uint8_t>(nIndex);
        SetField(detail.Rec.szName, companion.name);
        Say(UI_COMPANION, RecordBytes(detail));
    }

    /// The skill table that the sample server sends for every faction, with its last skill out of reach, as a young
    /// companion sees it.
    static void Skills(uint8_t faction)
    {
        std::vector<CPN_UI_SKILLDEF> defs = testbed::SampleCompanions::SkillTable();
        defs.back().wReq = 60;
        ByteWriter message;
        message.Write(CPN_UI_SKILLS{.byFaction = faction, .byCount = static_cast<uint8_t>(defs.size())});
        for (const CPN_UI_SKILLDEF& def : defs)
            message.Write(def);
        Say(UI_COMPANION, message.Take());
    }

    /// Every text of the canvas at its place, whole, clear of the others, of the boxes and outlines and of the
    /// pictures, and every picture in its box.
    static void ExpectCanvasInPlace(const KCpCanvas& canvas, std::string_view what)
    {
        for (const std::string& fault : TextsOverBoxes(canvas))
            ADD_FAILURE() << what << ": " << fault;
        for (const std::string& fault : ImagesOutOfPlace(canvas))
            ADD_FAILURE() << what << ": " << fault;
        for (const std::string& fault : CutTexts(canvas))
            ADD_FAILURE() << what << ": " << fault;
    }
    /// That, and the window's own layout (see FindLayoutFaults).
    template <class Window>
    static void ExpectDrawnInPlace(const Window& wnd, std::string_view what)
    {
        ExpectCanvasInPlace(wnd.Canvas(), what);
        for (const LayoutFault& fault : FindLayoutFaults(wnd))
            ADD_FAILURE() << what << ": " << fault.text;
    }
};
GALLERY_ON_SCREENS(CompanionGallery);

// Each with a portrait of its own, whose lowest band holds the tab's "Đổi".
TEST_P(CompanionGallery, EachStateOfTheCompanion)
{
    const Companion companions[] = {{.uid = 11, .name = "Tiểu Long Nữ"_tcvn, .state = cpn_state_summon},
                                    {.uid = 22, .name = "Vô Danh"_tcvn, .state = cpn_state_rest, .avatar = 13},
                                    {.uid = 33, .name = "Hiệp Khách"_tcvn, .state = cpn_state_dead, .avatar = 19}};
    const std::string_view pictures[] = {"companion_summoned", "companion_resting", "companion_dead"};
    for (int i = 0; i < 3; ++i) {
        KUiCompanion* pWnd = KUiCompanion::OpenWindow();
        List(companions, static_cast<uint8_t>(i));
        Detail(companions[i], i);
        Beat(2);
        ASSERT_EQ(CpSelected()->Brief.byState, companions[i].state);
        AwaitPictures();
        ExpectOnPlainGround(pWnd->Canvas(), "Đổi"_tcvn, pictures[i]);
        ShootWindow(Named(pictures[i]), pWnd);
        ExpectCanvasInPlace(pWnd->Canvas(), pictures[i]);
        KUiCompanion::CloseWindow(true);
        Beat(2);
    }
}

// The creation dialog offers every faction with the sexes it takes, and the level line and the list row name them: the
// longest, "Cấp 42 - Thiên Vương - Nam - Hệ Kim", fits between the portrait and the bars. Each one has fallen, so that
// its row holds the state word beside the revive time and the tab the words of the wait.
TEST_P(CompanionGallery, EveryFactionAndSexOnTheCharacterTab)
{
    std::vector<Companion> companions;
    for (uint8_t faction = 0; faction < kCpFactions; ++faction) {
        for (uint8_t sex = 0; sex < 2; ++sex) {
            const int nRule = CpFaction(faction).nSexRule;
            if (nRule == 0 || nRule == sex + 1)
                companions.push_back(
                    {static_cast<uint32_t>(100 + companions.size()), "Vô Danh"_tcvn, cpn_state_dead, faction, sex});
        }
    }
    KUiCompanion& wnd = *KUiCompanion::OpenWindow();
    List(companions, 0);
    for (size_t i = 0; i < companions.size(); ++i) {
        wnd.Select(static_cast<int>(i));
        Detail(companions[i], static_cast<int>(i));
        Beat(2);
        ExpectDrawnInPlace(wnd, Tcvn3ToUtf8(CpFaction(companions[i].faction).name) +
                                    (companions[i].sex == 0 ? " male" : " female"));
    }
    ShootWindow(Named("companion_last_faction"), &wnd);
}

TEST_P(CompanionGallery, TheSkillsTabAndEachModeOfTheBehaviourTab)
{
    const Companion companions[] = {{11, "Tiểu Long Nữ"_tcvn, cpn_state_summon}};
    KUiCompanion& wnd = *KUiCompanion::OpenWindow();
    List(companions, 0);
    Skills(companions[0].faction);
    Detail(companions[0], 0);
    wnd.SelectTab(1);
    Beat(2);
    ExpectDrawnInPlace(wnd, "skills");
    ShootWindow(Named("companion_skills"), &wnd);
    wnd.Show();
    wnd.SelectTab(2);
    for (uint8_t byMode = 0; byMode < 4; ++byMode) {
        Detail(companions[0], 0, byMode);
        Beat(2);
        ExpectDrawnInPlace(wnd, fmt::format("behaviour mode {}", byMode));
    }
    ShootWindow(Named("companion_behaviour"), &wnd);
}

// Each faction of the creation dialog with its description and first skill.
TEST_P(CompanionGallery, TheCreation)
{
    const Companion companions[] = {{11, "Tiểu Long Nữ"_tcvn, cpn_state_summon}};
    List(companions, 0);
    for (uint8_t faction = 0; faction < kCpFactions; ++faction)
        Skills(faction);
    KUiCompanionCreate& dialog = *KUiCompanionCreate::OpenWindow();
    for (int nElement = 0; nElement < 5; ++nElement) {
        dialog.ChooseElement(nElement);
        for (int nPos = 0; nPos < 3; ++nPos) {
            dialog.ChooseFaction(nPos);
            Beat(2);
            ExpectDrawnInPlace(dialog, Tcvn3ToUtf8(CpFaction(dialog.CurFaction()).name));
        }
    }
    dialog.ChooseElement(2);
    dialog.ChooseFaction(0);
    Beat(2);
    ShootWindow(Named("companion_create"), &dialog);
}

} // namespace
