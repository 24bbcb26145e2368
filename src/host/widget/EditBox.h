// A box of UTF-8 text that the system's input method types into. A tap opens it; Enter, Escape, a touch elsewhere or
// another box closes it. Combining accents are composed with their letter. With touch off and no background it is a
// bare text field that the caller opens and closes, even while hidden. Engine thread only.
#pragma once

#include "host/input/Keyboard.h"
#include "host/scene/Label.h"
#include "host/scene/Sprite.h"
#include "host/widget/Widget.h"

namespace host {

enum class InputMode { SingleLine, MultiLine, Numeric };

enum class EditEvent {
    Began,
    Changed, ///< By the user; SetText does not report.
    Return,  ///< Enter outside MultiLine. Ended follows.
    Ended,
};

class EditBox : public Widget, private ITextReceiver {
public:
    explicit EditBox(Size size = {}, Texture* background = nullptr);
    ~EditBox() override;

    /// Not called when the editing ends because the box is destroyed or leaves the scene.
    void SetEditCallback(std::function<void(EditEvent)> callback) { m_onEdit = std::move(callback); }

    /// Cut to the length limit. The caret goes to the end.
    void SetText(std::string_view utf8);
    const std::string& GetText() const { return m_text; }
    void SetPlaceholder(std::string_view utf8);
    /// In characters; 0 or less is no limit.
    void SetMaxLength(int characters) { m_maxLength = characters; }
    void SetInputMode(InputMode mode);
    void SetPassword(bool password);
    void SetFontSize(float size);
    void SetTextColor(Color color) { m_label.SetTextColor(color); }
    void SetPlaceholderColor(Color color) { m_placeholder.SetTextColor(color); }
    /// Nine-sliced over the content size.
    Sprite& GetBackground() { return m_background; }
    /// What is drawn: dots for a password.
    const std::string& GetShownText() const { return m_label.GetText(); }
    void SetContentSize(Size size) override;

    void BeginEditing();
    void EndEditing();
    bool IsEditing() const;

protected:
    void Draw(Renderer& renderer, const Affine& nodeToWorld) override;
    void OnTouch(TouchPhase phase, const Touch& touch) override;
    void OnExit() override;

private:
    void OnTextTyped(std::string_view utf8) override;
    void OnKeyPressed(Key key) override;
    void OnTextFocusLost() override;

    void Insert(char32_t character);
    void Erase(size_t index);
    void MoveCaret(size_t index);
    void WatchOutside();
    void StopWatchingOutside();
    Vec2 GetTextCorner() const;
    void Submit();
    void Refresh();
    /// False when the callback has destroyed the box.
    bool Report(EditEvent event);

    std::function<void(EditEvent)> m_onEdit;
    std::u32string m_characters;
    std::string m_text;
    size_t m_caret = 0;
    Vec2 m_caretOffset; ///< Of the caret's top from the text's top-left corner, y down.
    float m_lineHeight = 0;
    int m_maxLength = 0;
    InputMode m_mode = InputMode::SingleLine;
    bool m_password = false;
    Sprite m_background;
    Label m_label;
    Label m_placeholder;
    RefPtr<TouchListener> m_outsideListener;
};

} // namespace host
