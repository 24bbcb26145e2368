/*
 * Keeps the text as code points with a caret index, and derives the UTF-8 copy, the label and the
 * caret position from them in Refresh, which must follow a change to either. Whether the box is
 * being edited is not stored here: Input's current text receiver decides it. Typed text and keys
 * arrive through the receiver methods, and losing that role reports Ended. The edit callback may
 * destroy the box, so members must not be touched after Report unless it returned true.
 */
#include "host/widget/EditBox.h"

#include "host/app/Clock.h"
#include "host/input/Input.h"
#include "host/input/Unicode.h"
#include "host/render/Renderer.h"
#include "host/render/TextRaster.h"

#include <algorithm>
#include <limits>

namespace host {

namespace {

constexpr float kPadding = 5;
constexpr float kCaretWidth = 2;
constexpr int64_t kBlinkMilliseconds = 500;
constexpr char32_t kPasswordDot = U'•';

// Filters typed text only; SetText inserts without it. Numeric takes just the ASCII digits, so a
// sign, a decimal point or a line break is dropped.
bool IsAllowed(char32_t character, InputMode mode)
{
    if (mode == InputMode::Numeric)
        return character >= U'0' && character <= U'9';
    if (character == U'\n')
        return mode == InputMode::MultiLine;
    return character >= U' ' && character != U'\x7F';
}

} // namespace

EditBox::EditBox(Size size, Texture* background) : m_background(background)
{
    m_background.SetAnchor({});
    m_background.SetNineSlice(true);
    m_label.SetAnchor({0, 1});
    m_placeholder.SetAnchor({0, 1});
    m_placeholder.SetTextColor(kGray);
    SetContentSize(size);
    SetTouchEnabled(true);
}

EditBox::~EditBox()
{
    Input::Get().ForgetTextReceiver(this);
    // The listener's callback captures this box, so it must not outlive it.
    StopWatchingOutside();
}

// ---- Content

void EditBox::SetText(std::string_view utf8)
{
    m_characters.clear();
    m_caret = 0;
    for (const char32_t character : DecodeUtf8(utf8))
        Insert(character);
    Refresh();
}

void EditBox::SetPlaceholder(std::string_view utf8)
{
    m_placeholder.SetText(utf8);
}

void EditBox::SetInputMode(InputMode mode)
{
    m_mode = mode;
    Refresh();
}

void EditBox::SetPassword(bool password)
{
    m_password = password;
    Refresh();
}

void EditBox::SetFontSize(float size)
{
    m_label.SetFontSize(size);
    m_placeholder.SetFontSize(size);
    Refresh();
}

void EditBox::SetContentSize(Size size)
{
    Widget::SetContentSize(size);
    Refresh();
}

void EditBox::Insert(char32_t character)
{
    // A composed accent replaces the letter before the caret and adds no length, so it still works
    // when the text is at its limit.
    const auto composed = m_caret > 0 ? ComposeVietnamese(m_characters[m_caret - 1], character) : std::nullopt;
    if (composed)
        m_characters[m_caret - 1] = *composed;
    else if (m_maxLength <= 0 || std::ssize(m_characters) < m_maxLength)
        m_characters.insert(m_caret++, 1, character);
}

void EditBox::Erase(size_t index)
{
    if (index >= m_characters.size())
        return;
    m_characters.erase(index, 1);
    m_caret = index;
    Refresh();
    Report(EditEvent::Changed);
}

void EditBox::Refresh()
{
    m_text = EncodeUtf8(m_characters);
    // One dot stands for each character, so the caret index fits both strings and the caret is
    // measured against what is drawn.
    const std::u32string shown = m_password ? std::u32string(m_characters.size(), kPasswordDot) : m_characters;
    const Size wrap(m_mode == InputMode::MultiLine ? GetContentSize().width - 2 * kPadding : 0, 0);
    m_label.SetDimensions(wrap);
    m_label.SetText(EncodeUtf8(shown));

    // The end of the text before the caret is the caret's place. It needs the label's font size
    // and wrap width, or the caret would drift from the drawn letters.
    const TextMetrics beforeCaret =
        MeasureText(EncodeUtf8(shown.substr(0, m_caret)), {.fontSize = m_label.GetFontSize(), .dimensions = wrap});
    m_caretOffset = beforeCaret.end;
    m_lineHeight = beforeCaret.lineHeight;
}

// ---- Editing

void EditBox::BeginEditing()
{
    if (IsEditing())
        return;
    const KeepAlive guard(this);
    Input::Get().SetTextReceiver(this);
    // Taking the focus can end another box's editing, and that box's callback may destroy this one
    // or move the focus again. The life check comes first, as IsEditing needs a living box.
    if (!guard.IsAlive() || !IsEditing())
        return;
    // Watching starts before the report: a callback that ends the editing at once then finds the
    // listener and removes it.
    if (IsTouchEnabled())
        WatchOutside();
    Report(EditEvent::Began);
}

void EditBox::EndEditing()
{
    if (IsEditing())
        Input::Get().SetTextReceiver(nullptr);
}

bool EditBox::IsEditing() const
{
    return Input::Get().GetTextReceiver() == this;
}

void EditBox::WatchOutside()
{
    m_outsideListener = Input::Get().AddTouchListener(std::numeric_limits<int>::min());
    m_outsideListener->onBegan = [this](const Touch& touch) {
        // A box that cannot be seen is closed by a touch anywhere, even within its bounds.
        if (!CanBeSeen() || !HitTest(touch.location))
            EndEditing();
        return false;
    };
}

void EditBox::StopWatchingOutside()
{
    // The field is emptied first, so repeated calls from the focus loss, the exit and the
    // destructor do no harm.
    if (const auto listener = std::exchange(m_outsideListener, nullptr))
        listener->Remove();
}

void EditBox::OnTouch(TouchPhase phase, const Touch&)
{
    if (phase == TouchPhase::Ended && IsHighlighted())
        BeginEditing();
}

void EditBox::OnExit()
{
    Widget::OnExit();
    // Silently: a box mostly leaves the scene because its owner, which the callback would call, is being destroyed.
    Input::Get().ForgetTextReceiver(this);
    StopWatchingOutside();
}

void EditBox::OnTextTyped(std::string_view utf8)
{
    const std::u32string before = m_characters;
    for (const char32_t character : DecodeUtf8(utf8)) {
        if (IsAllowed(character, m_mode))
            Insert(character);
    }
    // Comparing lengths would not do, as composing an accent changes a letter but not the count.
    // Refused characters and those over the limit report nothing.
    if (m_characters == before)
        return;
    Refresh();
    Report(EditEvent::Changed);
}

void EditBox::OnKeyPressed(Key key)
{
    switch (key) {
    // At the start of the text, Backspace passes the text's size, an index that Erase ignores.
    case Key::Backspace: return Erase(m_caret > 0 ? m_caret - 1 : m_characters.size());
    case Key::Delete: return Erase(m_caret);
    case Key::Enter: return Submit();
    case Key::Escape: return EndEditing();
    case Key::Left: return MoveCaret(m_caret > 0 ? m_caret - 1 : 0);
    case Key::Right: return MoveCaret(m_caret + 1);
    case Key::Home: return MoveCaret(0);
    case Key::End: return MoveCaret(m_characters.size());
    default: return;
    }
}

void EditBox::MoveCaret(size_t index)
{
    m_caret = std::min(index, m_characters.size());
    Refresh();
}

void EditBox::Submit()
{
    // As typed text, the line break obeys the length limit and reports Changed.
    if (m_mode == InputMode::MultiLine)
        OnTextTyped("\n");
    else if (Report(EditEvent::Return))
        EndEditing();
}

void EditBox::OnTextFocusLost()
{
    StopWatchingOutside();
    Report(EditEvent::Ended);
}

bool EditBox::Report(EditEvent event)
{
    const WeakPtr<EditBox> self(this);
    // The copy keeps the function alive while it runs, even if it replaces the callback. The guard
    // ends with this block and may drop the last reference, so the weak pointer is read only
    // afterwards.
    if (const auto onEdit = m_onEdit) {
        const KeepAlive guard(this);
        onEdit(event);
    }
    return static_cast<bool>(self);
}

// ---- Drawing

Vec2 EditBox::GetTextCorner() const
{
    const Size size = GetContentSize();
    if (size.IsEmpty())
        return {0, m_lineHeight / 2};
    const bool multiLine = m_mode == InputMode::MultiLine;
    // The corner is the text's top edge with y up: a line of 20 in a box 40 high starts at 30 and
    // ends at 10.
    Vec2 corner(kPadding, multiLine ? size.height - kPadding : (size.height + m_lineHeight) / 2);
    if (!IsEditing())
        return corner;

    // A text too long for the box slides so that the caret stays in view.
    if (multiLine)
        corner.y += std::max(0.0f, m_caretOffset.y + m_lineHeight + 2 * kPadding - size.height);
    else
        corner.x -= std::max(0.0f, m_caretOffset.x + 2 * kPadding - size.width);
    return corner;
}

void EditBox::Draw(Renderer& renderer, const Affine& nodeToWorld)
{
    const Size size = GetContentSize();
    m_background.SetContentSize(size);
    DrawPart(m_background, renderer, nodeToWorld);

    if (!size.IsEmpty())
        renderer.PushClipRect(nodeToWorld.Apply(Rect({}, size)));
    const Affine textToWorld = nodeToWorld * Affine::Translation(GetTextCorner());
    DrawPart(m_characters.empty() ? m_placeholder : m_label, renderer, textToWorld);
    if (IsEditing() && SteadyMilliseconds() / kBlinkMilliseconds % 2 == 0) {
        // Offsets run down but the node's y runs up, so the caret's lower edge is its negated top
        // less one line.
        const Rect caret(m_caretOffset.x, -m_caretOffset.y - m_lineHeight, kCaretWidth, m_lineHeight);
        renderer.DrawQuad(MakeQuad(caret, m_label.GetTextColor() * GetDisplayedColor()), textToWorld, nullptr);
    }
    if (!size.IsEmpty())
        renderer.PopClipRect();
}

} // namespace host
