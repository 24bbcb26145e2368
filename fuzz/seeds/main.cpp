// Writes the first inputs of every fuzzer, from the testbed's writers, the sample content and the server messages that
// the tests saw (fuzz/seeds/messages/, chosen by from_recordings.py), into <out>/<fuzzer>/.
//
//     orvo-fuzz-seeds <out folder> <project folder> <sample content folder>
#include "base/container/ByteWriter.h"
#include "base/text/FixedField.h"
#include "fuzz/EntryWindows.h"
#include "fuzz/GameWindows.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/ChatRecords.h"
#include "net/protocol/ExtendHeader.h"
#include "net/protocol/LoginRecords.h"
#include "net/protocol/NpcRecords.h"
#include "net/protocol/ObjectRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "net/protocol/ProtocolSize.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/TeamSyncRecords.h"
#include "testbed/sample/SampleItems.h"
#include "testbed/server/WorldMessages.h"
#include "testbed/writer/ArchiveWriter.h"
#include "testbed/writer/FontWriter.h"
#include "testbed/writer/ModelWriter.h"
#include "testbed/writer/RegionWriter.h"
#include "testbed/writer/SpriteWriter.h"
#include "ui/script/UiScriptFunctions.h"

#include <fstream>
#include <iostream>
#include <variant>

namespace fs = std::filesystem;
using namespace testbed;

namespace {

class Seeds {
public:
    explicit Seeds(fs::path folder) : m_Folder(std::move(folder)) {}

    /// `kind` goes in front, for a fuzzer whose first byte chooses what the rest is.
    void Add(std::string_view fuzzer, ByteSpan content, std::optional<uint8_t> kind = std::nullopt)
    {
        const fs::path folder = m_Folder / fuzzer;
        fs::create_directories(folder);
        std::ofstream file(folder / fmt::format("seed-{:03}", m_Count[std::string(fuzzer)]++), std::ios::binary);
        if (kind)
            file.put(static_cast<char>(*kind));
        file.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    }
    void Add(std::string_view fuzzer, std::string_view text) { Add(fuzzer, AsBytes(text)); }

    /// Every file of that extension below the folder.
    void AddFiles(std::string_view fuzzer, const fs::path& folder, std::string_view extension, size_t nMost = 24)
    {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (nMost == 0)
                return;
            if (entry.is_regular_file() && entry.path().extension() == extension && entry.file_size() < 16384) {
                std::ifstream file(entry.path(), std::ios::binary);
                const std::string text((std::istreambuf_iterator<char>(file)), {});
                Add(fuzzer, text);
                --nMost;
            }
        }
    }

private:
    fs::path m_Folder;
    std::map<std::string, int> m_Count;
};

std::vector<SpriteImage> SampleFrames()
{
    std::vector<SpriteImage> frames;
    for (int i = 0; i < 4; ++i) {
        SpriteImage frame = SpriteImage::Filled(6 + i, 5, {uint8_t(60 * i), 200, 30, 255});
        frame.Set(1, 1, {0, 0, 0, 0});
        frame.Set(2, 3, {255, 255, 255, 128});
        frame.offsetX = i;
        frames.push_back(frame);
    }
    return frames;
}

void AddSprites(Seeds& seeds)
{
    seeds.Add("sprite", WriteSolidSprite(4, 3, {{255, 0, 0, 255}, {0, 0, 255, 128}}));
    seeds.Add("sprite", WriteSprite({.centerX = 3, .centerY = 4, .directions = 2, .interval = 2}, SampleFrames()));
    seeds.Add("sprite", WriteSprite({.screen = true}, SampleFrames()));
    seeds.Add("image", WriteSprite({}, SampleFrames()), 2);
}

void AddArchives(Seeds& seeds)
{
    const Bytes sprite = WriteSprite({}, SampleFrames());
    for (const ArchiveFlavour flavour : {ArchiveFlavour::Pack, ArchiveFlavour::Pakx}) {
        ArchiveWriter archive(flavour);
        for (const Storage storage :
             {Storage::Raw, Storage::Nrv2b, Storage::NewPack, Storage::FrameList, Storage::FragmentTable})
            archive.Add(std::to_string(static_cast<int>(storage)), sprite, storage);
        archive.Add(R"(\a.txt)", std::string(300, 'a') + "[Main]\nkey=value\n");
        seeds.Add("archive", archive.Build());
    }
}

