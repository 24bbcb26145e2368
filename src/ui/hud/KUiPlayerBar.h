// The bar along the bottom of the game screen, in the lowest layer: the chat input with its channel button, the face
// and send buttons, the daily-experience bar, the icons of the player's timed states, the auto-play lamp and, for game
// masters, a menu of commands. Its heartbeat drains the chat channels' send queues and keeps a few other windows in
// step. Engine thread only.
//
// A chat destination is a "bar channel": 0 to C-1 are the chat centre's active channels in its order, C to C+R-1 the
// recent whisper names, oldest first.
//
// The bar is destroyed and rebuilt on every change of the screen's size, but the player's name arrives only when the
// game starts; that name and the stored automatic reply live beyond any one bar.
//
// "UiPlayerBar.ini", in the scheme folder:
//
// | section        | keys                                                           |
// |----------------|----------------------------------------------------------------|
// | Main           | the window's                                                   |
// | Face, SendBtn, ChannelBtn, GmBtn, HideGmBtn | buttons                           |
// | InputEdit      | an edit's, FocusNoCanBKColor, FocusNoCanBKColorAlpha           |
// | AutoPlayStatus | an image's                                                     |
// | PostMsgItem    | the item buttons'                                              |
// | BuffImage      | an image's, GapX, GapY, Column, HeightRow                      |
// | txtBuffTime    | a text's                                                       |
// | BuffList       | BuffCount, Buff_%d_ID, Buff_%d_Name, Buff_%d_Image, Buff_%d_Desc |
// | ProgressExpDay | an image-text button's                                         |
// | MenuOffset     | MenuOffsetX, MenuOffsetY                                       |
#pragma once

#include "core/shell/GameRecords.h"
#include "ui/hud/PlayerBarChat.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndImageTextButton.h"
#include "widgets/control/KWndPureTextBtn.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

#include <ctime>

struct ITEM_PICKDROP_PLACE;

class KUiPlayerBar : public KGameWindow<KUiPlayerBar, KWndImage> {
public:
    static constexpr int kRecentMsgCount = 8;
    static constexpr int kRecentNameCount = 10;
    static constexpr int kBuffIconCount = 15;
    static constexpr int kMaxBuffDefinitions = 250;
    static constexpr int kMaxStates = 20;
    static constexpr int kMaxTeamMates = 7;
    static constexpr int kDefaultItemButtons = 60;
    static constexpr int kMaxItemButtons = 200;
    static constexpr int kQuickSlotCount = 4;
    static constexpr int kFullDayLimit = 100'000'000;
    static constexpr int kFirstMapId = 53;
    /// The caller parameters of the bar's menus.
    enum Menu : uint16_t { kChannelMenu = 1, kPkMenu = 3, kRecordMenu = 4, kGmMenu = 5 };
    enum RecKind { kRecStopped, kRecRunning, kRecPaused };

    struct VMiniIconSkill {
        int nSkillId = 0;
        std::string szName;
        std::string szSpr;
        std::string szDesc;
    };

    KUiPlayerBar();

    // ---- The window

    /// Builds the bar if need be; unless `bHide`, also refreshes and shows it.
    static KUiPlayerBar* OpenWindow(bool bHide);
    /// Forgets the lines sent, then hides or destroys the bar.
    static void CloseWindow(bool bDestroy);
    /// Destroys the bar and opens it anew, for a new size of the screen, with what the player was typing.
    static void Rebuild();
    void UpdateData() override;
    void Breathe() override;
    void PaintWindow() override;
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;
    /// 0 without the bar.
    static int GetExp(int64_t& nFull, int64_t& nCurrLevelExp, int64_t& nCurrentExp);
    /// Where the face picker hangs from.
    void GetFaceAnchorForFaceSelector(int& ax, int& ay);
    /// An object dropped on the bar changes nothing, and neither does a change of size.
    void OnObjPickedDropped(ITEM_PICKDROP_PLACE*, ITEM_PICKDROP_PLACE*) {}
    void OnSwitchSize() {}
    /// In 20 heartbeats the auto-play takes its life, or mana, defaults.
    static void SetUpAutoLife();
    static void SetUpAutoMana();
    /// At most 31 bytes.
    static void SetSelfName(std::string_view name);
    /// GDCNI_SET_SELFNAME: its text, when it has one, becomes the player's name.
    static void OnSelfNameChanged(uintptr_t uName);
    static std::string_view GetSelfName() { return m_szSelfName; }

    // ---- Sending

