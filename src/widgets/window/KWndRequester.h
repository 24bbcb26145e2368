// The window that opened a dialog, with the value that it wants back. It may be destroyed before the dialog answers,
// and is then simply not told. Every dialog keeps its requester in one of these. Engine thread only.
#pragma once

#include "widgets/window/KWndWindow.h"

class KWndRequester {
public:
    KWndRequester() = default;
    KWndRequester(KWndWindow* pWnd, uintptr_t uParam) : m_pWnd(pWnd), m_uParam(uParam) {}

    /// Null when there is none, or once it is being destroyed.
    KWndWindow* Get() const
    {
        KWndWindow* pWnd = m_pWnd.Get();
        return pWnd && !pWnd->IsDestroying() ? pWnd : nullptr;
    }
    uintptr_t GetParam() const { return m_uParam; }
    void Forget() { *this = {}; }

    /// Sends any message, and keeps the requester.
    void Send(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra = 0) const
    {
        if (KWndWindow* pWnd = Get())
            pWnd->WndProc(uMsg, uParam, nParam, nExtra);
    }
    /// Sends WND_N_DIALOG_RESULT with the requester's value, and keeps the requester.
    void Notify(intptr_t nResult, int nExtra = 0) const { Send(WND_N_DIALOG_RESULT, m_uParam, nResult, nExtra); }
    /// The same, once. The requester is forgotten first, so its handler may open the dialog again.
    void Answer(intptr_t nResult, int nExtra = 0) { std::exchange(*this, {}).Notify(nResult, nExtra); }

private:
    host::WeakPtr<KWndWindow> m_pWnd;
    uintptr_t m_uParam = 0;
};
