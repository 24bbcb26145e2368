// The world rankings: the boards that "\Ui\排名ID.ini" names on the left, and the ten lines of the chosen one. A
// board shows at once from the rank cache, which is then refreshed from the server, and a board row asks the server
// at most once in 10 s. The boards and lines are kept by the class, so that a board that arrives while the window is
// closed still reaches the cache. Engine thread only.
//
// The rank cache "IndexRankData.ini" lies in the user's temporary folder, which is emptied when the game starts and
// when it ends. One section for each board, named by its id:
//
// | key            | value                                                        |
// |----------------|--------------------------------------------------------------|
// | Count          | the lines, 1 to 10 (the server always sends 10)              |
// | Version        | what the server gave with the lines, sent back with a query   |
// | 1 ... Count    | one KRankMessage of 140 bytes, as hexadecimal digits          |
#pragma once

#include "base/settings/KIniFile.h"
#include "core/shell/GameRecords.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndImage.h"
#include "widgets/control/KWndText.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>
#include <vector>

struct KRankIndex {
    bool bValueAppened = true;
    bool bSortFlag = true;
    uint16_t usIndexId = 0;
};

struct KRankIndexNode : KRankIndex {
    std::string szMsg;  ///< The board's title, at most 127 bytes; empty: the board has no row.
    std::string szUnit; ///< At most 15 bytes.
};

class KUiStrengthRank : public KGameWindow<KUiStrengthRank, KWndImage> {
public:
    static constexpr int kLines = RANK_PAGE_LINES;
    static constexpr uint32_t kQueryPacingMs = 10000;

    KUiStrengthRank();

    /// The HUD's way in: the board list from the settings file, and its first board.
    static KUiStrengthRank* OpenDefaultWindow(int nId);
    static KUiStrengthRank* OpenWindow();
    /// Hides, forgets the lines and the chosen row, and destroys when asked.
    static void CloseWindow(bool bDestroy);
    /// Makes sure that the cache file exists; 1 when it does.
    static int AttachTempFile();
    static void RemoveTempFile();
    /// The server's ten lines: the board's id in the low 16 bits, their version in the high ones.
    static void NewRankArrive(uintptr_t uParam, const KRankMessage* pRecords);
    static void StoreNewDataToTempFile(int nID, int nCount, const KRankMessage* pRecords, int nVersion);
    static std::string TempFilePath();

    void ArrangeDefaultData();
    void ReleaseData();
    void Breathe() override;
    void OnChooseRow(int nRow);

    /// What the tests read: the board of each row, and the shown lines.
    const std::vector<int>& RowBoards() const { return m_RowNodes; }
    int CurrentBoardId() const;

    KWndButton m_BtnClose;
    KWndMessageListBox m_IndexList;
    std::array<KWndText32, kLines> m_RankText;
    std::array<KWndText32, kLines> m_UnitText;

private:
    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;

    static void AddIndex(std::span<const KRankIndex> records);
    static void AddRank(int nID, std::span<const KRankMessage> records);
    void UpdateRankData(int nID);
    int LoadRankIni(const KIniFile& file, int nID);
    void SendGetRankToCore(int nID);
    void ConstructIndexView();
    void ConstructRankView();
    /// Milliseconds since the current board last asked the server, as 32-bit times that wrap.
    uint32_t SinceLastQuery() const;

    static inline std::vector<KRankIndexNode> m_IndexData;
    static inline std::vector<KRankMessage> m_RankData;
    static inline bool m_bIsIndexDataChange = false;
    static inline std::unique_ptr<KIniFile> m_IndexIDIni;

    int m_nCurrentNode = -1; ///< In m_IndexData.
    int m_nLastIndex = -1;   ///< The chosen row.
    /// Of each board, when its row last asked the server (IR_GetCurrentTime).
    std::vector<uint64_t> m_LastGetTimes;
    /// The board of each row: boards without a title have none.
    std::vector<int> m_RowNodes;
};
