/*
 * Lays a table of widgets out on a 1600 by 1200 screen, saves a picture of it and checks that each
 * has drawn something. Add creates a widget, gives it the next place and remembers it in m_shown;
 * the loop at the end samples the screen within each remembered rectangle. Sprites, the item and
 * the registered class are set up before the widgets that name them.
 */
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "core/item/KItem.h"
#include "tests/support/RecordingCoreShell.h"
#include "tests/support/WindowFixture.h"
#include "widgets/control/KPureTextWnd.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndImagePart.h"
#include "widgets/control/KWndImageTextButton.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndPageSet.h"
#include "widgets/control/KWndPureTextBtn.h"
#include "widgets/control/KWndScrollBar.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/control/KWndSlideButton.h"
#include "widgets/control/KWndToolBar.h"
#include "widgets/control/QV_Clipping.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/list/KWndList.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/object/KWndObjectMatrix.h"

namespace {

// The panel has the size of a table place, so its frame fills the area that the final loop
// samples.
struct FramedPanel : KPureTextWnd {
    FramedPanel() { m_sMainPanel = {.szObjTitle = "Title", .nWidth = 340, .nHeight = 130}; }
};

class Gallery : public WindowFixture {
protected:
    Gallery() : WindowFixture(1600, 1200) {}

    /// Puts a widget in the next place of a table, four to a row. `keys` may go on with sections "W_...".
    template <class T>
    T& Add(std::string_view keys)
    {
        const auto pWnd = host::MakeRef<T>();
        const int nPlace = m_nPlace++;
        m_parent.AddChild(pWnd);
        // Place 5 is the second column of the second row: Left 40 + 390 = 430, Top 30 + 170 = 200.
        // `keys` goes last in the text because a section it opens would take over any key behind
        // it.
        pWnd->Init(Scheme(fmt::format("[W] Left={} Top={} Width=340 Height=130 Font=32 Color=255,255,255 {}",
                                      40 + nPlace % 4 * 390, 30 + nPlace / 4 * 170, keys)),
                   "W");
        // A plain pointer: the widget outlives pWnd by the reference that m_parent holds.
        m_shown.push_back(pWnd);
        return *pWnd;
    }

    /// Leaves places free for the menu and the description.
    void Skip(int nPlaces) { m_nPlace += nPlaces; }

    std::vector<KWndWindow*> m_shown;
    int m_nPlace = 0;
};

} // namespace

