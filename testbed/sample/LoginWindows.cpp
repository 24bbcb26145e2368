// The server list, the panels and buttons of the front end, and the on-screen keyboard with its scheme.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"
#include "testbed/server/LoopbackServers.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace testbed {
namespace {

using namespace skin;

void AddPicture(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui\login\{}.spr)", name), {}, frames);
}

void DrawField(Canvas& panel, Point corner, int width, int height)
{
    panel.Draw(Field(width, height).ToImage(), corner);
}

// The text is placed by its middle, so captions of different lengths stay centred over or beside
// their fields.
void DrawCaption(Canvas& panel, std::string_view text, Point centre)
{
    panel.Text(text, centre, 23).Fill(kGilt.Shaded(1.25));
}

/// These panels lie on one another, so nothing may show through.
Canvas OpaquePanel(int width, int height, std::string_view title)
{
    Canvas canvas(width, height);
    // A solid plate goes down first, then the usual panel over it, so whatever is translucent in
    // the panel shows this plate.
    canvas.RoundRect({3, 3}, Point(width - 6, height - 6), 12).Fill(kLacquer);
    canvas.Draw(Panel(width, height, title).ToImage(), {});
    return canvas;
}

/// The update server shadows it with an archive of its own, mounted first, that names the gateway's real port.
const Maker kServerList([](Content& content) {
    constexpr uint16_t kUsualPort = 8888;
    content.Add(kServerListName, AsBytes(ServerListText(kUsualPort)));
});

// Both windows are 860 wide, with margins of 28 and a gap of 20 between the fields: 28 + 316 + 20
// + 468 + 28 = 860. The captions stand over the middles of their fields, such as 28 + 316 / 2 =
// 186.
const Maker kChoicePanels([](Content& content) {
    Canvas servers = OpaquePanel(860, 560, "Chọn máy chủ");
    DrawCaption(servers, "Cụm máy chủ", {186, 88});
    DrawCaption(servers, "Máy chủ", {598, 88});
    DrawField(servers, {28, 114}, 316, 346);
    DrawField(servers, {364, 114}, 468, 346);
    AddPicture(content, "servers", {servers.ToImage()});

    Canvas places = OpaquePanel(860, 560, "Chọn quê quán");
    DrawField(places, {28, 74}, 276, 386);
    DrawField(places, {324, 74}, 508, 386);
    AddPicture(content, "places", {places.ToImage()});
});

const Maker kLoginPanels([](Content& content) {
    Canvas login = OpaquePanel(560, 560, "Đăng nhập");
    // The rows are 72 apart, at 118, 190, 262 and 334. The two boxes below start at 92 and 164 and
    // are 52 high, so their middles are level with the first two captions. The last two rows get
    // no box here.
    double y = 118;
    for (const char* caption : {"Tài khoản", "Mật khẩu", "Máy chủ", "Khu vực"}) {
        DrawCaption(login, caption, {96, y});
        y += 72;
    }
    DrawField(login, {170, 92}, 294, 52);
    DrawField(login, {170, 164}, 294, 52);
    AddPicture(content, "login", {login.ToImage()});

    Canvas accounts = OpaquePanel(560, 560, "Tài khoản đã lưu");
    DrawField(accounts, {28, 74}, 504, 386);
    AddPicture(content, "accounts", {accounts.ToImage()});
});

const Maker kNoticePanels([](Content& content) {
    Canvas update = OpaquePanel(680, 320, "Cần cập nhật");
    DrawCaption(update, "Phiên bản hiện tại", {290, 114});
    DrawCaption(update, "Phiên bản mới", {290, 174});
    AddPicture(content, "update", {update.ToImage()});
    AddPicture(content, "notice", {OpaquePanel(680, 320, "Thông báo").ToImage()});
    // Uses Panel directly, without the solid plate that the other windows here have.
    AddPicture(content, "training", {Panel(680, 480, "Ủy thác rời mạng").ToImage()});
    AddPicture(content, "field", {Field(340, 52).ToImage()});
});

