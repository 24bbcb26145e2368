// The player's taps among the game's windows, with server records between them, in the running core in the sample
// village. Each step opens a window of GameWindows() unless it shows, acts on one of its shown controls, then hands
// the core the guild's answers to what went out (GameStage.h) and the records that follow, and lets the game and the
// windows run. The steps repeat to the end of the input:
//
// | bytes | holds |
// |-------|-------|
// | 1     | the window: a row of GameWindows() |
// | 1     | the control: one of the window's shown controls, depth first, then the nodes below it that take touches
// |       | of their own (the lists' views, the sticks); past their count, the window itself. From 0xF0 on, the
// |       | sticks alone, each followed by its parts that have a size (the move stick takes touches in its corner
// |       | only) |
// | 1     | the act in the low 2 bits (0 a tap, 1 a drag, 2 a tap and typed text, 3 a wait); the rest is the opening's
// |       | argument, and also where in the control the act starts: 3 bits across, then 3 down, signed, in ninths of
// |       | its size from its middle (0 the middle; -4 and -4 near its upper left corner, where a grid has its first
// |       | cell and a list its first row) |
// | 1     | for a drag its way, 4 bits across and 4 down, signed, in steps of 24 pixels; for text its length; for a
// |       | wait the game's beats (auto-play and the other timers run on them) |
// | 2     | the size of the records, low byte first |
// | ...   | the text, then the records, back to back as the server sends them |
#include "fuzz/GameStage.h"
#include "fuzz/GameWindows.h"
#include "ui/hud/KJoystick.h"
#include "ui/shell/UiWindowLists.h"
#include "widgets/list/KPopupMenu.h"

#include <array>

