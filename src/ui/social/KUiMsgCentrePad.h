// The chat centre: the system list and five chat rooms in the lowest layer, and the model of the chat channels that
// the server has opened for this player, with one paced send queue per channel. Engine thread only.
//
// A channel index is a place in the active list and is what every caller passes; a resource index is a place in the
// scheme's channel list. The two are different numbers.
//
// A send queue is a buffer of records, oldest first:
//
// | bytes | value                                         |
// |-------|-----------------------------------------------|
// | 4     | due time, milliseconds of IR_GetCurrentTime    |
// | 4     | text length n                                 |
// | 1     | GM flag                                       |
// | n     | the text                                      |
//
// Two lists outlive the window: the channel notices that came before it could take them, and every channel that was
// opened, with its last id and cost, from which an empty active list is rebuilt at once.
#pragma once

#include "scene/draw/RepresentUnit.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A channel of the scheme.
struct KChannelResourceInfo {
    char cTitle[32]{};
    KRColor uTextColor{};       ///< Byte 3 is KTC_COLOR.
    KRColor uTextBorderColor{}; ///< Byte 3 is KTC_BORDER_COLOR.
    uint16_t nMenuPicIndex = 0xFFFF;
    uint16_t nMenuPicHeight = 0;
    char cMenuText[32]{};
    uint16_t nMenuDeactivatePicIndex = 0xFFFF;
    uint16_t nMenuDeactivatePicHeight = 0;
    char cMenuDeactivateText[32]{};
    KRColor uMenuBkColor{};
    uint16_t nTextPicIndex = 0xFFFF;
    char cFormatName[32]{}; ///< A key name of an own channel is held as its short code.
    int nNeverClose = 0;
    char szSoundFileName[80]{};
    uint32_t uSendMsgInterval = 0; ///< Milliseconds.
    uint32_t uSendMsgNum = 1;      ///< Queue depth, 1 to 10.
};

/// A channel that the server has opened.
struct KChannelActivateInfo {
    static constexpr size_t kBufferSize = 10240;

    uint32_t nChannelID = 0;
    uint8_t cost = 0;
    bool bSubscribe = false;
    int ResourceIndex = -1;
    uint32_t uLastSendMsgTime = 0;
    uint32_t uLeftSendMsgNum = 0;
    uint32_t uBufferOffset = 0;
    std::array<char, kBufferSize> Buffer{};
};

/// A channel notice kept until the centre can take it, or the last id of a channel that was opened.
struct KPendingChannelNotify {
    char szName[32]{};
    uint32_t nChannelID = 0;
    uint8_t cost = 0;
};

/// How whispers look.
struct KMSN_ChannelInfo {
    KRColor uTextColorSelf{};
    KRColor uTextBorderColorSelf{};
    uint16_t nSelfTextPicIndex = 0xFFFF;
    uint32_t uTextBKColorSelf = 0;
    KRColor uTextFriendColor{};
    KRColor uTextBorderFriendColor{};
    uint16_t nFriendMenuPicIndex = 0xFFFF;
    uint16_t nFriendMenuPicHeight = 0;
    KRColor uFriendMenuBkColor{};
    uint16_t nFriendTextPicIndex = 0xFFFF;
    char szFriendSoundFileName[80]{};
    KRColor uTextColorUnknown{};
    KRColor uTextBorderColorUnknown{};
    uint16_t nStrangerMenuPicIndex = 0xFFFF;
    uint16_t nStrangerMenuPicHeight = 0;
    KRColor uStrangerMenuBkColor{};
    uint16_t nStrangerTextPicIndex = 0xFFFF;
};

