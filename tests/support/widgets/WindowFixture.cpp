/*
 * Sets up the widget library on a bare scene, with a recording shell and a parent window as large
 * as the view. Schemes and sprites are written from short strings and colours, Mount reads a
 * control from such a scheme, and Beat moves the widgets on. The recording classes keep what the
 * widgets report, for the test to compare.
 */
#include "tests/support/WindowFixture.h"

#include "base/text/KColors.h"
#include "testbed/writer/SpriteWriter.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/object/KMouseOver.h"

namespace {

// Lets a scheme be written on one line: "[Control] Left=5 Text=A~B" becomes the lines "[Control]",
// "Left=5" and "Text=A B". Spaces have to be replaced first, or those made from tildes would break
// lines as well.
std::string ToLines(std::string_view text)
{
    std::string lines(text);
    std::ranges::replace(lines, ' ', '\n');
    std::ranges::replace(lines, '~', ' ');
    return lines + '\n';
}

} // namespace

void RecordingWndShell::SelectInLayoutEditor(KWndWindow& control)
{
    calls.push_back("SelectInLayoutEditor " + control.m_szWndName);
}

void RecordingWndShell::OpenItemActions(KWndWindow&, const KUiDraggedObject& object, int nContainer)
{
    calls.push_back(fmt::format("OpenItemActions {} in {}", object.uId, nContainer));
}

void RecordingWndShell::PlaceItemActions(host::Node*, int x, int y, bool bShow)
{
    itemActionsAt = bShow ? std::optional(tagPOINT{x, y}) : std::nullopt;
}

void RecordingWndShell::EngraveItem(const KUiDraggedObject& object)
{
    calls.push_back(fmt::format("EngraveItem {}", object.uId));
}

void RecordingWndShell::SetImmediItem(const ITEM_PICKDROP_PLACE& place, int nSlot)
{
    calls.push_back(fmt::format("SetImmediItem {},{} on {}", place.h, place.v, nSlot));
}

int RecordingWindow::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int)
{
    const bool bCarriesObject =
        uMsg == WND_N_OBJECT_OPERATE || uMsg == WND_N_OBJECT_ACTIVATE || uMsg == WND_N_OBJECT_TAP;
    if (bCarriesObject && uParam != 0 && nParam != 0)
        objects.push_back(*FromParam<const KUiDraggedObject>(std::exchange(uParam, 0)));
    messages.push_back({uMsg, uParam, nParam});
    return 1;
}

void PrintTo(const RecordingWindow::Message& message, std::ostream* out)
{
    *out << fmt::format("{:#x}({:#x}, {})", message.uMsg, message.uParam, message.nParam);
}

WindowFixture::WindowFixture(int windowWidth, int windowHeight) : HostFixture(windowWidth, windowHeight)
{
    const KCOLORTABLE colors[] = {{"_adjust", {UINT64_MAX}}};
    g_SetColorTable(colors);

    const host::Size view = Wnd_GetVisibleSize();
    host::Node* pUiNode = Scene().CreateChild<host::Node>();
    host::Node* pTopNode = Scene().CreateChild<host::Node>();
    pUiNode->SetContentSize(view);
    pTopNode->SetContentSize(view);
    Wnd_AttachScene(pUiNode, pTopNode);
    Wnd_SetShell(&m_shell);

    m_parent.SetSize(static_cast<int>(view.width), static_cast<int>(view.height));
    Wnd_SetScreenSize(m_parent.m_Width, m_parent.m_Height);
    Wnd_AddWindow(&m_parent, WL_LOWEST);
}

WindowFixture::~WindowFixture()
{
    // The shell is a member and dies with the fixture, so the library has to let go of it first.
    // The flush stands last, to take along whatever the calls before it queue for destruction.
    Wnd_SetShell(nullptr);
    KPopupMenu::Cancel();
    g_MouseOver.CancelMouseHoverInfo();
    Wnd_FlushPendingDestroyAll();
}

void WindowFixture::Beat(int count)
{
    for (int i = 0; i < count; ++i) {
        Wnd_Heartbeat();
        Wnd_RenderWindows();
        StepFrames(3);
    }
}

void WindowFixture::PutScheme(std::string_view file, std::string_view text)
{
    m_store.Put(fmt::format("{}\\{}", m_shell.schemeFolder, file), ToLines(text));
}

KIniFile WindowFixture::Scheme(std::string_view text)
{
    return KIniFile::FromText(ToLines(text));
}

void WindowFixture::PutSprite(std::string_view name, const std::vector<host::Color>& frames, int width, int height)
{
    std::vector<testbed::Rgba> colors;
    for (const host::Color color : frames)
        colors.push_back({color.r, color.g, color.b, color.a});
    m_store.Put(name, testbed::WriteSolidSprite(width, height, colors));
}

void WindowFixture::Mount(KWndWindow& control, std::string_view keys)
{
    m_parent.AddChild(&control);
    // The section name has to match the one written into the scheme, or the keys would not be
    // found.
    control.Init(Scheme(fmt::format("[Control] {}", keys)), "Control");
}
