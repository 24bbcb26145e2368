// Turns the inline tags of game texts into control codes, and filters, searches, measures and cuts such encoded
// texts. Engine thread.
//
//   <color=Red> <color=0xFF0000> <color>     text colour, and its end
//   <bclr=...> <bclr>                        outline colour, and its end
//   <fs=16> <fs>                             font size, and its end
//   <pic=12>                                 inline picture
//   <skill=3> <img=3>                        pictures from the two picture lists, in help texts only
//   <enter>                                  line break
//
// Encoded text may hold zero bytes. It is a row of units: a code with its parameters, or one plain byte.
// Widths are in columns of half the font size; a plain byte is one column.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum KTEXT_CTRL_CODE : uint8_t {
    KTC_INVALID = 0x00,
    KTC_COLOR = 0x02, ///< Followed by red, green and blue.
    KTC_COLOR_RESTORE = 0x03,
    KTC_BORDER_COLOR = 0x04, ///< Followed by red, green and blue.
    KTC_BORDER_RESTORE = 0x05,
    KTC_INLINE_PIC = 0x06, ///< Followed by a little-endian 16-bit picture index.
    KTC_FONTSIZE = 0x07,   ///< Followed by the size.
    KTC_FONTSIZE_RESTORE = 0x08,
    KTC_TAB = 0x09,
    KTC_ENTER = 0x0A,
    KTC_SPACE = 0x20,
    KTC_TAIL = 0xFF,
};

inline constexpr int kMinTextFontSize = 4;
inline constexpr int kMaxTextFontSize = 64;

/// Whether a unit that starts with this byte is a colour, picture or font size code.
constexpr bool TIsCtrlCode(char first)
{
    return first >= KTC_COLOR && first <= KTC_FONTSIZE_RESTORE;
}

/// The length of the unit that starts with this byte.
constexpr int TGetUnitSpan(char first)
{
    constexpr int kSpans[] = {4, 1, 4, 1, 3, 2, 1};
    return TIsCtrlCode(first) ? kSpans[first - KTC_COLOR] : 1;
}

/// A colour code with its red, green and blue; `cCtrl` is 0 for none.
struct KTP_CTRL {
    uint8_t cCtrl = 0;
    uint8_t cParam0 = 0;
    uint8_t cParam1 = 0;
    uint8_t cParam2 = 0;

    uint16_t wParam() const { return static_cast<uint16_t>(cParam0 | cParam1 << 8); }
};

/// One visible character with its colour.
struct dataSync {
    int nLinePic = -1;
    int nIndex = 0;
    uint8_t pChar = 0;
    int r = 255;
    int g = 255;
    int b = 255;
    int a = 255;
};

// Pictures.

/// Provides the inline pictures. Indices from 4096 up are pictures added at run time.
class IInlinePicEngineSink {
public:
    static constexpr uint16_t kNoPicture = 0xFFFF;

    virtual ~IInlinePicEngineSink() = default;
    /// In pixels; false when there is no such picture.
    virtual bool GetPicSize(uint16_t wIndex, int& width, int& height) = 0;
    virtual bool DrawPic(uint16_t wIndex, int x, int y) = 0;
    virtual bool AddCustomInlinePic(uint16_t& wIndex, std::string_view sprPathName) = 0;
    virtual bool RemoveCustomInlinePic(uint16_t wIndex) = 0;
    /// Empty when there is no such picture.
    virtual std::string GetPicPath(uint16_t wIndex) = 0;
};

/// The current provider, or null.
extern IInlinePicEngineSink* g_pIInlinePicSink;
void AdviseEngine(IInlinePicEngineSink* sink);
/// Does nothing, and answers false, unless `sink` is the current provider.
bool UnAdviseEngine(IInlinePicEngineSink* sink);