class KUiMsgCentrePad : public KGameWindow<KUiMsgCentrePad, KWndMovingImage> {
public:
    enum SelfChannel {
        ch_Team,
        ch_Faction,
        ch_Tong,
        ch_Screen,
        ch_GM,
        ch_City,
        ch_Union,
        ch_ChatRoom,
        ch_Attack,
        ch_Deffend,
        ch_Song,
        ch_Jin,
        ch_Num
    };
    static constexpr int kMaxChannelResources = 15;
    static constexpr int kMaxKeptChannels = 15;
    static constexpr uint32_t kQueryPassInterval = 300;
    static constexpr uint32_t kNoChannelId = 0xFFFFFFFF;
    static constexpr uint8_t kNoCost = 255;
    static constexpr size_t kQueueRecordHeader = 9;

    /// The short codes and key names of the own channels, by SelfChannel.
    static const std::array<std::string_view, ch_Num> s_replacekeys;
    static const std::array<std::string_view, ch_Num> s_keys;

    KUiMsgCentrePad();
    ~KUiMsgCentrePad() override;

    // ---- The window

    static KUiMsgCentrePad* OpenWindow();
    static void CloseWindow(bool bDestroy);
    /// Destroys the window and opens it anew, for a new size of the screen, with the lines that it showed.
    static void Rebuild();
    /// Empties the five rooms.
    static void Clear();
    static void LoadScheme(std::string_view scheme);
    static void ReapplyCollapsedPose();
    static void GetVisualExtent(float& minX, float& minY, float& maxX, float& maxY);
    void SetAutoDelMsgInterval(unsigned uInterval);
    /// The length of the sender's name in message `nIndex` of a room; its plain text goes to `szCurText`.
    int GetMessageSendName(const KWndWindow* pWnd, int nIndex, std::string& szCurText);
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;
    /// Nothing captures a picture of the lists, so there is only this to do.
    void ThawChatCache();
    /// 0 normal, 1 folded to the top of the screen, 2 off its left edge.
    int GetMode() const { return nMode; }

    // ---- Lines. Texts are bytes: they may hold zeros and end in link records.

    static void SystemMessageArrival(const char* pMsgBuff, unsigned short nMsgLength);
    /// The channel index, or -1.
    static int NewChannelMessageArrival(unsigned nChannelID, std::string_view szSendName, const char* pMsgBuff,
                                        unsigned short nMsgLength, unsigned char bMaster);
    static void NewMSNMessageArrival(std::string_view szSourceName, std::string_view szSendName, const char* pMsgBuff,
                                     unsigned short nMsgLength);
    static void ShowSomeoneMessage(std::string_view szSourceName, const char* pMsgBuff, unsigned short nMsgLength);
    /// Offers the menu of emotes aimed at the target; a choice sends that emote to the target.
    static void PopupEmoteMenu(KPopupMenuData menu, std::string_view target);

    void ChannelMessageArrival(int nChannelIndex, std::string_view szSendName, const char* pMsgBuff,
                               unsigned short nMsgLength, KWndMessageListBox* pM, bool bName, bool bColor,
                               unsigned char bMaster);
    void MSNMessageArrival(std::string_view szSourceName, std::string_view szSendName, const char* pMsgBuff,
                           unsigned short nMsgLength);
    void ShowMSNMessage(std::string_view szName, const char* pMsgBuff, unsigned short nMsgLength, KRColor uColor,
                        uint32_t uBKColor, KRColor uBorderColor, unsigned short nPic);
    /// Removes the colour and border codes; answers the new length.
    static int FilterTextColor(std::string& text);

    // ---- Opening and finding channels

    static void OpenChannel(std::string_view channelName, unsigned nChannelID, unsigned char cost);
    static bool ChannelNameMatchesResource(std::string_view channelName, std::string_view cFormatName);
    /// One pass of channel-id queries, at most one every 300 ms, only in game.
    static void QueryAllChannel();
    static void QueryChannelID(std::string_view pChannel);
    static void EnsureChannels();
    static void FlushPendingChannels();
    /// A new session: forgets the pending notices, the query time and the active channels.
    static void ResetChatSession();
    static int ReleaseActivateChannelAll();
    /// The server drops one of the player's channels: the first whose format name occurs in `szChann`.
    static void CloseSelfChannel(std::string_view szChann);
    static void CloseSelfChannel(SelfChannel type);

