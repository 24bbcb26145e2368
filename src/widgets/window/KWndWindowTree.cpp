// The window tree and the walks over it.
#include "widgets/window/KWndWindow.h"

namespace {

enum class Order { FirstToLast, LastToFirst };

/// Visits the windows that are `pFirst` and its later siblings now, whatever a visit does to the list. One that has
/// been destroyed or given to another parent by its turn is left out.
template <class Visitor>
void WalkSiblings(KWndWindow* pFirst, Order order, Visitor visit)
{
    if (!pFirst)
        return;
    // Nested walks stack their lists here, so that a warm walk allocates nothing.
    static std::vector<host::WeakPtr<KWndWindow>> s_Stack;
    const size_t begin = s_Stack.size();
    for (KWndWindow* pWnd = pFirst; pWnd; pWnd = pWnd->GetNextWnd())
        s_Stack.emplace_back(pWnd);
    const size_t count = s_Stack.size() - begin;

    const KWndWindow* pParent = pFirst->GetParentWnd();
    for (size_t i = 0; i < count; ++i) {
        KWndWindow* pWnd = s_Stack[begin + (order == Order::FirstToLast ? i : count - 1 - i)].Get();
        if (pWnd && !pWnd->IsDestroying() && pWnd->GetParentWnd() == pParent)
            visit(*pWnd, host::KeepAlive(pWnd));
    }
    s_Stack.resize(begin);
}

} // namespace

void KWndWindow::Paint()
{
    WalkSiblings(this, Order::FirstToLast, [](KWndWindow& wnd, const host::KeepAlive& life) {
        if (!wnd.HasStyle(WND_S_VISIBLE))
            return;
        wnd.PaintWindow();
        if (life.IsAlive() && wnd.m_pFirstChild)
            wnd.m_pFirstChild->Paint();
    });
}

void KWndWindow::LetMeBreathe()
{
    WalkSiblings(this, Order::LastToFirst, [](KWndWindow& wnd, const host::KeepAlive&) {
        if (wnd.m_bBreathe || (wnd.HasStyle(WND_S_VISIBLE) && !wnd.IsDisabled() && wnd.IsVisible()))
            wnd.Breathe();
    });
}

void KWndWindow::HideSubtree()
{
    WalkSiblings(m_pFirstChild, Order::FirstToLast,
                 [](KWndWindow& child, const host::KeepAlive&) { child.HideSubtree(); });
    Hide();
}

KWndWindow& KWndWindow::LastSibling()
{
    KWndWindow* pLast = this;
    while (pLast->m_pNextWnd)
        pLast = pLast->m_pNextWnd;
    return *pLast;
}

KWndWindow* KWndWindow::GetOwner()
{
    return m_pParentWnd ? m_pParentWnd->GetOwner() : this;
}

bool KWndWindow::Contains(const KWndWindow* pWnd) const
{
    return pWnd && (pWnd == this || Contains(pWnd->m_pParentWnd));
}

void KWndWindow::Unlink()
{
    if (m_pPreviousWnd)
        m_pPreviousWnd->m_pNextWnd = m_pNextWnd;
    else if (m_pParentWnd)
        m_pParentWnd->m_pFirstChild = m_pNextWnd;
    if (m_pNextWnd)
        m_pNextWnd->m_pPreviousWnd = m_pPreviousWnd;
    m_pParentWnd = m_pPreviousWnd = m_pNextWnd = nullptr;
}

void KWndWindow::LinkAfter(KWndWindow& last)
{
    m_pParentWnd = last.m_pParentWnd;
    m_pPreviousWnd = &last;
    last.m_pNextWnd = this;
}

void KWndWindow::DropChildren()
{
    while (m_pFirstChild)
        m_pFirstChild->Unlink();
}

void KWndWindow::SplitSmaleFamily()
{
    if (IsVisible()) {
        KWndWindow::Hide();
        KWndWindow::Show();
    }
    Unlink();
}

void KWndWindow::LeaveAlone()
{
    SplitSmaleFamily();
    DropChildren();
}

void KWndWindow::AddChild(KWndWindow* pChild, int nZOrder)
{
    if (!pChild)
        return;
    pChild->SplitSmaleFamily();
    if (m_pFirstChild) {
        pChild->LinkAfter(m_pFirstChild->LastSibling());
    } else {
        m_pFirstChild = pChild;
        pChild->m_pParentWnd = this;
    }
    pChild->FollowParentAbsolute();

    if (pChild->GetParent() != this) {
        AttachChild(pChild, GetZOrder() + 1);
        pChild->ResetPosition();
    }
    if (nZOrder != 0)
        pChild->SetZOrder(nZOrder);
}

void KWndWindow::AddFirstChild(KWndWindow* pChild)
{
    if (!pChild)
        return;
    pChild->SplitSmaleFamily();
    pChild->m_pParentWnd = this;
    pChild->m_pNextWnd = std::exchange(m_pFirstChild, pChild);
    if (pChild->m_pNextWnd)
        pChild->m_pNextWnd->m_pPreviousWnd = pChild;
    pChild->FollowParentAbsolute();
}

void KWndWindow::AddBrother(KWndWindow* pBrother)
{
    if (!pBrother || pBrother == this)
        return;
    pBrother->SplitSmaleFamily();
    pBrother->LinkAfter(LastSibling());
    if (m_pParentWnd)
        pBrother->FollowParentAbsolute();
}

void KWndWindow::RemoveBrother(KWndWindow* pBrother)
{
    if (pBrother)
        pBrother->Unlink();
}

void KWndWindow::BringToTop()
{
    if (m_pNextWnd) {
        KWndWindow& last = LastSibling();
        Unlink();
        LinkAfter(last);
    }
    RaiseNode();
}

void KWndWindow::RaiseNode()
{
    const int nHighest = GetParent() ? GetParent()->GetChildren().back()->GetZOrder() : GetZOrder();
    SetZOrder(nHighest + 1);
}
