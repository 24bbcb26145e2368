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

namespace {

/// What the player has typed stays: the scheme would empty the boxes.
template <class Window>
void KeepTypingAndFollow()
{
    std::vector<std::pair<host::WeakPtr<KWndEdit>, std::string>> typed;
    for (KWndWindow* pChild = Window::GetSelf() ? Window::GetSelf()->GetFirstChild() : nullptr; pChild;
         pChild = pChild->GetNextWnd()) {
        if (auto* pEdit = dynamic_cast<KWndEdit*>(pChild))
            typed.emplace_back(pEdit, pEdit->GetText());
    }
    Window::FollowScreenSize();
    for (const auto& [edit, text] : typed) {
        if (edit)
            edit->SetText(text);
    }
}

} // namespace

void FrontEndFollowScreenSize()
{
    // Their places count from the screen's edges and centre, which have moved.
    KeepTypingAndFollow<KUiLoginBackGround>();
    KeepTypingAndFollow<KUiInit>();
    KeepTypingAndFollow<KUiLogin>();
    KeepTypingAndFollow<KUiSelSvr>();
    KeepTypingAndFollow<KUiSelectServer>();
    KeepTypingAndFollow<KUiLoginEx>();
    KeepTypingAndFollow<KUiListAccountRemem>();
    KeepTypingAndFollow<KUiUpdateNow>();
    KeepTypingAndFollow<KUiConnectInfo>();
    KeepTypingAndFollow<KUiSelNativePlace>();
    KeepTypingAndFollow<KUiSelPlayer>();
    KeepTypingAndFollow<KUiNewPlayer>();
    KeepTypingAndFollow<KUiAutoTrainOff>();
    KeepTypingAndFollow<KReconnectWnd>();
}