    static int CheckChannel(int nChannelIndex, bool b);
    static int GetChannelSubscribe(int nChannelIndex);
    static int GetChannelCount();
    static unsigned GetChannelID(int nChannelIndex);
    static const char* GetChannelTitle(int nChannelIndex);
    static int GetChannelIndex(std::string_view channelName);
    static int GetChannelIndex(unsigned dwID);
    static unsigned char GetChannelCost(unsigned dwID);
    static unsigned GetWorldChannelID(int& nChann);
    static bool IsChannelType(int nChannelIndex, SelfChannel type);
    /// The index of the first active channel of that kind, or -1.
    static int GetSelfChannelIndex(SelfChannel type);
    /// By resource index.
    static const char* GetChannelTextColor(int nIndex, unsigned& uTextColor, unsigned& uTextBorderColor);
    static void ReplaceChannelName(char* szDest, unsigned long nDestSize, std::string_view szSrc);

    /// Any pointer may be null.
    static int GetChannelMenuinfo(int nChannelIndex, unsigned short* pnPicIndex, unsigned short* pPicHei,
                                  KRColor* puTextColor, KRColor* puBkColor, char* pszMenuText, short* pnCheckPicIndex);
    static int GetPeopleMenuinfo(std::string_view szDest, unsigned short* pnPicIndex, unsigned short* pPicHei,
                                 KRColor* puTextColor, KRColor* puBkColor);
    static int SetChannelTextColor(std::string_view cTitle, unsigned uTextColor, unsigned uTextBorderColor);
    /// Type 0 own, 1 friend, 2 stranger.
    static void SetMSNTextColor(int nType, unsigned uTextColor, unsigned uTextBorderColor);
    static void GetMSNTextColor(int nType, unsigned& uTextColor, unsigned& uTextBorderColor);

    // ---- The send queues

    /// The wait in milliseconds before the message leaves, or -1 when refused.
    static int PushChannelData(unsigned dwID, const char* Buffer, int nLen, unsigned char bSyncGM);
    /// 1 with the first due message, whose text stays valid until the next call that changes the queues.
    static int GetChannelData(unsigned& dwID, unsigned char& cost, char*& Buffer, int& nLen, unsigned char& bSyncGM);
    static int PopChannelData(unsigned dwID);

    // ---- Members of the model

    void CloseActivateChannel(int nChannelIndex);
    int ReleaseActivateChannel(int nChannelIndex);
    int AddActivateChannel(const KChannelActivateInfo& Item);
    int FindActivateChannelIndex(std::string_view cTitle) const;
    int FindActivateChannelIndex(unsigned nChannelID) const;
    int FindActivateChannelIndexByKey(std::string_view cKey) const;
    unsigned char FindActivateChannelCost(unsigned nChannelID) const;
    int FindChannelResourceIndex(std::string_view cTitle) const;
    bool IsNeverCloseActivateChannel(int nChannelIndex) const;

protected:
    std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
    void OnDestroy() override;

private:
    class ModeButton : public KWndButton {
    protected:
        void OnButtonStart() override;
        void OnButtonDrag(host::Vec2 point) override;
        void OnButtonCancel() override;
    };

    struct KChatSizeFollow {
        KWndWindow* pBtn = nullptr;
        int nBaseLeft = 0;
        int nInsetX = 0;
        int nInsetY = 0;
        bool bPinRight = false;
        bool bPinBottom = false;
    };

