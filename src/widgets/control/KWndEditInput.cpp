// The input bar of an edit box: a dimmed layer over the whole scene, with the engine's edit box at its top.
#include "widgets/control/KWndEdit.h"

#include "base/text/CodePage.h"
#include "host/app/Engine.h"
#include "host/scene/Action.h"
#include "host/scene/ColorLayer.h"
#include "host/scene/DrawNode.h"
#include "widgets/window/WndPicture.h"

namespace {

// PurgeOrphanInputDialogs finds the layers in the scene by this name.
constexpr std::string_view kDialogName = "KWndEdit_InputDialog";
constexpr int kDialogOrder = 10000;
constexpr int kClosedOrder = -100000;
constexpr float kRemovalDelay = 0.25f;
constexpr host::Color kDimColor{0, 0, 0, 128};
constexpr host::Color kOutlineColor{255, 0, 255};
constexpr host::Color kPlaceholderColor{150, 150, 150};
constexpr uint8_t kBarOpacity = 200;
constexpr float kBarHeight = 82;
constexpr float kBarMargin = 8;
constexpr float kBoxHeight = 66;
constexpr float kBoxMargin = 12;
constexpr float kBoxMiddle = 45; ///< Below the top of the screen.
constexpr int kDefaultMaxLength = 256;

using Owner = host::WeakPtr<KWndEdit>;

} // namespace

void KWndEdit::ShowInputDialog()
{
    host::Node* pScene = host::Engine::Get().GetScene();
    if (IsDisabled() || IsDestroying() || IsInputDialogOpen() || !pScene)
        return;
    const host::Size view = Wnd_GetVisibleSize();
    m_pInputDialogLayer = host::MakeRef<host::ColorLayer>(kDimColor, view);
    m_pInputDialogLayer->SetName(kDialogName);
    // Leads PurgeOrphanInputDialogs back to the box, without keeping the box alive.
    m_pInputDialogLayer->SetUserData(Owner(this));

    // Heights count from the bottom: in a view 360 high the bar runs from 270 to 352.
    const host::Rect bar(0, view.height - kBarHeight - kBarMargin, view.width - kBarMargin, kBarHeight);
    m_pInputDialogLayer->CreateChild<host::ColorLayer>(GetColor3B(m_FocusBkColor).WithAlpha(kBarOpacity), bar.GetSize())
        ->SetPosition(bar.GetOrigin());
    const host::Vec2 middle(view.width / 2, view.height - kBoxMiddle);
    const host::Vec2 half(bar.width / 2, bar.height / 2);
    m_pInputDialogLayer->CreateChild<host::DrawNode>()->DrawRect(middle - half, middle + half, kOutlineColor);

    m_pInputEditBox = CreateInputBox({view.width - 2 * kBoxMargin, kBoxHeight});
    m_pInputEditBox->SetAnchor({0, 0.5f});
    m_pInputEditBox->SetPosition(kBoxMargin, middle.y);
    m_pInputDialogLayer->AttachChild(m_pInputEditBox);

    host::TouchListener* pListener = m_pInputDialogLayer->AddTouchListener();
    pListener->SetSwallow(true);
    // Holds a bare `this`, which is valid only because RemoveInputDialog, called from OnDestroy
    // and the destructor, takes the listeners off. Every touch is claimed, so none reaches the
    // windows below while the bar is open.
    pListener->onBegan = [this, bar](const host::Touch& touch) {
        bar.Contains(touch.location) ? KeepInputKeyboard() : CloseInputDialog();
        return true;
    };
    // The layer joins the scene before the keyboard is asked for.
    pScene->AttachChild(m_pInputDialogLayer, kDialogOrder);
    KeepInputKeyboard();
}

host::RefPtr<host::EditBox> KWndEdit::CreateInputBox(host::Size size)
{
    auto pBox = host::MakeRef<host::EditBox>();
    pBox->GetBackground().SetFrame(Wnd_LoadAsset("PWRM_Ui/Select_Sel_0.png"));
    pBox->SetContentSize(size);
    pBox->SetFontSize(static_cast<float>(m_nFontSize));
    // Black, which is also the colour of a box that was given none, is replaced by white.
    pBox->SetTextColor((m_TextColor & kRgbMask) != 0 ? GetColor3B(m_TextColor) : host::kWhite);
    pBox->SetPlaceholder("...");
    pBox->SetPlaceholderColor(kPlaceholderColor);
    // Whatever the bar lets through, SetText cuts the converted text at the limit again.
    pBox->SetMaxLength(m_nLimitText > 0 ? m_nLimitText : kDefaultMaxLength);
    pBox->SetPassword(HasFlag(WNDEDIT_F_PASSWORD));
    // Digits win over several lines if both are set.
    if (m_bNumericMode)
        pBox->SetInputMode(host::InputMode::Numeric);
    else if (HasFlag(WNDEDIT_F_MULTILINE))
        pBox->SetInputMode(host::InputMode::MultiLine);
    pBox->SetText(Tcvn3ToUtf8(m_Text));

    // A closed box lingers for a while, and may outlive this window.
    pBox->SetEditCallback([owner = Owner(this), pSource = pBox.Get()](host::EditEvent event) {
        // The comparison drops events of a box that has been closed, even if a new bar is open by
        // then. The source is a bare pointer that is only compared; a counted one would make the
        // box keep itself alive.
        if (owner && owner->m_pInputEditBox == pSource)
            owner->OnInputEvent(event);
    });
    return pBox;
}

