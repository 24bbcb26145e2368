// The way into the world and out of it: the player's taps on the windows before the world (EntryWindows.h), the
// gateway's replies and the game server's records between them, and the commands of the chat input and of the
// user interface's script. Each input starts at the server list, with the loopback gateway and game server of the
// sample world behind it, so that the road of taps leads into the world; a row of the windows leads out again, and so
// does the script. The steps repeat to the end of the input:
//
// | bytes | holds |
// |-------|-------|
// | 1     | the window: a row of EntryWindows() |
// | 1     | the control: one of the window's shown controls, depth first, or with the top bit the one of a section
// |       | of kSections; past their count, or where none has that section, the window itself. For a call, the
// |       | script's function |
// | 1     | the act in the low 3 bits (0 a tap, 1 a drag, 2 a tap and typed text, 3 a wait, 4 a line of the chat
// |       | input, 5 a call of the script, 6 a key, 7 a command of the pointer); the rest is the opening's argument |
// | 1     | for a drag its way, 4 bits across and 4 down, signed, in steps of 24 pixels; for text (which takes the
// |       | place of what an edit box held, then Enter), a line or a call, the length of what follows; for a wait
// |       | the beats, which also end when the login's status changes; for a key the key; for the pointer its
// |       | button and its place |
// | 2     | the size of the gateway's replies, low byte first: each has a size of 2 bytes, then its bytes |
// | 2     | the size of the game server's records, which only reach the core from the world's entry on |
// | ...   | the text, then the replies, then the records |
//
// A permit's address is pinned to a closed loopback port, so that no input sends the client to a real host. The
// program's own end (the login's exit button) is refused: the fuzzer forgets the exit it posted, and the input ends.
#include "fuzz/EntryWindows.h"
#include "fuzz/GameStage.h"
#include "host/app/TaskQueue.h"
#include "host/device/DesktopDevice.h"
#include "net/protocol/LoginRecords.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/script/TextCtrlCmd.h"
#include "ui/script/UiScriptFunctions.h"
#include "widgets/control/KWndEdit.h"

#include <array>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int kMaxSteps = 64;
constexpr int kMaxMessagesPerStep = 64;
constexpr int kMaxWaitBeats = 512;
/// Long enough for a window of the front end to slide into its place.
constexpr double kSlideSeconds = 0.35;

enum class Act : uint8_t { Tap, Drag, Type, Wait, Line, Call, Key, Pointer };

#pragma pack(push, 1)
struct StepHead {
    uint8_t byWindow;
    uint8_t byControl;
    uint8_t byAct;
    uint8_t byAmount;
    uint16_t wReplies;
    uint16_t wRecords;
};
#pragma pack(pop)
static_assert(sizeof(StepHead) == 8);

/// Keeps the desktop's opener out of it: the links of the login and the update go nowhere.
struct QuietDevice final : host::DesktopDevice {
    bool OpenUrl(const std::string&) override { return true; }
};

struct EntryStage : FrontEndFixture {
    EntryStage()
    {
        host::SetDevice(&m_device);
        FrontEndFixture::SetUp();
        m_servers.accounts.AddRole(kAccount, {.Name = "Wanderer", .Attribute = 2, .nLevel = 12});
    }
    void TestBody() override {}

    /// Every input starts at the server list, out of the world.
    void Refresh()
    {
        UiWindows::StopReconnect();
        if (UiIsInGame())
            UiReturnToLogin();
        g_LoginLogic.ReturnToIdle();
        g_bDisconnect = false;
        UiCloseWndsOutGame(false);
        KUiUpdateNow::CloseWindow(true);
        KUiListAccountRemem::CloseWindow(true);
        KUiAutoTrainOff::CloseWindow(true);
        g_cActiveState.SetState(KActiveState::emSTATE_INIT);
        KUiSelectServer::OpenWindowFromLastLogin();
        Beat();
    }

    /// After a tap or a beat: the login's exit button ends the program, which the next inputs still need.
    static bool RefuseQuit()
    {
        if (!UiIsAlreadyQuit())
            return false;
        host::DropPostedTasks();
        UiStart();
        return true;
    }

    QuietDevice m_device;

    using FrontEndFixture::Beat;
    using FrontEndFixture::CenterOf;
    using FrontEndFixture::EnterGame;
    using FrontEndFixture::PressKey;
    using FrontEndFixture::StepFrames;
    using FrontEndFixture::StepSeconds;
    using FrontEndFixture::TouchDown;
    using FrontEndFixture::TouchMove;
    using FrontEndFixture::TouchUp;
    using FrontEndFixture::TypeText;
};

const fuzz::GameWindow& RowOf(uint8_t byWindow)
{
    return fuzz::EntryWindows()[byWindow % fuzz::EntryWindows().size()];
}

