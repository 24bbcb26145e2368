// The two news tickers: one-line announcements that scroll from right to left over a shaded strip, one at a time.
// Each ticker keeps its own queue, hides between messages, and by a message's type decides how often it comes back.
// While idle lines are on, a quiet ticker also shows a random line of "\Ui\DefaultMessage.ini". Engine thread only.
//
//     \Ui\Ui3\UiNewMess.ini (and UiNewMess2.ini)
//         [Main]        the strip; "Breathe"=1, as the ticker picks its messages while hidden
//                       IndentH, IndentV=0 (the text's height), MaxIdleTime=60000, ShowInterval=30000,
//                       ScrollInterval=250 (milliseconds)
//         [ScrollText]  the moving text
//     \Ui\DefaultMessage.ini   [Main] Count=n, 0=..., 1=..., ...
//
// | type     | shown                                                            |
// |----------|------------------------------------------------------------------|
// | normal   | three times                                                      |
// | counting | as often as the time record's wSecond says                       |
// | time end | at most every ShowInterval, until the record's local time        |
#pragma once

#include "base/settings/KIniFile.h"
#include "core/shell/GameRecords.h"
#include "host/widget/Layout.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

#include <list>

struct KNewsMessageNode {
    KNewsMessage msg;
    uint32_t uTime = 0;      ///< For NEWSMESSAGE_TIMEEND, the end in seconds of the wall clock.
    uint8_t ucCount = 0;     ///< How often a NEWSMESSAGE_COUNTING is shown.
    uint32_t uShowTimes = 0; ///< Showings so far; for NEWSMESSAGE_TIMEEND, the millisecond time of the last one.
};

/// The machine that both tickers are. `Self` names its scheme file in kFile.
template <class Self>
class KNewsTicker : public KGameWindow<Self, KWndShadow> {
    using Window = KGameWindow<Self, KWndShadow>;

public:
    static constexpr int kScrollStep = 7;
    static constexpr int kTextWidth = 8000;

    /// Hidden, kept below the tools bar.
    static Self* OpenWindow();
    static void CloseWindow(bool bDestroy);
    static void MessageArrival(const KNewsMessage* pMsg, const SYSTEMTIME* pTime);
    static void EnableIdleMsg(bool bEnable);

    bool PtInWindow(int, int, bool) override { return false; }
    /// The strip runs over the world, which keeps its taps.
    bool TakesTouchAt(host::Vec2) const override { return false; }
    void PaintWindow() override {}

    const std::list<KNewsMessageNode>& Queue() const { return m_Queue; }
    bool IsShowing() const { return m_pHandling != m_Queue.end(); }
    const KNewsMessage& CurrentMsg() const { return m_CurrentMsg; }
    int TextPosX() const { return m_nTextPosX; }

    KWndText512 m_ScrollText;

protected:
    KNewsTicker();

private:
    std::unique_ptr<KIniFile> OpenScheme(std::string_view) const override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
    void Breathe() override;
    void OnDestroy() override;

    void Queue(const KNewsMessage& msg, uint32_t uTime, uint8_t ucCount);
    bool PickAMessage();
    void PickFromIni();
    void Reset();
    void FinishMessage();
    void KeepBelowToolsBar();
    void OpenIdleLines();

    std::list<KNewsMessageNode> m_Queue; ///< Newest first.
    typename std::list<KNewsMessageNode>::iterator m_pHandling = m_Queue.end();
    std::unique_ptr<KIniFile> m_IniFile;
    int m_nIndentH = 0;
    int m_nIndentV = 0;
    uint32_t m_uMaxIdleTime = 60000;
    uint32_t m_uShowInterval = 30000;
    uint32_t m_uScrollInterval = 250;
    uint32_t m_uLastShowTime = 0;
    KNewsMessage m_CurrentMsg;
    uint32_t m_uLastScrollTime = 0;
    int m_nTextPosX = 0;
    int m_nInsertPlace = -1;
    host::RefPtr<host::Layout> m_pClipNode;

    static inline bool ms_bEnableIdleMsg = false;
};

class KUiNewsMessage : public KNewsTicker<KUiNewsMessage> {
public:
    static constexpr std::string_view kFile = "\\Ui\\Ui3\\UiNewMess.ini";
    /// The text becomes a child window before it moves into the clipping area.
    static constexpr bool kTextIsChild = true;
};

class KUiNewsMessage2 : public KNewsTicker<KUiNewsMessage2> {
public:
    static constexpr std::string_view kFile = "\\Ui\\Ui3\\UiNewMess2.ini";
    static constexpr bool kTextIsChild = false;
};
