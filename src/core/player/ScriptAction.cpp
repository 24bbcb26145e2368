// Each kind reads all that it needs before it tells anybody, so a message that is cut short has no effect.
#include "core/player/ScriptAction.h"

#include "base/text/KStrBase.h"
#include "base/text/Text.h"
#include "core/npc/Companion.h"
#include "core/npc/KNpcResNode.h"
#include "core/player/MapPin.h"
#include "core/player/PlayerShop.h"
#include "core/player/PlayerSupport.h"
#include "core/script/KTaskFuns.h"
#include "core/shell/KCore.h"
#include "core/world/KSubWorldSet.h"
#include "net/protocol/CompanionRecords.h"

int g_bUISelLastSelCount = 0;
bool g_bUISelItemToRepair = false;
int g_nUITRepairBColor = 0;
std::string g_szMouseContent;

// Reads a number as nine decimal digits, padded with zeros on the left, and answers the nCell-th
// group of nWidth digits, counted from 1 at the left. For 123456789, cell 2 of width 3 divides by
// 1000 and keeps three digits: 456. A negative number or a cell out of range gives 0, and digits
// above the ninth are dropped.
int GetCell(int nInVal, int nCell, int nWidth)
{
    constexpr int kDigits = 9;
    constexpr int kCellsByWidth[] = {0, 9, 4, 3, 2, 2, 2};
    constexpr int kPowersOfTen[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};
    if (nInVal < 0 || nWidth < 1 || nWidth >= std::ssize(kCellsByWidth) || nCell < 1 || nCell > kCellsByWidth[nWidth])
        return 0;
    // The second cells of widths 5 and 6 would end behind the ninth digit, so they take the last
    // digits instead and overlap the first cell: for width 5, 123456789 gives 12345 and 56789.
    return nInVal / kPowersOfTen[std::max(kDigits - nCell * nWidth, 0)] % kPowersOfTen[nWidth];
}