void AddImages(Seeds& seeds, const fs::path& sample)
{
    std::vector<uint8_t> rgba(4 * 3 * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(i * 37);
    seeds.Add("image", WriteTga(4, 3, rgba), 3);
    seeds.Add("image", WriteJpeg(SampleFrames()[3]), 1);
    for (const char* name : {"assets/YellowPoint.png", "assets/circle.png"}) {
        std::ifstream file(sample / name, std::ios::binary);
        const std::string picture((std::istreambuf_iterator<char>(file)), {});
        if (!picture.empty() && picture.size() < 16384)
            seeds.Add("image", AsBytes(picture), 0);
    }
}

void AddFonts(Seeds& seeds)
{
    AsfFont font{.width = 6, .height = 7};
    font.glyphs['A'] = {"  #  ", " #+# ", "#+++#", "#####", "#   #"};
    font.glyphs['b'] = {"#", "#", "##+", "# #", "###"};
    seeds.Add("font", WriteAsfFont(font), 0);
    seeds.Add("font", WriteKftContainer(AsBytes(std::string_view("\0\1\0\0 an outline font's bytes", 28))), 1);
    seeds.Add("font",
              AsBytes(std::string_view("info face=\"a\" size=16\ncommon lineHeight=18 base=14\n"
                                       "char id=65 x=0 y=0 width=2 height=2 xoffset=0 yoffset=1 xadvance=3\n"
                                       "char id=98 x=1 y=0 width=1 height=2 xoffset=0 yoffset=0 xadvance=2\n")),
              2);
}

void AddModels(Seeds& seeds)
{
    MeshModel model = SampleMesh();
    seeds.Add("mesh", WriteMesh(model), 0);
    model.boneExtension = true;
    model.faceSubsets = std::vector<int32_t>(model.faces.size(), 0);
    seeds.Add("mesh", WriteMesh(model), 0);
    seeds.Add("mesh", WriteMaterials({{{.path = "a.tga"}}, {}, {{.path = "b.tga", .location = 0}}}), 1);

    VAniFile::Anim other = SampleAnimation();
    other.type = 11;
    seeds.Add("animation", WriteAnimations({SampleAnimation()}));
    seeds.Add("animation", WriteAnimations({SampleAnimation(), other}));

    seeds.Add("effect", WriteEffects(1000, SampleEffects()));
}

void AddRegions(Seeds& seeds)
{
    constexpr tagPOINT kLeftTop{100 * 512, 100 * 1024};
    const auto at = [&](int x, int y) { return tagPOINT{kLeftTop.x + x, kLeftTop.y + y}; };
    RegionWriter region;
    region.obstacles[3][4] = ObstacleCell(Obstacle_Normal, Obstacle_Full);
    region.tiles.push_back({.column = 1, .row = 2, .sprite = R"(\spr\grass.spr)"});
    region.covers.push_back(CoverObject(R"(\spr\moss.spr)", at(40, 60), {64, 32}));
    region.objects.push_back(PointObject(R"(\spr\tree.spr)", at(200, 300), {96, 160}));
    region.objects.push_back(WallObject(R"(\spr\wall.spr)", at(100, 500), at(300, 600), 80, SPBIO_P_SORTMANNER_LINE));
    region.objects.push_back(AnimatedObject(R"(\spr\fire.spr)", at(260, 700), {32, 48}));
    region.aboveHead.push_back(PointObject(R"(\spr\roof.spr)", at(100, 100), {64, 64}));
    region.mapObjects.push_back({.nTemplateID = 3, .position = at(50, 50), .script = R"(\script\a.lua)"});
    seeds.Add("region", region.Build());
    seeds.Add("region", CombineRegionSections({region.ObstacleSection(), {}, region.GroundSection()}));
}

void AddGatewayReplies(Seeds& seeds)
{
    for (const uint32_t code : {LOGIN_REPLY_SUCCESS, LOGIN_REPLY_ACCOUNT_LOCKED}) {
        ACCOUNT_LOGIN_MESSAGE reply{.Info = {.Size = sizeof(KLoginAccountInfo),
                                             .Param = LOGIN_ACTION_LOGIN | code,
                                             .Password = DigestPassword("secret")}};
        SetField(reply.Info.Account, "tester");
        seeds.Add("gateway", RecordBytes(reply), 0);
    }
    ByteWriter roles;
    roles.Write(ROLE_LIST_HEAD{.nRoleCount = 2});
    for (const char* name : {"Hero", "Other"}) {
        RoleBaseInfo role{.Sex = 1, .Series = 2, .Level = 30};
        SetField(role.szName, name);
        roles.Write(role);
    }
    seeds.Add("gateway", roles.View(), 1);
    tagNewDelRoleResponse answer{.bSucceeded = 1};
    SetField(answer.szRoleName, "Hero");
    seeds.Add("gateway", RecordBytes(answer), 2);
    seeds.Add("gateway", RecordBytes(answer), 3);
    tagNotifyPlayerLogin permit{.bPermit = 1, .nIndex = 3};
    SetField(permit.szRoleName, "Hero");
    seeds.Add("gateway", RecordBytes(permit), 4);
}

void AddGameMessages(Seeds& seeds)
{
    const auto joined = [](const std::vector<Bytes>& messages) {
        ByteWriter all;
        for (const Bytes& message : messages)
            all.WriteBytes(message);
        return all.Take();
    };
    Actor boar{.id = 7, .setting = kBoar, .at = {kArrival.x + 100, kArrival.y}, .name = "Boar"};
    Actor wolf{.id = 8, .setting = kWolf, .at = {kArrival.x - 100, kArrival.y + 50}, .fighting = true};
    const Actor other = PlayerActor(9, "Friend", {kArrival.x + 60, kArrival.y + 60}, true);
    seeds.Add("messages", joined({ShowNpc(boar), RefreshNpc(boar), MoveNpc(boar.id, kMeadow, true)}));
    seeds.Add("messages", joined({ShowNpc(wolf), HurtNpc(wolf), KillNpc(wolf.id), RemoveNpc(wolf.id)}));
    seeds.Add("messages", joined({ShowNpc(other), ShowPlayerFigures(other), RefreshNpc(other)}));
    seeds.Add("messages", joined(EnterWorldMessages(kVillage.id, PlayerActor(1000, "Hero"), {}, std::array{boar})));
    seeds.Add("messages", joined(InBigPacks(ShowNpc(boar))));
}

std::string ReadWhole(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// The recorded messages of one test, by the name of its recording: "ui.<folder>.<test file>.<test>" for the tests of
/// windows.
std::map<std::string, std::string> Recordings(const fs::path& project)
{
    std::map<std::string, std::string> recordings;
    for (const auto& entry : fs::directory_iterator(project / "fuzz/seeds/messages"))
        recordings[entry.path().filename().string()] = ReadWhole(entry.path());
    return recordings;
}

void AddRecordedMessages(Seeds& seeds, const std::map<std::string, std::string>& recordings)
{
    for (const auto& [name, messages] : recordings)
        seeds.Add("messages", messages);
}

/// A message of every kind that the game server sends, and of every sub-kind of its services, script windows, texts
/// and values: each with a body of small numbers, which the handlers read as counts, ids, pages and lengths.
std::vector<Bytes> EveryKind()
{
    const auto body = [](size_t size, uint8_t seed) {
        Bytes bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>((seed + i) % 5);
        return bytes;
    };
    const auto variable = [](uint8_t id, ByteSpan head, ByteSpan rest) {
        return ByteWriter()
            .Write(id)
            .Write(static_cast<uint16_t>(2 + head.size() + rest.size()))
            .WriteBytes(head)
            .WriteBytes(rest)
            .Take();
    };
    std::vector<Bytes> messages;
    const Bytes rest = body(48, 1);
    for (int id = 0; id <= UINT8_MAX; ++id) {
        const int size = g_GetProtocolSize(id);
        const auto byId = static_cast<uint8_t>(id);
        if (size > 0) {
            // A value's sync carries its kind in its second byte.
            const bool bTyped = id == s2c_sync_a_byte || id == s2c_sync_2_dword || id == s2c_sync_aword;
            for (int sub = 0; sub < (bTyped ? 64 : 2); ++sub) {
                Bytes message = body(size_t(size), static_cast<uint8_t>(sub));
                message[0] = byId;
                if (bTyped && size > 1)
                    message[1] = static_cast<uint8_t>(sub);
                messages.push_back(std::move(message));
            }
        } else if (size == VARIABLE_PROTOCOL_SIZE) {
            const auto each = [&](std::initializer_list<uint8_t> head) {
                messages.push_back(variable(byId, std::vector<uint8_t>(head), rest));
            };
            switch (id) {
            case s2c_extend:
                for (const uint8_t sub : {34, 44, 46, 47, 49})
                    each({pf_playercommunity, sub, 0});
                each({pf_extend, extend_s2c_itemdesc, 0});
                break;
            case s2c_extendchat:
                for (uint8_t sub = 32; sub < 40; ++sub)
                    each({sub});
                break;
            case s2c_extendfriend:
                for (uint8_t sub = 0; sub < 10; ++sub)
                    each({pf_friend, sub, 0});
                break;
            case s2c_extendtong:
                for (uint8_t sub = 0; sub < 64; ++sub)
                    each({sub});
                break;
            case s2c_msgshow:
                for (uint8_t sub = 0; sub < 96; ++sub)
                    messages.push_back(variable(byId, std::vector<uint8_t>{sub, 0}, body(8, sub)));
                break;
            case s2c_scriptaction:
                for (uint8_t ui = 0; ui < 32; ++ui) {
                    for (const uint8_t cmd : {1, 2, 3, 5}) {
                        Bytes content = body(40, ui);
                        content[0] = cmd;
                        const PLAYER_SCRIPTACTION_SYNC head{
                            .m_bUIId = ui, .m_bOptionNum = 2, .m_nBufferLen = static_cast<int32_t>(content.size())};
                        messages.push_back(variable(byId, ByteSpan(RecordBytes(head)).subspan(3), content));
                    }
                }
                break;
            default: each({}); break;
            }
        }
    }
    return messages;
}

/// The messages of EveryKind, back to back, in parts of at most `nMost`.
std::vector<Bytes> EveryKindInParts(size_t nMost)
{
    std::vector<Bytes> parts;
    const std::vector<Bytes> messages = EveryKind();
    for (size_t first = 0; first < messages.size(); first += nMost) {
        ByteWriter part;
        for (size_t i = first; i < std::min(messages.size(), first + nMost); ++i)
            part.WriteBytes(messages[i]);
        parts.push_back(part.Take());
    }
    return parts;
}

constexpr uint8_t kTap = 0, kDrag = 1, kType = 2, kWait = 3;
/// The control byte of the first stick, as windows.cpp reads it.
constexpr uint8_t kFirstStick = 0xF0;

uint8_t WindowRow(std::string_view name)
{
    const auto& windows = fuzz::GameWindows();
    return static_cast<uint8_t>(std::ranges::find(windows, name, &fuzz::GameWindow::name) - windows.begin());
}

/// The bytes of the first whole messages of `messages`, at most `nMost` of them.
size_t WholeMessages(ByteSpan messages, int nMost)
{
    size_t size = 0;
    for (int i = 0; i < nMost && size < messages.size(); ++i) {
        const size_t length = g_MeasureMessage(messages.subspan(size));
        if (length == 0)
            break;
        size += length;
    }
    return size;
}

/// The row of a window of the HUD that shows all through the game, on which messages wait for a window to open.
uint8_t LeadRow()
{
    return WindowRow("KUiHeaderControlBar");
}

/// Steps that wait on the row, which is shown already or opens, with the messages in parts of at most `nMost`.
void WriteRecordSteps(ByteWriter& input, uint8_t byRow, ByteSpan messages, int nMost = 48)
{
    ByteSpan rest = messages;
    while (!rest.empty()) {
        const size_t size = WholeMessages(rest, nMost);
        if (size == 0)
            return;
        input.Write(std::array<uint8_t, 4>{byRow, 0, kWait, 0});
        input.Write(static_cast<uint16_t>(size));
        input.WriteBytes(rest.first(size));
        rest = rest.subspan(size);
    }
}

/// A step that opens the window of that row, then steps that tap its controls in turn, each followed by a part of the
/// messages; first, while it is closed, the lead of messages.
void AddWindowSteps(Seeds& seeds, ByteSpan messages, uint8_t byRow, ByteSpan lead = {})
{
    constexpr int kMessagesPerStep = 48;
    constexpr int kSteps = 24;
    ByteSpan rest = messages;
    ByteWriter input;
    // What the window shows may hang on messages before it opens, as a guild's pages on the membership.
    WriteRecordSteps(input, LeadRow(), lead);
    for (int nStep = 0; nStep < kSteps && (nStep == 0 || !rest.empty()); ++nStep) {
        const size_t size = WholeMessages(rest, kMessagesPerStep);
        // The first step only opens the window (the act is "nothing"); the others tap its controls in turn.
        const uint8_t byAct = nStep == 0 ? 3 : 0;
        input.Write(std::array<uint8_t, 4>{byRow, static_cast<uint8_t>(nStep - 1), byAct, 0});
        input.Write(static_cast<uint16_t>(size));
        input.WriteBytes(rest.first(size));
        rest = rest.subspan(size);
    }
    seeds.Add("windows", input.View());
}

/// A step of the windows fuzzer with no records.
void WriteStep(ByteWriter& input, uint8_t byRow, uint8_t byControl, uint8_t byAct, uint8_t byAmount)
{
    input.Write(std::array<uint8_t, 6>{byRow, byControl, byAct, byAmount, 0, 0});
}

/// A step that opens the window of that row, then a tap on each of its first controls in turn (or on those from
/// `nFirst` on), then a wait of some seconds, in which what the taps started runs (the auto-play, a countdown, a
/// ticker).
void AddWindowTaps(Seeds& seeds, uint8_t byRow, ByteSpan lead = {}, int nFirst = 0)
{
    constexpr int kControls = 63;
    ByteWriter input;
    WriteRecordSteps(input, LeadRow(), lead);
    WriteStep(input, byRow, 0, kWait, 0);
    for (int nControl = nFirst; nControl < nFirst + kControls; ++nControl)
        WriteStep(input, byRow, static_cast<uint8_t>(nControl), kTap, 0);
    WriteStep(input, byRow, 0, kWait, UINT8_MAX);
    seeds.Add("windows", input.View());
}

/// A step that opens the window of that row, then a drag from each of its first controls, each its own way: the
/// sticks among them walk the player and aim the skills.
void AddWindowDrags(Seeds& seeds, uint8_t byRow)
{
    constexpr int kControls = 32;
    ByteWriter input;
    WriteStep(input, byRow, 0, kWait, 0);
    for (int nControl = 0; nControl < kControls; ++nControl) {
        const auto byWay = static_cast<uint8_t>(((nControl * 5 + 2) & 0xF) << 4 | ((nControl * 3 + 1) & 0xF));
        WriteStep(input, byRow, static_cast<uint8_t>(nControl), 1, byWay);
    }
    seeds.Add("windows", input.View());
}

/// The auto-play started with each of its pages shown, their settings tapped while it runs, then some seconds of it;
/// each page shown and its own controls tapped in turn; and its errands, switched on in the last page. The places of
/// the controls are those of the sample's scheme: the start button second, the tabs of the pages from the 57th, the
/// errands' box 25th of the last page.
void AddAutoPlaySeeds(Seeds& seeds)
{
    constexpr uint8_t kStart = 1, kFirstTab = 56, kPages = 6, kErrands = 24, kControls = 40, kPageControls = 56;
    const auto& windows = fuzz::GameWindows();
    const auto window = std::ranges::find(windows, std::string_view("KUiAutoPlay"), &fuzz::GameWindow::name);
    const auto byRow = static_cast<uint8_t>(window - windows.begin());
    for (uint8_t byPage = 0; byPage < kPages; ++byPage) {
        ByteWriter input;
        WriteStep(input, byRow, 0, kWait, 0);
        WriteStep(input, byRow, kFirstTab + byPage, kTap, 0);
        WriteStep(input, byRow, kStart, kTap, 0);
        for (uint8_t byControl = 2; byControl < kControls; ++byControl)
            WriteStep(input, byRow, byControl, kTap, 0);
        // The shown page's own controls follow the tabs.
        ByteWriter page;
        WriteStep(page, byRow, 0, kWait, 0);
        WriteStep(page, byRow, kFirstTab + byPage, kTap, 0);
        for (uint8_t byControl = kFirstTab + kPages; byControl < kFirstTab + kPages + kPageControls; ++byControl)
            WriteStep(page, byRow, byControl, kTap, 0);
        WriteStep(page, byRow, 0, kWait, UINT8_MAX);
        seeds.Add("windows", page.View());
        WriteStep(input, byRow, 0, kWait, UINT8_MAX);
        // What the page's buttons opened beside it: the errand list, the order of the series, the route.
        for (const std::string_view name : {"UiAutoDTask", "UiAutoSeries", "UiAutoCoord"}) {
            for (uint8_t byControl = 0; byControl < 16; ++byControl)
                WriteStep(input, WindowRow(name), byControl, kTap, 0);
        }
        WriteStep(input, byRow, 0, kWait, UINT8_MAX);
        seeds.Add("windows", input.View());
    }
    ByteWriter input;
    WriteStep(input, byRow, 0, kWait, 0);
    WriteStep(input, byRow, kFirstTab + kPages - 1, kTap, 0);
    WriteStep(input, byRow, kErrands, kTap, 0);
    WriteStep(input, byRow, kStart, kTap, 0);
    WriteStep(input, byRow, 0, kWait, UINT8_MAX);
    WriteStep(input, byRow, 0, kWait, UINT8_MAX);
    seeds.Add("windows", input.View());
}

/// The record of a held errand, as the server's script sends it in a task guide whose points have negative maps: the
/// header (-1) carries the status, the type, the free cancel, a value and the errand's town in its first number, and
/// the details (-2) two more numbers, which each type reads its own way.
Bytes ErrandRecord(int nType, int nTown, int32_t nHeadB, int32_t nDetailsA, int32_t nDetailsB)
{
    constexpr int32_t kHeld = 100000000, kTypeUnit = 10000000, kFreeCancel = 1000000, kValueUnit = 1000;
    constexpr std::string_view kGiver = "Dã Tẩu";
    ByteWriter content;
    content.Write(static_cast<uint32_t>(kGiver.size())).WriteBytes(AsBytes(kGiver));
    content.Write(int32_t{2}).Write(int32_t{0});
    content.Write(int32_t{-1}).Write(kHeld + nType * kTypeUnit + kFreeCancel + 3 * kValueUnit + nTown).Write(nHeadB);
    content.Write(int32_t{-2}).Write(nDetailsA).Write(nDetailsB);
    const PLAYER_SCRIPTACTION_SYNC head{.m_bUIId = UI_TASKGUIDE, .m_nBufferLen = static_cast<int32_t>(content.Size())};
    return Message(head, content.View());
}

/// The auto-play's errands with an errand of each type held from the village's giver (and one from another town's):
/// the record, the errands switched on in the last page and the auto-play started, then its seconds, in which it works
/// the errand off by the methods that its type lists; and the errand list's panels opened and tapped while it runs.
void AddErrandSeeds(Seeds& seeds)
{
    constexpr uint8_t kStart = 1, kLastTab = 61, kErrands = 24;
    constexpr int kVillageTown = 1, kCityTown = 6;
    // The sample's boar tusk: genre, detail and particular in one number, and its level, any series (5) and a count of
    // one in the other.
    constexpr int32_t kTusk = kBoarTusk.genre * 1000000 + kBoarTusk.detail * 1000 + kBoarTusk.particular;
    constexpr int32_t kTuskLevel = kBoarTusk.level * 10000000 + 5 * 100000 + 1 * 1000;
    const struct {
        int nType, nTown;
        int32_t nHeadB, nDetailsA, nDetailsB;
    } errands[] = {
        {1, kVillageTown, 2, kTusk, kTuskLevel},
        {2, kVillageTown, 5010, kTusk, kTuskLevel},
        {3, kVillageTown, 2003004, 0, 0},
        {4, kVillageTown, 3, 0, kForest.id},
        {5, kVillageTown, 100000020, 0, 0},
        {5, kVillageTown, 200000020, 10, 0},
        {5, kVillageTown, 300000020, 10, 0},
        {5, kVillageTown, 400000020, 10, 0},
        {6, kVillageTown, 4, 1, 2},
        {2, kCityTown, 5010, kTusk, kTuskLevel},
    };
    const uint8_t byRow = WindowRow("KUiAutoPlay");
    const uint8_t byList = WindowRow("UiAutoDTask");
    // The errands' box keeps its state from one input to the next, as the game keeps it: each errand once with a tap on
    // it and once without, so that one of them finds the errands switched on.
    for (const auto& errand : errands) {
        for (const bool bSwitch : {true, false}) {
            ByteWriter input;
            WriteRecordSteps(
                input, LeadRow(),
                ErrandRecord(errand.nType, errand.nTown, errand.nHeadB, errand.nDetailsA, errand.nDetailsB));
            WriteStep(input, byRow, 0, kWait, 0);
            WriteStep(input, byRow, kLastTab, kTap, 0);
            if (bSwitch)
                WriteStep(input, byRow, kErrands, kTap, 0);
            WriteStep(input, byRow, kStart, kTap, 0);
            WriteStep(input, byRow, 0, kWait, 160);
            for (uint8_t byControl = 0; byControl < 24; ++byControl)
                WriteStep(input, byList, byControl, kTap, 0);
            WriteStep(input, byRow, 0, kWait, UINT8_MAX);
            seeds.Add("windows", input.View());
        }
    }
}

/// The sample's skills, each at its first level.
std::vector<SKILL_SEND_ALL_SYNC_DATA> SampleSkills()
{
    std::vector<SKILL_SEND_ALL_SYNC_DATA> skills;
    for (const int nSkill : {kPunch, kSwordStroke, kDartThrow, kFireBall, kIceDarts, kSparkRing})
        skills.push_back({.SkillId = static_cast<uint16_t>(nSkill), .SkillLevel = 1});
    return skills;
}

/// The records that give the player those skills, in fight mode, with a wolf beside him.
Bytes ArmedBesideAWolf(const std::vector<SKILL_SEND_ALL_SYNC_DATA>& skills)
{
    const Actor wolf{.id = 8, .setting = kWolf, .at = {kArrival.x + 120, kArrival.y + 40}, .fighting = true};
    ByteWriter records;
    records.WriteBytes(ListSkills(skills));
    records.WriteBytes(Message(CURPLAYER_NORMAL_SYNC{.m_shLife = 100, .m_shMana = 100, .m_btTeamData = 4}));
    records.WriteBytes(ShowNpc(wolf));
    return records.Take();
}

/// The player in fight mode with the sample's skills and a wolf beside him: taps and drags of the skill panel's sticks
/// and of the move stick, each its own way, with waits between them in which the casts and the walk go on.
void AddStickSeed(Seeds& seeds)
{
    constexpr int kSticks = 16;
    const uint8_t byRow = WindowRow("KUiSkillControl");
    const Bytes records = ArmedBesideAWolf(SampleSkills());
    ByteWriter input;
    WriteRecordSteps(input, byRow, records);
    for (int nStick = 0; nStick < kSticks; ++nStick) {
        const auto byStick = static_cast<uint8_t>(kFirstStick + nStick);
        WriteStep(input, byRow, byStick, kTap, 0);
        WriteStep(input, byRow, byStick, kDrag, static_cast<uint8_t>((nStick * 5 + 3) << 4 | ((nStick * 3 + 2) & 0xF)));
        WriteStep(input, byRow, 0, kWait, 24);
    }
    seeds.Add("windows", input.View());
}

/// The player with the sample's skills and a wolf beside him puts a skill on each slot of the skill panel through the
/// skill picker, opened for that slot; or puts one of them on the slots, or takes it off, through each button of the
/// window that does so, a seed for each skill. Then each stick of the panel is tapped and dragged, so that the slots'
/// skills are cast at the wolf. (An input takes at most 64 steps.)
void AddSkillSlotSeeds(Seeds& seeds)
{
    constexpr int kSticks = 16, kButtons = 8;
    const uint8_t byPanel = WindowRow("KUiSkillControl");
    const uint8_t byPicker = WindowRow("KUiSelectSkill");
    const uint8_t bySlots = WindowRow("KUiAssignSkill");
    const std::vector<SKILL_SEND_ALL_SYNC_DATA> skills = SampleSkills();
    const Bytes records = ArmedBesideAWolf(skills);
    const auto castAll = [&](ByteWriter& input) {
        for (int nStick = 0; nStick < kSticks; ++nStick) {
            const auto byStick = static_cast<uint8_t>(kFirstStick + nStick);
            WriteStep(input, byPanel, byStick, kTap, 0);
            WriteStep(input, byPanel, byStick, kDrag, static_cast<uint8_t>((nStick * 3 + 1) << 4 | (nStick & 0xF)));
            if (nStick % 4 == 3)
                WriteStep(input, byPanel, 0, kWait, 16);
        }
    };
    // The opening's argument, the slot or the skill, stands in the act's upper bits.
    ByteWriter picked;
    WriteRecordSteps(picked, byPanel, records);
    for (uint8_t bySlot = 0; bySlot < IMMEDIA_SKILL_NUM; ++bySlot) {
        WriteStep(picked, byPicker, 0, static_cast<uint8_t>(bySlot << 2 | kWait), 1);
        WriteStep(picked, byPicker, static_cast<uint8_t>(bySlot % skills.size()), kTap, 0);
    }
    castAll(picked);
    seeds.Add("windows", picked.View());

    for (uint8_t bySkill = 0; bySkill < skills.size(); ++bySkill) {
        ByteWriter assigned;
        WriteRecordSteps(assigned, byPanel, records);
        WriteStep(assigned, bySlots, 0, static_cast<uint8_t>(bySkill << 2 | kWait), 1);
        for (uint8_t byButton = 0; byButton < kButtons; ++byButton)
            WriteStep(assigned, bySlots, byButton, kTap, 0);
        castAll(assigned);
        seeds.Add("windows", assigned.View());
    }
}

/// The guild manager of a member, on each of its pages: the membership and the rest of a guild test's messages before
/// it opens, a tap on the page's button, then taps on the page's controls in turn, each with a part of the messages
/// again and a tap on the box that asks before a deed; once on the first of the page's controls, once on those after
/// them; and with a member chosen in the page's list first. The page buttons are the last six controls of the
/// information page in the sample's scheme.
void AddGuildSeeds(Seeds& seeds, const std::vector<std::string_view>& recordings)
{
    constexpr uint8_t kFirstPageButton = 60, kPages = 6, kControls = 24;
    if (recordings.empty())
        return;
    const uint8_t byRow = WindowRow("KUiTongManager");
    const uint8_t byBox = WindowRow("KUiInformation");
    for (uint8_t byPage = 0; byPage < kPages; ++byPage) {
        for (const uint8_t byFirst : {uint8_t{0}, kControls}) {
            const ByteSpan messages = AsBytes(recordings[byPage % recordings.size()]);
            ByteWriter input;
            WriteRecordSteps(input, LeadRow(), messages);
            WriteStep(input, byRow, 0, kWait, 0);
            WriteStep(input, byRow, static_cast<uint8_t>(kFirstPageButton + byPage), kTap, 0);
            ByteSpan rest = messages;
            for (uint8_t byControl = byFirst; byControl < byFirst + kControls; ++byControl) {
                const size_t size = WholeMessages(rest, 48);
                input.Write(std::array<uint8_t, 4>{byRow, byControl, kTap, 0});
                input.Write(static_cast<uint16_t>(size));
                input.WriteBytes(rest.first(size));
                rest = rest.subspan(size);
                WriteStep(input, byBox, 0, kTap, 0);
            }
            seeds.Add("windows", input.View());
        }
    }
    // A member chosen in the page's list, which the sample guild fills, then a deed of each of the page's controls in
    // turn, each with a tap on the box that asks before it. The first row of each page's list stands where the
    // sample's scheme puts it among the page's shown controls, with the guild's members listed.
    constexpr uint8_t kFirstPageControl = 4, kDeeds = 30;
    constexpr std::array<uint8_t, kPages> kFirstRow = {104, 123, 43, 4, 32, 27};
    for (uint8_t byPage = 0; byPage < kPages; ++byPage) {
        for (const uint8_t byFirst : {kFirstPageControl, uint8_t(kFirstPageControl + kDeeds)}) {
            ByteWriter input;
            WriteStep(input, byRow, 0, kWait, 0);
            WriteStep(input, byRow, static_cast<uint8_t>(kFirstPageButton + byPage), kTap, 0);
            WriteStep(input, byRow, 0, kWait, 2);
            WriteStep(input, byRow, kFirstRow[byPage], kTap, 0);
            for (uint8_t byControl = byFirst; byControl < byFirst + kDeeds; ++byControl) {
                WriteStep(input, byRow, byControl, kTap, 0);
                WriteStep(input, byBox, 0, kTap, 0);
            }
            seeds.Add("windows", input.View());
        }
    }
}

/// The bag with the items of a test of its folder: a tap on each of its controls in turn, each followed by a tap on one
/// of the actions that a tapped item shows beside it (use, split, chat, the quick slots).
void AddItemActionSeed(Seeds& seeds, const std::vector<std::string_view>& recordings)
{
    constexpr int kControls = 31, kActions = 8;
    if (recordings.empty())
        return;
    const uint8_t byBag = WindowRow("KUiItem");
    const uint8_t byActions = WindowRow("KUiButtonDesc");
    ByteWriter input;
    WriteRecordSteps(input, LeadRow(), AsBytes(recordings.front()));
    WriteStep(input, byBag, 0, kWait, 0);
    for (int nControl = 0; nControl < kControls; ++nControl) {
        WriteStep(input, byBag, static_cast<uint8_t>(nControl), kTap, 0);
        WriteStep(input, byActions, static_cast<uint8_t>(nControl % kActions), kTap, 0);
    }
    seeds.Add("windows", input.View());
}

/// The layout editor: a tap on one of the escape dialog's first controls, one of which starts the layout mode; then
/// taps on the HUD's buttons, each of which opens the editor for itself in that mode, and on the editor's controls.
void AddLayoutSeeds(Seeds& seeds)
{
    constexpr int kDialogControls = 8, kButtons = 12, kEditorControls = 12;
    for (int nControl = 0; nControl < kDialogControls; ++nControl) {
        ByteWriter input;
        WriteStep(input, WindowRow("KUiESCDlg"), 0, kWait, 0);
        WriteStep(input, WindowRow("KUiESCDlg"), static_cast<uint8_t>(nControl), kTap, 0);
        for (int nButton = 0; nButton < kButtons; ++nButton) {
            WriteStep(input, WindowRow("KUiToolsControlBar"), static_cast<uint8_t>(nButton), kTap, 0);
            WriteStep(input, WindowRow("KUiCustomPos"), static_cast<uint8_t>(nButton % kEditorControls), kTap, 0);
        }
        seeds.Add("windows", input.View());
    }
}

/// The newcomer guide at each of its steps: the guide opened at the step, the windows that its steps are about opened
/// in turn and their first controls tapped (each lays its holes in the guide's dim layer when the guide waits for it,
/// and moves it on), then the guide's own controls.
void AddGuideSeeds(Seeds& seeds)
{
    constexpr int kControls = 5, kGuideControls = 4;
    constexpr std::array<std::string_view, 9> kWindows = {"KUiToolsControlBar", "KUiHeaderControlBar", "KUiESCDlg",
                                                          "KUiOptions",         "KUiMiniMap",          "KUiItem",
                                                          "KUiStatus",          "KUiSkills",           "KUiAutoPlay"};
    const uint8_t byGuide = WindowRow("KUiHelpNewMem");
    for (uint8_t byStep = 0; byStep <= kHelpStep_Reserved31; ++byStep) {
        ByteWriter input;
        // The opening's argument, the step, stands above the act's two bits.
        WriteStep(input, byGuide, 0, static_cast<uint8_t>(byStep << 2 | kWait), 0);
        for (const std::string_view name : kWindows) {
            for (uint8_t byControl = 0; byControl < kControls; ++byControl)
                WriteStep(input, WindowRow(name), byControl, kTap, 0);
        }
        for (uint8_t byControl = 0; byControl < kGuideControls; ++byControl)
            WriteStep(input, byGuide, byControl, kTap, 0);
        seeds.Add("windows", input.View());
    }
}

/// The maps that the mini map's buttons open, the world map, the cave map and the mini map's two larger layouts: their
/// controls tapped and dragged in turn, then those of the window that the taps led to.
void AddMapSeeds(Seeds& seeds)
{
    constexpr int kControls = 24;
    const std::pair<std::string_view, uint8_t> maps[] = {
        {"KUiWorldmap", 0}, {"KUiCavemap", 0}, {"KUiMiniMapLarge", 0}, {"KUiMiniMapLarge", 1}};
    for (const auto& [name, byArg] : maps) {
        for (const uint8_t byFirst : {uint8_t{0}, uint8_t{kControls}}) {
            ByteWriter input;
            const uint8_t byMap = WindowRow(name);
            WriteStep(input, byMap, 0, static_cast<uint8_t>(byArg << 2 | kWait), 0);
            for (uint8_t byControl = byFirst; byControl < byFirst + kControls; ++byControl) {
                WriteStep(input, byMap, byControl, static_cast<uint8_t>(byArg << 2 | kTap), 0);
                WriteStep(input, byMap, byControl, kDrag, static_cast<uint8_t>((byControl * 5 + 3) << 4 | 2));
            }
            seeds.Add("windows", input.View());
        }
    }
}

/// Each kind of message to the system message centre, whole and then with its block cut short: each sent, the seconds
/// in which it moves into its group, a tap on the centre's icon, which answers the oldest, and on one of the controls
/// of the box that a request opens. The icon stands second among the centre's shown controls; nine kinds in an input,
/// so that their waits stay within an input's beats.
void AddSystemMessageSeeds(Seeds& seeds)
{
    constexpr uint8_t kKinds = 36, kPerInput = 9, kBeats = 40, kIcon = 1, kBoxControls = 5;
    const uint8_t bySend = WindowRow("SystemMessage");
    for (uint8_t byFirst = 0; byFirst < kKinds; byFirst += kPerInput) {
        ByteWriter input;
        for (uint8_t byArg = byFirst; byArg < byFirst + kPerInput; ++byArg) {
            WriteStep(input, bySend, 0, static_cast<uint8_t>(byArg << 2 | kWait), kBeats);
            WriteStep(input, WindowRow("KUiSysMsgCentre"), kIcon, kTap, 0);
            WriteStep(input, WindowRow("KUiInformation3"), byArg % kBoxControls, kTap, 0);
        }
        seeds.Add("windows", input.View());
    }
}

/// The buttons of the HUD's bars, each tapped twice with some beats between: the first tap opens a panel that would lie
/// over the next buttons, the second closes it again. The bars' taps in turn reach few of them.
void AddHudButtonSeeds(Seeds& seeds)
{
    constexpr uint8_t kButtons = 21;
    for (const std::string_view name : {"KUiHeaderControlBar", "KUiToolsControlBar"}) {
        const uint8_t byRow = WindowRow(name);
        for (const uint8_t byFirst : {uint8_t{0}, kButtons}) {
            ByteWriter input;
            for (uint8_t byButton = byFirst; byButton < byFirst + kButtons; ++byButton) {
                WriteStep(input, byRow, byButton, kTap, 0);
                WriteStep(input, byRow, 0, kWait, 4);
                WriteStep(input, byRow, byButton, kTap, 0);
            }
            seeds.Add("windows", input.View());
        }
    }
}

/// The news of the script, as the server sends it to either ticker: a plain line, one that counts down and one that
/// ends at a time; each ticker opened, fed them, then run some seconds and tapped.
void AddNewsSeed(Seeds& seeds)
{
    const auto news = [](int nTicker, uint8_t byKind, ByteSpan extra) {
        ByteWriter content;
        content.WriteBytes(AsBytes(std::string_view("Tin mới: lễ hội ở làng")));
        content.WriteBytes(extra);
        const PLAYER_SCRIPTACTION_SYNC head{.m_bUIId = UI_NEWSINFO,
                                            .m_bOptionNum = byKind,
                                            .m_nParam = nTicker * 100'000'000,
                                            .m_nBufferLen = static_cast<int32_t>(content.Size())};
        return Message(head, content.View());
    };
    const SYSTEMTIME end{.wYear = 2040, .wMonth = 1, .wDay = 1, .wHour = 12};
    for (const int nTicker : {0, 1}) {
        ByteWriter records;
        records.WriteBytes(news(nTicker, NEWSMESSAGE_NORMAL, {}));
        records.WriteBytes(news(nTicker, NEWSMESSAGE_COUNTING, ByteWriter().Write(int32_t{5}).View()));
        records.WriteBytes(news(nTicker, NEWSMESSAGE_TIMEEND, RecordBytes(end)));
        const uint8_t byRow = WindowRow(nTicker == 0 ? "KUiNewsMessage" : "KUiNewsMessage2");
        ByteWriter input;
        WriteRecordSteps(input, byRow, records.View());
        for (uint8_t byControl = 0; byControl < 4; ++byControl) {
            WriteStep(input, byRow, 0, kWait, 128);
            WriteStep(input, byRow, byControl, kTap, 0);
        }
        seeds.Add("windows", input.View());
    }
}

/// The server's grant of a chat channel, as it answers the client's query.
Bytes ChannelGrant(std::string_view name, uint32_t nChannelId)
{
    PLAYERCOMM_NOTIFYCHANNELID notice;
    SetField(notice.channel, name);
    notice.channelid = nChannelId;
    ByteWriter message;
    message.Write(uint8_t{s2c_extend}).Write(uint16_t{0});
    message.Write(EXTEND_HEADER{pf_playercommunity, playercomm_s2c_notifychannelid, 0}).Write(notice);
    message.Patch(1, static_cast<uint16_t>(message.Size() - 1));
    return message.Take();
}

/// The player bar with the sample's channels granted: a line typed into each of its controls in turn, then a tap on
/// each, so that the edit holds a line when the send button and the channel menu are tapped; and a line typed into
/// each control, then at once a tap on one of those that follow it.
void AddChatSeed(Seeds& seeds)
{
    constexpr int kControls = 40;
    const auto& windows = fuzz::GameWindows();
    const auto bar = std::ranges::find(windows, std::string_view("KUiPlayerBar"), &fuzz::GameWindow::name);
    const auto byRow = static_cast<uint8_t>(bar - windows.begin());
    ByteWriter grants;
    uint32_t nChannelId = 0;
    for (const std::string_view name : {"GM", "NEARBY", "WORLD", "TEAM"})
        grants.WriteBytes(ChannelGrant(name, ++nChannelId));
    ByteWriter input;
    input.Write(std::array<uint8_t, 4>{byRow, 0, kWait, 2});
    input.Write(static_cast<uint16_t>(grants.Size()));
    input.WriteBytes(grants.View());
    // The fuzzer types byte b as the character 0x20 + b.
    constexpr std::string_view kLine = "Chao ca lang :)";
    for (int nControl = 0; nControl < kControls; ++nControl) {
        WriteStep(input, byRow, static_cast<uint8_t>(nControl), kType, static_cast<uint8_t>(kLine.size()));
        for (const char letter : kLine)
            input.Write(static_cast<uint8_t>(letter - 0x20));
    }
    for (int nControl = 0; nControl < kControls; ++nControl)
        WriteStep(input, byRow, static_cast<uint8_t>(nControl), kTap, 0);
    seeds.Add("windows", input.View());

    // A line, to a channel or whispered, typed into each of the first controls, then a tap on one of the three after
    // it: the send button stands two after the input in the sample's scheme, past the channel's.
    constexpr int kFirstControls = 8, kGaps = 3;
    constexpr std::array<std::string_view, 2> kLines = {"Chao ca lang :)", "/Friend xin chao"};
    ByteWriter sent;
    sent.Write(std::array<uint8_t, 4>{byRow, 0, kWait, 2});
    sent.Write(static_cast<uint16_t>(grants.Size()));
    sent.WriteBytes(grants.View());
    for (int nControl = 0; nControl < kFirstControls; ++nControl) {
        for (int nGap = 1; nGap <= kGaps; ++nGap) {
            const std::string_view line = kLines[nGap % kLines.size()];
            WriteStep(sent, byRow, static_cast<uint8_t>(nControl), kType, static_cast<uint8_t>(line.size()));
            for (const char letter : line)
                sent.Write(static_cast<uint8_t>(letter - 0x20));
            WriteStep(sent, byRow, static_cast<uint8_t>(nControl + nGap), kTap, 0);
        }
    }
    seeds.Add("windows", sent.View());
}

/// Windows whose records a road through the whole game saw, which no test of their own folder does: each opens after
/// all of the road's messages, once with its controls tapped in turn between them again and once with a tap on each.
void AddRoadSeeds(Seeds& seeds, const std::map<std::string, std::string>& recordings)
{
    static constexpr std::pair<std::string_view, std::string_view> kRoads[] = {
        {"KUiChatCentre", "e2e.ChatRoadTest."},
        {"KUiMsgCentrePad", "e2e.ChatRoadTest."},
        {"KUiTongManager", "e2e.TwoPlayersTest.AGuild"},
        {"KUiTrade", "e2e.TwoPlayersTest.Trade"},
        {"KUiAutoPlay", "e2e.AutoPlayRoadTest."},
        {"KUiEnchase", "e2e.CraftPlayTest."},
        {"UIAnchemy", "e2e.CraftPlayTest."},
        {"KUiSmelt", "e2e.SmithyPlayTest."},
        {"KUiStrengthRank", "e2e.MailRoadTest."},
        {"KUiStatus", "e2e.WholeGameTest."},
    };
    for (const auto& [window, road] : kRoads) {
        for (const auto& [name, messages] : recordings) {
            if (!name.starts_with(road))
                continue;
            AddWindowSteps(seeds, AsBytes(messages), WindowRow(window), AsBytes(messages));
            AddWindowTaps(seeds, WindowRow(window), AsBytes(messages));
        }
    }
}

// ---- The social and trading windows: friends, channels, players nearby, the store and its extension

/// A step on the popup menu's row, which chooses item `nItem` of the menu that shows.
void WriteMenuChoice(ByteWriter& input, uint8_t nItem)
{
    WriteStep(input, WindowRow("KPopupMenu"), 0, static_cast<uint8_t>(nItem << 2 | kWait), 0);
}

/// A message of the friends' service.
template <class Record>
Bytes FriendService(uint8_t byId, const Record& record, ByteSpan tail = {})
{
    ByteWriter message;
    message.Write(uint8_t{s2c_extendfriend}).Write(uint16_t{0}).Write(EXTEND_HEADER{pf_friend, byId, 0});
    message.Write(record).WriteBytes(tail);
    message.Patch(1, static_cast<uint16_t>(message.Size() - 1));
    return message.Take();
}

/// The player's friends, spouse, enemy and blacklist, online and not, then one of them coming online and another
/// going away.
Bytes SampleFriends()
{
    static constexpr std::array<std::pair<uint8_t, std::string_view>, 5> kPeople = {
        {{0, "Friend"}, {0, "Lan"}, {1, "Mai"}, {2, "Wolfman"}, {3, "Spammer"}}};
    ByteWriter entries;
    for (size_t n = 0; n < kPeople.size(); ++n) {
        const auto& [byUnit, name] = kPeople[n];
        entries.Write(FRIEND_LIST_ENTRY{
            .unit = byUnit, .state = static_cast<uint8_t>(n % 2), .nameLength = static_cast<uint8_t>(name.size())});
        entries.WriteBytes(AsBytes(name));
    }
    ByteWriter records;
    records.WriteBytes(FriendService(friend_s2c_friendlist,
                                     FRIEND_LIST_SYNC{.count = static_cast<uint8_t>(kPeople.size())}, entries.View()));
    for (const auto& [name, byState] : {std::pair<std::string_view, uint8_t>{"Lan", 1}, {"Friend", 0}}) {
        FRIEND_STATE state{.state = byState};
        SetField(state.friendrole, name);
        records.WriteBytes(FriendService(friend_s2c_friendstate, state));
    }
    return records.Take();
}

/// Another player beside the hero, for the lists of players nearby, the team's invitations and the deeds on him; the
/// hero, whom the last input may have walked away, first stands at the arrival again, as the server puts him.
Bytes PlayerNearby()
{
    constexpr uint32_t kHeroId = 1000; // the stage's hero
    const Actor other = PlayerActor(9, "Friend", {kArrival.x + 60, kArrival.y + 60}, true);
    ByteWriter records;
    records.WriteBytes(
        Message(NPC_PLAYER_TYPE_NORMAL_SYNC{.m_dwNpcID = kHeroId, .m_dwMapX = kArrival.x, .m_dwMapY = kArrival.y}));
    records.WriteBytes(ShowNpc(other)).WriteBytes(ShowPlayerFigures(other)).WriteBytes(RefreshNpc(other));
    return records.Take();
}

/// The player beside the hero, then a team of the two, led by the one or the other, as the server tells it the team.
Bytes TeamWithFriend(bool bHeroLeads)
{
    constexpr int32_t kHeroId = 1000, kFriendId = 9;
    PLAYER_SEND_SELF_TEAM_INFO team{.m_btState = 1, .nTeamServerID = 5, .m_dwLeadExp = 100};
    const std::array<std::pair<int32_t, std::string_view>, 2> members = {
        {{bHeroLeads ? kHeroId : kFriendId, bHeroLeads ? "Hero" : "Friend"},
         {bHeroLeads ? kFriendId : kHeroId, bHeroLeads ? "Friend" : "Hero"}}};
    for (size_t n = 0; n < members.size(); ++n) {
        team.m_dwNpcID.value[n] = members[n].first;
        SetField(team.m_szNpcName[n], members[n].second);
        team.m_btLevel[n] = 10;
    }
    ByteWriter records;
    records.WriteBytes(PlayerNearby()).WriteBytes(Message(team));
    return records.Take();
}

/// The window of that row after the lead of records: a tap on each of its first controls, each followed by a choice
/// in the menu that the tap may have offered, then by a choice in the menu that the first choice may have offered in
/// turn (a friend's deeds, then the group to move him to); and in a seed of its own, a drag from each control, in
/// which a size button resizes what it holds.
void AddMenuSeed(Seeds& seeds, std::string_view window, ByteSpan lead, int nControls = 40)
{
    const uint8_t byRow = WindowRow(window);
    ByteWriter input;
    WriteRecordSteps(input, LeadRow(), lead);
    WriteStep(input, byRow, 0, kWait, 2);
    for (int nControl = 0; nControl < nControls; ++nControl) {
        WriteStep(input, byRow, static_cast<uint8_t>(nControl), kTap, 0);
        WriteMenuChoice(input, static_cast<uint8_t>(nControl % 8));
        WriteMenuChoice(input, static_cast<uint8_t>(nControl % 3));
    }
    seeds.Add("windows", input.View());
    // The drags on their own, as the taps may have folded the window away.
    ByteWriter drags;
    WriteRecordSteps(drags, LeadRow(), lead);
    WriteStep(drags, byRow, 0, kWait, 2);
    for (int nControl = 0; nControl < nControls; ++nControl) {
        const auto byWay = static_cast<uint8_t>(nControl % 2 == 0 ? 0x3D : 0xC3);
        WriteStep(drags, byRow, static_cast<uint8_t>(nControl), kDrag, byWay);
    }
    seeds.Add("windows", drags.View());
}

/// The window of that row after the lead of records: a text typed into each of its first controls, each followed by
/// a tap on each of the controls, so that a box's OK button finds what it asks for (a password twice, an amount).
void AddTypedSeed(Seeds& seeds, std::string_view window, std::string_view text, ByteSpan lead = {})
{
    constexpr int kTyped = 4, kTapped = 12;
    const uint8_t byRow = WindowRow(window);
    for (int nTyped = 0; nTyped < kTyped; ++nTyped) {
        ByteWriter input;
        WriteRecordSteps(input, LeadRow(), lead);
        WriteStep(input, byRow, 0, kWait, 1);
        for (int nControl = 0; nControl <= nTyped; ++nControl) {
            WriteStep(input, byRow, static_cast<uint8_t>(nControl), kType, static_cast<uint8_t>(text.size()));
            for (const char letter : text)
                input.Write(static_cast<uint8_t>(letter - 0x20));
        }
        for (int nControl = 0; nControl < kTapped; ++nControl)
            WriteStep(input, byRow, static_cast<uint8_t>(nControl), kTap, 0);
        seeds.Add("windows", input.View());
    }
}

/// The store box as the server opens it, with its extension's pages owned, locked or not and with a password or not:
/// a tap on each of its controls, each followed by taps and a drag on the extension, which its button opens. The
/// server opens the box anew after each tap, as a tap on its close button would leave the row to open it without the
/// pages.
void AddStoreSeeds(Seeds& seeds)
{
    constexpr int kStoreControls = 24, kExtensionControls = 12;
    const uint8_t byStore = WindowRow("KUiStoreBox"), byExtension = WindowRow("KUiExpandWarehouse");
    for (const uint8_t byLocked : {0, 1}) {
        const Bytes opened = Message(OPEN_UI_BOX{.bIsLock = byLocked, .bHavePass = byLocked, .btActive = 3});
        ByteWriter input;
        WriteRecordSteps(input, LeadRow(), opened);
        for (int nControl = 0; nControl < kStoreControls; ++nControl) {
            input.Write(std::array<uint8_t, 4>{byStore, static_cast<uint8_t>(nControl), kTap, 0});
            input.Write(static_cast<uint16_t>(opened.size())).WriteBytes(opened);
            for (int nPart = 0; nPart < kExtensionControls; nPart += 3)
                WriteStep(input, byExtension, static_cast<uint8_t>(nPart + nControl % 3), kTap, 0);
            WriteStep(input, byExtension, static_cast<uint8_t>(nControl % kExtensionControls), kDrag, 0x2E);
        }
        seeds.Add("windows", input.View());
    }
}

/// The player bar with the sample's channels granted: its first controls tapped, each followed by the choice of one
/// channel in the menu that the channel button offers (by its row, or by its picture), then a line typed into each of
/// its first controls and the control two after it tapped, where the send button stands after the input; so the line
/// goes out on the chosen channel, through its paced queue.
void AddChannelSeeds(Seeds& seeds, ByteSpan grants)
{
    constexpr int kControls = 8, kChannels = 4;
    constexpr std::string_view kLine = "Chao ca lang";
    const uint8_t byBar = WindowRow("KUiPlayerBar");
    for (const uint8_t byPicture : {0, 32}) {
        for (uint8_t byChannel = 0; byChannel < kChannels; ++byChannel) {
            ByteWriter input;
            input.Write(std::array<uint8_t, 4>{byBar, 0, kWait, 2});
            input.Write(static_cast<uint16_t>(grants.size())).WriteBytes(grants);
            for (int nControl = 0; nControl < kControls; ++nControl) {
                WriteStep(input, byBar, static_cast<uint8_t>(nControl), kTap, 0);
                WriteMenuChoice(input, static_cast<uint8_t>(byPicture | byChannel));
            }
            for (int nControl = 0; nControl < kControls; ++nControl) {
                WriteStep(input, byBar, static_cast<uint8_t>(nControl), kType, static_cast<uint8_t>(kLine.size()));
                for (const char letter : kLine)
                    input.Write(static_cast<uint8_t>(letter - 0x20));
                WriteStep(input, byBar, static_cast<uint8_t>(nControl + 2), kTap, 0);
            }
            WriteStep(input, byBar, 0, kWait, 64);
            seeds.Add("windows", input.View());
        }
    }
}

/// The act byte of a tap at that place of the control, in ninths of its size from its middle, across and down, as
/// windows.cpp reads it.
uint8_t TapAt(int nAcross, int nDown)
{
    return static_cast<uint8_t>(((nAcross & 7) | (nDown & 7) << 3) << 2 | kTap);
}

/// The window of that row after the lead of records: a tap near the upper left corner of each of its controls, where a
/// grid has its first cell and a list its first row, and beside it; each followed by a choice in the menu that the row
/// may have offered and by a tap on the actions that an item shows (or on the window `after`). The lists and the grids
/// that are no windows come after the windows among the controls, so the controls are taken twenty to a seed.
void AddCornerSeeds(Seeds& seeds, std::string_view window, ByteSpan lead, int nControls = 60,
                    std::string_view after = "KUiButtonDesc")
{
    constexpr int kPerSeed = 20;
    static constexpr std::array<std::pair<int, int>, 3> kPlaces = {{{-4, -4}, {-3, -4}, {-4, -3}}};
    const uint8_t byRow = WindowRow(window), byActions = WindowRow(after);
    for (int nFirst = 0; nFirst < nControls; nFirst += kPerSeed) {
        ByteWriter input;
        WriteRecordSteps(input, LeadRow(), lead);
        WriteStep(input, byRow, 0, kWait, 2);
        for (int nControl = nFirst; nControl < std::min(nControls, nFirst + kPerSeed); ++nControl) {
            const auto& [nAcross, nDown] = kPlaces[static_cast<size_t>(nControl) % kPlaces.size()];
            WriteStep(input, byRow, static_cast<uint8_t>(nControl), TapAt(nAcross, nDown), 0);
            WriteMenuChoice(input, static_cast<uint8_t>(nControl % 4));
            WriteStep(input, byActions, static_cast<uint8_t>(nControl % 4), kTap, 0);
        }
        seeds.Add("windows", input.View());
    }
}

/// The face picker as the player bar's face button opens it, with the bar as its caller (the button is among the bar's
/// first controls): a tap on each of the picker's controls at places across its size, where its grid's cells lie, the
/// chosen face going to the bar's input.
void AddFacePickerSeeds(Seeds& seeds)
{
    constexpr int kFaceButtons = 3, kControls = 24;
    static constexpr std::array<std::pair<int, int>, 6> kPlaces = {
        {{-4, -4}, {-2, -4}, {0, -4}, {-4, -2}, {0, 0}, {2, 2}}};
    const uint8_t byBar = WindowRow("KUiPlayerBar"), byFaces = WindowRow("KUiFaceSelector");
    for (int nButton = 0; nButton < kFaceButtons; ++nButton) {
        ByteWriter input;
        WriteStep(input, byBar, 0, kWait, 2);
        for (int nControl = 0; nControl < kControls; ++nControl) {
            WriteStep(input, byBar, static_cast<uint8_t>(nButton), kTap, 0);
            const auto& [nAcross, nDown] = kPlaces[static_cast<size_t>(nControl) % kPlaces.size()];
            WriteStep(input, byFaces, static_cast<uint8_t>(nControl), TapAt(nAcross, nDown), 0);
        }
        seeds.Add("windows", input.View());
    }
}

/// Each panel of the shell's list opened through the list, as the game's buttons open it, then a tap on each of its
/// first controls and a wait.
void AddListedPanelSeeds(Seeds& seeds)
{
    constexpr int kControls = 24;
    const uint8_t byRow = WindowRow("UiWindows::ListPanels");
    const size_t nPanels = UiWindows::ListPanels().size();
    for (size_t nPanel = 0; nPanel < nPanels; ++nPanel) {
        ByteWriter input;
        WriteStep(input, byRow, 0, static_cast<uint8_t>(nPanel << 2 | kWait), 0);
        for (int nControl = 0; nControl < kControls; ++nControl)
            WriteStep(input, byRow, static_cast<uint8_t>(nControl), kTap, 0);
        WriteStep(input, byRow, 0, kWait, 32);
        seeds.Add("windows", input.View());
    }
}

/// Seeds that bring the state that these windows need first, and answer the menus that they offer.
void AddSocialAndTradeSeeds(Seeds& seeds, const std::map<std::string, std::string>& recordings)
{
    const auto recorded = [&](std::string_view prefix) {
        const auto found =
            std::ranges::find_if(recordings, [&](const auto& each) { return each.first.starts_with(prefix); });
        return found != recordings.end() ? AsBytes(found->second) : ByteSpan{};
    };
    const Bytes friends = SampleFriends();
    const Bytes nearby = PlayerNearby();
    ByteWriter channels;
    uint32_t nChannelId = 0;
    for (const std::string_view name : {"GM", "NEARBY", "WORLD", "TEAM"})
        channels.WriteBytes(ChannelGrant(name, ++nChannelId));
    AddChannelSeeds(seeds, channels.View());
    channels.WriteBytes(recorded("e2e.ChatRoadTest."));

    AddMenuSeed(seeds, "KUiChatCentre", friends);
    AddMenuSeed(seeds, "KUiMsgCentrePad", channels.View());
    AddMenuSeed(seeds, "KUiToolsControlBar", nearby, 24);
    for (const std::string_view window : {"KUiTeamManage", "KUiSelPlayerNearby", "UiPlayer_Interract"})
        AddMenuSeed(seeds, window, nearby, 32);
    for (const bool bHeroLeads : {true, false}) {
        const Bytes team = TeamWithFriend(bHeroLeads);
        AddMenuSeed(seeds, "KUiTeamManage", team, 32);
        AddCornerSeeds(seeds, "KUiTeamManage", team);
    }
    AddMenuSeed(seeds, "KUiStrengthRank", recorded("ui.social.RankingTest."));
    AddMenuSeed(seeds, "KUiFaceSelector", {}, 48);
    AddMenuSeed(seeds, "KUiTrade", recorded("e2e.TwoPlayersTest.Trade"), 32);
    AddMenuSeed(seeds, "UiMarket", recorded("ui.trade."), 48);
    AddMenuSeed(seeds, "KUiShop", recorded("ui.trade.ShopTest."), 32);
    AddStoreSeeds(seeds);
    AddCornerSeeds(seeds, "KUiChatCentre", friends);
    AddCornerSeeds(seeds, "KUiMsgCentrePad", channels.View());
    for (const std::string_view window : {"KUiTeamManage", "KUiSelPlayerNearby"})
        AddCornerSeeds(seeds, window, nearby);
    AddCornerSeeds(seeds, "KUiStrengthRank", recorded("ui.social.RankingTest."));
    AddCornerSeeds(seeds, "KUiFaceSelector", {});
    // A friend's request waits among the notices; its row asks before it answers.
    ASK_ADDFRIEND_SYNC invite;
    SetField(invite.srcrole, "Friend");
    ByteWriter notices;
    notices.WriteBytes(nearby).WriteBytes(FriendService(friend_s2c_askaddfriend, invite));
    AddCornerSeeds(seeds, "KUiNotify", notices.View(), 20, "KUiInformation");
    AddCornerSeeds(seeds, "KUiItem", recorded("ui.item.BagRoadTest."));
    AddCornerSeeds(seeds, "KUiTrade", recorded("e2e.TwoPlayersTest.Trade"));
    AddCornerSeeds(seeds, "KUiShop", recorded("ui.trade.ShopTest."));
    AddCornerSeeds(seeds, "UiMarket", recorded("ui.trade."));
    for (const std::string_view test : {"ui.trade.TradingTest.", "ui.market.StallTest."}) {
        ByteWriter store;
        store.WriteBytes(recorded(test)).WriteBytes(Message(OPEN_UI_BOX{.btActive = 1}));
        AddCornerSeeds(seeds, "KUiStoreBox", store.View());
        AddCornerSeeds(seeds, "KUiItemSale", recorded(test));
    }
    for (const std::string_view window : {"KUiBoxPass", "UiCreatePass", "KUiBoxPass2"})
        AddTypedSeed(seeds, window, "123456");
    for (const std::string_view window : {"KUiTradeConfirm", "KUiTradeConfirm2", "KUiTradeConfirm3"})
        AddTypedSeed(seeds, window, "3");
    AddTypedSeed(seeds, "KUiRoomInput", "Phong 1");
    AddTypedSeed(seeds, "KUiRoomInput2", "mat khau");
}

/// Each window four times: with the messages that the tests of its folder saw, with a part of EveryKind, with a tap
/// on each of its controls and with a drag from each; then the chat, the auto-play, the sticks, the guild, the bag's
/// items, the news and the roads through the game.
void AddWindowSeeds(Seeds& seeds, const std::map<std::string, std::string>& recordings)
{
    constexpr size_t kMostRecordings = 4;
    const std::vector<Bytes> parts = EveryKindInParts(48 * 24);
    const auto& windows = fuzz::GameWindows();
    std::map<std::string_view, std::vector<std::string_view>> byFamily;
    for (const auto& [name, messages] : recordings) {
        for (const fuzz::GameWindow& window : windows) {
            if (name.starts_with(fmt::format("ui.{}.", window.family))) {
                byFamily[window.family].push_back(messages);
                break;
            }
        }
    }
    std::map<std::string_view, size_t> rowsOfFamily;
    for (size_t nRow = 0; nRow < windows.size(); ++nRow) {
        const auto byRow = static_cast<uint8_t>(nRow);
        // The windows of a family take the recordings of its tests in turn; the first window of it takes each of
        // them, with the recording also before it opens, and then once more with its controls tapped in turn.
        const std::vector<std::string_view>& own = byFamily[windows[nRow].family];
        const size_t nInFamily = rowsOfFamily[windows[nRow].family]++;
        const std::string_view recording = own.empty() ? recordings.begin()->second : own[nInFamily % own.size()];
        AddWindowSteps(seeds, AsBytes(recording), byRow);
        AddWindowSteps(seeds, parts[nRow % parts.size()], byRow);
        AddWindowTaps(seeds, byRow);
        AddWindowDrags(seeds, byRow);
        if (nInFamily == 0) {
            for (size_t n = 0; n < std::min(own.size(), kMostRecordings); ++n)
                AddWindowSteps(seeds, AsBytes(own[n]), byRow, AsBytes(own[n]));
            if (!own.empty())
                AddWindowTaps(seeds, byRow, AsBytes(own.front()));
        }
    }
    // The windows with more controls than a seed's steps: the HUD's bars, the big panels and the chat.
    for (const std::string_view name :
         {"KUiHeaderControlBar", "KUiToolsControlBar", "KUiPlayerBar", "KUiSkillControl", "KUiMsgCentrePad",
          "KUiChatCentre", "KUiStatus", "KUiItem", "KUiOptions", "KUiTongManager", "KUiChoTroi"}) {
        for (const int nFirst : {63, 126})
            AddWindowTaps(seeds, WindowRow(name), {}, nFirst);
    }
    AddChatSeed(seeds);
    AddAutoPlaySeeds(seeds);
    AddErrandSeeds(seeds);
    AddStickSeed(seeds);
    AddSkillSlotSeeds(seeds);
    AddGuildSeeds(seeds, byFamily["guild"]);
    AddItemActionSeed(seeds, byFamily["item"]);
    AddNewsSeed(seeds);
    AddGuideSeeds(seeds);
    AddHudButtonSeeds(seeds);
    AddSystemMessageSeeds(seeds);
    AddMapSeeds(seeds);
    AddLayoutSeeds(seeds);
    AddRoadSeeds(seeds, recordings);
    AddSocialAndTradeSeeds(seeds, recordings);
    AddListedPanelSeeds(seeds);
    AddFacePickerSeeds(seeds);
}

// ---- The way into the world (entry.cpp)

/// The entry fuzzer's step: its head, then what it types, the gateway's replies (each with its size) and the records.
class EntryInput {
public:
    enum Act : uint8_t { kTap, kDrag, kType, kWait, kLine, kCall, kKey, kPointer };

    static uint8_t Row(std::string_view name)
    {
        const auto& rows = fuzz::EntryWindows();
        return static_cast<uint8_t>(std::ranges::find(rows, name, &fuzz::GameWindow::name) - rows.begin());
    }
    /// The control of that scheme section, as entry.cpp lists them.
    static uint8_t Section(int nSection) { return static_cast<uint8_t>(0x80 | nSection); }

    EntryInput& Step(uint8_t byRow, uint8_t byControl, uint8_t byAct, uint8_t byAmount = 0, ByteSpan text = {},
                     const std::vector<Bytes>& replies = {}, ByteSpan records = {})
    {
        ByteWriter written;
        for (const Bytes& reply : replies)
            written.Write(static_cast<uint16_t>(reply.size())).WriteBytes(reply);
        m_Input.Write(std::array<uint8_t, 4>{byRow, byControl, byAct, text.empty() ? byAmount : uint8_t(text.size())});
        m_Input.Write(static_cast<uint16_t>(written.View().size())).Write(static_cast<uint16_t>(records.size()));
        m_Input.WriteBytes(text).WriteBytes(written.View()).WriteBytes(records);
        return *this;
    }
    /// Typed as entry.cpp turns bytes into keys: printable ASCII.
    EntryInput& Type(uint8_t byRow, uint8_t byControl, std::string_view text)
    {
        Bytes keys;
        for (const char c : text)
            keys.push_back(static_cast<uint8_t>(c - 0x20));
        return Step(byRow, byControl, kType, 0, keys);
    }
    EntryInput& Wait(int nTimes, uint8_t byBeats = 64)
    {
        for (int i = 0; i < nTimes; ++i)
            Step(0, 0, kWait, byBeats);
        return *this;
    }
    /// From the server list up to the tap on the login button.
    EntryInput& LogIn(std::string_view account)
    {
        Step(Row("KUiSelectServer"), Section(0), kTap);
        Type(Row("KUiLoginEx"), Section(2), account);
        Type(Row("KUiLoginEx"), Section(3), "secret");
        return Step(Row("KUiLoginEx"), Section(4), kTap);
    }
    ByteSpan View() const { return m_Input.View(); }

private:
    ByteWriter m_Input;
};

Bytes AccountReply(std::string_view account, uint32_t uCode)
{
    ACCOUNT_LOGIN_MESSAGE reply{.Info = {.Size = sizeof(KLoginAccountInfo),
                                         .Param = LOGIN_ACTION_LOGIN | uCode,
                                         .Password = DigestPassword("secret")}};
    SetField(reply.Info.Account, account);
    const ByteSpan bytes = RecordBytes(reply);
    return {bytes.begin(), bytes.end()};
}

/// An argument of a script call, as entry.cpp reads them: a number, or a text.
using ScriptArgument = std::variant<int, std::string_view>;

/// A call of the script's function of that name.
void AddScriptCall(EntryInput& input, std::string_view function, std::initializer_list<ScriptArgument> arguments)
{
    const auto functions = GetUiScriptFunctions();
    const auto found =
        std::ranges::find(functions, function, [](const TLua_Funcs& each) { return std::string_view(each.name); });
    Bytes bytes;
    for (const ScriptArgument& argument : arguments) {
        if (const int* pNumber = std::get_if<int>(&argument)) {
            // A number is its byte, signed, times the kind's upper bits (kind 6: once).
            bytes.insert(bytes.end(), {6, static_cast<uint8_t>(*pNumber)});
            continue;
        }
        const std::string_view text = std::get<std::string_view>(argument);
        bytes.insert(bytes.end(), {2, static_cast<uint8_t>(text.size())});
        for (const char c : text)
            bytes.push_back(static_cast<uint8_t>(c - 0x20));
    }
    input.Step(0, static_cast<uint8_t>(found - functions.begin()), EntryInput::kCall, 0, bytes);
}

/// Calls of the script's functions from `first` on, but the two that leave, each with a word, a number and a text.
void AddScriptCalls(EntryInput& input, size_t first, size_t count)
{
    const auto functions = GetUiScriptFunctions();
    for (size_t n = first; n < std::min(functions.size(), first + count); ++n) {
        if (functions[n].name == std::string_view("Exit") || functions[n].name == std::string_view("ExitGame"))
            continue;
        const auto byWord = static_cast<uint8_t>(n % 32);
        const std::array<uint8_t, 8> arguments{1, byWord, 6, static_cast<uint8_t>(n), 2, 3, 0x41, 0x42};
        input.Step(0, static_cast<uint8_t>(n), EntryInput::kCall, 0, arguments);
    }
}

/// The script's windows, switches, colours, events and moves by name; then its own commands on the pointer's buttons
/// and on keys, and the script's way out of the world.
void AddScriptSeeds(Seeds& seeds)
{
    using E = EntryInput;
    E input;
    input.LogIn("tester").Wait(8);
    for (const std::string_view window : {"status", "Items", "help", "options", "chotroi", "tasknote", "taskguide",
                                          "auto", "box", "companion", "team", "friend", "nothing"})
        AddScriptCall(input, "Open", {window});
    for (const std::string_view status :
         {"run", "sit", "horse", "trade", "pk", "showplayername", "showplayerlife", "showobjname", "nothing"})
        AddScriptCall(input, "Switch", {status});
    AddScriptCall(input, "ShowWindow", {"status", 1});
    AddScriptCall(input, "SizeWindow", {"status", 40, 30});
    AddScriptCall(input, "SetChannelTextColor", {"Lan can", "255,0,0", "0,0,255"});
    AddScriptCall(input, "SetMeTextColor", {"255,255,0", "0,0,0"});
    AddScriptCall(input, "SetFriendTextColor", {"0,255,0", "0,0,0"});
    AddScriptCall(input, "SetStrangerTextColor", {"bad", ""});
    AddScriptCall(input, "AddBlackList", {"Friend"});
    AddScriptCall(input, "RemoveBlackList", {"Friend"});
    AddScriptCall(input, "RegisterEvent", {"Start()", 1});
    AddScriptCall(input, "SendEvent", {"Start()"});
    AddScriptCall(input, "UnregisterEvent", {"Start()", 1});
    AddScriptCall(input, "SwitchChannel", {1});
    AddScriptCall(input, "GetAppStatus", {});
    AddScriptCall(input, "MoveTo", {16, 20});
    AddScriptCall(input, "TurnTo", {3});
    AddScriptCall(input, "ThrowAwayItem", {});
    AddScriptCall(input, "AutoReply", {});
    AddScriptCall(input, "CreateTeam", {});
    AddScriptCall(input, "Trade", {"Friend"});
    AddScriptCall(input, "Set3D", {1});
    AddScriptCall(input, "SetFullWindow", {0});
    AddScriptCall(input, "ShowSomeoneMessage", {"Friend", "xin chao"});
    AddScriptCall(input, "Replay", {"ok"});
    seeds.Add("entry", input.View());

    E pointer;
    pointer.LogIn("tester").Wait(8);
    const std::string_view mouse[] = {"Mouse_Action()", "Mouse_Force0()",     "Mouse_Force1()", "Mouse_MoveTo(1)",
                                      "Mouse_Menu()",   "Mouse_Emote_Menu()", "Mouse_Say()",    "Mouse_Trade()"};
    for (const std::string_view script : mouse) {
        AddScriptCall(pointer, "AddCommand", {"LButton", "chuot", script});
        for (const uint8_t byPlace : {0x00, 0x70, 0x71})
            pointer.Step(0, 100, E::kPointer, byPlace);
    }
    for (const char key : {'V', 'R', 'M', 'N', 'O', 'H', 'A', 'T', 'Q'})
        pointer.Step(0, 0, E::kKey, static_cast<uint8_t>(key));
    AddScriptCall(pointer, "RemoveCommand", {"LButton"});
    AddScriptCall(pointer, "ExitGame", {});
    pointer.Wait(1, 8);
    seeds.Add("entry", pointer.View());
}

void AddEntrySeeds(Seeds& seeds)
{
    using E = EntryInput;
    const std::vector<Bytes> parts = EveryKindInParts(40);
    // Into the world with the account's role, the script's functions there, and out again.
    for (size_t first = 0; first < GetUiScriptFunctions().size(); first += 40) {
        E input;
        input.LogIn("tester").Wait(8);
        AddScriptCalls(input, first, 40);
        input.Step(0, 0, E::kWait, 16, {}, {}, parts[first / 40 % parts.size()]);
        input.Step(E::Row("UiReturnToLogin"), 0, E::kTap).Wait(1, 8);
        seeds.Add("entry", input.View());
    }
    AddScriptSeeds(seeds);
    // The connection lost in the world, and the client logging in again by itself.
    {
        E input;
        input.LogIn("tester").Wait(8);
        input.Step(E::Row("KReconnectWnd"), 0, E::kTap).Wait(8);
        input.Step(E::Row("KReconnectWnd"), 0, E::kTap).Step(E::Row("KReconnectWnd"), 1, E::kTap).Wait(4);
        seeds.Add("entry", input.View());
    }
    // A new account: the native place, the new character and into the world, with the chat's commands there.
    {
        E input;
        input.LogIn("newcomer").Wait(5);
        input.Step(E::Row("KUiSelNativePlace"), 1, E::kTap).Step(E::Row("KUiSelNativePlace"), E::Section(14), E::kTap);
        input.Step(E::Row("KUiNewPlayer"), E::Section(23), E::kTap)
            .Step(E::Row("KUiNewPlayer"), E::Section(19), E::kTap);
        input.Type(E::Row("KUiNewPlayer"), E::Section(17), "May Bay");
        input.Step(E::Row("KUiNewPlayer"), E::Section(14), E::kTap).Wait(6);
        for (const std::string_view line : {"/sit", "/run", "?Open([[status]])", "?Switch([[horse]])", "/s Lan hi"}) {
            Bytes keys;
            for (const char c : line)
                keys.push_back(static_cast<uint8_t>(c - 0x20));
            input.Step(0, 0, E::kLine, 0, keys);
        }
        for (uint8_t byKey = 0; byKey < 12; ++byKey)
            input.Step(0, byKey, E::kKey, static_cast<uint8_t>('A' + byKey * 2));
        for (uint8_t byButton = 0; byButton < 4; ++byButton)
            input.Step(0, 100, E::kPointer, static_cast<uint8_t>(0x70 | byButton));
        seeds.Add("entry", input.View());
    }
    // Each answer of the gateway in place of the loopback one, then a tap on the progress window.
    for (const uint32_t uCode :
         {LOGIN_REPLY_SERVER_BUSY, LOGIN_REPLY_WRONG_PASSWORD, LOGIN_REPLY_ACCOUNT_LOCKED, LOGIN_REPLY_NOT_ENOUGH_POINT,
          LOGIN_REPLY_WRONG_VERSION, LOGIN_REPLY_ACCOUNT_FROZEN, LOGIN_REPLY_TOO_MANY_WINDOWS, LOGIN_REPLY_CODE(99)}) {
        E input;
        input.LogIn("tester").Wait(2);
        input.Step(0, 0, E::kWait, 0, {}, {AccountReply("tester", uCode)}).Wait(2, 16);
        input.Step(E::Row("KUiConnectInfo"), E::Section(25), E::kTap).Wait(2, 16);
        seeds.Add("entry", input.View());
    }
    // The account accepted by the input, then its own list of roles, a refused new role and a permit.
    {
        E input;
        input.LogIn("tester").Wait(2);
        ByteWriter roles;
        roles.Write(ROLE_LIST_HEAD{.nRoleCount = 3});
        for (const char* name : {"Hero", "Other", "Third"}) {
            RoleBaseInfo role{.Sex = 1, .Series = 2, .Level = 30};
            SetField(role.szName, name);
            roles.Write(role);
        }
        const tagNewDelRoleResponse refused{};
        tagNotifyPlayerLogin permit{.bPermit = 1, .nIndex = 3};
        SetField(permit.szRoleName, "Hero");
        input.Step(0, 0, E::kWait, 0, {}, {AccountReply("tester", LOGIN_REPLY_SUCCESS), roles.Take()});
        const auto copy = [](ByteSpan bytes) { return Bytes(bytes.begin(), bytes.end()); };
        input.Step(0, 0, E::kWait, 8, {}, {copy(RecordBytes(refused)), copy(RecordBytes(permit))}).Wait(3, 16);
        seeds.Add("entry", input.View());
    }
    // Each window of the way opened on its own, with a tap on each of its first controls, and once with a drag.
    const auto& rows = fuzz::EntryWindows();
    for (size_t nRow = 0; nRow < rows.size(); ++nRow) {
        for (const uint8_t byArg : {0, 13}) {
            E input;
            for (uint8_t byControl = 0; byControl < 24; ++byControl)
                input.Step(static_cast<uint8_t>(nRow), byControl, static_cast<uint8_t>(byArg << 3 | E::kTap));
            input.Step(static_cast<uint8_t>(nRow), 0, E::kDrag, 0x3D).Wait(1, 8);
            seeds.Add("entry", input.View());
        }
    }
}

void AddTexts(Seeds& seeds, const fs::path& project)
{
    const fs::path content = project / "testbed/content";
    seeds.AddFiles("ini", content, ".ini");
    seeds.AddFiles("tab", content, ".txt");
    seeds.AddFiles("lua", content, ".lua");
    seeds.AddFiles("lua", project / "tests/data/lua", ".lua");
    seeds.AddFiles("manifest", content / "www", ".ini");
    seeds.Add("manifest", "[numberfile]\nncount=2\n[data_1]\nname=data/a.pak\nsize=12\nloadnow=1\n"
                          "[data_2]\nname=/b.ini\nsize=-1\n");
    seeds.Add("manifest", "[files]\ncount=2\nfile0=a.txt\nsize0=5\nfile1=b.txt | 8\n[list]\ndata/c.pak=3\n");
    for (const char* text : {"<color=Red>Đỏ<color> và <bclr=Blue>viền<bclr>", "<enter>a<pic=3>b<fs=20>c<fs>",
                             "<color=255,128,0>cam<color=White> <skill=12> <img=2>", "<b>x</b><color=>y<enter=>"})
        seeds.Add("texttags", text);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: orvo-fuzz-seeds <out folder> <project folder> <sample content folder>\n";
        return 2;
    }
    Seeds seeds(argv[1]);
    const fs::path project = argv[2];
    AddSprites(seeds);
    AddArchives(seeds);
    AddImages(seeds, argv[3]);
    AddFonts(seeds);
    AddModels(seeds);
    AddRegions(seeds);
    AddGatewayReplies(seeds);
    AddGameMessages(seeds);
    g_InitProtocol();
    const auto recordings = Recordings(project);
    AddRecordedMessages(seeds, recordings);
    for (const Bytes& part : EveryKindInParts(200))
        seeds.Add("messages", part);
    AddWindowSeeds(seeds, recordings);
    AddEntrySeeds(seeds);
    AddTexts(seeds, project);
    return 0;
}
