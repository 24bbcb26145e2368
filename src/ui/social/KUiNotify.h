// The system messages that wait for the player: requests to accept or refuse, prompts that open a window and plain
// messages. Each waits 45 seconds unless an equal one refreshes it. Engine thread only.
//
// A waiting message is the core's KSystemMessage followed by its parameter; for a request the parameter is the other
// player's KUiPlayerItem. uReservedForUi holds the arrival time.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndImage.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>
#include <vector>

class KUiNotify : public KGameWindow<KUiNotify, KWndImage> {
public:
    static constexpr int kMaxMessages = 100;
    static constexpr uint32_t kDisappearInterval = 45000;
    static constexpr int kNumIcons = 7;

    KUiNotify();

    static KUiNotify* OpenWindow(bool bShow);
    static void CloseWindow(bool bDestroy);
    static int GetNotifyCount();
    /// 1 when the message was taken: queued, refreshed or shown elsewhere. `pParam` may be null.
    static int OnSystemMessageArrival(const KSystemMessage* pMsg, const void* pParam);
    /// The player stands again: an unanswered revive prompt goes, and nothing is sent.
    static void CloseReviveBox();

    void PaintWindow() override;
    void Breathe() override;

protected:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void OnDestroy() override;

private:
    struct Message {
        KSystemMessage head;
        std::vector<uint8_t> param;
    };
    struct Icon {
        std::string image;
        int nFrames = 1;
        uint32_t uInterval = 5;
        int nFrame = 0;
        uint32_t uFlipTime = 0;
    };

    static std::string GetNotifyDisplayText(const Message& message);
    bool FilterSameMsg(const KSystemMessage& msg, std::span<const uint8_t> param);
    void RebuildNotifyList();
    void ConfirmMsg(int nIndex);
    void OnConfirmOperFinished(unsigned uType, int nChoice);
    void RemoveMessageAt(int nIndex);
    void ClearAllMessages();
    void RefuseHandled();
    void Expire(Message& message) const;
    static void OpenReviveBox();

    KWndMessageListBox m_NotifyList;
    KWndButton m_CloseBtn, m_ClearAllBtn;
    std::array<Icon, kNumIcons> m_MsgIcon;
    std::vector<std::unique_ptr<Message>> m_pMsgData;
    const Message* m_pHandlingMsg = nullptr;
    int m_nHandlingIndex = -1;
    uint32_t m_uDisappearInterval = kDisappearInterval;
    static inline bool s_bReviveBoxOpen = false;
};
