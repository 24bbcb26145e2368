// The window tree and the walks over it.
#include "widgets/window/KWndWindow.h"

#include "base/container/NoDestroy.h"

#include <algorithm>
#include <vector>

namespace {

enum class Order { FirstToLast, LastToFirst };

/// The windows of the walks in progress, nested walks stacked, so that a warm walk allocates nothing. A window that
/// ends while it is listed is struck out by its destructor, so that no weak reference to each sibling is needed. Never
/// destroyed, as windows that are globals end after it.
NoDestroy<std::vector<KWndWindow*>> s_Stack;
std::vector<KWndWindow*>& s_Walked = s_Stack.value;

/// Held over a window's visit: a counted window lives until the visit ends; a by-value one may still end with its
/// owner, which IsAlive reports.
class Visiting {
public:
    explicit Visiting(size_t slot) : m_slot(slot) { s_Walked[slot]->Retain(); }
    Visiting(const Visiting&) = delete;
    Visiting& operator=(const Visiting&) = delete;
    ~Visiting()
    {
        if (KWndWindow* pWnd = s_Walked[m_slot])
            pWnd->Release();
    }

    bool IsAlive() const { return s_Walked[m_slot] != nullptr; }

private:
    size_t m_slot;
};

/// Visits the windows that are `pFirst` and its later siblings now, whatever a visit does to the list. One that has
/// been destroyed or given to another parent by its turn is left out, and so is one that is not `wanted` then: the
/// guard of a visit is taken only for the windows that it enters.
template <class Wanted, class Visitor>
void WalkSiblings(KWndWindow* pFirst, Order order, Wanted wanted, Visitor visit)
{
    if (!pFirst)
        return;
    const size_t begin = s_Walked.size();
    for (KWndWindow* pWnd = pFirst; pWnd; pWnd = pWnd->GetNextWnd())
        s_Walked.push_back(pWnd);
    const size_t count = s_Walked.size() - begin;

    const KWndWindow* pParent = pFirst->GetParentWnd();
    for (size_t i = 0; i < count; ++i) {
        const size_t slot = begin + (order == Order::FirstToLast ? i : count - 1 - i);
        KWndWindow* pWnd = s_Walked[slot];
        if (pWnd && !pWnd->IsDestroying() && pWnd->GetParentWnd() == pParent && wanted(*pWnd))
            visit(*pWnd, Visiting(slot));
    }
    s_Walked.resize(begin);
}

} // namespace

void KWndWindow::LeaveWalks() const
{
    std::ranges::replace(s_Walked, this, nullptr);
}

void KWndWindow::Paint()
{
    const auto shown = [](const KWndWindow& wnd) { return wnd.HasStyle(WND_S_VISIBLE); };
    WalkSiblings(this, Order::FirstToLast, shown, [](KWndWindow& wnd, const Visiting& life) {
        wnd.PaintWindow();
        if (life.IsAlive() && wnd.m_pFirstChild)
            wnd.m_pFirstChild->Paint();
    });
}

void KWndWindow::LetMeBreathe()
{
    const auto breathing = [](const KWndWindow& wnd) {
        return wnd.m_bBreathe || (wnd.HasStyle(WND_S_VISIBLE) && !wnd.IsDisabled() && wnd.IsVisible());
    };
    WalkSiblings(this, Order::LastToFirst, breathing, [](KWndWindow& wnd, const Visiting&) { wnd.Breathe(); });
}

void KWndWindow::HideSubtree()
{
    WalkSiblings(
        m_pFirstChild, Order::FirstToLast, [](const KWndWindow&) { return true; },
        [](KWndWindow& child, const Visiting&) { child.HideSubtree(); });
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
