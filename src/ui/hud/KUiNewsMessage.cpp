/*
 * Queues announcements and scrolls them through a clipped strip, one at a time. MessageArrival
 * checks a record and queues it by type; each heartbeat moves the running text or, when none runs,
 * picks the next message and starts it. The iterator m_pHandling ties the steps together: it
 * points at the message on show, and equals the queue's end when there is none. The code is a
 * template, so the two tickers share it but not their queue or idle switch.
 */
#include "ui/hud/KUiNewsMessage.h"

#include "base/text/FixedField.h"
#include "base/text/Text.h"
#include "base/time/ImageClock.h"
#include "host/app/Clock.h"
#include "ui/hud/KUiToolsControlBar.h"

#include <cstring>

namespace {

constexpr std::string_view kIdleLinesFile = "\\Ui\\DefaultMessage.ini";
constexpr int kNormalShowings = 3;
// Stands in for the text's width while the text has no root node yet, so that an unmeasured
// message is not taken for one that has already left the strip.
constexpr int kUnlaidTextWidth = 2000;

/// The end of a time-end message, in seconds of the wall clock; 0 when the record names no time.
uint32_t EndTimeOf(const SYSTEMTIME& time)
{
    constexpr int kFirstYear = 1970;
    constexpr int kMonths = 12;
    constexpr int kDays = 31;
    constexpr int kHours = 23;
    constexpr int kMinutes = 59;
    // The day is only held against 31, so 31 April passes and mktime turns it into 1 May.
    if (time.wYear < kFirstYear || time.wMonth < 1 || time.wMonth > kMonths || time.wDay < 1 || time.wDay > kDays ||
        time.wHour > kHours || time.wMinute > kMinutes || time.wSecond > kMinutes)
        return 0;
    std::tm local{};
    // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    local.tm_year = time.wYear - 1900;
    local.tm_mon = time.wMonth - 1;
    local.tm_mday = time.wDay;
    local.tm_hour = time.wHour;
    local.tm_min = time.wMinute;
    local.tm_sec = time.wSecond;
    // A negative value lets mktime find out whether daylight saving time applies.
    local.tm_isdst = -1;
    const std::time_t end = std::mktime(&local);
    return end == -1 ? 0 : static_cast<uint32_t>(end);
}

} // namespace

template <class Self>
KNewsTicker<Self>::KNewsTicker() : Window({.file = Self::kFile})
{
    // The other ticker's text is no child and gets its settings in OnSchemeLoaded instead.
    if constexpr (Self::kTextIsChild)
        this->AddControl(m_ScrollText, "ScrollText");
}

template <class Self>
std::unique_ptr<KIniFile> KNewsTicker<Self>::OpenScheme(std::string_view) const
{
    return Wnd_OpenScheme({}, Self::kFile);
}

template <class Self>
Self* KNewsTicker<Self>::OpenWindow()
{
    Self* pSelf = Window::Create();
    if (!pSelf)
        return nullptr;
    // The idle wait counts from the opening, so no idle line appears at once.
    pSelf->m_uLastShowTime = IR_GetCurrentTime();
    pSelf->Hide();
    pSelf->BringToTop();
    pSelf->KeepBelowToolsBar();
    return pSelf;
}

template <class Self>
void KNewsTicker<Self>::CloseWindow(bool bDestroy)
{
    Window::CloseWindow(bDestroy);
}

template <class Self>
void KNewsTicker<Self>::OnDestroy()
{
    m_IniFile.reset();
    m_Queue.clear();
    // The node it pointed at is gone; the end iterator makes IsShowing false again.
    m_pHandling = m_Queue.end();
    Window::OnDestroy();
}

template <class Self>
void KNewsTicker<Self>::Initialize()
{
    if (ms_bEnableIdleMsg)
        OpenIdleLines();
}

template <class Self>
void KNewsTicker<Self>::OpenIdleLines()
{
    m_IniFile = std::make_unique<KIniFile>();
    if (!m_IniFile->Load(kIdleLinesFile))
        m_IniFile.reset();
}

