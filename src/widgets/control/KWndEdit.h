// A box in which the player types a text. A touch opens an input bar over the whole screen; whatever is typed there
// is converted to TCVN3, shown in the box and reported with WND_N_EDIT_CHANGE. Engine thread only.
#pragma once

#include "host/widget/EditBox.h"
#include "widgets/control/KWndText.h"

// The first two say what the insertions accept, digits only without either. They do not bind the input bar.
inline constexpr uint32_t WNDEDIT_F_ASCII = 0x01;
inline constexpr uint32_t WNDEDIT_F_DOUBLE_BYTE = 0x02;
inline constexpr uint32_t WNDEDIT_F_PASSWORD = 0x10;
inline constexpr uint32_t WNDEDIT_F_MULTILINE = 0x20;

class KWndEdit : public KWndWindow {
public:
    /// Has no room for any text until SetTextPtr.
    KWndEdit() = default;
    ~KWndEdit() override;

    bool Init(const KIniFile& ini, std::string_view section) override;
    /// Shows the text again and reports a change.
    void UpdateData() override;
    void PaintWindow() override {}
    void Clone(KWndEdit& copy) const;

    // ---- Text. None of these calls reports a change.

    /// Cut at the limit; the caret goes to the end.
    void SetText(std::string_view text);
    const std::string& GetText() const { return m_Text; }
    /// Without the spaces at either end.
    std::string GetTrimmedText() const;
    void SetIntText(int nNumber);
    int GetIntNumber() const;
    /// Wipes the bytes too.
    void ClearText();
    /// From now on the text is also stored, terminated, in a buffer that must outlive the box. Resets the flags.
    void SetTextPtr(std::span<char> buffer);
    /// The size of a buffer that the text must fit with its terminator. Empties the box.
    void SetMaxLen(int nLen);
    int GetLimit() const { return m_nLimitText; }
    /// 0 digits, 1 ASCII, 2 also two-byte characters.
    bool SetType(int nType);
    /// Whether the input bar takes digits only, from its next opening.
    void SetNumericMode(bool bNumeric) { m_bNumericMode = bNumeric; }
    void SetColor(uint32_t uColor);
    /// Shows a password in the clear, or as stars again.
    void ViewInput(bool isView);

    // ---- Insertion at the caret. They answer whether anything went in.

    /// A character above 128 has a second byte in its bits 8 to 15, or none.
    bool InsertChar(int nChar);
    /// Any bytes; `cHigh` comes first, unless it is 0.
    bool InsertChar(char cLow, char cHigh);
    bool InsertString(std::string_view text);
    bool InsertPraseText(std::string_view text) { return InsertString(text); }
    /// In pixels, with every byte half the font size wide.
    tagPOINT GetCaretPosition() const;
    void FmtForShow();
    void RefreshVisibleEditText();

    // ---- Input bar

    void ShowInputDialog();
    /// Keeps what was typed and reports a change.
    void CloseInputDialog();
    bool IsInputDialogOpen() const { return m_pInputDialogLayer != nullptr; }
    /// Opens the keyboard again, if the bar is open without it.
    void KeepInputKeyboard();
    /// Closes every input bar of the running scene at once.
    static void PurgeOrphanInputDialogs();

    uint32_t m_FocusBkColor = 0; ///< Of the input bar.
    KWndText128 m_EditText;      ///< What shows in the box.

protected:
    explicit KWndEdit(int nBufferSize) : m_Flag(0), m_nBufferSize(nBufferSize), m_nLimitText(nBufferSize - 1) {}
    void OnDestroy() override { RemoveInputDialog(Removal::Now); }

private:
    enum class Removal { Now, Delayed };

    bool HasFlag(uint32_t uFlag) const { return (m_Flag & uFlag) != 0; }
    void ReadInputKeys(const KIniFile& ini, std::string_view section);
    void ReadLookKeys(const KIniFile& ini, std::string_view section);
    bool OnTouchBegan(const host::Touch& touch);
    bool InsertBytes(std::string_view bytes);
    void FollowCaretInLine(int nLineBytes);
    void FollowCaretInLines(int nLineBytes);
    std::string_view VisibleTail(std::string_view shown) const;
    void ClipShownText();

    host::RefPtr<host::EditBox> CreateInputBox(host::Size size);
    void OnInputEvent(host::EditEvent event);
    void OnInputChanged();
    void OnInputDialogConfirm(std::string_view utf8Text);
    void RemoveInputDialog(Removal removal);

    uint32_t m_Flag = WNDEDIT_F_ASCII;
    int m_nBufferSize = 0;
    int m_nLimitText = 0;
    int m_nFontSize = 12;
    std::string m_Text;
    std::span<char> m_OutsideBuffer;
    int m_nCaretPos = 0;
    int m_nSkipAhead = 0; ///< The first byte of the part of the text in which the caret is measured.
    int m_nCaretLineIndex = 0;
    uint32_t m_TextColor = 0;
    bool m_bNumericMode = false;
    bool m_bShowPlainText = false;
    host::RefPtr<host::Node> m_pInputDialogLayer;
    host::RefPtr<host::EditBox> m_pInputEditBox;
};

template <int BufferSize>
class KWndSizedEdit : public KWndEdit {
public:
    KWndSizedEdit() : KWndEdit(BufferSize) {}
};

using KWndEdit32 = KWndSizedEdit<32>;
using KWndEdit64 = KWndSizedEdit<63>; ///< Holds 62 bytes, one fewer than its name suggests.
using KWndEdit80 = KWndSizedEdit<80>;
using KWndEdit128 = KWndSizedEdit<128>;
using KWndEdit256 = KWndSizedEdit<256>;
using KWndEdit512 = KWndSizedEdit<512>;

/// The bytes of the first `nLine` lines. A line ends behind a line feed or at `nLineByte` bytes, but never inside a
/// two-byte character.
int SplitStringLine(std::string_view text, int nLine, int nLineByte);
