/*
 * Turns incoming chat text into rows of the message centre's rooms and checks what is shown,
 * coloured, linked or dropped. The fixture opens three channels, the cases send lines to the pad
 * directly or through the client callback, and GetOneMessage reads the rows back. A recording core
 * stands behind the windows: it names linked items, counts the display items held and lets a case
 * catch what the friend list sends. The face code tests need no window, only a face list in a
 * scratch store, and the face picker has a fixture of its own.
 */
#include "ui/social/FaceText.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiFaceSelector.h"
#include "ui/social/KUiMsgCentrePad.h"

#include "base/container/ByteReader.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/npc/NpcDefs.h"
#include "core/shell/QueryIds.h"
#include "net/login/KLoginLogic.h"
#include "tests/support/RecordingCoreShell.h"
#include "tests/support/WindowFixture.h"
#include "ui/shell/BlackList.h"
#include "ui/shell/KClientCallback.h"
#include "widgets/window/WndMessage.h"

#include <cstring>

using testing::_;
using testing::ElementsAre;
using namespace std::string_literals;

namespace {

// OpenChannel finds a channel by its FormatName. NEARBY is described here but stays closed until
// the one case that needs it opens it.
constexpr std::string_view kScheme = R"([Main]
Width=300
Height=200
[ChatRoom]
Width=300
Height=120
MaxMsgCount=20
[SysRoom]
Width=300
Height=60
MaxMsgCount=20
[Channels]
Channel0=World
Channel1=Master
Channel2=Guild
Channel3=Near
[Near]
FormatName=NEARBY
[World]
FormatName=WORLD
[Master]
FormatName=GM
[Guild]
FormatName=TONG
)";

class ChatCentreLines : public WindowFixture {
protected:
    ChatCentreLines()
    {
        // The schemes go in before the windows open, as these take their sizes and channels from
        // them.
        m_store.Put(R"(\Ui\Ui3\UiMsgCentrePad_Left.ini)", kScheme);
        m_store.Put(R"(\Ui\Ui3\UiChatCentre.ini)", "[Main]\nWidth=200\nHeight=300\n[MemberList]\nWidth=200\n"
                                                   "Height=200\nBtnImg=btn.png\nBtnImgW=100\nBtnImgH=20\n");
        PutSprite("btn.png", {host::kWhite});
        // A parameter of 1 makes a display item and returns its index, 77; another value frees
        // one. The counter is therefore the number of items held now, not a total.
        core.OnQuery(GDI_ADDITEM_TEMP, [this](uintptr_t uParam, intptr_t) -> intptr_t {
            uParam == 1 ? ++nItemsMade : --nItemsMade;
            return uParam == 1 ? 77 : 0;
        });
        core.OnQuery(GDI_ITEM_NAME, [](uintptr_t uParam, intptr_t) -> intptr_t {
            ParamRef<std::string>(uParam) = "Sword";
            return 1;
        });
        KUiMsgCentrePad::OpenWindow();
        // The cases address the channels by these ids: World is 5, Master 9 and Guild 3.
        KUiMsgCentrePad::OpenChannel("WORLD", 5, 0);
        KUiMsgCentrePad::OpenChannel("GM", 9, 0);
        KUiMsgCentrePad::OpenChannel("TONG", 3, 0);
    }

    // The windows and the face list are reached through statics, so rows, friends and codes would
    // pass into the next case if they were not closed and freed here.
    ~ChatCentreLines() override
    {
        KUiMsgCentrePad::CloseWindow(true);
        KUiChatCentre::CloseWindow(true);
        FaceText::FreeFaceList();
    }

    static KUiMsgCentrePad& Pad() { return *KUiMsgCentrePad::GetSelf(); }

    // Builds a line as it arrives: the text with a two byte marker where the item's name belongs,
    // then the raw bytes of the item record at the very end. For "look " and " here" that is "look
    // ", 0F 27, " here" and the record.
    static std::string WithItem(std::string_view before, std::string_view after)
    {
        std::string text(before);
        text += "\x0F\x27";
        text += after;
        PostMsgItem item{};
        const ByteSpan bytes = RecordBytes(item);
        text.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return text;
    }

