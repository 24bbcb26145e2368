/*
 * Turns presses on numbered buttons into text in an edit box on a strip. OnKeyPress sorts the
 * keys: shift and caps lock change the state that GetKeyChar and GetKeyLabel read, while the
 * others edit through OnCharInput or OnBackspace. Both of these end in SetText, which moves the
 * cursor and notifies the owner. The edit box is made by the first Open, so the editing methods
 * rely on that having run.
 */
#include "ui/login/KUiVirtualKeyboard.h"

#include "host/scene/ColorLayer.h"
#include "widgets/window/WndShell.h"
#include "widgets/window/WndStation.h"

namespace {

// The values are the numbers in the control names "key_<n>". Key 3 has no entry and does nothing
// when pressed.
enum SpecialKey { kShiftKey = 0, kBackKey = 1, kSlashKey = 2, kCapsKey = 4, kSpaceKey = 5, kEnterKey = 6 };

// The keys that type, from kFirstCharKey on. The blank is the second Enter key, which does nothing.
constexpr int kFirstCharKey = 7;
// This string and the next run in parallel and must keep the same length and order, with the blank
// at the same position. Key 8 is at position 1, thus '1' or '!', and key 20 is at position 13,
// thus 'q' or 'Q'.
constexpr std::string_view kPlainChars = R"(`1234567890-=qwertyuiop[]\asdfghjkl;' zxcvbnm,./)";
constexpr std::string_view kShiftedChars = R"(~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:" ZXCVBNM<>?)";
constexpr int kEndOfCharKeys = kFirstCharKey + kPlainChars.size();
/// The four keys before it are a second Shift, "Emoji", "QuickChat" and "SendPos"; none of them does anything.
constexpr int kFirstEmptyKey = 59;

constexpr size_t kMaxTextLength = 255;
constexpr host::Vec2 kStripOrigin{10, 600};
constexpr host::Color kStripColor{0, 0, 0, 200};
constexpr float kStripHeight = 40;
constexpr float kTextLeft = 20;
constexpr float kCharWidth = 12;
constexpr float kFontSize = 20;

bool IsCharKey(int nKey)
{
    return nKey >= kFirstCharKey && nKey < kEndOfCharKeys && kPlainChars[nKey - kFirstCharKey] != ' ';
}

bool IsContinuationByte(char c)
{
    return (c & 0xC0) == 0x80;
}

// Counts the bytes that start a UTF-8 character: "é" has two bytes, one of them a continuation,
// and counts as one.
size_t CountCharacters(std::string_view utf8)
{
    return utf8.size() - std::ranges::count_if(utf8, IsContinuationByte);
}

} // namespace

KUiVirtualKeyboard::KUiVirtualKeyboard(KWndWindow* pNotifyWnd) : m_NotifyWnd(pNotifyWnd, 0)
{
    for (int i = 0; i < kKeyCount; ++i)
        AddButton(m_Keys[i], fmt::format("key_{}", i), [this, i] { OnKeyPress(i); });
}

void KUiVirtualKeyboard::Initialize()
{
    // Leaves the same margin on both sides: a visible width of 1280 gives a strip of 1260.
    const host::Size strip(Wnd_GetVisibleSize().width - 2 * kStripOrigin.x, kStripHeight);
    auto* pStrip = CreateChild<host::ColorLayer>(kStripColor, strip);
    pStrip->SetPosition(kStripOrigin);

    m_InputText = pStrip->CreateChild<host::EditBox>(host::Size(strip.width - 2 * kTextLeft, kStripHeight));
    // Touching the strip does not start editing; Open does that itself.
    m_InputText->SetTouchEnabled(false);
    m_InputText->SetAnchor({0, 0.5f});
    m_InputText->SetPosition(kTextLeft, kStripHeight / 2);
    m_InputText->SetFontSize(kFontSize);
    m_InputText->SetInputMode(host::InputMode::MultiLine);
    m_InputText->SetMaxLength(kMaxTextLength);
    m_InputText->SetPlaceholder("Text........");
    // A change that arrives this way only moves the cursor. The owner is notified by SetText
    // alone.
    m_InputText->SetEditCallback([this](host::EditEvent) { PlaceCursor(); });
    m_Cursor = pStrip->CreateChild<host::DrawNode>();
    // Drawn around the node's own origin, so PlaceCursor has only to move the node.
    m_Cursor->DrawLine({0, -kFontSize / 2}, {0, kFontSize / 2}, host::kWhite);

    if (const auto pIni = Wnd_OpenScheme(Wnd_Shell().GetSchemeFolder(), "UiVisualKeyboad.ini"))
        Init(*pIni, "Main");
    Wnd_AddWindow(this, WL_TOPMOST);
}

void KUiVirtualKeyboard::OnSchemeLoaded(const KIniFile&)
{
    for (int i = 0; i < kKeyCount; ++i) {
        // Keys with a character, and those from kFirstEmptyKey on, get the plain button picture.
        // The rest lose their label, as the picture already names them.
        if (GetKeyChar(i) != 0 || i >= kFirstEmptyKey)
            m_Keys[i].SetImage(R"(\Spr\UiNew\KeyBoad\btn.spr)");
        else
            m_Keys[i].SetLabel({});
    }
    UpdateKeyLabels();
}