void KWndEdit::KeepInputKeyboard()
{
    if (m_pInputEditBox && !m_pInputEditBox->IsEditing())
        m_pInputEditBox->BeginEditing();
}

void KWndEdit::OnInputEvent(host::EditEvent event)
{
    if (event == host::EditEvent::Changed) {
        OnInputChanged();
    } else if (event == host::EditEvent::Return) {
        // The report in OnInputDialogConfirm may lead the parent to destroy this window. If the
        // parent only closed the bar, CloseInputDialog finds it closed and returns.
        const host::KeepAlive self(this);
        OnInputDialogConfirm(m_pInputEditBox->GetText());
        if (self.IsAlive())
            CloseInputDialog();
    }
}

void KWndEdit::OnInputChanged()
{
    std::string text = m_pInputEditBox->GetText();
    // "12a3" becomes "123", and the bar is rewritten only if something was removed. Going byte by
    // byte is fine in UTF-8, where every byte of a longer character is above '9'.
    if (m_bNumericMode && std::erase_if(text, [](char c) { return c < '0' || c > '9'; }) > 0)
        m_pInputEditBox->SetText(text);
    // Dropped from the stored text only; the bar itself is not rewritten.
    if (!HasFlag(WNDEDIT_F_MULTILINE))
        std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    OnInputDialogConfirm(text);
}

void KWndEdit::OnInputDialogConfirm(std::string_view utf8Text)
{
    SetText(Utf8ToTcvn3(utf8Text));
    NotifyParent(WND_N_EDIT_CHANGE);
}

void KWndEdit::CloseInputDialog()
{
    if (!IsInputDialogOpen())
        return;
    // An empty bar leaves the stored text alone here; deletions come in through OnInputChanged.
    if (!m_pInputEditBox->GetText().empty())
        SetText(Utf8ToTcvn3(m_pInputEditBox->GetText()));
    // Removed before the report, so a parent that asks finds the bar closed and may open a new
    // one. The report comes last, as nothing of the window is used after it.
    RemoveInputDialog(Removal::Delayed);
    NotifyParent(WND_N_EDIT_CHANGE);
}

void KWndEdit::RemoveInputDialog(Removal removal)
{
    // Taken out of the member first: from here on the bar counts as closed, and a nested call
    // returns at once.
    const host::RefPtr<host::Node> pLayer = std::move(m_pInputDialogLayer);
    if (!pLayer)
        return;
    // The member is null before editing ends, so an event raised by that fails the comparison in
    // the callback and is dropped.
    std::exchange(m_pInputEditBox, nullptr)->EndEditing();
    // A closed layer may still be in the scene when the same box opens a new bar. Without its
    // owner it cannot lead a purge to that newer one.
    pLayer->SetUserData({});
    pLayer->RemoveAllTouchListeners();
    if (removal == Removal::Now) {
        pLayer->RemoveFromParent();
        return;
    }
    pLayer->SetVisible(false);
    pLayer->SetZOrder(kClosedOrder);
    // The hidden layer, and the edit box in it, leave the scene a quarter of a second later.
    pLayer->RunAction(host::action::Sequence({host::action::Delay(kRemovalDelay), host::action::RemoveSelf()}));
}

void KWndEdit::PurgeOrphanInputDialogs()
{
    host::Node* pScene = host::Engine::Get().GetScene();
    while (const host::RefPtr<host::Node> pLayer = pScene ? pScene->FindChild(kDialogName) : nullptr) {
        // Through the owner, so that its members are cleared too. No change is reported.
        if (const auto* pOwner = std::any_cast<Owner>(&pLayer->GetUserData()); pOwner && *pOwner)
            pOwner->Get()->RemoveInputDialog(Removal::Now);
        // Needed for layers without an owner, such as closed ones waiting for their delay. As each
        // pass takes the layer it found out of the scene, the loop ends.
        pLayer->RemoveFromParent();
    }
}