    RecordingCoreShell core;
    int nItemsMade = 0;
};

TEST_F(ChatCentreLines, ALinkedItemLineNamesTheItemAndGivesItsDisplayItemBack)
{
    const std::string text = WithItem("look ", " here");
    EXPECT_EQ(KUiMsgCentrePad::NewChannelMessageArrival(5, "Ann", text.data(), text.size(), 0), 0);
    ASSERT_EQ(Pad().m_ChatRoom.GetMsgCount(), 1);
    // The marker is replaced by the name that the core gave, in angle brackets, and the record
    // after the text does not show.
    EXPECT_EQ(Pad().m_ChatRoom.GetOneMessage(0, true), "Ann:look <Sword> here");
    // The row holds one display item of its own, until it goes.
    EXPECT_EQ(nItemsMade, 1);
    KUiMsgCentrePad::Clear();
    EXPECT_EQ(nItemsMade, 0);
}

TEST_F(ChatCentreLines, MarkersThatDoNotEndBeforeTheirRecordsShowNothing)
{
    // 100 bytes with an item marker; an item marker inside the record's bytes; a text too long after the marker.
    std::string shortText(100, 'a');
    // The marker ends at byte 12, which leaves 88 bytes for the record.
    shortText[10] = '\x0F', shortText[11] = '\x27';
    std::string inRecord = WithItem("x", "");
    // The last two bytes of the record are made to look like a marker, then the real marker at
    // bytes 1 and 2 is cut out, so the only one left lies inside the record.
    std::memcpy(inRecord.data() + inRecord.size() - 2, "\x0F\x27", 2);
    inRecord.erase(1, 2);
    const std::string tooLong = WithItem("", std::string(129, 'b'));
    for (const std::string& text : {shortText, inRecord, tooLong})
        KUiMsgCentrePad::NewChannelMessageArrival(5, "Ann", text.data(), text.size(), 0);
    // The whole line is dropped, and its plain text is not shown without the item.
    EXPECT_EQ(Pad().m_ChatRoom.GetMsgCount(), 0);
}

TEST_F(ChatCentreLines, AMarkerCountsOnlyWhereTheLineSeesIt)
{
    // A place link whose record holds the item marker's bytes (x = 9999) is still a place link.
    GetMovePos place{.nMapX = 9999, .nMapY = 800};
    SetField(place.szName, "Town");
    std::string atPlace = "at \x1F\x27";
    const ByteSpan bytes = RecordBytes(place);
    atPlace.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The item marker's bytes as the index of a picture: the line would cut the picture's control in two.
    const std::string inPicture = WithItem("hi \x06", " x");
    for (const std::string& text : {atPlace, inPicture})
        KUiMsgCentrePad::NewChannelMessageArrival(5, "Ann", text.data(), text.size(), 0);
    // Two lines were sent and one row came of them: the line with the picture is dropped.
    ASSERT_EQ(Pad().m_ChatRoom.GetMsgCount(), 1);
    // The coordinates shown are an eighth of those in the record, rounded down: 9999 / 8 is 1249
    // and 800 / 8 is 100.
    EXPECT_EQ(Pad().m_ChatRoom.GetOneMessage(0, true), "Ann:at [Town, 1249, 100]");
    EXPECT_EQ(nItemsMade, 0);
}