TEST_F(Gallery, EveryWidgetDrawsSomething)
{
    PutSprite(R"(\plate.spr)", {{50, 70, 120}, {90, 130, 200}, {70, 70, 70}});
    PutSprite(R"(\mark.spr)", {{230, 150, 40}}, 40, 40);
    // The object box and the matrix below both show item 1, so it needs a picture and a stack.
    SetField(Item[1].m_Image.szImage, R"(\mark.spr)");
    Item[1].m_CommonAttrib.nStack = Item[1].m_CommonAttrib.nCount = 12;
    RecordingCoreShell core;
    ON_CALL(core, GetKind).WillByDefault(::testing::Return(2));
    // The tool bar below asks for its button by this name, ClassType=Labeled, so the class has to
    // be registered first.
    gGetComClassFactory()->RegisterComClass(KComClassInfo::Of<KWndLabeledButton>("Labeled"));

    Add<KWndImage>(R"(Image=\plate.spr DebugVersion=1)");
    Add<KWndButton>(R"(Image=\plate.spr)").Enable(false);
    Add<KWndLabeledButton>(R"(Image=\plate.spr)").SetLabel("Xác nhận"_tcvn);
    Add<VTxtLabeledButton>(R"(Image=\plate.spr Label=Corner HAlign=2 VAlign=2)");
    Add<KWndPureTextBtn>("Text=Text~button");
    Add<KWndText256>("MultiLine=1 HAlign=1")
        .SetText(TEncodeTextCopy("Một dòng <color=Red>màu đỏ<color> và thêm vài chữ nữa"_tcvn));
    Add<KWndEdit64>("VAlign=1 DebugVersion=1").SetText("A line too long for its box shows its end");
    auto& life = Add<KWndImageTextButton>(R"(Image=\plate.spr [W_Image] Top=70 Width=340 Height=60 Image=\mark.spr )"
                                          "[W_Text] Width=340 Height=60 Font=32 Color=255,255,255 HAlign=1");
    // 70 of 100 fills 238 of the bar's 340.
    life.Set2IntValue(70, 100);
    life.Set2IntText(70, 100, '/');
    // A radius of 60 around (170, 65), the middle of the place, keeps the circle within the height
    // of 130.
    Add<QV_ClippingButton>(R"(ClippingImage=\mark.spr ClippingWidth=340 ClippingHeight=130 StencilShape=circle )"
                           "CenterX=170 CenterY=65 Radius=60");
    Add<KWndScrollBar>(R"(Image=\plate.spr Max=10 [W_Btn] Image=\mark.spr)").SetScrollPos(3);
    Add<KWndSlideButton>("DebugVersion=1");
    Add<KWndShadow>("").PenetrationArea(true, 90, {170, 65}, true);
    Add<KWndList>(R"(Image=\plate.spr)").SetCell(1, 0, "Line");
    Add<FramedPanel>("TitleBgColor=30,90,60 RectColor=white").DrawWnd();
    Add<KWndToolBar>(R"(Button0=A [A] ClassType=Labeled Width=160 Height=130 Font=32 Label=Tool Image=\plate.spr)");
    auto& page = Add<KWndPage>(R"(Image=\plate.spr)");
    page.Show();
    auto& box = Add<KWndObjectBox>("Scale=2");
    box.m_bForceItemGlow = true;
    box.HoldObject(CGOG_ITEM, 1);
    box.SetStackCount("x3");
    auto& grid = Add<KWndObjectMatrix>("HUnits=5 VUnits=2 BoxSize=60");
    // The items zigzag over the two rows: (0,0), (1,1), (2,0), (3,1), (4,0).
    for (int i = 0; i < 5; ++i)
        grid.AddObject({CGOG_ITEM, 1, i, i % 2});
    auto& moving = Add<KWndMovingImage>(R"(Image=\mark.spr)");
    moving.StopAllActions();
    moving.SetMoveValue(0, 1);
    Add<KWndImagePart>(R"(Image=\mark.spr Percent=40)");
    // Places 20 and 21, the first two of the sixth row, stay empty.
    Skip(2);
    auto& slide = Add<KWndShowAnimate>(R"(Image=\plate.spr)");
    slide.StopAllActions();
    slide.Show();
    slide.Show();
    auto& clipped = Add<QV_ClippingNode>("StencilShape=circle Radius=60");
    // This image, the pages and the tabs are locals of the test, not of an inner block, because
    // they have to live until the screen is captured.
    KWndImage inside;
    clipped.AddChild(&inside);
    inside.Init(Scheme(R"([I] Width=340 Height=130 Image=\mark.spr)"), "I");
    // The image was initialised as a plain child; it has to leave that parent before the clipping
    // node can take it.
    inside.RemoveFromParent();
    clipped.m_pClippingNode->AttachChild(&inside);
    auto& pages = Add<KWndPageSet>(R"(Image=\plate.spr)");
    KWndPage first, second;
    KWndLabeledButton tabs[2];
    for (int i = 0; i < 2; ++i) {
        pages.AddChild(&tabs[i]);
        // Blanks part the keys of a scheme, so the label has ~ between its words.
        tabs[i].Init(Scheme(fmt::format(R"([T] Left={} Width=170 Height=40 Font=32 Image=\mark.spr Label=Tab~{})",
                                        170 * i, i + 1)),
                     "T");
        KWndPage& page = i == 0 ? first : second;
        page.Init(Scheme(R"([P] Top=50 Width=340 Height=80 Image=\plate.spr)"), "P");
        pages.AddPage(&page, &tabs[i]);
    }
    pages.ActivePage(1);
    Add<KWndRichLabeledButton>(R"(Image=\plate.spr Label=Rich)");

    KPopupMenuData menu = KPopupMenu::InitMenuData(2);
    menu.byFontSize = 28;
    menu.nSelectedItem = 1;
    menu.Items[0].szData = "First";
    menu.Items[1].szData = "Second";
    KPopupMenu::Popup(menu, &m_parent, 0);
    KPopupMenu::SetAnchor(40, 280, 0);
    KPopupMenu::GetMenu()->nItemWidth = 340;
    SetMouseHoverObjectDesc(nullptr, 0, "<color=Yellow>Description<color><enter>of whatever was tapped", 620, 190,
                            false);
    Beat(2);

    // Saved ahead of the checks, so that the picture is there to look at when one of them fails.
    SaveScreenshot("widgets-gallery");
    const host::Image screen = Capture();
    // 28 places make seven rows, the last ending at 30 + 6 * 170 + 130 = 1180. An eighth row would
    // lie beyond the 1200 of the screen, where the loop below has nothing to read.
    ASSERT_LE(m_nPlace, 28);
    for (const KWndWindow* pWnd : m_shown) {
        int nLit = 0;
        // Takes every third pixel, row by row, about 14,700 samples for a place of 340 by 130. As
        // 340 is no multiple of 3, the sampled columns shift from row to row. A widget without any
        // area gets no sample and fails.
        for (int i = 0; i < pWnd->m_Width * pWnd->m_Height; i += 3)
            nLit += screen.At(pWnd->m_Left + i % pWnd->m_Width, pWnd->m_Top + i / pWnd->m_Width) != host::kBlack;
        EXPECT_GT(nLit, 50) << typeid(*pWnd).name();
    }
}