namespace {

constexpr int kMaxSteps = 64;
constexpr int kMaxMessagesPerStep = 64;
/// The waits of an input together, about 28 seconds of the game's time, so that an input stays fast.
constexpr int kMaxWaitBeats = 512;
/// The control bytes from here on choose among the sticks and their parts.
constexpr uint8_t kFirstStick = 0xF0;

enum class Act : uint8_t { Tap, Drag, Type, Wait };

#pragma pack(push, 1)
struct StepHead {
    uint8_t byWindow;
    uint8_t byControl;
    uint8_t byAct;
    uint8_t byAmount;
    uint16_t wRecords;
};
#pragma pack(pop)
static_assert(sizeof(StepHead) == 6);

void CollectShown(KWndWindow& window, std::vector<host::Node*>& controls)
{
    for (KWndWindow* pChild = window.GetFirstChild(); pChild; pChild = pChild->GetNextWnd()) {
        if (!pChild->IsVisible())
            continue;
        controls.push_back(pChild);
        CollectShown(*pChild, controls);
    }
}

/// The shown nodes below `node` that are no windows but take touches themselves, as the sticks do.
void CollectTouchNodes(const host::Node& node, std::vector<host::Node*>& controls)
{
    for (host::Node* pChild : node.GetChildren()) {
        if (!pChild->IsVisible())
            continue;
        if (!dynamic_cast<KWndWindow*>(pChild) && !pChild->GetTouchListeners().empty())
            controls.push_back(pChild);
        CollectTouchNodes(*pChild, controls);
    }
}

/// The shown sticks below `node`, each followed by its parts that have a size: a stick may take touches in a part of
/// itself only, as the move stick, as large as the screen, takes them in its corner through a listener of its own.
void CollectSticks(const host::Node& node, std::vector<host::Node*>& sticks)
{
    for (host::Node* pChild : node.GetChildren()) {
        if (!pChild->IsVisible())
            continue;
        if (dynamic_cast<KJoystick*>(pChild)) {
            sticks.push_back(pChild);
            for (host::Node* pPart : pChild->GetChildren()) {
                const host::Size size = pPart->GetContentSize();
                if (pPart->IsVisible() && size.width > 0 && size.height > 0)
                    sticks.push_back(pPart);
            }
        }
        CollectSticks(*pChild, sticks);
    }
}

/// What a keyboard sends: printable ASCII, and letters of the game's language for the bytes above it.
std::string TypedText(ByteSpan bytes)
{
    static constexpr std::array<std::string_view, 8> kLetters = {"ạ", "ă", "â", "đ", "ê", "ơ", "ư", "Ấ"};
    std::string text;
    for (const uint8_t byte : bytes) {
        if (byte < 0x80)
            text += static_cast<char>(0x20 + byte % 95);
        else
            text += kLetters[byte % kLetters.size()];
    }
    return text;
}

int Signed4(unsigned nibble)
{
    return static_cast<int>(nibble & 7) - static_cast<int>(nibble & 8);
}

int Signed3(unsigned bits)
{
    return static_cast<int>(bits & 3) - static_cast<int>(bits & 4);
}

/// The point of the control that the act's upper bits name, in the world.
host::Vec2 PlaceIn(const host::Node& control, unsigned place)
{
    constexpr float kNinths = 9;
    GameStage::CenterOf(control); // lays the control out
    const host::Size size = control.GetContentSize();
    const host::Vec2 offset{size.width * static_cast<float>(Signed3(place)) / kNinths,
                            -size.height * static_cast<float>(Signed3(place >> 3)) / kNinths};
    return control.ToWorldSpace(host::Rect({}, size).GetCenter() + offset);
}

/// Acts as the step says; answers the beats that the game should run on for a wait.
int Act(const StepHead& head, ByteSpan text)
{
    const fuzz::GameWindow& row = fuzz::GameWindows()[head.byWindow % fuzz::GameWindows().size()];
    KWndWindow* pWindow = row.self();
    if (!pWindow || !pWindow->IsVisible()) {
        row.open(head.byAct >> 2);
        GameStage::Beat();
        pWindow = row.self();
    }
    const auto act = static_cast<enum Act>(head.byAct & 3);
    if (act == Act::Wait)
        return head.byAmount;
    if (!pWindow || !pWindow->IsVisible())
        return 0;

    std::vector<host::Node*> controls;
    size_t nControl = head.byControl;
    if (head.byControl >= kFirstStick) {
        CollectSticks(*pWindow, controls);
        nControl -= kFirstStick;
    } else {
        CollectShown(*pWindow, controls);
        CollectTouchNodes(*pWindow, controls);
    }
    host::Node& control = nControl < controls.size() ? *controls[nControl] : *pWindow;
    const host::Vec2 at = PlaceIn(control, head.byAct >> 2);
    switch (act) {
    case Act::Tap: GameStage::Tap(at); break;
    case Act::Drag: {
        constexpr float kStep = 24;
        const host::Vec2 way{kStep * Signed4(head.byAmount >> 4), kStep * Signed4(head.byAmount)};
        GameStage::Drag(at, at + way, 4);
        break;
    }
    case Act::Type:
        GameStage::Tap(at);
        GameStage::TypeText(TypedText(text));
        break;
    case Act::Wait: break;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // libFuzzer's first call, before any input, has no bytes and keeps none of the coverage that it gives: the game is
    // set up on the first input instead, so that what only its start runs counts as reached.
    if (size == 0)
        return 0;
    GameStage& stage = Stage<GameStage>();
    stage.Refresh();
    UiCloseWndsInGame(false);
    fuzz::OpenedPanelRow().reset();
    // A menu or a message box that the last input left open would take this one's taps, lying above the windows.
    KPopupMenu::Cancel();
    g_UiInformation.Close();
    g_UiInformation2.Close();
    g_UiInformation3.Close();
    // So would the dialogs and the deeds' windows that it left, which are no panels: the chat pad, lowest of all, shows
    // as the game's start leaves it.
    KUiMsgSel::CloseWindow(false);
    KUiMsgSel2::CloseWindow(false);
    VUiMsgSelItem::CloseWindow(false);
    KUiESCDlg::CloseWindow(false);
    KUiChatCentre::CloseWindow(false);
    UiPlayer_Interract::CloseWindow(false);
    KUiCompanionCreate::CloseWindow(false);
    ByteReader input(FuzzBytes(data, size));
    int nWaitBeats = kMaxWaitBeats;
    for (int nSteps = 0; nSteps < kMaxSteps; ++nSteps) {
        const auto head = input.Read<StepHead>();
        if (!head)
            break;
        const size_t textLength = (head->byAct & 3) == static_cast<uint8_t>(Act::Type) ? head->byAmount : 0;
        const ByteSpan text = input.ReadBytes(textLength).value_or(ByteSpan{});
        const int nWait = std::min(Act(*head, text), nWaitBeats);
        nWaitBeats -= nWait;
        stage.ServeGuild();
        const ByteSpan records =
            input.ReadBytes(std::min<size_t>(head->wRecords, input.Remaining())).value_or(ByteSpan{});
        GameStage::FeedMessages(records, kMaxMessagesPerStep);
        stage.Beat(1 + nWait);
    }
    stage.Beat(1, true);
    return 0;
}
