// The emotes that a player aims at another from the selected character's plate, and the ones typed as commands.
#include "testbed/sample/Content.h"

namespace testbed {
namespace {

// The game finds the file by these very bytes.
constexpr std::string_view kEmoteFile =
    R"(\Ui\\u{EF}\u{BF}\u{BD}\u{EF}\u{BF}\u{BD}\u{EF}\u{BF}\u{BD}\u{EC}\u{B6}\u{AF})"
    R"(\u{EF}\u{BF}\u{BD}\u{EF}\u{BF}\u{BD}.ini)";

constexpr std::string_view kEmotes = R"([Main]
MyNameColor=255,220,120
TargetColor=140,210,255

[Menu]
Count=4
0_Name=Chào
0_String=$N cúi đầu chào $n.
0_StringOnlyMe=$N cúi đầu chào mọi người.
0_Command=chao
1_Name=Vỗ tay
1_String=$N vỗ tay khen $n.
1_StringOnlyMe=$N vỗ tay vang dội.
1_Command=votay
2_Name=Cười
2_String=$N nhìn $n mà cười.
2_StringOnlyMe=$N cười ha hả.
2_Command=cuoi
3_Name=Tạm biệt
3_String=$N vẫy tay chào từ biệt $n.
3_StringOnlyMe=$N vẫy tay chào từ biệt.
3_Command=tambiet

[Phrase]
Count=1
0_Name=Cảm ơn
0_String=$N cảm ơn $n.
0_StringOnlyMe=$N cảm ơn mọi người.
0_Command=camon
)";

const Maker kEmoteList([](Content& content) { content.AddText(kEmoteFile, kEmotes); });

} // namespace
} // namespace testbed
