// The pictures of the chat centre, the friends, team and nearby-players windows, the notification list, the face
// picker, the interaction menu and the linked-item popup.
#include "testbed/sample/Content.h"
#include "testbed/sample/Skin.h"

namespace testbed {
namespace {

using namespace skin;

void Add(Content& content, std::string_view name, const std::vector<SpriteImage>& frames)
{
    content.AddSprite(fmt::format(R"(\spr\ui3\social\{}.spr)", name), {}, frames);
}

void Add(Content& content, std::string_view name, const Canvas& canvas)
{
    Add(content, name, std::vector{canvas.ToImage()});
}

/// Normal, pressed, disabled, and a fourth frame for the folded chat centre.
std::vector<SpriteImage> FoldFrames(int size, std::string_view label, std::string_view folded)
{
    std::vector<SpriteImage> frames = RoundButtonFrames(size, label);
    frames.push_back(RoundButton(size, Look::Normal, folded).ToImage());
    return frames;
}

const Maker kChatCentre([](Content& content) {
    Add(content, "chat_bg", Field(520, 250));
    for (const auto& [name, label] : {std::pair{"tab_all", "Tất cả"},
                                      {"tab_whisper", "Mật"},
                                      {"tab_society", "Bang"},
                                      {"tab_faction", "Phái"},
                                      {"tab_other", "Khác"}}) {
        // Quiet tabs, for the scene's colours to show around them.
        std::vector<SpriteImage> frames;
        for (const Ink ink : {kIvory, kGilt}) {
            Canvas tab = Field(72, 32);
            tab.Text(label, {36, 16}, FittingSize(tab, label, 20, 72)).Fill(ink);
            frames.push_back(tab.ToImage());
        }
        Add(content, name, frames);
    }
    // Before the player's own whispers: an arrow that leaves, which no whisper that came in carries.
    Canvas sent(22, 18);
    sent.Polygon({{2, 6}, {12, 6}, {12, 1}, {21, 9}, {12, 17}, {12, 12}, {2, 12}}).Fill(Ink(0xFF9646));
    Add(content, "whisper_sent", sent);
    Add(content, "mode", FoldFrames(36, "-", "+"));
    Add(content, "restore", RoundButtonFrames(44, ">"));
});

const Maker kSocialWindows([](Content& content) {
    Add(content, "friends", Panel(420, 480, "Hảo hữu"));
    // The player's leadership level, which the window writes after its caption (a bare "leader" would read as the
    // team's leader), and over the right-hand list whom it holds.
    Canvas team = Panel(760, 560, "Tổ đội");
    team.Text("Cấp lãnh đạo:", {90, 82}, 22).Fill(kIvory);
    team.Text("Người chơi ở gần", {566, 88}, 18).Fill(kGilt);
    Add(content, "team", team);
    // Every action takes the name in the field below the list, chosen there or typed: the panel shows the field, which
    // draws no frame of its own, also while nobody is around.
    Canvas nearby = Panel(520, 600, "Người chơi xung quanh");
    nearby.Draw(Field(300, 44).Text("Tên", {276, 22}, 18).Fill(kIvory.Faded(0.4)).ToImage(), Point(24, 520));
    Add(content, "nearby", nearby);
    Add(content, "notify", Panel(600, 520, "Thông báo"));
    Add(content, "faces", Panel(560, 300));
    Add(content, "list_button", ButtonFrames(340, 52));
    Add(content, "row_button", ButtonFrames(300, 48));
    Add(content, "close", RoundButtonFrames(44, "X"));
    for (const auto& [name, label] : {std::pair{"btn_find", "Tìm"},
                                      {"btn_blank", ""},
                                      {"btn_refresh", "Làm mới"},
                                      {"btn_invite", "Mời"},
                                      {"btn_kick", "Đuổi"},
                                      {"btn_appoint", "Giao"},
                                      {"btn_leave", "Rời"},
                                      {"btn_dismiss", "Giải tán"},
                                      {"btn_create", "Lập đội"},
                                      {"btn_clear", "Xóa hết"},
                                      {"btn_prev", "<"},
                                      {"btn_next", ">"},
                                      {"btn_phrases", "Câu"},
                                      {"btn_place", "Vị trí"}}) {
        Add(content, name, ButtonFrames(120, 48, label));
    }
    Add(content, "unit_friend", ButtonFrames(96, 44, "Bạn"));
    // The other pictures of the invitation box: each kind of request wears its own.
    for (const auto& [name, label] :
         {std::pair{"ask_team", "Đội"}, {"ask_game", "Chơi"}, {"ask_guild", "Bang"}, {"ask_trade", "Đổi"}}) {
        Add(content, name, ButtonFrames(96, 44, label));
    }
    Add(content, "unit_spouse", ButtonFrames(96, 44, "Phối"));
    Add(content, "unit_enemy", ButtonFrames(96, 44, "Thù"));
    Add(content, "unit_other", ButtonFrames(96, 44, "Khác"));
    for (const auto& [name, label] : {std::pair{"act_whisper", "Tán gẫu"},
                                      {"act_friend", "Kết bạn"},
                                      {"act_trade", "Giao dịch"},
                                      {"act_join", "Nhập đội"},
                                      {"act_team", "Tổ đội"},
                                      {"act_follow", "Theo sau"},
                                      {"act_revenge", "Cừu sát"},
                                      {"act_view", "Xem"},
                                      {"act_black", "Sổ đen"},
                                      {"act_guild", "Bang hội"},
                                      {"act_join_guild", "Vào bang"},
                                      {"act_game", "Trò chơi"},
                                      {"act_communicate", "Giao tiếp"},
                                      {"act_manage_npc", "Quản lý Npc"},
                                      {"act_worn", "Đồ trên người"},
                                      {"act_bag", "Hành trang"},
                                      {"act_box", "Rương chứa đồ"},
                                      {"act_more_1", "Mở rộng 1"},
                                      {"act_more_2", "Mở rộng 2"},
                                      {"act_more_3", "Mở rộng 3"},
                                      {"act_pack", "Túi hành trang"},
                                      {"act_kick_offline", "Đẩy rời mạng"},
                                      {"act_manage_player", "Quản lý người"},
                                      {"act_mail", "Gửi thư"},
                                      {"act_close", "Đóng"}}) {
        Add(content, name, ButtonFrames(150, 48, label));
    }
    Canvas border(24, 6);
    border.Rect({0, 0}, {24, 6}).Fill(kGilt);
    content.AddSprite(R"(\spr\postmsgitem\border.spr)", {}, {border.ToImage()});
});

} // namespace
} // namespace testbed