    /// The send button passes false; true skips the commands.
    void OnSend(bool bDirectSend);
    /// Queues an encoded line, and tells of a refusal or a wait.
    static void OnSendChannelMessage(uint32_t uChannelId, std::string_view line, uint8_t bySyncGM);
    void OnDirectSendChannelMessage(uint32_t uChannelId, uint8_t byCost, std::string_view line, uint8_t bySyncGM);
    static void OnSendSomeoneMessage(std::string_view name, std::string_view line);
    /// For a line that another part of the program sends: the filter, and the add-ins hear it.
    static int IsCanSendMessage(std::string_view line, std::string_view destination, int nChannelID);
    /// The auto-play's talk: faces, the item link, the fit, the queue.
    void Pri_AutoSendTalkMsg(uint32_t uChannelId, std::string_view text);
    /// Whispers the stored reply to whoever whispered.
    static void AutoReply(std::string_view name);
    static void CancelAutoReply();
    /// Makes the name a recent one and, unless `bChannel`, puts "/name " before the input's text.
    static void InputNameMsg(bool bChannel, std::string_view name, bool bFocus, bool bCommunicate = false,
                             std::string_view insertChannel = {});
    static void InputNameAdvance(std::string_view name);
    static void ChangeInputEditToPassword() {}
    static int IsInputing();
    /// 0 affordable, 2 the level too low, 3 the mana too little. The money plays no part.
    int IsHasCost(uint8_t byCost, int nMoney, int nLevel, int nMana, int nFullMana, int& nUseMoney, int& nUseLevel,
                  int& nUseMana) const;
    static void ReplaceSpecialName(char* szDest, unsigned long nDestSize, std::string_view szSrc);

    // ---- What the script calls

    /// "commandline" gives the input the focus.
    static void FocusWindow(std::string_view window);
    /// Whispers a line, as the player's own, to a role.
    static void SayTo(std::string_view name, std::string_view message);
    /// Queues a line on a channel, named by its title.
    static void ChatOn(std::string_view channel, std::string_view message);
    /// The script's: custom phrase n said to the players around.
    static void SayPhrase(int nPhrase);
    /// The script's: a whisper line from the named person, shown here only.
    static void ShowSomeoneMessage(std::string_view name, std::string_view message);
    /// Empty unless the destination is a channel.
    static std::string_view GetCurrentChannelName();
    /// Empty unless the destination is a whisper name.
    static std::string_view GetCurrentWhisperName();
    /// "rec", "endrec" and "pauserec", in any case.
    static void Replay(std::string_view command);

    // ---- Destinations, recent names, history and links

    /// -1 without the bar.
    static int GetCurChannel();
    static void SetCurrentChannel(int nIndex);
    static void SwitchChannel(bool bUp);
    void InputCurrentChannel(int nIndex, bool bFocus);
    int GetChannelIndex(std::string_view title) const;
    /// The name's bar channel, or -1.
    static int AddRecentPlayer(std::string_view name);
    static int FindRecentPlayer(std::string_view name);
    static std::string_view GetRecentPlayerName(int nIndex);
    static void ResetChannelSession();
    void PopupChannelMenu(int x = 0, int y = 0);
    void ComputeChannelMenuScreenPos(int& posX, int& posY) const;
    void LayoutAutoSubButtons();
    void InputRecentMsg(bool bPrior);
    static void SetPosMove(const GetMovePos& place);
    static void SetPostMsgItem(const PostMsgItem& item, unsigned uId);
    static void SetItemBtnPos(int nBtnIdx, int x, int y);
    static void HideItemBtn(int nBtnIdx);
    static void ClearItemBtn();
    static void SetItemBtnInfo(int, const PostMsgItem*) {}
    static void UpdateSkill(int, unsigned, unsigned) {}
    static void OnUseItem(int) {}
    static void PopupPhraseMenu(int, int, bool) {}

    // ---- The role's settings

    static int LoadPrivateSetting(KIniFile* pFile);
    static int SavePrivateSetting(KIniFile* pFile);
    /// The next game start loads the settings again.
    static void SetExchange();
    static void LoadExchange();

    // ---- Menus and recording

    void PopUpPKMode();
    void OnSelectPKMode(int nUnitIndex);
    static void PopUpGMMenu();
    void OnSelectGMCmd(int nUnitIndex);
    static void ActiveButtons(uint8_t nButton, uint8_t bActive);
    static void PopUpRecord();
    void OnSelectRecord(int nUnitIndex);
    /// 0 starts or resumes, 1 stops and saves, 2 pauses.
    static void Rec(int nKind);
    static int GetRecKind();
    static void SetRecKind(int nKind);
    void CreateFileName();

