// What the sample's people say, as a new player hears it: each person's question and the questions that each of its
// answers leads to, on every map that the answers take the player to, as a newcomer, as a pupil ready to leave the
// school and as one who left it: some people say other things to each. The dialogue boxes break their lines at
// whatever letter reaches the edge, so every text is written to break at blanks for its box.
#include "base/settings/KIniFile.h"
#include "base/text/CodePage.h"
#include "base/text/Text.h"
#include "net/protocol/ClientCommands.h"
#include "net/protocol/ProtocolIds.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/Send.h"
#include "testbed/server/SampleGame.h"
#include "testbed/server/SampleSchool.h"
#include "tests/support/SampleFonts.h"
#include "tests/support/core/SampleGameFixture.h"
#include "widgets/list/MessageLayout.h"

#include <fmt/format.h>

#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace {

using namespace testbed;

/// A dialogue box's text list, as the sample's scheme sizes it.
struct TextBox {
    int nWidth = 0;
    int nFontSize = 0;
};

class SampleDialogues : public SampleGameFixture {
protected:
    void SetUp() override
    {
        StartCore();
        JoinAsClient({.Name = "Mai", .Gender = 1}, [this](ByteSpan message) {
            if (message[0] == s2c_scriptaction && message.size() >= sizeof(PLAYER_SCRIPTACTION_SYNC)) {
                PLAYER_SCRIPTACTION_SYNC sync{};
                std::memcpy(&sync, message.data(), sizeof(sync));
                if (sync.m_bUIId == UI_SAYNEW || sync.m_bUIId == UI_SELECTDIALOG)
                    m_asked.push_back({sync.m_bUIId, sync.m_bOptionNum,
                                       std::string(message.begin() + sizeof(PLAYER_SCRIPTACTION_SYNC), message.end())});
            }
        });
    }

    /// The player, beside the person, speaks to him; what he is asked is in m_asked.
    void SpeakTo(const Creature& creature)
    {
        m_pHero->mapId = creature.mapId;
        m_pHero->at = creature.at;
        m_asked.clear();
        SendToServer(PLAYER_DIALOG_NPC_COMMAND{.nNpcId = creature.id});
        Play(2);
    }

    TextBox BoxOf(uint8_t byUi)
    {
        const auto [file, section] =
            byUi == UI_SAYNEW ? std::pair("SayNew.ini", "Info") : std::pair("UiSay.ini", "InfoText");
        KIniFile ini;
        EXPECT_TRUE(ini.Load(fmt::format(R"(\Ui\Ui3\{})", file)));
        return {ini.GetInteger(section, "Width", 0), ini.GetInteger(section, "Font", 0)};
    }

    struct Asked {
        uint8_t byUi;
        int nAnswers;
        std::string content; ///< The question, then each answer after a separator.
    };

    SampleFonts m_fonts;
    std::vector<Asked> m_asked;
};

/// Where the line breaks of `text` fall inside a word, in the box.
std::vector<std::string> CutWords(std::string_view question, const TextBox& box)
{
    const std::string encoded = TEncodeTextCopy(question);
    const MsgLayout layout = LayOutMessage(encoded, {box.nWidth, box.nFontSize});
    std::string plain = encoded;
    TRemoveCtrlInEncodedText(plain);
    std::vector<std::string> cuts;
    size_t at = 0;
    for (size_t r = 0; r < layout.runs.size(); ++r) {
        bool bBroken = false;
        for (; at < plain.size() && plain[at] == '\n'; ++at)
            bBroken = true;
        at += layout.runs[r].text.size();
        if (r == 0 || bBroken || layout.runs[r].nLine == layout.runs[r - 1].nLine)
            continue;
        const std::string& before = layout.runs[r - 1].text;
        const std::string& after = layout.runs[r].text;
        if (!before.empty() && !after.empty() && before.back() != ' ' && after.front() != ' ')
            cuts.push_back(fmt::format("\"{}\" / \"{}\"", Tcvn3ToUtf8(before), Tcvn3ToUtf8(after)));
    }
    return cuts;
}