namespace {

using Action = PLAYER_SCRIPTACTION_SYNC;

std::string Filled(std::string text, std::string_view replacement)
{
    constexpr size_t kMaxReplacement = 79;
    return player::FillMarks(std::move(text), FieldText(replacement).substr(0, kMaxReplacement));
}

/// The id of a string resource, and so many bytes for its marks.
std::optional<std::string> ReadResource(ByteReader& content, int64_t nReplacementLength)
{
    const auto nId = content.Read<int32_t>();
    // The length may come straight from a message's parameter, so a negative one is refused before
    // it can turn into a huge size.
    const auto replacement = nId && nReplacementLength >= 0 ? content.ReadText(nReplacementLength) : std::nullopt;
    return replacement ? std::optional(Filled(g_GetStringRes(*nId), *replacement)) : std::nullopt;
}

/// A content that is one text.
std::optional<std::string> ReadText(const Action& action, ByteReader content)
{
    // With a resource, all that follows the four bytes of the id fills the marks: a content of 10
    // bytes leaves 6 for them.
    if (action.m_bParam1)
        return ReadResource(content, std::ssize(content.Rest()) - int64_t{sizeof(int32_t)});
    return std::string(content.ReadTerminatedText());
}

/// Answers the encoded length.
int SetEncoded(std::span<char> field, std::string_view text)
{
    // The text is cut to one byte less than the field before it is encoded, which leaves a place
    // for the terminator.
    return static_cast<int>(SetField(field, TEncodeTextCopy(text.substr(0, field.size() - 1))));
}

/// Takes the text before the next separator off `rest`, which becomes nothing when that was its last part.
std::string_view TakePart(std::optional<std::string_view>& rest)
{
    // `rest` must hold a value. With "|" as the separator, "a|" gives "a" and leaves an empty
    // text, so one more empty part follows; "a" gives "a" and leaves nothing.
    const size_t nEnd = rest->find(SCRIPTACTION_SEPARATOR);
    const std::string_view part = rest->substr(0, nEnd);
    rest = nEnd != std::string_view::npos ? std::optional(rest->substr(nEnd + 1)) : std::nullopt;
    return part;
}

// ---- Dialogues

std::optional<KUiQuestionAndAnswer> ReadDialog(const Action& action, ByteReader content)
{
    const bool bPictured = action.m_bUIId == UI_SAYITEM || action.m_bUIId == UI_SAYMAP;
    KUiQuestionAndAnswer dialog;
    std::optional<std::string_view> rest;
    if (action.m_bParam1) {
        // The pictured kinds use the whole parameter as the length of the replacement, the others
        // only its last three digits. A parameter of 45006 reads as 000045006: 6 bytes for the
        // marks here, and 45 in the middle cell, which ShowDialog passes to the window.
        const auto question = ReadResource(content, bPictured ? action.m_nParam : GetCell(action.m_nParam, 3, 3));
        if (!question)
            return std::nullopt;
        dialog.QuestionLen = SetEncoded(dialog.Question, *question);
        // The question's end is known, so a separator behind it is optional.
        if (const std::string_view answers = content.ReadTerminatedText(); !answers.empty())
            rest = answers.substr(answers.starts_with(SCRIPTACTION_SEPARATOR) ? 1 : 0);
    } else {
        rest = content.ReadTerminatedText();
        dialog.QuestionLen = SetEncoded(dialog.Question, TakePart(rest));
    }

    // Ends at the announced number or at the last part of the text, whichever comes first, so
    // there may be fewer answers than m_bOptionNum says.
    while (rest && dialog.AnswerCount() < action.m_bOptionNum) {
        KUiAnswer& answer = dialog.Answer.emplace_back();
        const auto nLength = static_cast<int>(SetField(answer.AnswerText, TakePart(rest)));
        answer.AnswerLen = bPictured ? nLength : -1;
    }
    return dialog;
}

// Tries every part of action 3 before those of action 0, and the first sprite with a file name
// wins. The result is reached through the shared NpcSet.m_TempRes, so it must be used before that
// is initialised again; FindPortrait takes what it needs at once.
const SPR_INFO* FindPortraitSprite(int nNpcSetting)
{
    constexpr int kParts = 16;
    constexpr int kActions[] = {3, 0};

    KNpcRes& res = NpcSet.m_TempRes;
    if (!res.Init(0, g_NpcSetting.GetCell(nNpcSetting + 2, "NpcResType"), true) || !res.m_pcResNode)
        return nullptr;
    for (const int nAction : kActions) {
        for (int nPart = 0; nPart < kParts; ++nPart) {
            const SPR_INFO* pSprite = res.m_pcResNode->GetSprInfo(nPart, nAction, 0);
            if (pSprite && !pSprite->szFileName.empty())
                return pSprite;
        }
    }
    return nullptr;
}

// The first five of the nine digits are the number and the sixth is the type. 1231000 reads as
// 001231000: number 123 of type 1, whose file is the "Avatar" entry "123". For type 0 the file
// comes from an NPC's sprite, and MaxFrame covers one direction: 64 frames in 8 directions give 8.
// Number 0 leaves the file unset.
KUiNpcSpr FindPortrait(int nParam)
{
    const int nNumber = GetCell(nParam, 1, 5);
    KUiNpcSpr portrait{.MaxFrame = 1,
                       .bType = static_cast<uint8_t>(GetCell(nParam, 6, 1)),
                       .nImgNumber = static_cast<uint16_t>(nNumber)};
    if (nNumber == 0)
        return portrait;
    if (portrait.bType != 0) {
        SetField(portrait.ImageFile, g_OtherSetting.GetString("Avatar", std::to_string(nNumber)));
    } else if (const SPR_INFO* pSprite = FindPortraitSprite(nNumber)) {
        SetField(portrait.ImageFile, pSprite->szFileName);
        // A sprite without directions would divide by zero, and one without frames would show none.
        portrait.MaxFrame =
            static_cast<uint16_t>(std::max(pSprite->nTotalFrames / std::max(pSprite->nTotalDirs, 1), 1));
    }
    return portrait;
}

void ShowDialog(const Action& action, ByteReader content)
{
    if (content.AtEnd() || (action.m_bUIId == UI_SAYITEM && action.m_bOptionNum == 0))
        return;
    const auto dialog = ReadDialog(action, content);
    if (!dialog)
        return;

    // Takes the number of answers really read, not the announced one, and is set before the window
    // hears of the dialogue.
    g_bUISelLastSelCount = dialog->AnswerCount();
    switch (action.m_bUIId) {
    case UI_SAYNEW:
        CoreDataChanged(GDCNI_SAYNEW_CHOOSE, ParamOf(*dialog), ParamOf(FindPortrait(action.m_nParam)));
        break;
    case UI_SAYITEM: CoreDataChanged(GDCNI_SAYNEW_CHOOSE, ParamOf(*dialog)); break;
    case UI_SAYMAP: CoreDataChanged(GDCNI_SAYSPEC_SYNC, ParamOf(*dialog)); break;
    default: CoreDataChanged(GDCNI_QUESTION_CHOOSE, ParamOf(*dialog), GetCell(action.m_nParam, 2, 3));
    }
}

/// Each sentence is followed by a separator and by a flag, '0' unless the sentence is the number of a resource.
void ShowSentences(const Action& action, ByteReader content)
{
    std::vector<KUiInformationParam> sentences(action.m_bOptionNum);
    if (sentences.empty())
        return;

    std::optional<std::string_view> rest = content.ReadTerminatedText();
    for (KUiInformationParam& sentence : sentences) {
        const std::string_view part = TakePart(rest);
        // A sentence without a separator or a flag behind it drops the whole message, as nothing
        // is shown until all are read. Two sentences arrive as "Hi|0Bye|0", with "|" as the
        // separator: "Hi" is taken, its flag is removed below, and "Bye" is next.
        if (!rest || rest->empty())
            return;
        const std::string text = rest->starts_with('0') ? std::string(part) : g_GetStringRes(g_Atoi(part));
        sentence.nInforLen = static_cast<int16_t>(SetEncoded(sentence.sInformation, text));
        rest->remove_prefix(1);
    }
    // Only the last sentence can ask for the confirmation, so it comes once, at the end of the
    // talk.
    sentences.back().bNeedConfirmNotify = action.m_nParam == 1;
    CoreDataChanged(GDCNI_SPEAK_WORDS, ParamOf(sentences.data()), std::ssize(sentences));
}

void AskForText(const Action& action, ByteReader content, QUESTION_STYLE eStyle)
{
    if (const auto title = ReadText(action, content)) {
        // There are no options to count here; the typed text counts as the one answer.
        g_bUISelLastSelCount = 1;
        CoreDataChanged(GDCNI_QUESTION_CHOOSE, TextParam(*title), eStyle);
    }
}

void AskForRepairChoice(const Action& action, ByteReader content)
{
    // No window is notified: these three globals are the whole result.
    g_bUISelItemToRepair = true;
    g_nUITRepairBColor = action.m_nParam;
    g_szMouseContent = content.ReadTerminatedText();
}

// ---- Notes and messages

void AddNote(const Action& action, ByteReader content)
{
    if (const auto text = ReadText(action, content)) {
        KMissionRecord note{.uValue = static_cast<uint32_t>(action.m_nParam)};
        note.nContentLen = SetEncoded(note.sContent, *text);
        CoreDataChanged(GDCNI_MISSION_RECORD, ParamOf(note));
    }
}

void ShowMessage(const Action& action, ByteReader content)
{
    if (const auto text = ReadText(action, content))
        ShowSystemNotice(*text, SMT_PLAYER, SMCT_CLICK);
}

/// The content is a resource's id, the extra data and the text for its marks; or else a text and the extra data.
void ShowNews(const Action& action, ByteReader content)
{
    // Indexed by m_bOptionNum, so a further kind needs its size at the place of its number. A
    // number beyond the table is ignored.
    constexpr size_t kExtraSizes[] = {0, sizeof(KNewsCount::nCount), sizeof(SYSTEMTIME)};
    if (action.m_bOptionNum >= std::size(kExtraSizes))
        return;
    const size_t nExtraSize = kExtraSizes[action.m_bOptionNum];
    // This one test covers the unchecked reads below. A SYSTEMTIME takes 16 bytes, so with a
    // resource's id at least 20 must be there.
    if (content.Size() < nExtraSize + (action.m_bParam1 ? sizeof(int32_t) : 0))
        return;

    // The plain text takes everything but the extra data, which leaves nothing behind that data
    // for the marks, so Filled then keeps them. With a resource only the id is read here, and the
    // text for the marks follows the extra data.
    std::string text = action.m_bParam1 ? g_GetStringRes(*content.Read<int32_t>())
                                        : std::string(FieldText(*content.ReadText(content.Size() - nExtraSize)));
    const ByteReader extra(*content.ReadBytes(nExtraSize));
    KNewsMessage news{.nType = action.m_bOptionNum};
    news.nMsgLen = SetEncoded(news.sMsg, Filled(std::move(text), content.ReadTerminatedText()));

    // The first of the nine digits picks the ticker: 99999999 goes to the first, 100000000 to the
    // second.
    const unsigned uTicker = GetCell(action.m_nParam, 1, 1) == 0 ? GDCNI_NEWS_MESSAGE : GDCNI_NEWS_MESSAGE2;
    if (news.nType == NEWSMESSAGE_COUNTING)
        CoreDataChanged(uTicker, ParamOf(news), ParamOf(KNewsCount{.nCount = *extra.Peek<int32_t>()}));
    else if (news.nType == NEWSMESSAGE_TIMEEND)
        CoreDataChanged(uTicker, ParamOf(news), ParamOf(*extra.Peek<SYSTEMTIME>()));
    else
        CoreDataChanged(uTicker, ParamOf(news));
}

void ShowNpcSpeech(const Action& action, ByteReader content)
{
    // With a resource, m_bOptionNum gives the length of the replacement; otherwise the content is
    // read as a plain text.
    const auto text = action.m_bParam1 ? ReadResource(content, action.m_bOptionNum) : ReadText(action, content);
    KNpc* pSpeaker = player::FindNpc(static_cast<uint32_t>(action.m_nParam));
    // A speaker who is not around silences the channel line too, as both the name and the balloon
    // are the NPC's.
    if (!text || !pSpeaker)
        return;
    // The colour tag is added before the cut, so it uses up part of the allowed length.
    const std::string line = player::EncodeLine("<color=white>" + *text, player::kMaxChatLength);
    pSpeaker->SetChatInfo(pSpeaker->Name, line);
    ClientCallback().ChannelMessageArrival(IClientCallback::kSystemChannel, pSpeaker->Name, line, true, 0);
}

void PlayMusic(ByteReader content)
{
    constexpr size_t kMaxLength = 1200;
    // A longer content is ignored, not cut, since part of it could mean something else.
    if (content.Size() <= kMaxLength)
        g_SubWorldSet.m_cMusic.ScriptPlay(content.ReadTerminatedText());
}

// ---- The task guide

struct GuidePoint {
    int32_t nMap;
    int32_t nX;
    int32_t nY;
};

void StartGuide(const VTaskGuide& task)
{
    VSimpleTaskGuide route{.nMoveType = task.nMoveType};
    // The counter is a reference to nPosNum, so the number of points is right when the loop ends.
    // A route stops at its first map 0: maps 5, 5, 0, 7 give two points. Other move types copy all
    // MAX_GUIDE_POINTS entries, zeros included.
    for (int& i = route.nPosNum; i < MAX_GUIDE_POINTS && (task.nMoveType != WAYGUIDE_ROUTE || task.nMap[i] != 0); ++i) {
        route.nMap[i] = task.nMap[i];
        route.nMapX[i] = task.nMapX[i];
        route.nMapY[i] = task.nMapY[i];
    }
    OperationRequest(GOI_WAYGUIDE, ParamOf(route), 0);
}

/// The content is a length, that much text, the count of the points, the move type and the points.
void ShowTaskGuide(const Action& action, ByteReader content)
{
    const auto nLength = content.Read<uint32_t>();
    const auto text = nLength ? content.ReadText(*nLength) : std::nullopt;
    const auto nPoints = content.Read<int32_t>();
    const auto nMoveType = content.Read<int32_t>();
    // A negative count reads as no points. A failed read is not handled at once; the test below
    // turns the message away before anything is shown.
    const auto points = content.ReadArray<GuidePoint>(std::max(nPoints.value_or(0), 0));
    if (!text || !nMoveType || !points)
        return;

    // The parameter packs three values into nine digits. 120101045 holds the string id 1201 in its
    // first four, bDone 1 in the next two and the task id 45 in the last three.
    VTaskGuide task{.nTabNum = action.m_bOptionNum,
                    .nTaskCell = action.m_bParam1,
                    .nTaskID = static_cast<uint16_t>(GetCell(action.m_nParam, 3, 3)),
                    .bDone = static_cast<uint8_t>(GetCell(action.m_nParam, 3, 2)),
                    .nMoveType = *nMoveType};
    for (size_t i = 0; i < std::min<size_t>(points->size(), MAX_GUIDE_POINTS); ++i) {
        const GuidePoint& point = (*points)[i];
        // A negative map marks an errand, which is passed on by itself. Its index in the task is
        // skipped, not closed up, so later points keep their positions.
        if (point.nMap < 0) {
            CoreDataChanged(GDCNI_ITEM_DATA_ARRIVE, ParamOf(point), ITEM_DATA_ERRAND);
            continue;
        }
        task.nMap[i] = point.nMap;
        task.nMapX[i] = point.nX;
        task.nMapY[i] = point.nY;
    }

    const int nStringId = GetCell(action.m_nParam, 1, 4);
    // With a string id the received text only fills the marks of that string; with 0 it is the
    // content itself.
    const std::string words = nStringId ? Filled(g_GetStringTask(nStringId), *text) : std::string(FieldText(*text));
    task.nContentLen = static_cast<int>(SetField(task.szContent, player::EncodeLine(words, sizeof task.szContent - 1)));

    // A task with a tab goes to the task window; tab 0 starts the guide at once.
    if (task.nTabNum != 0)
        CoreDataChanged(GDCNI_ITEM_DATA_ARRIVE, ParamOf(task), ITEM_DATA_TASK_GUIDE);
    else
        StartGuide(task);
}

// ---- Contents that others read

void PassOn(unsigned uDataId, ByteSpan content)
{
    // Hands over a pointer into the received message, not a copy, so it is good only as long as
    // the message's bytes are.
    CoreDataChanged(uDataId, ParamOf(content.data()), std::ssize(content));
}

void ServeCompanion(ByteReader content)
{
    // Only a peek, so that every receiver gets the content whole, header included. Vitals and
    // looks stay in the core; anything else, even a content too short for a header, goes to the
    // window.
    const auto header = content.Peek<CPN_UI_HDR>();
    if (header && header->byCmd == CPN_UI_VITALS{}.Hdr.byCmd)
        CpnClientSetVitals(content.Whole());
    else if (header && header->byCmd == CPN_UI_LOOK{}.Hdr.byCmd)
        CpnClientSetLook(content.Whole());
    else
        PassOn(GDNI_SEND_COMPANION, content.Whole());
}

void ServeContent(const Action& action, ByteReader content)
{
    switch (action.m_bUIId) {
    case UI_SELECTDIALOG:
    case UI_SAYNEW:
    case UI_SHOWPRIZE:
    case UI_GIVE:
    case UI_GLASS:
    case UI_SAYITEM:
    case UI_SAYMAP: ShowDialog(action, content); break;
    case UI_TALKDIALOG: ShowSentences(action, content); break;
    case UI_NOTEINFO: AddNote(action, content); break;
    case UI_MSGINFO: ShowMessage(action, content); break;
    case UI_NEWSINFO: ShowNews(action, content); break;
    case UI_PLAYMUSIC: PlayMusic(content); break;
    case UI_GETSTRING: AskForText(action, content, QUESTION_GETSTRING); break;
    case UI_SIGNET_UP: AskForText(action, content, QUESTION_SIGNET); break;
    case UI_NPC_TALK: ShowNpcSpeech(action, content); break;
    case UI_TASKGUIDE: ShowTaskGuide(action, content); break;
    case UI_SELREPAIRITEM: AskForRepairChoice(action, content); break;
    case UI_MAIL: PassOn(GDNI_SEND_MAILBOX, content.Whole()); break;
    case UI_AUC: CoreDataChanged(GDNI_SEND_AUC, TextParam(std::string(content.ReadTerminatedText()))); break;
    case UI_CHOTROI: PassOn(GDNI_SEND_CHOTROI, content.Whole()); break;
    case UI_LIMITSHOP: PassOn(GDNI_SEND_LIMITSHOP, content.Whole()); break;
    case UI_COMPANION: ServeCompanion(content); break;
    case UI_MAPPIN: MapPinClientRecv(content.Whole()); break;
    case UI_PSHOP: PShopClientRecv(content.Whole()); break;
    default: break;
    }
}

// For a kind that is not listed, UI_MAIL for one, a length out of range drops the message instead.
bool IsCutToBuffer(uint8_t byUi)
{
    return byUi == UI_COMPANION || byUi == UI_CHOTROI || byUi == UI_LIMITSHOP || byUi == UI_PSHOP;
}

/// The kinds that have no content, and so no use for its length. False for any other.
bool ServeSignal(const Action& action)
{
    switch (action.m_bUIId) {
    case UI_OPENTONGUI: CoreDataChanged(GDCNI_OPEN_TONG_CREATE_SHEET); return true;
    case UI_TUT:
        CoreDataChanged(GDCNI_TUT, ParamOf(KUiTutorialInfo{action.m_bParam1, action.m_bOptionNum, action.m_nParam}));
        return true;
    case UI_TRAINOFF: CoreDataChanged(GNID_START_TRAINOFF, 0, action.m_bOptionNum); return true;
    case UI_OPEN_MASKITEM:
        if (action.m_bOptionNum == 1)
            CoreDataChanged(GNID_OPENMASKITEN_GUI, action.m_bParam1);
        // Served whatever the option is, so a value other than 1 ends here and is not tried as a
        // content.
        return true;
    case UI_EBOOK_GOLD: CoreDataChanged(GNID_OPENCAMNANG_GUI); return true;
    default: return false;
    }
}

} // namespace

void KPlayer::OnScriptAction(ByteReader message)
{
    const auto action = message.Read<Action>();
    // Signals are served before the length is looked at, so a meaningless m_nBufferLen does not
    // hold them back.
    if (!action || ServeSignal(*action))
        return;

    int nLength = action->m_nBufferLen;
    // These windows read at most a buffer's worth of a longer content, and nothing of a negative one.
    if (IsCutToBuffer(action->m_bUIId))
        nLength = std::clamp(nLength, 0, MAX_SCRIPTACTION_CONTENT);
    if (nLength < 0 || nLength > MAX_SCRIPTACTION_CONTENT)
        return;
    // The length has been checked against the limit, not against what arrived; when fewer bytes
    // are there, nothing is served. Bytes beyond the length stay out of the handlers' reach.
    if (const auto content = message.ReadBytes(nLength))
        ServeContent(*action, ByteReader(*content));
}