    // Window.
    std::array<KWndMessageListBox*, 5> Rooms();
    /// The system list, then the rooms.
    std::array<KWndMessageListBox*, 6> Lists();
    bool IsRoom(const KWndWindow* pWnd);
    bool OnTabClick(const KWndWindow* pButton);
    void OnListSelect(KWndWindow* pList, int nRow, int nLinkedItem);
    void GetExtent(float& minX, float& minY, float& maxX, float& maxY);
    void MoveExtentTopToScreenTop();
    void HideOffLeft();
    void OnModeClick();
    void OnRestoreClick();
    void PlaceAfterScheme();
    KWndMessageListBox* FirstVisibleRoom();
    void OnModeSizeBegin();
    void CaptureSizeFollowButtons();
    void OnModeSizeDrag(host::Vec2 point);
    void ApplySizeFollowButtons(int nLeft, int nTop, int nWidth, int nHeight);
    static void ApplyChatRoomSize(KWndMessageListBox& room, int nLeft, int nTop, int nWidth, int nHeight);
    void FinishModeSize();
    void RelayoutVisibleChatRooms();

    // Lines.
    const KChannelResourceInfo* DefaultResource() const;
    /// Appends the text with its link in place of the marker; false when the message must not show.
    bool AppendMessageText(std::string& line, std::string_view text, bool bColor, KMsgExtras& extras) const;
    void Deliver(KWndMessageListBox& list, std::string_view line, const KMsgExtras& extras, uint32_t uRgb,
                 uint32_t uBKColor = 0) const;

    // Scheme.
    void LoadChannelResources(const KIniFile& ini);
    void LoadMSNInfo(const KIniFile& ini);

    // Channels.
    KChannelActivateInfo* ActiveChannel(int nChannelIndex);
    const KChannelActivateInfo* ActiveChannel(int nChannelIndex) const;
    const KChannelResourceInfo* ResourceOf(const KChannelActivateInfo& channel) const;
    int FirstChannelOfKind(SelfChannel type) const;
    void ActivateResource(int nResource, unsigned nChannelID, unsigned char cost);
    void PostSubscribeLine(const KChannelResourceInfo& resource, bool bSubscribe);

    std::array<KChannelResourceInfo, kMaxChannelResources> m_ChannelsResource{};
    int m_nChannelsResource = 0;
    char m_DefaultChannelSendName[32]{};
    int m_nDefaultChannelResource = -1;
    std::vector<KChannelActivateInfo> m_pActivateChannel;

    KMSN_ChannelInfo m_MSNInfo{};
    std::string m_EmoteTarget; ///< Whom the open emote menu aims at.
    KRColor m_NameColor{};
    KRColor m_BorderNameColor{};
    short m_nCheckOnPicIndex = -1;
    short m_nCheckOffPicIndex = -1;

    KWndButton m_AllChannel, m_Whisper, m_Society, m_Faction, m_Other;
    ModeButton m_Mode;
    KWndButton m_Restore;
    int m_nMinTopPos = 20;
    int m_nMaxBottomPos = 500;
    bool m_bSizingWnd = false;
    bool m_bDockLeftSide = true;
    bool m_bModePinRight = false;
    bool m_bModePinBottom = false;
    bool m_bSizeDragStarted = false;
    int m_nSizeDragBaseW = 0, m_nSizeDragBaseH = 0, m_nSizeDragBaseLeft = 0, m_nSizeDragBaseTop = 0;
    int m_nChatSizeMinW = 96, m_nChatSizeMinH = 48;
    host::Vec2 m_vSizeDragStart{};
    int m_nRestoreBaseLeft = 0, m_nRestoreBaseTop = 0;
    std::array<KChatSizeFollow, 7> m_SizeFollow{};
    int nMode = 0;
    unsigned m_uAutoDelMsgInterval = 0;
    unsigned m_uLastDelMsgTime = 0;
    bool m_bChatCacheFrozen = false;
    bool m_bChatCacheInteractive = false;
    float m_fChatCacheIdleAge = 0;

public:
    KWndMessageListBox m_Sys;
    KWndMessageListBox m_ChatRoom, m_WhisperRoom, m_FactionRoom, m_SocietyRoom, m_OtherRoom;
};