/// The scheme sections of the front end's controls, for a step to name one.
constexpr std::string_view kSections[] = {"OKBtn",
                                          "CloseBtn",
                                          "Account",
                                          "Password",
                                          "LoginBtn",
                                          "Remember",
                                          "ViewPassword",
                                          "AccountListBtn",
                                          "AccountList",
                                          "BtnSelectRegion",
                                          "BtnSelectServer",
                                          "ServerList",
                                          "ClusterServer",
                                          "List",
                                          "OK",
                                          "Cancel",
                                          "CancelBtn",
                                          "Name",
                                          "Male",
                                          "Female",
                                          "Gold",
                                          "Wood",
                                          "Water",
                                          "Fire",
                                          "Earth",
                                          "ConfirmBtn",
                                          "DelRole",
                                          "CancelDelRole",
                                          "BtnDelete",
                                          "UnStuck",
                                          "UpdateBtn",
                                          "StartBtn",
                                          "BtnClose",
                                          "BtnSettings",
                                          "ZaloBtn",
                                          "FanPageBtn",
                                          "RegisterBtn",
                                          "HomeBtn",
                                          "Message"};

void CollectShown(KWndWindow& window, std::vector<KWndWindow*>& controls)
{
    for (KWndWindow* pChild = window.GetFirstChild(); pChild; pChild = pChild->GetNextWnd()) {
        if (!pChild->IsVisible())
            continue;
        controls.push_back(pChild);
        CollectShown(*pChild, controls);
    }
}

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

/// Words that the script's functions know: windows, switches, channels, commands and keys.
constexpr std::string_view kWords[] = {
    "status", "Items",          "help",           "options",     "chotroi",  "tasknote", "taskguide", "auto",
    "box",    "companion",      "team",           "friend",      "run",      "sit",      "horse",     "trade",
    "pk",     "showplayername", "showplayerlife", "showobjname", "Hero",     "Friend",   "Wanderer",  "A",
    "Ctrl+Q", "LButton",        "RButton",        "LDButton",    "RDButton", "F",        "",          "sit()",
};

/// `Name(1, "text", "word")` of the function numbered `byFunction`, with arguments from `bytes`: each a kind (a
/// number, a known word, or text of the length that follows) and its bytes.
std::string ScriptCall(uint8_t byFunction, ByteSpan bytes)
{
    const auto functions = GetUiScriptFunctions();
    const std::string_view name = functions[byFunction % functions.size()].name;
    std::vector<std::string> arguments;
    ByteReader reader(bytes);
    while (const auto kind = reader.Read<uint8_t>()) {
        const uint8_t byValue = reader.Read<uint8_t>().value_or(0);
        switch (*kind % 3) {
        case 0: arguments.push_back(std::to_string(static_cast<int8_t>(byValue) * (*kind >> 2))); break;
        case 1: arguments.push_back(fmt::format("[[{}]]", kWords[byValue % std::size(kWords)])); break;
        default: {
            std::string text = TypedText(reader.ReadBytes(std::min<size_t>(byValue % 32, reader.Remaining())).value());
            std::erase(text, ']');
            arguments.push_back(fmt::format("[[{}]]", text));
        }
        }
    }
    return fmt::format("?{}({})", name, fmt::join(arguments, ", "));
}

void Touch(host::Vec2 from, host::Vec2 to, int nSteps)
{
    EntryStage::TouchDown(from);
    EntryStage::StepFrames();
    for (int nStep = 1; nStep <= nSteps; ++nStep) {
        EntryStage::TouchMove(from + (to - from) * (static_cast<float>(nStep) / nSteps));
        EntryStage::StepFrames();
    }
    EntryStage::TouchUp(to);
    if (!EntryStage::RefuseQuit())
        EntryStage::StepFrames();
}