TEST_F(SampleDialogues, EveryQuestionBreaksAtBlanksInItsBox)
{
    Play(5);
    const std::map<uint8_t, TextBox> boxes = {{UI_SAYNEW, BoxOf(UI_SAYNEW)}, {UI_SELECTDIALOG, BoxOf(UI_SELECTDIALOG)}};
    ASSERT_GT(boxes.at(UI_SAYNEW).nWidth, 0);
    ASSERT_GT(boxes.at(UI_SELECTDIALOG).nWidth, 0);

    // Each person, and each answer of theirs once. The player stands beside the person first: what an answer says may
    // depend on the place, never on the way there.
    struct Kind {
        int level;
        ActorCamp camp;
    };
    const Kind kinds[] = {
        {m_pHero->level, m_pHero->camp}, {kSchoolLeavingLevel, m_pHero->camp}, {kSchoolLeavingLevel + 10, kFreeCamp}};
    std::set<std::string> heard;
    int nQuestions = 0;
    for (const Kind& kind : kinds)
        for (const Creature& creature : m_game.Creatures()) {
            if (creature.kind == kMonsterKind)
                continue;
            int nAnswers = 1;
            for (int nAnswer = -1; nAnswer < nAnswers; ++nAnswer) {
                // An answer may change what the player is (leaving the school does): each one is heard as the kind
                // asks.
                m_pHero->level = kind.level;
                m_pHero->camp = kind.camp;
                SpeakTo(creature);
                if (m_asked.empty())
                    break;
                nAnswers = m_asked.back().nAnswers;
                if (nAnswer >= 0) {
                    SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = static_cast<uint8_t>(nAnswer)});
                    Play(20);
                }
                for (const Asked& asked : m_asked) {
                    const std::string question = asked.content.substr(0, asked.content.find(SCRIPTACTION_SEPARATOR));
                    if (!heard.insert(question).second)
                        continue;
                    ++nQuestions;
                    for (const std::string& cut : CutWords(question, boxes.at(asked.byUi)))
                        ADD_FAILURE() << Tcvn3ToUtf8(question) << "\n  breaks in a word: " << cut;
                }
            }
        }
    EXPECT_GT(nQuestions, 5) << "the people were heard";
}

TEST_F(SampleDialogues, EachPersonGreetsInWordsOfHisOwn)
{
    Play(5);
    // Whom each greeting's first line was heard from: a line that two people say was written for one of them.
    std::map<std::string, std::set<std::string>> speakers;
    for (const Creature& creature : m_game.Creatures()) {
        if (creature.kind == kMonsterKind)
            continue;
        SpeakTo(creature);
        if (m_asked.empty())
            continue;
        const std::string& content = m_asked.front().content;
        speakers[content.substr(0, content.find_first_of("\n" + std::string(1, SCRIPTACTION_SEPARATOR)))].insert(
            creature.name);
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = static_cast<uint8_t>(m_asked.front().nAnswers - 1)});
        Play(20);
    }
    ASSERT_GT(speakers.size(), 5u) << "the people were heard";
    for (const auto& [line, names] : speakers) {
        if (names.size() > 1)
            ADD_FAILURE() << "\"" << Tcvn3ToUtf8(line) << "\" is said by " << names.size() << " people";
    }
}

TEST_F(SampleDialogues, TheGameMenusHandOverBreaksAtBlanksInItsBox)
{
    Play(5);
    const TextBox box = BoxOf(UI_SAYNEW);
    bool bTrainedToday = false;
    m_game.SetTrainedToday([&](const std::string&) { return bTrainedToday; });
    // A fresh day, one whose hand-over is used, and one with a token's hand-over left.
    for (const auto& [bTrained, nExtra] : {std::pair(false, 0), std::pair(true, 0), std::pair(true, 1)}) {
        bTrainedToday = bTrained;
        m_pHero->extraHandOvers = nExtra;
        m_asked.clear();
        m_game.Receive(*m_pHero, Bytes{c2s_offline});
        Play(2);
        ASSERT_EQ(m_asked.size(), 1u);
        const std::string question = m_asked[0].content.substr(0, m_asked[0].content.find(SCRIPTACTION_SEPARATOR));
        for (const std::string& cut : CutWords(question, box))
            ADD_FAILURE() << Tcvn3ToUtf8(question) << "\n  breaks in a word: " << cut;
        SendToServer(PLAYER_SELECTUI_COMMAND{.nSelectIndex = 1});
        Play(2);
    }
}

} // namespace