TEST_F(ChatCentreLines, TheServerIsHeardThroughTheBlackListAndNearbyLinesShowOverTheSpeaker)
{
    KUiMsgCentrePad::OpenChannel("NEARBY", 11, 0);
    AddBlackList("Bad");
    // Every name is found near the player, but only Ann counts as a player, so Wolf tests a
    // speaker that is found and still gets nothing over its head.
    ON_CALL(core, FindSpecialNPC(_, _, _)).WillByDefault([](std::string_view name, KUiPlayerItem* pFound, int& nKind) {
        SetField(pFound->Name, name);
        nKind = name == "Ann" ? kind_player : kind_normal;
        return true;
    });
    // Exactly one call is allowed: "far" comes from the World channel and "grr" from a speaker
    // that is no player. The expectation has to be set before the lines arrive.
    EXPECT_CALL(core, ChatSpecialPlayer(testing::Field(&KUiPlayerItem::Name, testing::StrEq("Ann")), "hi")).Times(1);
    // The same blacklisted name is heard on the system channel and silenced on World in the next
    // call.
    g_ClientCallback.ChannelMessageArrival(IClientCallback::kSystemChannel, "Bad", "notice", true, 0);
    g_ClientCallback.ChannelMessageArrival(5, "Bad", "spam", true, 0);
    g_ClientCallback.ChannelMessageArrival(5, "Ann", "far", true, 0);
    g_ClientCallback.ChannelMessageArrival(11, "Ann", "hi", true, 0);
    g_ClientCallback.ChannelMessageArrival(11, "Wolf", "grr", true, 0);
    // The list does not belong to the fixture, so it is emptied here lest it silence names in
    // later cases.
    ClearBlackList();
    std::vector<std::string> lines;
    for (int i = 0; i < Pad().m_ChatRoom.GetMsgCount(); ++i)
        lines.push_back(Pad().m_ChatRoom.GetOneMessage(i, true).value_or(""));
    EXPECT_THAT(lines, ElementsAre("Bad:notice", "Ann:far", "Ann:hi", "Wolf:grr"));
}

TEST_F(ChatCentreLines, GmLinesShowTwiceWithTheirColoursAndOthersLoseThem)
{
    const std::string coloured = "<color=red>hot";
    KUiMsgCentrePad::NewChannelMessageArrival(9, "GM", coloured.data(), coloured.size(), 0);
    // Bob's text opens with a raw colour, the control byte 02 and three colour bytes, which
    // together with "hi" makes the length of 6.
    KUiMsgCentrePad::NewChannelMessageArrival(5, "Bob", "\x02\x10\x20\x30hi", 6, 9);
    // The game master's line goes to this room and to the chat room, Bob's only to the chat room,
    // hence one row here and two there.
    EXPECT_EQ(Pad().m_OtherRoom.GetMsgCount(), 1);
    ASSERT_EQ(Pad().m_ChatRoom.GetMsgCount(), 2);
    // The tag has become the control byte 02 with red, green and blue. The s suffix keeps the zero
    // bytes, where a plain literal would end at the first of them.
    EXPECT_NE(Pad().m_ChatRoom.GetOneMessage(0)->find("\x02\xFF\x00\x00"s), std::string::npos);
    // A world line with title 9, after the name and the two restores.
    EXPECT_EQ(Pad().m_ChatRoom.GetOneMessage(1, true), "Bob:[Bách Chiến Bách Thắng]hi"_tcvn);
    // This colour belongs to the title; the one Bob sent is not among the visible text above.
    EXPECT_NE(Pad().m_ChatRoom.GetOneMessage(1)->find("\x02\x78\x60\x08"s), std::string::npos);
}

TEST_F(ChatCentreLines, AGuildLineShowsNowhereOnceThePlayerHasLeftTheGuild)
{
    // The Guild channel is open, but nothing here puts the player in a guild, and an open channel
    // alone is not enough.
    KUiMsgCentrePad::NewChannelMessageArrival(3, "Cid", "yo", 2, 0);
    EXPECT_EQ(Pad().m_ChatRoom.GetMsgCount(), 0);
    EXPECT_EQ(Pad().m_SocietyRoom.GetMsgCount(), 0);
}

TEST_F(ChatCentreLines, EmotesGoWithoutTheNameAndWhispersDropTheAutoReplyMark)
{
    // The leading tab marks an emote. It stays in the row, and the speaker's name is left out.
    KUiMsgCentrePad::NewChannelMessageArrival(5, "Ann", "\twaves", 6, 0);
    // The literal is split because a hex escape takes in the hex digits that follow, so "\x07away"
    // would not begin with the byte 07.
    KUiMsgCentrePad::NewMSNMessageArrival("Dan", "Me",
                                          "\x07"
                                          "away",
                                          5);
    // The whisper counts in the chat room as well as in its own room.
    ASSERT_EQ(Pad().m_ChatRoom.GetMsgCount(), 2);
    EXPECT_EQ(Pad().m_ChatRoom.GetOneMessage(0, true), "\twaves");
    EXPECT_EQ(Pad().m_WhisperRoom.GetOneMessage(0, true), "Dan:away");
}

