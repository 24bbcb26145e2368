#include "ui/login/FrontEndLayout.h"

#include "ui/login/KReconnectWnd.h"
#include "ui/login/KUiAutoTrainOff.h"
#include "ui/login/KUiConnectInfo.h"
#include "ui/login/KUiInit.h"
#include "ui/login/KUiListAccountRemem.h"
#include "ui/login/KUiLogin.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/login/KUiSelPlayer.h"
#include "ui/login/KUiSelSvr.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/login/KUiUpdateNow.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndText.h"

namespace {

/// A text of a control, as it was before the scheme emptied it.
template <class Control>
struct KeptText {
    host::WeakPtr<Control> control;
    std::string text;
};

template <class Control>
void KeepTextOf(KWndWindow& child, std::vector<KeptText<Control>>& kept)
{
    if (auto* pControl = dynamic_cast<Control*>(&child))
        kept.push_back({pControl, pControl->GetText()});
}

template <class Control>
void PutBack(const std::vector<KeptText<Control>>& kept)
{
    for (const auto& [control, text] : kept) {
        if (control)
            control->SetText(text);
    }
}

/// What the player has typed and what the window has written stay: the scheme would empty the boxes and the texts.
template <class Window>
void KeepTextsAndFollow()
{
    std::vector<KeptText<KWndEdit>> typed;
    std::vector<KeptText<KWndText>> written;
    for (KWndWindow* pChild = Window::GetSelf() ? Window::GetSelf()->GetFirstChild() : nullptr; pChild;
         pChild = pChild->GetNextWnd()) {
        KeepTextOf(*pChild, typed);
        KeepTextOf(*pChild, written);
    }
    Window::FollowScreenSize();
    PutBack(typed);
    PutBack(written);
}

} // namespace

void FrontEndFollowScreenSize()
{
    // Their places count from the screen's edges and centre, which have moved.
    KeepTextsAndFollow<KUiLoginBackGround>();
    KeepTextsAndFollow<KUiInit>();
    KeepTextsAndFollow<KUiLogin>();
    KeepTextsAndFollow<KUiSelSvr>();
    KeepTextsAndFollow<KUiSelectServer>();
    KeepTextsAndFollow<KUiLoginEx>();
    KeepTextsAndFollow<KUiListAccountRemem>();
    KeepTextsAndFollow<KUiUpdateNow>();
    KeepTextsAndFollow<KUiConnectInfo>();
    KeepTextsAndFollow<KUiSelNativePlace>();
    KeepTextsAndFollow<KUiSelPlayer>();
    KeepTextsAndFollow<KUiNewPlayer>();
    KeepTextsAndFollow<KUiAutoTrainOff>();
    KeepTextsAndFollow<KReconnectWnd>();
}
