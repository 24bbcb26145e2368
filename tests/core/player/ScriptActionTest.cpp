/*
 * Feeds hand-built server script messages to KPlayer::OnScriptAction and checks the notifications,
 * drawings and replies that come out. Run wraps content bytes in a header with matching lengths by
 * way of Message, so the test for a wrong length calls the handler itself. Results are read from
 * state the fixture holds: the notification handler, the recorded notifications and the sent
 * bytes. The pin and stall tests go on to painting, moves and confirmations, and both features end
 * as soon as the hero's id changes. GetCell is checked apart from all this, by a plain table.
 */
#include "core/player/MapPin.h"
#include "core/player/PlayerShop.h"
#include "core/world/KSubWorld.h"
#include "host/app/Clock.h"
#include "tests/core/player/PlayerFixture.h"

using testbed::kArrival;

class ScriptActionTest : public PlayerFixture {
protected:
    ScriptActionTest()
    {
        m_store.Put(R"(\settings\StringResource.txt)", "First\n#s and #s\n");
        m_store.Put(R"(\settings\TaskString.txt)", "Find #s\n");
    }

    static Bytes Message(PLAYER_SCRIPTACTION_SYNC head, ByteSpan content)
    {
        head.m_nBufferLen = static_cast<int32_t>(content.size());
        // The protocol length leaves out the first byte of the message, hence the minus one;
        // m_nBufferLen counts the content alone.
        head.m_wProtocolLong = static_cast<uint16_t>(sizeof head + content.size() - 1);
        return ByteWriter().Write(head).WriteBytes(content).Take();
    }

    static void Run(PLAYER_SCRIPTACTION_SYNC head, ByteSpan content)
    {
        KPlayer::OnScriptAction(ByteReader(Message(head, content)));
    }

    /// Keeps a copy of the record of a notification.
    template <typename Record>
    void Catch(unsigned uDataId, std::optional<Record>& record)
    {
        // The handler replaces any earlier one and holds the record by reference, so the caller's
        // optional must outlive every message run after this. Later matches overwrite earlier
        // ones.
        m_onNotify = [uDataId, &record](const Notification& notification) {
            if (notification.uDataId == uDataId)
                record = ParamRef<Record>(notification.uParam);
            return 0;
        };
    }

    static Bytes TaskGuide()
    {
        // The text is preceded by its length, 2 for "Go". The last six numbers are two points of
        // map, x and y: (-1, 5, 6) and (3, 70, 80).
        return ByteWriter().Write(2).WriteText("Go").Write(std::array{2, 1, -1, 5, 6, 3, 70, 80}).Take();
    }
};

// A value is read as nine digits with leading zeros, and cells are counted from the left, starting
// at 1. So 1234567 is 001234567 and its third cell of three digits is 567, while 1987654321 loses
// its tenth digit and starts at 9.
TEST(GetCell, CutsTheLastNineDigits)
{
    // Nine digits hold no two full cells of five or six, so the second one is taken from the right
    // end and overlaps the first: 987654321 gives 98765 and 54321. A fifth cell of two digits does
    // not exist and gives 0, as does a negative value.
    const std::array<int, 4> cases[] = {{1234567, 3, 3, 567},
                                        {1234567, 2, 3, 234},
                                        {1234567, 6, 1, 4},
                                        {1987654321, 1, 5, 98765},
                                        {1987654321, 2, 5, 54321},
                                        {1987654321, 2, 6, 654321},
                                        {1987654321, 4, 2, 32},
                                        {1987654321, 5, 2, 0},
                                        {-5, 9, 1, 0},
                                        {5, 1, 7, 0}};
    for (const auto [nValue, nCell, nWidth, nExpected] : cases)
        EXPECT_EQ(GetCell(nValue, nCell, nWidth), nExpected) << nValue << ' ' << nCell << ' ' << nWidth;
}

TEST_F(ScriptActionTest, ADialogueHasALiteralOrAStoredQuestion)
{
    std::optional<KUiQuestionAndAnswer> dialog;
    Catch(GDCNI_QUESTION_CHOOSE, dialog);

    // The byte \036 separates the question from the answers. The head announces five options but
    // the content has two, and the count follows the content.
    Run({.m_bOptionNum = 5, .m_nParam = 2000}, AsBytes("Where?\036North\036South"));
    ASSERT_TRUE(dialog);
    EXPECT_STREQ(dialog->Question, "Where?");
    ASSERT_EQ(dialog->AnswerCount(), 2);
    EXPECT_STREQ(dialog->Answer[1].AnswerText, "South");
    EXPECT_EQ(g_bUISelLastSelCount, 2);
    EXPECT_EQ(m_notifications.back().nParam, QUESTION_GIVE);

    // With m_bParam1 set the content starts with a line number, here 2, and m_nParam is the length
    // of the argument, so "a#s" is split from the answer "Yes". The argument goes into both places
    // of "#s and #s", and the #s it brings along is not filled again.
    Run({.m_bOptionNum = 1, .m_bParam1 = 1, .m_nParam = 3}, ByteWriter().Write(2).WriteText("a#sYes").View());
    EXPECT_STREQ(dialog->Question, "a#s and a#s");
    EXPECT_STREQ(dialog->Answer.at(0).AnswerText, "Yes");
}

