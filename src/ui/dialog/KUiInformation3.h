// The invitation box: the inviter's picture, a text and up to two buttons. It is not modal. Engine thread only.
//
// The caller gets WND_N_DIALOG_RESULT with its own value and 0 for the first button or 1 for the second.
#pragma once

#include "ui/dialog/KUiChoiceBox.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"

class KUiInformation3 : public KUiChoiceBox<KWndMovingImage> {
public:
    void LoadScheme(std::string_view folder);

    using KWndMovingImage::Hide;
    using KWndMovingImage::Show;
    /// An empty caption is no button; an empty picture name keeps the last picture.
    void Show(std::string_view text, std::string_view first, std::string_view second, KWndWindow* pCaller,
              uintptr_t uParam, std::string_view picture = {});
    /// Closes the box with this result.
    void Hide(int nResult);
    /// The caller is not told.
    void Close();

private:
    void AddControls() override;
    void OnChoice(int nButton) override { Hide(nButton); }

    KWndButton m_IconBtn;
};

extern KUiInformation3& g_UiInformation3;

void UIAcceptInvite(std::string_view text, KWndWindow* pCaller, std::string_view first, std::string_view second,
                    uintptr_t uParam, std::string_view picture = {});
