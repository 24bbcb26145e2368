/*
 * Shows ranking boards: a list of titles and, for the chosen one, kLines lines of text and value.
 * AddIndex fills m_IndexData and raises a flag, and Breathe rebuilds the list from it. A choice
 * goes to UpdateRankData, which takes the lines from the cache file or asks through the core.
 * Replies enter at NewRankArrive, which shows them if their board is the current one and hands
 * them to the cache. m_nCurrentNode indexes both m_IndexData and m_LastGetTimes, so the two must
 * keep the same order.
 */
#include "ui/social/KUiStrengthRank.h"

#include "base/file/IFile.h"
#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "base/time/ImageClock.h"
#include "core/shell/CoreShell.h"
#include "host/device/FileUtils.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiSound.h"

namespace {

constexpr size_t kTitleSize = 128;
constexpr size_t kUnitSize = 16;
constexpr size_t kShownCut = 31;
constexpr uint32_t kTenThousand = 10000;

const char* BoardFile()
{
    return R"(\Ui\排名ID.ini)"_gbk;
}

/// A text of a record ends within its field, whatever the record says.
KRankMessage Bounded(KRankMessage record)
{
    record.szMsg[sizeof record.szMsg - 1] = '\0';
    return record;
}

std::string Cut(std::string_view text)
{
    return std::string(text.substr(0, kShownCut));
}

void HideInformationBox()
{
    if (g_UiInformation2.IsVisible())
        g_UiInformation2.Hide();
}

} // namespace

KUiStrengthRank::KUiStrengthRank() : KGameWindow({.file = "UiStrengthRank.ini"})
{
    AddButton(m_BtnClose, "BtnClose", [] {
        CloseWindow(false);
        HideInformationBox();
    });
    AddControl(m_IndexList, "IndexList");
    // Every line reads the same two sections, so all of them start in one place until
    // OnSchemeLoaded spreads them.
    for (int i = 0; i < kLines; ++i) {
        AddControl(m_RankText[i], "MessageText");
        AddControl(m_UnitText[i], "UnitText");
    }
    On(WND_N_LIST_SELECT, m_IndexList, [this](intptr_t nParam) { OnChooseRow(static_cast<int>(nParam)); });
}

void KUiStrengthRank::Initialize()
{
    m_IndexList.SetCurSel(0);
}

void KUiStrengthRank::OnSchemeLoaded(const KIniFile&)
{
    const tagPOINT text = m_RankText[0].GetPosition();
    const tagPOINT value = m_UnitText[0].GetPosition();
    const int h = m_UnitText[0].GetSize().cy;
    for (int k = 1; k < kLines; ++k) {
        m_RankText[k].SetPosition(text.x, text.y + k * h);
        m_UnitText[k].SetPosition(value.x, value.y + k * h);
    }
}

KUiStrengthRank* KUiStrengthRank::OpenWindow()
{
    KUiStrengthRank* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->BringToTop();
    pSelf->Show();
    return m_pSelf;
}

KUiStrengthRank* KUiStrengthRank::OpenDefaultWindow(int /*nId*/)
{
    KUiStrengthRank* pSelf = OpenWindow();
    if (!pSelf)
        return nullptr;
    // The cache file has to exist before a reply comes, because storing opens it and does not
    // create it. The list stays unfilled until the next Breathe.
    AttachTempFile();
    pSelf->ArrangeDefaultData();
    return m_pSelf;
}

void KUiStrengthRank::CloseWindow(bool bDestroy)
{
    KUiStrengthRank* pSelf = m_pSelf;
    if (!pSelf)
        return;
    pSelf->Hide();
    // Released even when the window is just hidden. This puts m_nLastIndex back to -1, which makes
    // the next opening choose its first board again.
    pSelf->ReleaseData();
    if (bDestroy)
        pSelf->Destroy();
}

// ---- The cache file

std::string KUiStrengthRank::TempFilePath()
{
    return g_GetFullPath(fmt::format("{}\\{}", KUiBase::GetUserTempDataFolder(), "IndexRankData.ini"));
}

// Gives 1 when the file exists or could be made. An existing file is left as it is, with the
// boards stored in it.
int KUiStrengthRank::AttachTempFile()
{
    const std::string path = TempFilePath();
    if (g_isFileExist(path))
        return 1;
    const auto pFile = g_CreateFile(path);
    return pFile && pFile->Close() ? 1 : 0;
}

