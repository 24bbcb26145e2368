// What the guild pages and dialogs share: a page laid out from its own scheme file, the player's place in the guild,
// and the boxes that refuse or confirm. Engine thread only.
#pragma once

#include "widgets/control/KWndPageSet.h"
#include "widgets/window/KWndForm.h"

#include <string_view>

/// nParam: the text for the information page's help. Nothing sends it yet.
inline constexpr uint32_t WND_N_HELP_TEXT = WND_N_TEXT_SET;
/// A pointer over a button, for the workshop page's descriptions. Nothing sends it on a touch screen.
inline constexpr uint32_t WND_N_BUTTON_HOVER = 0x56C;

/// The requester values of the guild dialogs. 4, 5, 9 to 11, 24 to 26 and 31 to 35 are fixed.
enum RESULT_TYPE : uintptr_t {
    RESULT_T_ASSIGN = 4,
    RESULT_T_SET_ASSIGNFIGURE = 5,
    RESULT_T_CAMP_FACE = 9,
    RESULT_T_CAMP_HEAL = 10,
    RESULT_T_CAMP_CENTER = 11,
    RESULT_T_INPUTADVMONEY = 24,
    RESULT_T_PUBLICRECRUIT = 25,
    RESULT_T_DELRECR = 26,
    RESULT_T_WSLEARN = 31,
    RESULT_T_WSOPEN = 32,
    RESULT_T_WSCLOSE = 33,
    RESULT_T_WSUPGRADE = 34,
    RESULT_T_WSDELETE = 35,
    RESULT_T_DEMISE = 40,
    RESULT_T_KICK,
    RESULT_T_LEAVE,
    RESULT_T_SET_TITLE,
    RESULT_T_SETMA_TITLE,
    RESULT_T_SETFE_TITLE,
    RESULT_T_STOREMONEY,
    RESULT_T_WDRMONEY,
    RESULT_T_STOREOFFER,
    RESULT_T_STOREBUILDFUND,
    RESULT_T_DISTRIBUTEMONEY,
    RESULT_T_DISTRIBUTEOFFER,
    RESULT_T_DISPENSEOFFER,
    RESULT_T_FRETIRE,
    RESULT_T_CREATE_UNION,
    RESULT_T_JOINUNION,
    RESULT_T_KICKUNION,
    RESULT_T_LEAVEUNION,
    RESULT_T_FINDNAME,
    RESULT_T_CHALLACCEPT,
    RESULT_T_UPGRADEBLDLV,
    RESULT_T_TRANSFORM,
    RESULT_T_DISTRIB_RIGHT,
};

/// The name id of the player's guild; 0 outside one.
uint32_t TongOwnId();
/// The player's TONG_MEMBER_FIGURE; 0 outside a guild.
int TongOwnFigure();
/// The player's own id, as the member rows carry it.
uint32_t TongSelfId();
/// A single-button box with no requester.
void TongRefuse(std::string_view text);
void TongNoRight();
/// Encodes the text and asks with "Xác nhận" and "Hủy bỏ"; the first answers `uParam` with 0.
void TongConfirm(std::string text, KWndWindow* pRequester, uintptr_t uParam);
/// Yellow, the colour of the guild lists' messages.
uint32_t TongListColor();
/// Blanks up to a column; a text that already reaches it gets none.
void TongPadTo(std::string& text, size_t nColumn);

/// A page of the guild manager, laid out from a file at a fixed path.
class KTongPage : public KWndForm<KWndPage> {
public:
    explicit KTongPage(std::string_view schemeFile) : m_SchemeFile(schemeFile) {}
    /// A missing file configures nothing.
    void LoadScheme();

private:
    std::string_view m_SchemeFile;
};