void KUiVirtualKeyboard::Open()
{
    if (!m_InputText)
        Initialize();
    Show();
    // Showing moves it to the start of a slide, which only a fresh scheme would play.
    SetPosition(m_OriginalLeft, m_OriginalTop);
    BringToTop();
    m_InputText->BeginEditing();
    PlaceCursor();
}

void KUiVirtualKeyboard::Close()
{
    // OnDestroy comes through here as well, even for a keyboard that was never opened and has no
    // edit box.
    if (m_InputText)
        m_InputText->EndEditing();
    m_KeyboardListener.Reset();
    Hide();
}

void KUiVirtualKeyboard::OnDestroy()
{
    Close();
    KWndForm::OnDestroy();
}

// Key codes are matched against the unshifted characters, so a letter has to arrive as its
// lower-case code: 97 gives 'a', or 'A' with shift.
char KUiVirtualKeyboard::KeyCodeToChar(host::Key key, bool isShift)
{
    const auto found = std::ranges::find(kPlainChars, static_cast<int>(key));
    if (found == kPlainChars.end())
        return 0;
    return isShift ? kShiftedChars[found - kPlainChars.begin()] : *found;
}

void KUiVirtualKeyboard::SetupKeyboardBlocking()
{
    // The subscription lasts as long as m_KeyboardListener holds it, and Close resets that.
    m_KeyboardListener = host::Subscribe(
        host::kKeyEventName, [](const std::any& data) { std::any_cast<const host::KeyEvent*>(data)->stopped = true; });
}

/// What the key types, or 0 for one whose picture says what it is.
char KUiVirtualKeyboard::GetKeyChar(int nKey) const
{
    if (nKey == kSlashKey)
        return m_bShifDown ? '?' : '/';
    if (!IsCharKey(nKey))
        return 0;
    const char plain = kPlainChars[nKey - kFirstCharKey];
    const bool bLetter = plain >= 'a' && plain <= 'z';
    // Shift and caps lock do not cancel each other: with both on, 'a' still gives 'A'. Caps lock
    // alone leaves '1' as it is.
    return m_bShifDown || (bLetter && m_bCapsLock) ? kShiftedChars[nKey - kFirstCharKey] : plain;
}

/// What the key shows: the letters follow caps lock alone, the other keys shift.
char KUiVirtualKeyboard::GetKeyLabel(int nKey) const
{
    if (!IsCharKey(nKey))
        return GetKeyChar(nKey);
    const char plain = kPlainChars[nKey - kFirstCharKey];
    const bool bLetter = plain >= 'a' && plain <= 'z';
    return (bLetter ? m_bCapsLock : m_bShifDown) ? kShiftedChars[nKey - kFirstCharKey] : plain;
}

void KUiVirtualKeyboard::UpdateKeyLabels()
{
    for (int i = 0; i < kKeyCount; ++i) {
        if (const char c = GetKeyLabel(i))
            m_Keys[i].SetLabel({&c, 1});
    }
}

void KUiVirtualKeyboard::OnKeyPress(int nKey)
{
    switch (nKey) {
    case kShiftKey:
        // Shift is a toggle: it stays down after a character and is released only by another
        // press.
        m_bShifDown = !m_bShifDown;
        UpdateKeyLabels();
        break;
    case kCapsKey:
        m_bCapsLock = !m_bCapsLock;
        UpdateKeyLabels();
        break;
    case kBackKey: OnBackspace(); break;
    case kSpaceKey: OnCharInput(' '); break;
    case kEnterKey: OnCharInput('\n'); break;
    default:
        // A minus marks a key without a character, so the minus key itself types only its underscore.
        if (IsCharKey(nKey) && GetKeyChar(nKey) != '-')
            OnCharInput(GetKeyChar(nKey));
        break;
    }
}

void KUiVirtualKeyboard::OnCharInput(char c)
{
    // Counts characters, not bytes, against the same limit that the edit box was given. At 255 a
    // further key is dropped and the owner is not notified.
    if (CountCharacters(GetText()) < kMaxTextLength)
        SetText(GetText() + c);
}

void KUiVirtualKeyboard::OnBackspace()
{
    const std::string text = GetText();
    // Searches from the end for the byte that starts the last character and keeps what precedes
    // it. For "aé", the bytes 61 C3 A9, it skips A9, stops at C3 and keeps 61. An empty text is
    // left alone, without a notification.
    if (const auto last = std::find_if_not(text.rbegin(), text.rend(), IsContinuationByte); last != text.rend())
        SetText({text.begin(), std::prev(last.base())});
}

void KUiVirtualKeyboard::SetText(std::string_view text)
{
    m_InputText->SetText(text);
    PlaceCursor();
    // Sent last, so an owner that calls GetText in response reads the new text.
    m_NotifyWnd.Send(WND_N_EDIT_CHANGE, ToParam(this), 0);
}

void KUiVirtualKeyboard::PlaceCursor()
{
    // Assumes one width for every character: after three of them the cursor stands at 20 + 12 * 3
    // = 56.
    m_Cursor->SetPosition(kTextLeft + kCharWidth * CountCharacters(GetText()), kStripHeight / 2);
}
