// The system message centre: notices that wait to be read and requests from other players, each in a group of its
// type. The icon of the oldest group shows, with the text of its first message; a tap answers that message. Engine
// thread only.
//
//     UiSysMsgCentre.ini   [Main]        the window
//                          [MsgText]     the text of group 0's first message
//                          [MsgIcon_1..7] the icon buttons; "Image" and "Frame" of section t picture message type t
//     \Ui\Setting.ini      [Main] SysMsgMoveInterval=20 SysMsgDisappearInterval=30000 (milliseconds)
//
// A request carries a parameter block that starts with the other player's name (32 bytes) and names that player by
// the 32-bit value at byte 36.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

#include <array>
#include <memory>
#include <vector>

class KUiSysMsgCentre : public KGameWindow<KUiSysMsgCentre, KWndWindow> {
public:
    static constexpr int kNumGroups = 7;
    static constexpr size_t kMaxPooled = 10;
    /// The name and the player's value at byte 36.
    static constexpr size_t kRequestBlockSize = 40;

    /// A private copy: in `message`, byParamSize is the room of `params`, which may hold less than that.
    struct StoredMessage {
        KSystemMessage message;
        std::vector<uint8_t> params;
        size_t paramLength = 0; ///< What the last message put there.
    };

    KUiSysMsgCentre();
    ~KUiSysMsgCentre() override;

    static KUiSysMsgCentre* OpenWindow();
    /// Frees every stored message and destroys the centre.
    static void CloseWindow();

    /// 1 when the message was taken (stored, shown elsewhere, turned into the wounded dialog or dropped as a
    /// duplicate); 0 when it was refused. `pParam` holds the message's `byParamSize` bytes.
    static int AMessageArrival(const KSystemMessage* pMsg, const void* pParam);
    /// A system notice that stays until it is tapped.
    static int ShowNotice(std::string_view text);

    void Clear();
    void DeleteMsgInHeap(int nHeapIndex, int nMsgIndex, bool bImmedDel, bool bTobeConfirm);
    void OnConfirmOperFinished(unsigned uParam, int nSelAction);

    // What tests and the tables look at.
    const std::vector<std::unique_ptr<StoredMessage>>& Group(int nIndex) const { return m_Groups[nIndex]; }
    size_t QueueSize() const { return m_Queue.size(); }
    size_t PoolSize() const { return m_Pool.size(); }
    const StoredMessage* HandlingMsg() const { return m_pHandlingMsg.get(); }
    /// Gives the record to the pool, which frees it when it holds kMaxPooled.
    void ReleaseToPool(std::unique_ptr<StoredMessage> pMsg);

    KWndText128 m_MsgTextWnd;
    std::array<KWndButton, kNumGroups> m_MsgIconBtn;

private:
    struct IconPicture {
        std::string image;
        int nFrame = 0;
    };
    using MessageList = std::vector<std::unique_ptr<StoredMessage>>;

    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
    void Breathe() override;
    void PaintWindow() override;

    int Arrive(const KSystemMessage& msg, const uint8_t* pParam);
    bool FilterSameMsg(const KSystemMessage& msg, const uint8_t* pParam) const;
    std::unique_ptr<StoredMessage> GetAMsgSpace(size_t paramSize);
    void SetPopupMsgDest();
    void MovePopupedMsgToHeap();
    void ExpireNotices();
    void ConfirmMsg(std::unique_ptr<StoredMessage> pMsg);
    void OpenInvitation(std::unique_ptr<StoredMessage> pMsg);
    void ShowGroupText();
    void ShowFirstIcon();

    std::array<MessageList, kNumGroups> m_Groups;
    MessageList m_Queue; ///< First in, first out.
    MessageList m_Pool;
    int m_nPopupMsgDestX = 0;
    int m_nPopupMsgX = -1; ///< -1: no message on its way.
    int m_nPopupMsgY = 0;
    int m_nPopupMsgDestIndex = 0;
    uint32_t m_uLastMovementTime = 0;
    uint32_t m_uMoveInterval = 20;
    uint32_t m_uDisappearInterval = 30000;
    std::array<IconPicture, kNumGroups> m_MsgIcon;
    std::unique_ptr<StoredMessage> m_pHandlingMsg; ///< The request whose accept-or-refuse box is open.
    std::string m_ShownText;
    int m_nShownIconType = -1;
};