void KUiStrengthRank::RemoveTempFile()
{
    host::RemoveFile(TempFilePath());
}

void KUiStrengthRank::StoreNewDataToTempFile(int nID, int nCount, const KRankMessage* pRecords, int nVersion)
{
    if (nID < 1 || !pRecords || nCount < 1)
        return;
    const std::string path = TempFilePath();
    // Only a file that AttachTempFile made takes boards.
    const auto pFile = g_OpenIniFile(path);
    if (!pFile)
        return;
    const std::string section = std::to_string(nID);
    pFile->WriteInteger(section, "Count", nCount);
    pFile->WriteInteger(section, "Version", nVersion);
    // Records are keyed from 1, as LoadRankIni reads them, and stored as the bytes of the struct,
    // so a cached entry depends on the layout of KRankMessage.
    for (int i = 0; i < nCount; ++i)
        pFile->WriteStruct(section, std::to_string(i + 1), RecordBytes(pRecords[i]));
    if (pFile->IsSectionExist(section))
        pFile->Save(path);
}

// ---- Boards

void KUiStrengthRank::ArrangeDefaultData()
{
    const auto pBoards = g_OpenIniFile(BoardFile());
    if (!pBoards)
        return;
    m_IndexData.clear();
    m_RankData.clear();
    m_nCurrentNode = -1;
    const int n = std::max(pBoards->GetInteger("Main", "ListCount", 0), 0);
    std::vector<KRankIndex> records(static_cast<size_t>(n));
    // Boards are numbered from 1 to ListCount, which leaves 0 free to mean no board.
    for (int i = 0; i < n; ++i)
        records[i].usIndexId = static_cast<uint16_t>(i + 1);
    // One time per board, in the order of m_IndexData.
    m_LastGetTimes.assign(records.size(), 0);
    AddIndex(records);
    // The first board that has a row: an untitled one cannot be shown.
    const auto first =
        std::ranges::find_if(m_IndexData, [](const KRankIndexNode& node) { return !node.szMsg.empty(); });
    m_nCurrentNode = first != m_IndexData.end() ? static_cast<int>(first - m_IndexData.begin()) : -1;
}

// Appends to the boards already there; a caller that wants a fresh list clears m_IndexData first.
// If the board file cannot be opened the nodes are added without titles, and so get no rows.
void KUiStrengthRank::AddIndex(std::span<const KRankIndex> records)
{
    if (!m_IndexIDIni || !m_IndexIDIni->IsSectionExist("Index"))
        m_IndexIDIni = g_OpenIniFile(BoardFile());
    for (const KRankIndex& record : records) {
        KRankIndexNode node{record};
        if (m_IndexIDIni) {
            node.szMsg = m_IndexIDIni->GetString("Index", fmt::format("{}_Title", record.usIndexId), {}, kTitleSize);
            node.szUnit = m_IndexIDIni->GetString("Index", fmt::format("{}_Unit", record.usIndexId), {}, kUnitSize);
        }
        m_IndexData.push_back(std::move(node));
    }
    m_bIsIndexDataChange = true;
}

void KUiStrengthRank::Breathe()
{
    // The flag is lowered as it is read, so several calls of AddIndex between two frames cost one
    // rebuild.
    if (!std::exchange(m_bIsIndexDataChange, false))
        return;
    ConstructIndexView();
}

void KUiStrengthRank::ConstructIndexView()
{
    m_IndexList.Clear();
    m_RowNodes.clear();
    for (size_t i = 0; i < m_IndexData.size(); ++i) {
        if (m_IndexData[i].szMsg.empty())
            continue;
        m_IndexList.AddLabelBtn(m_IndexData[i].szMsg, static_cast<int>(i));
        // Maps a row to its node: when the middle one of three boards has no title, rows 0 and 1
        // lead to nodes 0 and 2.
        m_RowNodes.push_back(static_cast<int>(i));
    }
    // Runs for the first list after ReleaseData. Later rebuilds find m_nLastIndex set and keep the
    // player's choice.
    if (!m_RowNodes.empty() && m_nLastIndex < 0) {
        m_nLastIndex = 0;
        m_nCurrentNode = m_RowNodes[0];
        m_IndexList.ApplySelHighlight(m_nCurrentNode);
        UpdateRankData(m_IndexData[m_nCurrentNode].usIndexId);
    }
    m_IndexList.JumpTop();
}