TEST_F(ScriptActionTest, SentencesAreShownAllOrNone)
{
    Texts sentences;
    m_onNotify = [&](const Notification& notification) {
        // Each sentence is copied with its own length, so the expected texts show exactly what was
        // passed on.
        for (const auto& sentence : ParamArray<KUiInformationParam>(notification.uParam, notification.nParam))
            sentences.emplace_back(sentence.sInformation, sentence.nInforLen);
        return 0;
    };
    // A sentence is its text, the byte \036 and a flag: 0 for literal text, 1 for a stored line
    // number. "Cut" lacks its end, so "Hello" is held back too. In the second message "1" with
    // flag 1 becomes the stored line "First".
    Run({.m_bUIId = UI_TALKDIALOG, .m_bOptionNum = 2}, AsBytes("Hello\0360Cut"));
    Run({.m_bUIId = UI_TALKDIALOG, .m_bOptionNum = 2}, AsBytes("Hello\03601\0361"));
    EXPECT_EQ(sentences, (Texts{"Hello", "First"}));
}

TEST_F(ScriptActionTest, ATaskGuideUnpacksItsNumbersAndPoints)
{
    VTaskGuide task;
    m_onNotify = [&](const Notification& notification) {
        // Two notifications share the same id here, so the record is picked by nParam; reading the
        // other one as a VTaskGuide would be wrong.
        if (notification.nParam == ITEM_DATA_TASK_GUIDE)
            task = ParamRef<VTaskGuide>(notification.uParam);
        return 0;
    };
    // The task id is the last three digits of m_nParam, 234 out of 1234. The map of -1 in the
    // first point arrives as 0.
    Run({.m_bUIId = UI_TASKGUIDE, .m_bOptionNum = 1, .m_nParam = 1'234}, TaskGuide());

    EXPECT_EQ(CountNotifications(GDCNI_ITEM_DATA_ARRIVE), 2);
    EXPECT_STREQ(task.szContent, "Go");
    EXPECT_EQ(std::tuple(task.nTaskID, task.bDone, task.nMap[0], task.nMap[1], task.nMapY[1]),
              std::tuple(234, 1, 0, 3, 80));
}

// There are no expectations: the test passes if no combination crashes. Run keeps the header
// lengths in step with each cut, so what is tried here is content that ends in the middle of its
// own fields.
TEST_F(ScriptActionTest, EveryKindIsHarmlessCutAtEveryLength)
{
    const Bytes contents[] = {TaskGuide(),    ByteWriter().Write(2).WriteText("ab\0361c\0360<color=red>d").Take(),
                              Bytes(100, 1),  Bytes(100, 3),
                              Bytes(40, 7),   Bytes(40, 10),
                              Bytes(40, 0xFF)};
    // The upper bound goes one past UI_PSHOP to include a kind beyond it.
    for (uint8_t nKind = 0; nKind <= UI_PSHOP + 1; ++nKind) {
        for (const int nParam : {3, int{kPlayerId}, 10'000, INT32_MAX, -1}) {
            // The six variants pair option counts 0, 1 and 2 with both values of m_bParam1.
            for (uint8_t nVariant = 0; nVariant < 6; ++nVariant) {
                const PLAYER_SCRIPTACTION_SYNC head{.m_bUIId = nKind,
                                                    .m_bOptionNum = uint8_t(nVariant / 2),
                                                    .m_bParam1 = uint8_t(nVariant % 2),
                                                    .m_nParam = nParam};
                for (const Bytes& content : contents) {
                    for (size_t nLength = 0; nLength <= content.size(); ++nLength)
                        Run(head, std::span(content).first(nLength));
                }
                Run(head, Bytes(MAX_SCRIPTACTION_CONTENT, 'x'));
                // Drops what the messages recorded, so that it does not pile up over the
                // combinations.
                ClearRecords();
            }
        }
    }
}

TEST_F(ScriptActionTest, AContentThatIsShorterThanItsLengthIsDropped)
{
    for (const UIInfo eKind : {UI_SELECTDIALOG, UI_MSGINFO, UI_MAIL, UI_COMPANION}) {
        const Bytes whole = Message({.m_bUIId = eKind}, AsBytes("Hello"));
        // The cuts run from an empty message to one that lacks only its last byte, so the header
        // itself is cut too. The whole message is left out because it would be accepted.
        for (auto end = whole.begin(); end != whole.end(); ++end)
            KPlayer::OnScriptAction(ByteReader(Bytes(whole.begin(), end)));
    }
    EXPECT_TRUE(m_notifications.empty());
}

TEST_F(ScriptActionTest, APinIsDrawnForTheCharacterThatReceivedIt)
{
    const MAPPIN_SYNC pin{
        .byCmd = 1, .nMapID = testbed::kVillage.id, .nX = kArrival.x + 300, .nY = kArrival.y, .szName = "Well"};
    Run({.m_bUIId = UI_MAPPIN}, RecordBytes(pin));
    // The view is centred on the arrival point, which puts it at (800, 450) on the screen; the pin
    // 300 to the right is therefore looked for at 800 + 300.
    KSubWorld::LookAt(kArrival.x, kArrival.y, 0);
    const auto paint = [] {
        MapPinPaintGround();
        MapPinPaintTop();
    };
    PaintUntilLoaded(paint, 3);
    EXPECT_GT(ScreenPixel(800 + 300, 450 - 20).r, 60) << "the beam";
    int nBrightest = 0;
    SaveScreenshot("map_pin");
    const host::Image screen = Capture();
    // The arrow moves, so one fixed pixel could be dark at the moment of capture. The brightest
    // red over twenty columns holds for each phase.
    for (int dx = 50; dx < 70; ++dx)
        nBrightest = std::max<int>(nBrightest, ScreenPixel(screen, 800 + dx, 450).r);
    EXPECT_GT(nBrightest, 200) << "the arrow, in any of its phases";

    int x = 0, y = 0;
    EXPECT_TRUE(MapPinGetMini(x, y));
    // The pin belongs to the id that received it, so another id hides it without any message.
    ++Hero().m_dwID;
    EXPECT_FALSE(MapPinGetMini(x, y));
}

TEST_F(ScriptActionTest, AStallIsPlacedWithinItsRadiusAndNotTooOften)
{
    Hero().m_Dir = 0;
    Run({.m_bUIId = UI_PSHOP}, RecordBytes(PSHOP_S2C_PLACE{.wRadius = 100, .nMapID = testbed::kVillage.id}));
    // This move takes the stall beyond the radius of 100, where a confirmation sends nothing.
    PShopPlaceInput(pshop_input_move, 0, 5);
    EXPECT_EQ(PShopPlaceState(), pshop_place_far);
    PShopPlaceInput(pshop_input_confirm, 0, 0);
    EXPECT_EQ(Sent(), "");

    // One step back leaves it at exactly 100 from the player, and the edge still counts as inside.
    PShopPlaceInput(pshop_input_move, 0, -1);
    // The confirmations come at 0, 400 and 800 milliseconds and two requests go out. The one at
    // 400 is too early, and being refused does not restart the wait, or the one at 800 would fail
    // as well.
    for (int i = 0; i < 3; ++i) {
        PShopPlaceInput(pshop_input_confirm, 0, 0);
        host::AdvanceClock(std::chrono::milliseconds(400));
    }
    const std::string request =
        ToHex(RecordBytes(PSHOP_C2S{.byOp = pshop_c2s_place, .nA = kArrival.x, .nB = kArrival.y + 100}));
    EXPECT_EQ(Sent(), request + ' ' + request);

    ++Hero().m_dwID;
    EXPECT_EQ(PShopPlaceState(), pshop_place_none);
    EXPECT_FALSE(PShopIsPlacing());
}

TEST_F(ScriptActionTest, ATradingContentLongerThanTheBufferIsCutToIt)
{
    const Bytes content(MAX_SCRIPTACTION_CONTENT + 100, 'x');
    for (const auto& [eKind, uNotice] :
         {std::pair{UI_CHOTROI, GDNI_SEND_CHOTROI}, std::pair{UI_LIMITSHOP, GDNI_SEND_LIMITSHOP}}) {
        ClearRecords();
        Run({.m_bUIId = eKind}, content);
        ASSERT_EQ(CountNotifications(uNotice), 1) << int{eKind};
        EXPECT_EQ(m_notifications.back().nParam, MAX_SCRIPTACTION_CONTENT);
    }

    // A stall's place message with more behind it still starts the placing.
    const PSHOP_S2C_PLACE record{.nMapID = testbed::kVillage.id};
    const auto place = RecordBytes(record);
    Bytes padded(place.begin(), place.end());
    // One byte more than the buffer holds, so the message is cut before the place record at its
    // front is read.
    padded.resize(MAX_SCRIPTACTION_CONTENT + 1);
    Run({.m_bUIId = UI_PSHOP}, padded);
    EXPECT_TRUE(PShopIsPlacing());
    Run({.m_bUIId = UI_PSHOP}, Bytes{pshop_s2c_endplace});
    EXPECT_FALSE(PShopIsPlacing());
}