SpriteImage ListRow(bool chosen)
{
    Canvas canvas(452, 60);
    // The inset of 1 leaves just enough room for the outer half of the outline, which is 2 wide.
    canvas.RoundRect({1, 1}, {450, 58}, 6).Fill(chosen ? kCinnabar : Ink(0x333333));
    return canvas.Stroke(chosen ? kGilt : Ink(0x555555), 2).ToImage();
}

SpriteImage ChoiceField(bool pressed)
{
    Canvas canvas = Field(358, 52);
    // A triangle pointing down near the right end marks a list that opens. Only its ink changes
    // when pressed.
    return canvas.Polygon({{320, 20}, {342, 20}, {331, 34}}).Fill(pressed ? kIvory : kGilt).ToImage();
}

// The open eye is drawn on the pressed look of the button and the closed one on the normal look,
// so the state shows in more than the slash.
SpriteImage EyeButton(bool open)
{
    Canvas canvas = Button(56, 52, open ? Look::Pressed : Look::Normal);
    // Two arcs with the same ends make the lids. Each is stroked before the next curve is set.
    canvas.Curve({11, 26}, {28, 8}, {45, 26})
        .Stroke(kIvory, 2.5)
        .Curve({11, 26}, {28, 44}, {45, 26})
        .Stroke(kIvory, 2.5);
    canvas.Circle({28, 26}, 5).Fill(kIvory);
    if (!open)
        canvas.Line({{16, 39}, {40, 13}}).Stroke(kIvory, 2.5);
    return canvas.ToImage();
}

SpriteImage ListButton(Look look)
{
    Canvas canvas = Button(56, 52, look);
    for (const double y : {17, 26, 35})
        canvas.Line({{16, y}, {40, y}}).Stroke(kIvory, 3);
    return canvas.ToImage();
}

const Maker kButtons([](Content& content) {
    constexpr std::pair<const char*, const char*> kPlain[] = {
        {"ok", "Đồng ý"},     {"close", "Đóng"},          {"cancel", "Hủy"},    {"delete", "Xóa"},
        {"retry", "Thử lại"}, {"next", "Tiếp tục"},       {"back", "Quay lại"}, {"create", "Tạo nhân vật"},
        {"start", "Bắt đầu"}, {"update_btn", "Cập nhật"},
    };
    // The first of each pair is the file name and the second the text on the button. The buttons
    // of other sizes follow one by one.
    for (const auto& [name, label] : kPlain)
        AddPicture(content, name, ButtonFrames(200, 60, label));
    AddPicture(content, "enter", ButtonFrames(496, 72, "Vào trò chơi"));
    AddPicture(content, "settings", ButtonFrames(238, 54, "Tùy chọn"));
    AddPicture(content, "quit", ButtonFrames(238, 54, "Thoát"));
    // In these pairs the plain state is frame 0 and the chosen, pressed or open state is frame 1.
    AddPicture(content, "row", {ListRow(false), ListRow(true)});
    AddPicture(content, "choice", {ChoiceField(false), ChoiceField(true)});
    AddPicture(content, "eye", {EyeButton(false), EyeButton(true)});
    AddPicture(content, "accounts_btn", {ListButton(Look::Normal), ListButton(Look::Pressed)});
});

/// The register button glows, one frame a heartbeat.
std::vector<SpriteImage> GlowingButton(int width, int height, std::string_view label)
{
    constexpr int kFrames = 12;
    std::vector<SpriteImage> frames;
    for (int i = 0; i < kFrames; ++i) {
        // Rises from 0 in frame 0 to 0.5 in frame 3 and 1 in frame 6, then falls back. A frame 12
        // would equal frame 0, so the loop closes without a jump.
        const double glow = 0.5 - 0.5 * std::cos(i * 2 * std::numbers::pi / kFrames);
        // A new button for each frame, since otherwise the outlines would pile up and the glow
        // could not fade.
        Canvas canvas = Button(width, height, Look::Normal, label);
        canvas.RoundRect({2, 2}, Point(width - 4, height - 4), 10).Stroke(kIvory.Faded(glow), 3);
        frames.push_back(canvas.ToImage());
    }
    return frames;
}