void KUiStrengthRank::OnChooseRow(int nRow)
{
    // Choosing the same row again does nothing, so it neither reloads the lines nor asks the core.
    if (nRow == m_nLastIndex)
        return;
    m_nLastIndex = nRow;
    HideInformationBox();
    if (m_RowNodes.empty())
        return;
    // Rows skip the untitled boards: a row finds its board through the table.
    const int nClamped = std::max(nRow, 0);
    if (nClamped >= static_cast<int>(m_RowNodes.size()))
        return;
    m_nCurrentNode = m_RowNodes[nClamped];
    UpdateRankData(m_IndexData[m_nCurrentNode].usIndexId);
    m_IndexList.ApplySelHighlight(m_nCurrentNode);
}

int KUiStrengthRank::CurrentBoardId() const
{
    return m_nCurrentNode >= 0 ? m_IndexData[m_nCurrentNode].usIndexId : 0;
}

// The lines are emptied first because AddRank appends. A usable cache entry is shown at once, and
// LoadRankIni itself then asks for news; without one the request goes out from here.
void KUiStrengthRank::UpdateRankData(int nID)
{
    m_RankData.clear();
    if (const auto pCache = g_OpenIniFile(TempFilePath()); pCache && LoadRankIni(*pCache, nID) == 1)
        return;
    SendGetRankToCore(nID);
}

// Unsigned subtraction survives the wrap: from 0xFFFFFF00 to 0x100 it gives 512. The index is not
// checked here, so callers make sure that m_nCurrentNode lies within m_LastGetTimes.
uint32_t KUiStrengthRank::SinceLastQuery() const
{
    // The clock is 32-bit: a difference of 64-bit times would be wrong once it has wrapped.
    return IR_GetCurrentTime() - static_cast<uint32_t>(m_LastGetTimes[m_nCurrentNode]);
}

int KUiStrengthRank::LoadRankIni(const KIniFile& file, int nID)
{
    const std::string section = std::to_string(nID);
    if (!file.IsSectionExist(section))
        return 0;
    const int n = file.GetInteger(section, "Count", 0);
    const int nVersion = file.GetInteger(section, "Version", 0);
    // A damaged entry is no cache: the server is asked.
    if (n < 1 || n > kLines)
        return 0;
    // All records are read before any is shown, so one that fails returns 0 without touching the
    // display.
    std::vector<KRankMessage> records(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (!file.GetStruct(section, std::to_string(i + 1), WritableRecordBytes(records[i])))
            return 0;
        records[i] = Bounded(records[i]);
    }
    AddRank(nID, records);
    // The cached lines already show, so a request that comes too soon is skipped without a
    // message. This one carries the cached version, while SendGetRankToCore sends 0.
    const bool bHasTimes = m_nCurrentNode >= 0 && m_nCurrentNode < static_cast<int>(m_LastGetTimes.size());
    if (g_pCoreShell && bHasTimes && SinceLastQuery() > kQueryPacingMs) {
        m_LastGetTimes[m_nCurrentNode] = IR_GetCurrentTime();
        g_pCoreShell->OperationRequest(GOI_QUERY_RANK_INFORMATION, static_cast<uintptr_t>(nID), nVersion);
    }
    return 1;
}

void KUiStrengthRank::SendGetRankToCore(int nID)
{
    // Without the core nothing can be asked, so no wait is shown either: past the pace it would read as a wait of
    // fewer than no seconds.
    if (m_nCurrentNode < 0 || m_nCurrentNode >= static_cast<int>(m_LastGetTimes.size()) || !g_pCoreShell)
        return;
    const uint32_t d = SinceLastQuery();
    if (d > kQueryPacingMs) {
        HideInformationBox();
        m_LastGetTimes[m_nCurrentNode] = IR_GetCurrentTime();
        g_pCoreShell->OperationRequest(GOI_QUERY_RANK_INFORMATION, static_cast<uintptr_t>(nID), 0);
        return;
    }
    // The wait is rounded up: 3500 ms left reads as 4 seconds. Exactly at the pace nothing is left
    // and it still reads 1, never 0.
    UIMessageBox2(
        FormatText("Thao tác quá nhanh. Vui lòng chọn lại sau %d giây"_tcvn, (kQueryPacingMs - d) / 1000 + 1));
}