template <class Self>
void KNewsTicker<Self>::OnSchemeLoaded(const KIniFile& ini)
{
    m_nIndentH = ini.GetInteger("Main", "IndentH", 0);
    m_nIndentV = ini.GetInteger("Main", "IndentV", 0);
    m_uMaxIdleTime = static_cast<uint32_t>(ini.GetInteger("Main", "MaxIdleTime", 60000));
    m_uShowInterval = static_cast<uint32_t>(ini.GetInteger("Main", "ShowInterval", 30000));
    m_uScrollInterval = static_cast<uint32_t>(ini.GetInteger("Main", "ScrollInterval", 250));
    if constexpr (!Self::kTextIsChild)
        m_ScrollText.Init(ini, "ScrollText");

    const host::Size strip = this->GetWndSize();
    // The clipping node is built once, and a later scheme load only resizes it. The text leaves
    // its old parent without cleanup and moves into the node, which cuts off what lies outside the
    // strip.
    if (!m_pClipNode) {
        m_pClipNode = host::MakeRef<host::Layout>(strip);
        m_pClipNode->SetClippingEnabled(true);
        m_pClipNode->SetPosition(0, 0);
        this->AttachChild(m_pClipNode, 1);
        m_ScrollText.RemoveFromParent(host::Cleanup::No);
        m_pClipNode->AttachChild(&m_ScrollText);
    }
    m_pClipNode->SetContentSize(strip);
    m_ScrollText.SetSize(kTextWidth, static_cast<int>(strip.height));
}

template <class Self>
void KNewsTicker<Self>::KeepBelowToolsBar()
{
    if (const KUiToolsControlBar* pBar = KUiToolsControlBar::GetSelf(); pBar && this->GetZOrder() >= pBar->GetZOrder())
        this->SetZOrder(pBar->GetZOrder() - 1);
}

template <class Self>
void KNewsTicker<Self>::MessageArrival(const KNewsMessage* pMsg, const SYSTEMTIME* pTime)
{
    // The length must lie between 1 and the size of the text field, because Reset later reads that
    // many bytes.
    if (!Window::m_pSelf || !pMsg || pMsg->nMsgLen < 1 || pMsg->nMsgLen > static_cast<int>(sizeof(pMsg->sMsg)))
        return;
    switch (pMsg->nType) {
    case NEWSMESSAGE_NORMAL: Window::m_pSelf->Queue(*pMsg, 0, 0); break;
    case NEWSMESSAGE_COUNTING:
        // Without a time record there is no count, and the message is dropped.
        if (pTime)
            Window::m_pSelf->Queue(*pMsg, 0, static_cast<uint8_t>(pTime->wSecond));
        break;
    case NEWSMESSAGE_TIMEEND: {
        const uint32_t uEnd = pTime ? EndTimeOf(*pTime) : 0;
        // An end time that cannot be used turns the message into a normal one, so it is still
        // shown three times.
        if (uEnd == 0 || uEnd == UINT32_MAX) {
            KNewsMessage normal = *pMsg;
            normal.nType = NEWSMESSAGE_NORMAL;
            Window::m_pSelf->Queue(normal, 0, 0);
        } else {
            Window::m_pSelf->Queue(*pMsg, uEnd, 0);
        }
        break;
    }
    }
}

template <class Self>
void KNewsTicker<Self>::Queue(const KNewsMessage& msg, uint32_t uTime, uint8_t ucCount)
{
    // List iterators survive an insertion, so a message may arrive while another one scrolls.
    m_Queue.push_front({.msg = msg, .uTime = uTime, .ucCount = ucCount});
}

template <class Self>
void KNewsTicker<Self>::EnableIdleMsg(bool bEnable)
{
    if (bEnable == ms_bEnableIdleMsg)
        return;
    // Kept even without a window; Initialize reads it when one is built.
    ms_bEnableIdleMsg = bEnable;
    if (!Window::m_pSelf)
        return;
    if (!bEnable) {
        Window::m_pSelf->m_IniFile.reset();
        return;
    }
    Window::m_pSelf->m_uLastShowTime = IR_GetCurrentTime();
    Window::m_pSelf->OpenIdleLines();
}

template <class Self>
void KNewsTicker<Self>::PickFromIni()
{
    if (!m_IniFile)
        return;
    const int nCount = m_IniFile->GetInteger("Main", "Count", 0);
    if (nCount <= 0)
        return;
    std::string line = m_IniFile->GetString("Main", std::to_string(host::Random() % nCount), {}, 512);
    TEncodeText(line);
    if (line.empty())
        return;
    KNewsMessage news;
    news.nMsgLen = static_cast<int32_t>(std::min(line.size(), sizeof(news.sMsg)));
    std::memcpy(news.sMsg, line.data(), static_cast<size_t>(news.nMsgLen));
    Queue(news, 0, 0);
}

