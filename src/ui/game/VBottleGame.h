// The bottle game: a betting table run by the server. One player is the room owner for some turns; the others bet Xu
// on six slots; each turn three dice are thrown and the server settles the bets. The window shows the server's
// state and counts its amounts up by heartbeats. Engine thread only.
#pragma once

#include "base/container/ByteReader.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

#include <array>

#pragma pack(push, 1)
struct BOTTLE_SYNC {
    uint8_t ProtocolType;
    uint8_t btRest; ///< Bit 0: betting closed until the next turn. Bit 1: kept in m_bShowMaster.
    uint16_t wSecTime;
    int32_t nOwnerMoney;
    uint16_t wRemainTurn;
    uint16_t wLimitMin;
    uint16_t wLimitMax;
    int32_t nPrevSum;
    int32_t nMoneyAcc;
    uint16_t wTotalBet[6];
    uint16_t wMyBet[6];
    uint8_t btResult[3];
    /// The owner's name; its last byte is the update kind, so a name has at most 31 bytes.
    char szOwner[32];
};
#pragma pack(pop)
static_assert(sizeof(BOTTLE_SYNC) == 81);

class VBottleGame : public KGameWindow<VBottleGame, KWndMovingImage> {
public:
    static constexpr int kSlots = 6;
    static constexpr int kDice = 3;
    /// The last byte of szOwner: a turn's result, to be animated.
    static constexpr uint8_t kTurnResult = 2;

    VBottleGame();

    /// pPack is the whole message (a ByteSpan); a short one is refused.
    static VBottleGame* OpenWindow(const ByteSpan* pPack);
    /// Destroys or hides the window; a shown table is left (word 16), a hidden one was left already.
    static void CloseWindow(bool bDestroy);

    void UpdateData(const BOTTLE_SYNC& sync);
    void UpdateData(const ByteSpan* pPack);
    void UpdateInterfacePri(unsigned uParam, int nParam);
    void Breathe() override;
    void PaintWindow() override {}

    KWndButton m_Close;
    KWndText32 m_TimeCountTxt, m_OwnerTxt, m_OwnerMoneyTxt, m_RemainTurnTxt, m_BetLimitTxt, m_PrevSumTxt, m_MoneyAccTxt,
        m_MyMoneyTxt;
    KWndButton m_WithdrawBtn, m_SendToBtn;
    std::array<KWndImage, kDice> m_DealImage;
    std::array<KWndText32, kSlots> m_TotalBetTxt, m_MyBetTxt;
    std::array<KWndButton, kSlots> m_AddBetBtn;
    KWndText128 m_InfoText;
    KWndLabeledButton m_SignBtn, m_StopBtn;

    int m_nLoop = 0;
    int m_nSecTime = 0;
    int m_nOldOwnerMoney = 0, m_nOwnerMoney = 0;
    int m_nPrevSum = 0;
    int m_nOldMoneyAcc = 0, m_nMoneyAcc = 0;
    int m_nRunNumber1 = 0, m_nRunNumber2 = 0, m_nRunNumber3 = 0;
    int m_nRunImg = 0;
    bool m_bShowMaster = false;
    std::array<uint8_t, kDice> m_btResult{};

private:
    std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const override;
    void OnAnswer(uintptr_t uRequest, intptr_t nNumber);
    void AskNumber(int nRequest, std::string_view title);
    void ShowOwnMoney();
    /// One step of a count-up; true when it ticked.
    bool CountUp(int& nStep, KWndText32& text, int nFrom, int nTo, bool bMayTick);
    void ShowDice(const std::array<uint8_t, kDice>& frames);
};