/// Load the picture lists of the skill and img tags; by default "\Ui\SkillPics.ini" and "\Ui\ImgPics.ini".
void TLoadSkillPics(std::string_view iniPath = {});
void TLoadImgPics(std::string_view iniPath = {});
/// Whether the picture index was handed out for an img tag.
bool TIsImgInlinePic(uint16_t wIndex);
/// While off, as at the start, the skill and img tags stay plain text.
void TSetAllowHelpInlineTags(bool bAllow);

// Encoding and filtering. All answer the new length; a string is resized to it.

/// An unknown tag stays as text; a known one with a bad parameter vanishes.
int TEncodeText(std::string& text);
/// Encodes all of `text`, terminators included, and terminates the result when it became shorter.
int TEncodeText(std::span<char> text);
[[nodiscard]] std::string TEncodeTextCopy(std::string_view text);

/// Drops the bytes that are neither printable, a tab, a line feed nor a code, and ends at a cut code.
int TFilterEncodedText(std::string& text);
/// The same, but of a cut code only the first byte is dropped.
int _TFilterEncodedText(std::string& text);
/// Filters, and removes all colour, picture and font size codes.
int TRemoveCtrlInEncodedText(std::string& text);
/// Filters, removes the codes, turns 0xDC into a blank, and answers the other characters with their colours.
std::vector<dataSync> _TRemoveCtrlInEncodedText(std::string& text);
/// Removes every unit that starts with `cControl`. A value above 128 changes nothing and answers 0.
int TClearSpecialCtrlInEncodedText(std::string& text, uint8_t cControl);

// Searching.

/// The position of the first unit from `nStartPos` that starts with `cControl`, or -1.
int TFindSpecialCtrlInEncodedText(std::string_view text, int nStartPos, uint8_t cControl);
/// The text colour and the outline colour in effect after `nSkipCount` bytes. Answers the position reached.
int TGetEncodedTextEffectCtrls(std::string_view text, int nSkipCount, KTP_CTRL& color, KTP_CTRL& borderColor);
/// The length (1 or 2) of the closing punctuation that `text` starts with, or 0.
int TIsCharacterNotAlowAtLineHead(std::string_view text);
/// The byte behind `nPos` when both are visible; else null.
const char* TGetSecondVisibleCharacterThisLine(std::string_view text, int nPos);

// Measuring. A wrap width or a line limit below 1 means none.

/// The number of lines, with those that tall pictures need; `nMaxLineLen` gets the widest in columns.
int TGetEncodedTextLineCount(std::string_view text, int nWrapCharaNum, int& nMaxLineLen, int nFontSize,
                             int nSkipLine = 0, int nNumLineLimit = 0, bool bPicSingleLine = false);
/// The offset in pixels within its line of the first two bytes that read `wCheck` (little-endian), and in `nLine`
/// that line, from 1. Without a match, -1 and line 0.
int TFindCharPosInLine(std::string_view text, int nWrapCharaNum, int& nMaxLineLen, int nFontSize, int nSkipLine,
                       int nNumLineLimit, bool bPicSingleLine, uint16_t wCheck, int& nLine);
/// The position behind the first `nLine` lines.
int TGetEncodeStringLineHeadPos(std::string_view text, int nLine, int nWrapCharaNum, int nFontSize);
/// The position at which `nLen` columns are reached; `nLen` gets the columns up to there. `bLess` leaves out a
/// picture that would pass them.
int TGetEncodedTextOutputLenPos(std::string_view text, int& nLen, bool bLess, int nFontSize);

// Cutting.

/// The last unit boundary at or before `nDesirePos`.
int TSplitEncodedString(std::string_view text, int nDesirePos);
/// At most `nLineLimit` lines and `nShortLen` bytes, a cut marked by "..". Empty for limits too small to hold one.
std::string TGetLimitLenEncodedString(std::string_view text, int nFontSize, int nWrapCharaNum, int nShortLen,
                                      int nLineLimit);
/// `nDesirePos`, kept within a plain text.
int TSplitString(std::string_view text, int nDesirePos);
/// A plain text that fits a buffer of `nLimitLen` bytes with its terminator, a cut marked by "..".
std::string TGetLimitLenString(std::string_view text, int nLimitLen);