template <class Self>
bool KNewsTicker<Self>::PickAMessage()
{
    const uint32_t uNow = IR_GetCurrentTime();
    if (m_Queue.empty()) {
        // The unsigned difference stays right when the millisecond clock wraps around.
        if (!ms_bEnableIdleMsg || uNow - m_uLastShowTime <= m_uMaxIdleTime)
            return false;
        PickFromIni();
        if (m_Queue.empty())
            return false;
        m_pHandling = m_Queue.begin();
        ++m_pHandling->uShowTimes;
        m_uLastShowTime = uNow;
        return true;
    }
    for (auto it = m_Queue.begin(); it != m_Queue.end();) {
        KNewsMessageNode& node = *it;
        bool bShow = false;
        bool bRemove = false;
        switch (node.msg.nType) {
        case NEWSMESSAGE_NORMAL:
            // Counted before the test: visits one to three show the message, the fourth raises the
            // count to 4 and erases it.
            bShow = ++node.uShowTimes <= kNormalShowings;
            bRemove = !bShow;
            break;
        case NEWSMESSAGE_COUNTING:
            // A count of 0 erases the message on its first visit, unshown.
            bShow = ++node.uShowTimes <= node.ucCount;
            bRemove = !bShow;
            break;
        default:
            // Here uShowTimes is a time, not a count. With an interval of 30000, a message shown
            // at 100000 is passed over up to and including 130000, but stays in the queue.
            if (uNow - node.uShowTimes <= m_uShowInterval)
                break;
            bShow = host::UnixTime() < static_cast<std::time_t>(node.uTime);
            bRemove = !bShow;
            if (bShow)
                node.uShowTimes = uNow;
            break;
        }
        if (bShow) {
            m_pHandling = it;
            return true;
        }
        // Erasing cannot hit the message on show, as Breathe picks only while there is none.
        it = bRemove ? m_Queue.erase(it) : std::next(it);
    }
    return false;
}

template <class Self>
void KNewsTicker<Self>::Reset()
{
    m_CurrentMsg.nMsgLen = m_pHandling->msg.nMsgLen;
    std::memcpy(m_CurrentMsg.sMsg, m_pHandling->msg.sMsg, sizeof(m_CurrentMsg.sMsg));
    m_uLastScrollTime = m_uLastShowTime = IR_GetCurrentTime();
    m_nInsertPlace = -1;
    m_ScrollText.SetText({m_CurrentMsg.sMsg, static_cast<size_t>(m_CurrentMsg.nMsgLen)});
    // The text starts just outside the right edge of the strip.
    m_nTextPosX = static_cast<int>(this->GetWndSize().width);
    m_ScrollText.SetPosition(m_nTextPosX, m_nIndentV, false);
    this->Show();
    KeepBelowToolsBar();
}

template <class Self>
void KNewsTicker<Self>::FinishMessage()
{
    m_ScrollText.SetText({});
    this->Hide();
    // It waits at the end, behind every newer message.
    m_Queue.splice(m_Queue.end(), m_Queue, m_pHandling);
    // The splice leaves the iterator pointing at the moved node, so it must be reset or the
    // message would still count as showing.
    m_pHandling = m_Queue.end();
}

template <class Self>
void KNewsTicker<Self>::Breathe()
{
    if (IsShowing()) {
        // Nothing in the body changes the time, so the loop relies on IR_IsTimePassed to move
        // m_uLastScrollTime on. A late heartbeat thus makes up the steps it missed.
        while (IR_IsTimePassed(m_uScrollInterval, m_uLastScrollTime)) {
            m_nTextPosX -= kScrollStep;
            m_ScrollText.SetPosition(m_nTextPosX, m_nIndentV, false);
        }
        const int nTextWidth = m_ScrollText.m_TextRoot
                                   ? static_cast<int>(m_ScrollText.m_TextRoot->GetContentSize().width)
                                   : kUnlaidTextWidth;
        // The whole text has left on the left side. A text 200 wide in a strip of 400 runs from
        // 400 to -202, which takes 86 steps of 7.
        if (m_nTextPosX <= -nTextWidth)
            FinishMessage();
    }
    // Tested again rather than in an else, so the next message can start in the heartbeat that
    // finished the last.
    if (!IsShowing() && PickAMessage())
        Reset();
}

// The template's bodies are in this source file, so each ticker needs its own instantiation here
// to link.
template class KNewsTicker<KUiNewsMessage>;
template class KNewsTicker<KUiNewsMessage2>;
