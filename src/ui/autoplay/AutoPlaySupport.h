// What the auto-play windows share: the core requests they make, their menus and the touch blocker of their modal
// editors. Engine thread only.
#pragma once

#include "base/settings/KIniFile.h"
#include "core/shell/AutoPlayDef.h"
#include "core/shell/CoreShell.h"
#include "core/shell/OperationIds.h"
#include "core/shell/QueryIds.h"
#include "host/widget/Layout.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/list/KWndMessageListBox.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace autoplay {

/// The scheme of the window and its pages, at a fixed place.
inline constexpr std::string_view kSchemeFile = R"(\Ui\Ui3\AutoPlay.ini)";
/// The section of the private settings file.
inline constexpr std::string_view kSection = "AutoPlayer";
/// The setting kind of Send3Dword2Server.
inline constexpr uint8_t kSyncKind = 5;
/// What a check box reports to the core's fight and pick requests when it is checked.
inline constexpr int kCheckBit = 512;
inline constexpr int kMenuFontSize = 27;
/// A popup's y counts from the bottom.
inline constexpr int kMenuDrop = 135;
/// Each "%d" of a route row holds a coordinate.
inline constexpr size_t kRowSize = 32;

inline intptr_t Step(unsigned uSub, intptr_t nParam = 0)
{
    return g_pCoreShell->OperationRequest(GOI_AUTOPLAY_STEP, uSub, nParam);
}
inline intptr_t StepWith(unsigned uSub, const void* pRecord)
{
    return Step(uSub, reinterpret_cast<intptr_t>(pRecord));
}
inline intptr_t Data(unsigned uId, uintptr_t uParam = 0, intptr_t nParam = 0)
{
    return g_pCoreShell->GetGameData(uId, uParam, nParam);
}
inline bool IsFighting()
{
    return Data(GDI_IS_FIGHTING) != 0;
}
inline int CurrentMap()
{
    return static_cast<int>(g_pCoreShell->SceneMapOperation(GSMOI_GET_MAPIDX));
}
std::string MapName(int nMapId);
/// The player's map position, through the auto-play's own query.
tagPOINT OwnPosition();
/// Whether the bag has room for an item of this size.
bool HasRoom(int nWidth, int nHeight);
/// The core's loop counter, 18 a second.
int GameTime();
void Sync(uint32_t uGroup, uint32_t uNumber, uint32_t uValue);
/// Whether the server hides other players' names.
bool PlayersHidden();

inline int Checked(const KWndButton& box)
{
    return box.IsButtonChecked() ? 1 : 0;
}
/// The state a box reports to the core's requests: 0 or the check bit.
inline int CheckState(const KWndButton& box)
{
    return box.IsButtonChecked() ? kCheckBit : 0;
}
void LoadCheck(KWndButton& box, const KIniFile& file, std::string_view key, int nDefault);
inline void SaveCheck(const KWndButton& box, KIniFile& file, std::string_view key)
{
    file.WriteInteger(kSection, key, Checked(box));
}

/// A menu of these texts, each cut to 127 bytes, item i reporting i.
void PopupTexts(std::span<const std::string_view> texts, KWndWindow* pCaller, uint32_t uMenuId, int x, int y);
/// The menu's place over `anchor`, a control of a page of the auto-play window.
int MenuX(const KWndWindow& anchor, int nOffset);
int MenuY(const KWndWindow& anchor, int nDrop = kMenuDrop);
/// The item of a menu choice, or -1 when the message is for another menu or names none.
int MenuItem(intptr_t nParam, uint32_t uMenuId);

/// A route point's row.
std::string CoordRow(int x, int y);
std::string Name32(std::string_view text);

inline constexpr int kTicksPerSecond = 18;

/// The auto-play window, shown or not; null without one.
KWndWindow* AutoWindow();

// ---- NPC dialogues. An empty text never matches: a missing text in the text file must not answer anything.

bool IsDialogOpen();
void CloseDialogs();
/// The first answer of the open dialogue that holds the text, or -1.
int FindAnswer(std::string_view text);
/// Whether the question of the portrait dialogue, or with `bAny` of either dialogue, holds the text.
bool QuestionHas(std::string_view text, bool bAny = false);
/// Closes the dialogues and gives the answer.
void AnswerDialog(int nAnswer);
/// Asks the core to find the NPC of that name nearby and talk to it; false when none was found or the name is empty.
bool FindNpc(std::string_view name);
/// Presses the first button of the common message box while it shows the death text.
void AnswerDeathBox();
/// Whether another player's stall window is open.
bool IsViewingStall();
/// Closes the NPC shop, the status and the bag windows after a purchase.
void CloseShopWindows();
/// Closes the bag window, which a use for the give window may have opened.
void CloseBag();
/// The first channel of this kind that the server has given an id, or -1.
int FindChannel(int nKind);

/// One of the cities where selling is allowed.
bool IsCityMap(int nMapId);
/// The map of one of the seven errand towns, by its index; 0 for another index.
int ErrandTownMap(int nTown);

// ---- Numbers typed into edits

/// A money edit's text within 0..2,147,483,647; numbers are read in 64 bits.
std::string MoneyText(std::string_view text);
/// A storage password, which is a number of at most 4,294,967,295; nothing for another text.
std::optional<uint32_t> PasswordNumber(std::string_view text);

/// A full-screen layer behind a modal window that swallows the touches meant for what lies behind it.
class ModalBlocker {
public:
    void Attach(KWndWindow& owner);
    /// Covers the screen while `bShown`; call on showing, hiding and every paint.
    void Cover(KWndWindow& owner, bool bShown) const;

private:
    host::RefPtr<host::Layout> m_pLayer;
};

} // namespace autoplay
