// The emoticon table and the turning of face codes in a text into picture tags. The table lives from the start of
// the user interface to its end. Engine thread only.
//
// The face list, "\Ui\表情大全.ini":
//
// | section | key     | value                                   |
// |---------|---------|-----------------------------------------|
// | List    | Count   | number of faces                         |
// | Face%d  | Text    | the code as typed, from Face1 on        |
// | Face%d  | Tip     | what the picker's tip shows             |
// | Face%d  | Spr     | the sprite of the face                  |
//
// A face's place in the table is its number, and its picture's index among the chat pictures.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct KFaceItem {
    char szFaceText[32]{};
    char szFaceTip[32]{};
    char szSpritePath[128]{};
    uint16_t wFaceID = 0;
};

namespace FaceText {

/// Replaces the table by the file's; a missing file leaves it empty.
void LoadFaceList();
void FreeFaceList();
std::span<const KFaceItem> Faces();

/// Copies `src` into `dest`, a face code becoming "<pic=N>", CR LF and CR becoming LF, and other control bytes
/// dropped. Stops where the next byte or tag would not fit. Answers the bytes written; no terminator is added.
int ConvertFaceText(std::span<char> dest, std::string_view src);
/// One step: when a face code starts at `nReadPos`, writes its tag at `nConvertCount` if it fits and moves both
/// counters on. 1 when a code was there.
int ConvertFace(std::span<char> dest, int& nConvertCount, std::string_view src, int& nReadPos);

/// For a text of the core's: converts it in place into at most `maxLength` bytes, and at most 1,000.
void ConvertCoreText(std::string* pText, intptr_t maxLength);

} // namespace FaceText