TEST(FaceCodes, TheFirstFaceInTableOrderWinsAndControlBytesGo)
{
    ScratchStore store;
    store.Put("\\Ui\\表情大全.ini"_gbk, "[List]\nCount=2\n[Face1]\nText=A\n[Face2]\nText=AB\n");
    FaceText::LoadFaceList();
    char out[64];
    // Face A stands before AB in the table and wins, though AB is the longer match, so the B is
    // left over. The pair \r\n gives one line break, as does the lone \r, the tab goes, and byte
    // 81 stays.
    const int n = FaceText::ConvertFaceText(out, "AB\r\nx\ty\rz\x81");
    EXPECT_EQ(std::string(out, n), "<pic=0>B\nxy\nz\x81");
    FaceText::FreeFaceList();
}

TEST(FaceCodes, ConversionStopsAtTheLastWholeTagThatFits)
{
    ScratchStore store;
    store.Put("\\Ui\\表情大全.ini"_gbk, "[List]\nCount=1\n[Face1]\nText=:)\n");
    FaceText::LoadFaceList();
    std::string text = ":):):)";
    // Each code grows from two characters to a tag of seven. Two tags take 14 of the 15 allowed,
    // and a third would need 21, so it is left out whole.
    FaceText::ConvertCoreText(&text, 15);
    EXPECT_EQ(text, "<pic=0><pic=0>");
    text = ":)x";
    // The tag and the x make exactly 8, so a result may fill the limit to the last character.
    FaceText::ConvertCoreText(&text, 8);
    EXPECT_EQ(text, "<pic=0>x");
    FaceText::FreeFaceList();
}

TEST_F(ChatCentreLines, AStatusPushWhileTheMenuIsOpenDoesNotMakeRemoveDeleteAnotherFriend)
{
    std::vector<Bytes> sent;
    // The bytes are copied, as the span is only a view of the sender's message.
    ON_CALL(core, SendNewDataToServer(_)).WillByDefault([&sent](std::span<const uint8_t> message) {
        sent.emplace_back(message.begin(), message.end());
        return true;
    });
    KUiChatCentre& friends = *KUiChatCentre::OpenWindow(true);
    KUiChatCentre::AddFriendInfo(0, "Bea", 1, false);
    KUiChatCentre::AddFriendInfo(0, "Amy", 0, false);
    // Online first: Bea, then Amy.
    ASSERT_EQ(FieldText(friends.Rows()[1].Name), "Amy");

    friends.WndProc(WND_N_MSGLIST_CLICK, 0, 1, 0);
    // Amy comes online and now sorts before Bea, so the row on which the menu was opened holds
    // Bea.
    KUiChatCentre::FriendStatus(0, "Amy", 1);
    ASSERT_EQ(FieldText(friends.Rows()[1].Name), "Bea");
    // The choice must act on the friend for whom the menu was opened, not on whoever is in row 1
    // by now.
    friends.WndProc(WND_N_POPUPMENU_SELECT, reinterpret_cast<uintptr_t>(&friends), (257 << 16) | 2, 0);

    ASSERT_EQ(sent.size(), 1U);
    EXPECT_THAT(Bytes(sent[0].begin(), sent[0].begin() + 6), ElementsAre(252, 37, 0, 7, 2, 0));
    // The name follows the six byte head and ends with a zero, which this read relies on.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].data() + 6)), "Amy");
    EXPECT_EQ(KUiChatCentre::IsMyFriend("Amy"), 0);
    EXPECT_EQ(KUiChatCentre::IsMyFriend("Bea"), 1);
}

