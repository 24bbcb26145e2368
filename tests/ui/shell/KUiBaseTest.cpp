/*
 * Checks the part of the shell that looks after schemes, settings files, the folders of the roles
 * and events for add-ins. The tests share the global g_UiBase, which reads and writes files, so
 * they put a file in place, make a call and then read the stored text back. An account has to be
 * set, or the game entered, before there is a private folder to work in.
 */
#include "ui/shell/KUiBase.h"

#include "base/file/KFilePath.h"
#include "host/app/Events.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/shell/AddinNotify.h"

namespace {

using UiBase = UiFixture;

// A missing file gives the text "missing", so a test can tell it from an empty one.
std::string ReadWritable(std::string_view name)
{
    return host::ReadTextFile(*host::WritableFile(name)).value_or("missing");
}

TEST_F(UiBase, AnUnknownOrPathlessSchemeFallsBackToTheFirst)
{
    m_store.Put(R"(\Ui\Setting.ini)", "[Theme]\nCount=3\n0=Day\n0_Path=Ui3\n1=Bare\n2=Night\n2_Path=Dark\n");
    EXPECT_EQ(g_UiBase.SchemeCount(), 3);
    for (const char* name : {"Bare", "Unknown"}) {
        // Night is loaded first in both rounds, so that ending at Day shows a real change of
        // scheme and not one left over from before. "Bare" is in the list but has no path, and is
        // treated like a name that is not.
        EXPECT_TRUE(g_UiBase.LoadScheme("Night"));
        EXPECT_EQ(g_UiBase.GetCurSchemePath(), R"(\Ui\Dark)");
        EXPECT_TRUE(g_UiBase.LoadScheme(name));
        EXPECT_EQ(g_UiBase.GetCurScheme(), "Day");
    }

    m_store.Put(R"(\Ui\Setting.ini)", "[Theme]\n");
    EXPECT_FALSE(g_UiBase.LoadScheme("Night"));
    EXPECT_EQ(g_UiBase.GetCurSchemePath(), R"(\Ui\Ui3)");
}

TEST_F(UiBase, TheLastUsedSchemesFolderIsFoundWithoutLoadingIt)
{
    m_store.Put(R"(\Ui\Setting.ini)", "[Theme]\nCount=3\n0=Day\n0_Path=Ui3\n1=Bare\n2=Night\n2_Path=Dark\n");
    ASSERT_TRUE(g_UiBase.LoadScheme("Day"));
    const struct {
        const char* lastUsed;
        const char* folder;
    } cases[] = {{"Night", R"(\Ui\Dark)"}, {"Bare", R"(\Ui\Ui3)"}, {"Unknown", R"(\Ui\Ui3)"}, {"", R"(\Ui\Ui3)"}};
    for (const auto& c : cases) {
        g_UiBase.GetCommSettingFile()->WriteString("Main", "LastUsedScheme", c.lastUsed);
        // The lookup reads the stored settings, so the name is written and the file closed with
        // saving before it. The check of the current path afterwards shows that Day stays loaded.
        g_UiBase.CloseCommSettingFile(true);
        EXPECT_EQ(g_UiBase.FindLastUsedSchemeFolder(), c.folder) << c.lastUsed;
        EXPECT_EQ(g_UiBase.GetCurSchemePath(), R"(\Ui\Ui3)");
    }

    m_store.Put(R"(\Ui\Setting.ini)", "[Theme]\n");
    EXPECT_EQ(g_UiBase.FindLastUsedSchemeFolder(), "");
}

TEST_F(UiBase, SettingsOutliveAnInnerCloseAndAreNotWipedByAStrayOne)
{
    KIniFile* pOuter = g_UiBase.GetCommSettingFile();
    pOuter->WriteInteger("A", "Before", 1);
    // A second request gives the same object and counts as another opening. The first close
    // therefore leaves pOuter usable, and the value written after it still reaches the file.
    EXPECT_EQ(g_UiBase.GetCommSettingFile(), pOuter);
    g_UiBase.CloseCommSettingFile(false);
    pOuter->WriteInteger("A", "After", 2);
    g_UiBase.CloseCommSettingFile(true);
    // One close more than there were openings: it must not save an empty file over the one just
    // written.
    g_UiBase.CloseCommSettingFile(true);

    const KIniFile stored = KIniFile::FromText(ReadWritable("UserData/UiCommon.ini"));
    EXPECT_EQ(stored.GetInteger("A", "Before"), 1);
    EXPECT_EQ(stored.GetInteger("A", "After"), 2);
}

TEST_F(UiBase, EachRoleHasAFolderOfItsOwn)
{
    EXPECT_EQ(g_UiBase.GetPrivateSettingFile(), nullptr);
    // Without an account there is no private folder, and the call must then leave the common
    // folder alone.
    g_UiBase.CleanPrivateDataFolder();

    g_UiBase.SetUserAccount("abc", "r");
    // The folder's name is made from the account's id and the inverted id of the role, so two
    // roles of one account do not share a folder.
    const std::string id = fmt::format("{:x}3l1{:x}", g_FileName2Id("abc"), ~g_FileName2Id("r"));
    const std::string positions = "UserData/" + id + "/UiBtnSettings.ini";
    g_UiBase.SavePrivateBtn({"Stick", 10, 20, 1.5f, 2});
    EXPECT_THAT(ReadWritable(positions), testing::HasSubstr("ScaleX=1.500000"));

    g_UiBase.SetUserAccount("abc", "s");
    // Role "s" has saved nothing, so it gets 0 and not the 20 of role "r".
    EXPECT_EQ(g_UiBase.LoadPrivateBtn("Stick")->nTop, 0);
    // The name climbs out of the role's folder to the common settings, which have to survive both
    // this call and the cleaning.
    g_UiBase.DeletePrivateDataFile("../UiCommon.ini");
    g_UiBase.CleanPrivateDataFolder();
    EXPECT_NE(ReadWritable("UserData/UiCommon.ini"), "missing");

    g_UiBase.SetUserAccount("abc", "r");
    EXPECT_EQ(g_UiBase.LoadPrivateBtn("Stick")->nTop, 20);
    g_UiBase.CleanPrivateDataFolder();
    EXPECT_EQ(ReadWritable(positions), "missing");
}

TEST_F(UiBase, TheTrainingSnapshotAddsToTheAutoPlaySettingsWithoutChangingThem)
{
    EnterGame();
    KUiAutoPlay::CloseWindow(true);
    // The same call gives nothing before UiConfig.ini is written and a snapshot after it, so the
    // snapshot needs saved settings to build on.
    EXPECT_EQ(g_UiBase.BuildTrainOffBlob("10.0.0.1", 6666, "East", 2), std::nullopt);

    const std::string config = g_UiBase.GetUserPrivateDataFolder() + "UiConfig.ini";
    m_store.Write(config, "[AutoPlayer]\nRange=9\n");
    const KIniFile blob = KIniFile::FromText(g_UiBase.BuildTrainOffBlob("10.0.0.1", 6666, "East", 2).value());
    EXPECT_EQ(blob.GetInteger("AutoPlayer", "Range"), 9);
    EXPECT_EQ(blob.GetString("AutoPlayer", "PlayerName"), "Hero");
    EXPECT_EQ(blob.GetInteger("AutoPlayer", "ServerPort"), 6666);
    // The whole text is compared, so the player and server entries of the snapshot must not have
    // been added to the file itself.
    EXPECT_EQ(ReadWritable(config), "[AutoPlayer]\nRange=9\n");
}

TEST_F(UiBase, EventsReachOnlyRegisteredListenersAndNamesCannotEscapeTheirCall)
{
    std::vector<std::string> heard;
    // The listener takes back its own registration while it is being called, so delivery has to
    // bear a change of the registrations. It also makes the later "Late()" find nobody.
    const auto listening = host::Subscribe("addin", [&](const std::any& text) {
        heard.push_back(std::any_cast<std::string>(text));
        g_UiBase.UnregisterEvent("addin", 7);
    });
    EXPECT_EQ(g_UiBase.NotifyEvent("Early()"), -1);

    g_UiBase.RegisterEvent("addin", 7);
    g_UiBase.RegisterEvent("addin", 8);
    g_UiBase.UnregisterEvent("addin", 8);
    EXPECT_EQ(AddinNotify::CreateUnit(""), 1);
    // A name of 300 characters is turned down with 1 and is not heard, as the single entry in
    // heard shows at the end.
    EXPECT_EQ(AddinNotify::CreateUnit(std::string(300, 'x')), 1);
    EXPECT_EQ(AddinNotify::DeleteUnitMember("u", "a\")Exit(\""), 0);
    EXPECT_EQ(g_UiBase.NotifyEvent("Late()"), -1);
    // The quotes inside the name arrive as \034, the decimal code of a quote in a Lua string, so
    // they stay part of the argument and the Exit call is not run.
    EXPECT_THAT(heard, testing::ElementsAre(R"x(DeleteUnitMember("u", "a\034)Exit(\034"))x"));
}

} // namespace