    // The controls, for tests and the windows that hang from them.
    KWndButton m_Face;
    KWndButton m_SendBtn;
    KWndEdit512 m_InputEdit;
    KWndButton m_ChannelSwitchBtn;
    KWndButton m_GmBtn;
    KWndButton m_HideGmBtn;
    KWndImage m_AutoPlayStatus;
    KWndImageTextButton m_ProgressExpDay;
    std::array<KWndImage, kBuffIconCount> m_MiniIconSkill;
    std::array<KWndText32, kBuffIconCount> m_MiniIconText;
    std::vector<host::RefPtr<KWndPureTextBtn>> m_pItemBtn;

protected:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
    void OnDestroy() override;

private:
    struct Destination;

    // Building and the scheme.
    void LoadBuffList(const KIniFile& ini);
    void LoadFocusColors(const KIniFile& ini);
    void BuildItemButtons();
    static void CloseFacePicker();

    // The heartbeat.
    void QueryChannelsWhileNone();
    void UpdateXXXNumber(int& nMana, int& nFullMana);
    void UpdateRuntimeAttribute();
    void UpdateBuffIcons();
    void UpdateAutoPlayLamp();
    void CountDownAutoPlayDefaults();

    // Sending.
    std::optional<Destination> FindDestination(std::string_view text, const std::string& canonical) const;
    bool PassesHook(const Destination& destination, std::string_view message) const;
    std::string EncodeLine(std::string_view message, bool bWithPlace) const;
    bool SendWhisper(const Destination& destination, std::string_view line);
    bool SendOnChannel(const Destination& destination, std::string_view line);
    void RememberLine(std::string_view text);
    void SetAutoReply(std::string_view text);
    void DrainChannelQueues();
    void ShowFocusAffordability(int nMana, int nFullMana, int nLevel);

    // Destinations.
    int ChannelCount() const;
    void FollowChannelList();
    void OnChannelMenuChoice(uint32_t uMsg, intptr_t nParam);
    void EmptyRecentNames();
    void EmptyHistory();

    // Menus.
    void OnMenuChoice(intptr_t nParam);

    // What the heartbeat's channel query remembers, until the next connection.
    static inline uint32_t s_uLastChannelQuery = 0;
    static inline int s_nChannelQueryTries = 0;

    // What survives the bar.
    static inline std::string m_szSelfName;
    static inline std::string m_AutoReplyMsg; ///< Encoded, behind the byte 7; empty: none.

    // Chat.
    int8_t m_cPreMsgCounter = 0;
    int8_t m_cLatestMsgIndex = 0;
    std::array<std::string, kRecentMsgCount> m_RecentMsg;
    int m_nCurChannel = -1;
    std::string m_szLastChannelTitle;
    bool m_bChannelBtnApplied = false;
    std::array<KChatName, kRecentNameCount> m_RecentPlayerName{};
    int m_nRecentPlayerName = 0;
    PostMsgItem m_PostMsgItemInfo{};
    std::string m_ItemName;
    GetMovePos m_PosMsgMove{};
    std::string m_PosText;
    int m_nChannelMenuOffX = 0;
    int m_nChannelMenuOffY = 0;

    // Display.
    int m_nMapId = kFirstMapId;
    int64_t m_nExperienceFull = 0;
    int64_t m_nCurLevelExperience = 0;
    int64_t m_nExperience = 0;
    int m_ExpDayLimit = 0;
    int m_Loop = 1;
    std::vector<VMiniIconSkill> m_sMiniSkill;
    std::array<TeskGetStateSkill, kMaxStates> m_SkillState{};
    std::array<VTeamInfo, kMaxTeamMates> m_PTInfo{};
    int m_nX = 0, m_nY = 0;
    int m_nGapX = 0, m_nGapY = 0;
    int m_nColum = 2;
    int m_nRowHeight = 0;
    uint8_t m_nUpLifeLoop = 0;
    uint8_t m_nUpManaLoop = 0;
    uint32_t m_uCanFocusColor = 0;
    uint32_t m_uNotCanFocusColor = 0;

    // Settings and recording.
    bool m_Exchange = false;
    int m_RecKind = kRecStopped;
    std::string m_szVideoFile;
};

/// "dd.mm.yyyy  h:mm".
void GetFormatedTimeString(const std::tm& time, std::string& text);