// ---- Lines

void KUiStrengthRank::NewRankArrive(uintptr_t uParam, const KRankMessage* pRecords)
{
    // The low 16 bits are the board and the bits above them the version: 0x20005 is board 5,
    // version 2.
    const int nID = static_cast<int>(uParam & 0xFFFF);
    if (nID == 0 || !pRecords)
        return;
    std::array<KRankMessage, kLines> records;
    // Exactly kLines records are read, so the caller must supply that many, with empty ones for
    // missing places.
    for (int i = 0; i < kLines; ++i)
        records[i] = Bounded(pRecords[i]);
    m_RankData.clear();
    AddRank(nID, records);
    // Stored whether or not the board is on display: AddRank ignores a board the player has left,
    // but its lines still serve the next visit.
    StoreNewDataToTempFile(nID, kLines, records.data(), static_cast<int>(uParam >> 16));
}

void KUiStrengthRank::AddRank(int nID, std::span<const KRankMessage> records)
{
    KUiStrengthRank* pSelf = m_pSelf;
    if (!pSelf || pSelf->CurrentBoardId() != nID)
        return;
    for (const KRankMessage& record : records) {
        // A record without text becomes a line reading N/A, so the lines after it keep their
        // places.
        if (FieldText(record.szMsg).empty()) {
            KRankMessage missing;
            missing.usMsgLen = static_cast<uint16_t>(SetField(missing.szMsg, "N/A"));
            m_RankData.push_back(missing);
        } else {
            m_RankData.push_back(record);
        }
    }
    pSelf->ConstructRankView();
}

void KUiStrengthRank::ConstructRankView()
{
    // Every line is blanked first, so a board with fewer records leaves nothing of the previous
    // one below them.
    for (int i = 0; i < kLines; ++i) {
        m_RankText[i].SetText({});
        m_UnitText[i].SetText({});
    }
    const std::string_view unit = m_nCurrentNode >= 0 ? std::string_view(m_IndexData[m_nCurrentNode].szUnit) : "";
    const std::string_view luong = "lượng"_tcvn;
    for (size_t i = 0; i < m_RankData.size() && i < static_cast<size_t>(kLines); ++i) {
        const KRankMessage& line = m_RankData[i];
        // Shown whole: a value of 2^31 and above is no debt.
        const int64_t value = line.nValueAppend;
        std::string text;
        // Amounts in lượng are split at ten thousand: 9999 stays whole, 25300 reads 2 vạn 5300
        // lượng, and 20000 drops the zero rest and reads 2 vạn lượng. Any other unit just follows
        // the number.
        if (m_nCurrentNode < 0)
            text = FormatText("%d ", value);
        else if (unit != luong)
            text = FormatText("%d %s", value, unit);
        else if (static_cast<int32_t>(line.nValueAppend) <= 9999)
            text = FormatText("%d lượng"_tcvn, value);
        else if (const uint32_t r = line.nValueAppend % kTenThousand; r != 0)
            text = FormatText("%d vạn %d lượng"_tcvn, int64_t{line.nValueAppend / kTenThousand}, r);
        else
            text = FormatText("%d vạn lượng"_tcvn, int64_t{line.nValueAppend / kTenThousand});
        m_RankText[i].SetText(Cut(FieldText(line.szMsg)));
        m_UnitText[i].SetText(Cut(text));
    }
}

void KUiStrengthRank::ReleaseData()
{
    m_IndexData.clear();
    m_RankData.clear();
    // Must go to -1 along with m_IndexData, because CurrentBoardId and ConstructRankView index
    // that vector after testing for a negative value alone.
    m_nCurrentNode = -1;
    m_IndexList.Clear();
    m_RowNodes.clear();
    for (int i = 0; i < kLines; ++i) {
        m_RankText[i].SetText({});
        m_UnitText[i].SetText({});
    }
    m_nLastIndex = -1;
}
