// The places that the player gives to on-screen controls.
#include "widgets/window/KWndWindow.h"

#include "host/scene/ColorLayer.h"
#include "widgets/window/WndShell.h"

namespace {

constexpr host::Color kOverlayColor{0, 0, 0, 100};
constexpr size_t kMaxKeyLength = 63;

} // namespace

bool KWndWindow::IsBeingArranged() const
{
    return m_CustomPos && Wnd_Shell().IsEditingLayout();
}

// The overlay's visibility doubles as the memory of the last paint: still visible when arranging
// has ended, it causes exactly one save. A window that is not painted does not get here;
// FlushCustomPosNow saves it directly.
void KWndWindow::PaintWindow()
{
    if (!m_ChangePosLayer)
        return;
    if (IsBeingArranged()) {
        m_ChangePosLayer->SetVisible(true);
    } else if (m_ChangePosLayer->IsVisible()) {
        SaveCustomPos();
        m_ChangePosLayer->SetVisible(false);
    }
}

void KWndWindow::InitCustomPosSection(std::string_view secName)
{
    if (secName.empty())
        return;
    m_CustomPos = true;
    szSecName = secName;
    if (!m_ChangePosLayer)
        CreateCustomPosOverlay();
    // True sets the node's scale itself, past any override of RestoreCustomScale.
    RestoreCustomPos(true);
}

void KWndWindow::ForceRestoreSavedPos()
{
    if (m_CustomPos)
        RestoreCustomPos(false);
}

void KWndWindow::FlushCustomPosNow(bool bRecursive)
{
    if (m_CustomPos)
        SaveCustomPos();
    // Hidden so that the next PaintWindow does not save a second time.
    if (m_ChangePosLayer)
        m_ChangePosLayer->SetVisible(false);
    for (KWndWindow* pChild = m_pFirstChild; bRecursive && pChild; pChild = pChild->m_pNextWnd)
        pChild->FlushCustomPosNow(true);
}

// Only the window forgets its section; the shell is not asked to delete what was saved.
void KWndWindow::ClearCustomPos()
{
    m_CustomPos = false;
    szSecName.clear();
    if (m_ChangePosLayer)
        m_ChangePosLayer->RemoveFromParent();
    m_ChangePosLayer = nullptr;
}

void KWndWindow::CreateCustomPosOverlay()
{
    m_ChangePosLayer = host::MakeRef<host::ColorLayer>(kOverlayColor, GetWndSize());
    m_ChangePosLayer->SetAnchor({});
    m_ChangePosLayer->SetVisible(false);
    // At -1 the layer lies below children whose z order is 0 or more.
    AttachChild(m_ChangePosLayer, -1);
}

void KWndWindow::RestoreCustomPos(bool bScaleNode)
{
    const auto saved = szSecName.empty() ? std::nullopt : Wnd_Shell().LoadCustomPos(szSecName);
    if (!saved)
        return;
    // Both being 0 counts as no saved place, while 0 and 5 is applied and also becomes the home
    // position.
    if (saved->nLeft != 0 || saved->nTop != 0)
        SetPosition(saved->nLeft, saved->nTop, true);
    if (!(saved->ScaleX > 0 || saved->ScaleY > 0))
        return;
    if (bScaleNode)
        SetScale(saved->ScaleX, saved->ScaleY);
    else
        RestoreCustomScale({saved->ScaleX, saved->ScaleY});
}

void KWndWindow::SaveCustomPos()
{
    if (szSecName.empty())
        return;
    // Asked through the virtual, the counterpart of RestoreCustomScale, so a subclass can save a
    // scale other than its node's.
    const host::Vec2 scale = GetCustomScale();
    Wnd_Shell().SaveCustomPos({szSecName.substr(0, kMaxKeyLength), m_Left, m_Top, scale.x, scale.y});
}