const Maker kLinkButtons([](Content& content) {
    constexpr int kWidth = 130;
    constexpr int kHeight = 50;
    AddPicture(content, "link_fanpage", ButtonFrames(kWidth, kHeight, "Fanpage"));
    AddPicture(content, "link_register", GlowingButton(kWidth, kHeight, "Đăng ký"));
    AddPicture(content, "link_home", ButtonFrames(kWidth, kHeight, "Trang chủ"));
    AddPicture(content, "link_zalo", ButtonFrames(kWidth, kHeight, "Zalo"));
});

// Builds the pictures and the scheme together from the same numbers, so the size of a named key's
// picture always matches the size written for it.
const Maker kKeyboard([](Content& content) {
    // The distance from one key to the next. With the gap taken off, a plain key is 78 by 78.
    constexpr int kPitch = 84;
    constexpr int kGap = 6;
    std::string scheme = "[Main]\nWidth=1600\nHeight=640\nImage=\\spr\\ui\\login\\keyboard.spr\n";
    Canvas back(1600, 640);
    back.RoundRect({150, 184}, {1336, 436}, 16).Fill(kLacquer.Faded(0.92)).Stroke(kGilt, 2);
    AddPicture(content, "keyboard", {back.ToImage()});
    // Adds one key's section to the scheme and returns its width in pixels. Columns and spans
    // count in keys and may be halves, which still give whole pixels as the pitch is even: column
    // 2.5 in row 3 gives Left 380 and Top 452, and a span of 2.5 gives a width of 204.
    const auto place = [&](int key, double column, int row, double span) {
        const int width = static_cast<int>(span * kPitch) - kGap;
        scheme += fmt::format("[key_{}]\nLeft={}\nTop={}\nWidth={}\nHeight={}\nFont=32\nUpColor=244,236,216\n", key,
                              170 + column * kPitch, 200 + row * kPitch, width, kPitch - kGap);
        return width;
    };
    // Both ends of the run are included, and each key stands one column to the right of the one
    // before.
    const auto placeRun = [&](int first, int last, double column, int row) {
        for (int key = first; key <= last; ++key)
            place(key, column + key - first, row, 1);
    };
    // The call to place must come before the Image line is added, because that line belongs to the
    // section that place has just opened.
    const auto placeNamed = [&](int key, double column, int row, double span, std::string_view label) {
        AddPicture(content, fmt::format("key{}", key),
                   ButtonFrames(place(key, column, row, span), kPitch - kGap, label));
        scheme += fmt::format("Image=\\spr\\ui\\login\\key{}.spr\n", key);
    };
    // Runs, named keys and hidden keys together name each number from 0 to 64 exactly once. A key
    // that is moved between these groups must leave its old one, or its section would appear
    // twice.
    placeRun(7, 19, 0, 0);
    placeRun(20, 32, 1, 1);
    placeRun(33, 43, 2, 2);
    placeRun(45, 54, 2.5, 3);
    placeNamed(1, 13, 0, 2, "Xóa");
    placeNamed(4, 0, 2, 2, "Chữ hoa");
    // The widest row ends here: 170 + 15.5 * 84 - 6 = 1466, which is 20 inside the plate's right
    // edge, the same margin as on the left.
    placeNamed(6, 13, 2, 2.5, "Xuống dòng");
    placeNamed(0, 0, 3, 2.5, "Shift");
    placeNamed(5, 4, 4, 7, "");
    // The keys that type nothing have no place on this keyboard.
    for (const int key : {2, 3, 44, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64})
        scheme += fmt::format("[key_{}]\nVisible=0\n", key);
    content.AddText(R"(\ui\ui3\uivisualkeyboad.ini)", scheme);
    // The size of a key one column wide. The keys of the runs have no Image line of their own in
    // the scheme.
    content.AddSprite(R"(\spr\uinew\keyboad\btn.spr)", {}, ButtonFrames(kPitch - kGap, kPitch - kGap));
});

} // namespace
} // namespace testbed