TEST_F(ChatCentreLines, TheSpouseStaysAndTheBlacklistIsNotAFriend)
{
    KUiChatCentre::OpenWindow(false);
    // The first argument is the group: 1 is the spouse's and 3 the blacklist.
    KUiChatCentre::AddFriendInfo(1, "Eve", 1, false);
    KUiChatCentre::AddFriendInfo(3, "Fay", 0, false);
    KUiChatCentre::SendDelete(1, "Eve");
    // Eve is still counted after the delete, and Fay never was.
    EXPECT_EQ(KUiChatCentre::GetCount(), 1);
    EXPECT_EQ(KUiChatCentre::IsMyFriend("Fay"), 0);
    EXPECT_EQ(KUiChatCentre::FriendStatus(3, "Fay", 1), 0);
    EXPECT_EQ(KUiChatCentre::FindUnitIndexByRoleNameAtServerUnit("Eve"), 1);
}

} // namespace

namespace {

class FacePicker : public WindowFixture {
protected:
    FacePicker()
    {
        // With thirty faces to a page, 61 make two full pages and a third with a single face. The
        // texts count from 1 while faces are indexed from 0, so index 3 has the text ":4".
        std::string list = "[List]\nCount=61\n";
        for (int i = 1; i <= 61; ++i)
            list += "[Face" + std::to_string(i) + "]\nText=:" + std::to_string(i) + "\nSpr=face.spr\n";
        m_store.Put("\\Ui\\表情大全.ini"_gbk, list);
        PutSprite("face.spr", {host::kWhite, host::kBlack});
        PutScheme("UiFace.ini", "[Main] Width=550 Height=200 [Face] Width=55 Height=55");
    }
    ~FacePicker() override { KUiFaceSelector::Clear(); }
};

TEST_F(FacePicker, PagesHoldThirtyFacesAndTheGridCountsRowsFromTheTop)
{
    KUiFaceSelector& picker = *KUiFaceSelector::OpenWindow(&m_parent, 7);
    EXPECT_EQ(picker.PageCount(), 3);
    // Pages count from 0, so this is the last one: slot 0 holds face 2 * 30 = 60, and the empty
    // slots answer -1.
    picker.ShowPage(2);
    Beat(10);
    EXPECT_EQ(picker.SlotFace(0), 60);
    EXPECT_EQ(picker.SlotFace(1), -1);

    // The grid is 550 by 165; its top row is cells 0 to 9.
    EXPECT_EQ(picker.CellAt({549, 164}), 9);
    // y grows upwards, so y = 1 lies in the bottom of three rows, whose first cell is 2 * 10 + 0 =
    // 20.
    EXPECT_EQ(picker.CellAt({0, 1}), 20);
    EXPECT_EQ(picker.CellAt({10, -1}), -1);
    // The width is exclusive: 549 is the last column and 550 is outside.
    EXPECT_EQ(picker.CellAt({550, 10}), -1);
}

TEST_F(FacePicker, AChosenFaceGoesToTheCallerAndACallerThatGoesTakesThePickerWithIt)
{
    KUiFaceSelector& picker = *KUiFaceSelector::OpenWindow(&m_parent, 7);
    Beat(10);
    // Empties the record, so that what is counted below comes from the click alone.
    m_parent.Take();
    picker.OnFaceSlotClick(3);
    const std::vector<RecordingWindow::Message> told = m_parent.Take();
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ(told[0].uMsg, WND_N_DIALOG_RESULT);
    // The caller gets back the number it gave to OpenWindow, by which it can tell whose answer
    // this is.
    EXPECT_EQ(told[0].uParam, 7U);
    EXPECT_EQ(FieldText(reinterpret_cast<const KFaceItem*>(told[0].nParam)->szFaceText), ":4");
    EXPECT_FALSE(picker.IsVisible());

    auto pCaller = host::MakeRef<RecordingWindow>();
    KUiFaceSelector::OpenWindow(pCaller, 1);
    // Opening for another caller shows the same window again, so the reference taken above still
    // serves.
    EXPECT_TRUE(picker.IsVisible());
    // The case lets its caller go without closing the picker, which has to notice by itself within
    // two beats.
    pCaller = nullptr;
    Beat(2);
    EXPECT_FALSE(picker.IsVisible());
}

} // namespace