/// Acts as the step says; answers the beats that the game should run on for a wait.
int Act(const StepHead& head, ByteSpan text)
{
    const auto act = static_cast<enum Act>(head.byAct & 7);
    switch (act) {
    case Act::Line: TextMsgFilter(TypedText(text)); return 0;
    case Act::Call: TextMsgFilter(ScriptCall(head.byControl, text)); return 0;
    case Act::Pointer: {
        constexpr unsigned kLeftButton = 256;
        KShortcutKeyCentre::HandleMouseInput(kLeftButton + (head.byAmount & 1), (head.byAmount >> 1) & 7,
                                             (head.byAmount >> 4) * 100, head.byControl * 4);
        return 0;
    }
    case Act::Wait: return head.byAmount;
    default: break;
    }

    const fuzz::GameWindow& row = RowOf(head.byWindow);
    KWndWindow* pWindow = row.self();
    if (!pWindow || !pWindow->IsVisible()) {
        row.open(head.byAct >> 3);
        EntryStage::Beat();
        pWindow = row.self();
    }
    if (act == Act::Key) {
        static constexpr host::Key kKeys[] = {host::Key::Backspace, host::Key::Tab,   host::Key::Enter,
                                              host::Key::Escape,    host::Key::Space, host::Key::Delete,
                                              host::Key::Left,      host::Key::Right, host::Key::Up,
                                              host::Key::Down,      host::Key::Home,  host::Key::End};
        EntryStage::PressKey(kKeys[head.byAmount % std::size(kKeys)]);
        KShortcutKeyCentre::HandleKeyInput(head.byAmount, head.byControl & 7);
        return 0;
    }
    if (!pWindow || !pWindow->IsVisible())
        return 0;

    std::vector<KWndWindow*> controls;
    CollectShown(*pWindow, controls);
    KWndWindow* pControl = head.byControl < controls.size() ? controls[head.byControl] : pWindow;
    if (head.byControl & 0x80) {
        const std::string_view section = kSections[(head.byControl & 0x7F) % std::size(kSections)];
        const auto named = std::ranges::find(controls, section, &KWndWindow::m_szWndName);
        pControl = named != controls.end() ? *named : pWindow;
    }
    KWndWindow& control = *pControl;
    EntryStage::StepSeconds(kSlideSeconds);
    const host::Vec2 at = EntryStage::CenterOf(control);
    if (act == Act::Drag) {
        constexpr float kStep = 24;
        const host::Vec2 way{kStep * Signed4(head.byAmount >> 4), kStep * Signed4(head.byAmount)};
        Touch(at, at + way, 4);
        return 0;
    }
    Touch(at, at, 0);
    if (act != Act::Type || UiIsAlreadyQuit())
        return 0;
    if (const auto* pEdit = dynamic_cast<const KWndEdit*>(&control)) {
        for (size_t nLeft = std::min<size_t>(pEdit->GetText().size(), 64); nLeft > 0; --nLeft)
            EntryStage::PressKey(host::Key::Backspace);
    }
    EntryStage::TypeText(TypedText(text));
    EntryStage::PressKey(host::Key::Enter);
    return 0;
}

void PinAddress(Bytes& reply)
{
    constexpr size_t kAddress = offsetof(tagNotifyPlayerLogin, nIPAddr);
    constexpr uint8_t kClosedLoopback[] = {127, 0, 0, 1, 1, 0};
    if (reply.size() >= kAddress + sizeof(kClosedLoopback) && reply[0] == s2c_notifyplayerlogin)
        std::ranges::copy(kClosedLoopback, reply.begin() + kAddress);
}

void FeedReplies(ByteSpan bytes)
{
    ByteReader replies(bytes);
    while (const auto size = replies.Read<uint16_t>()) {
        const auto payload = replies.ReadBytes(std::min<size_t>(*size, replies.Remaining()));
        Bytes reply(payload->begin(), payload->end());
        PinAddress(reply);
        g_LoginLogic.AcceptNetMsg(reply);
    }
}

/// Beats, with time for the loopback servers to answer, until the login's status changes; answers how many.
int Wait(int nBeats)
{
    const LOGIN_LOGIC_STATUS status = g_LoginLogic.m_Status;
    int nBeat = 0;
    for (; nBeat < nBeats && g_LoginLogic.m_Status == status && !EntryStage::RefuseQuit(); ++nBeat) {
        EntryStage::Beat();
        if (status != LL_S_IDLE && status != LL_S_IN_GAME)
            std::this_thread::sleep_for(2ms);
    }
    return nBeat;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // libFuzzer's first call, before any input, has no bytes and keeps none of the coverage that it gives: the game is
    // set up on the first input instead, so that what only its start runs counts as reached.
    if (size == 0)
        return 0;
    EntryStage& stage = Stage<EntryStage>();
    stage.Refresh();
    ByteReader input(FuzzBytes(data, size));
    int nWaitBeats = kMaxWaitBeats;
    for (int nSteps = 0; nSteps < kMaxSteps && !UiIsAlreadyQuit(); ++nSteps) {
        const auto head = input.Read<StepHead>();
        if (!head)
            break;
        const auto act = static_cast<enum Act>(head->byAct & 7);
        const bool bText = act == Act::Type || act == Act::Line || act == Act::Call;
        const ByteSpan text = input.ReadBytes(bText ? head->byAmount : 0).value_or(ByteSpan{});
        const int nWait = std::min(Act(*head, text), nWaitBeats);
        if (EntryStage::RefuseQuit())
            break;
        FeedReplies(input.ReadBytes(std::min<size_t>(head->wReplies, input.Remaining())).value_or(ByteSpan{}));
        const ByteSpan records =
            input.ReadBytes(std::min<size_t>(head->wRecords, input.Remaining())).value_or(ByteSpan{});
        if (g_LoginLogic.m_Status >= LL_S_ENTERING_GAME || UiIsInGame())
            GameStage::FeedMessages(records, kMaxMessagesPerStep);
        nWaitBeats -= std::max(Wait(1 + nWait) - 1, 0);
    }
    EntryStage::RefuseQuit();
    return 0;
}
