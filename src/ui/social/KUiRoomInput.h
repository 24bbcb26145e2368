// The two small inputs of the chat rooms: KUiRoomInput asks for a text, a room's name, and hands it to the window that
// asked; KUiRoomInput2 asks for a password typed as digits, masked, and hands back its number. Both are modal while
// shown, check the length of what was typed and answer with WND_N_DIALOG_RESULT; Cancel answers nothing. They share
// the scheme file "ChatRoomInput.ini" of the scheme folder. Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"
#include "widgets/window/KWndRequester.h"

/// What both inputs do; `Self` says what OK answers.
template <class Self>
class KRoomInputBase : public KGameWindow<Self, KWndImage> {
    using Window = KGameWindow<Self, KWndImage>;

public:
    /// The lengths are in bytes, both inclusive.
    static Self* OpenWindow(std::string_view title, std::string_view initial, KWndWindow* pRequester, unsigned uParam,
                            int nMinLen, int nMaxLen);
    /// Forgets the requester; false hides, true destroys.
    static void CloseWindow(bool bDestroy);

    /// Placed where windows of its size go, shown, with the focus in its box and all input to itself.
    void Show() override;
    void Hide() override;
    void OnOk();
    void OnCancel();

    KWndText m_Title;
    KWndEdit32 m_StringEdit;
    KWndButton m_OkBtn, m_CancelBtn;

protected:
    explicit KRoomInputBase(std::string_view inputSection);

    int16_t m_nMinLen = 0;
    int16_t m_nMaxLen = 0;
    /// Forgets a requester that is destroyed before the answer.
    KWndRequester m_Requester;
    unsigned m_uRequesterParam = 0;

private:
    void Finish();
};

class KUiRoomInput : public KRoomInputBase<KUiRoomInput> {
public:
    KUiRoomInput() : KRoomInputBase("StringInput") {}

    /// WND_N_DIALOG_RESULT with 0 and the typed text, which lives for the call.
    void Answer(const std::string& text);
};

/// Shown, focused and modal like the text input, and hidden by its own Hide: a form whose Show only placed it would
/// never appear when opened, and one whose Hide did nothing would stay on screen after its answer.
class KUiRoomInput2 : public KRoomInputBase<KUiRoomInput2> {
public:
    KUiRoomInput2() : KRoomInputBase("PassInput") {}

    /// WND_N_DIALOG_RESULT with 1, 2 or 3 for the requester's value 0, 1 or any other, and the typed number.
    void Answer(const std::string& text);
};
