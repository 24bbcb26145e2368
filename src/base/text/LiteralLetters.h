/// The stored bytes of the letters that game texts and file names in source may hold, for the literals of
/// base/text/Literals.h, which are converted when the program is compiled. ASCII stands for itself in both code pages.
#pragma once

#include <string_view>

namespace literal_detail {

struct Letter {
    char32_t code;
    std::string_view bytes;
};

/// Every letter beyond ASCII that TCVN3 holds, in the system converter's bytes (tests/base/text/CodePageTest.cpp
/// holds each against it). Latin letters that TCVN3 lacks but can build are a base letter and a combining tone mark.
/// The capitals that TCVN3 keeps among the control codes (Ú, Ụ, Ừ, Ử, Ữ, Ứ, Ự, Ỳ, Ỷ, Ỹ, Ý, Ỵ) are given their small
/// letters, since the game reads those bytes as text control codes, and so are À and Ễ, whose bytes it draws as spaces.
/// The combining tone marks are left out: the converter joins one to the letter before it, and a literal writes that
/// letter whole.
inline constexpr Letter kTcvn3Letters[] = {
    {U'\u00A0', "\xA0"}, {U'À', "\xB5"},  {U'Á', "\x83"},  {U'Â', "\xA2"},  {U'Ã', "\x82"},  {U'È', "\x87"},
    {U'É', "\x8A"},      {U'Ê', "\xA3"},  {U'Ì', "\x8D"},  {U'Í', "\x90"},  {U'Ñ', "N\xB2"}, {U'Ò', "\x92"},
    {U'Ó', "\x95"},      {U'Ô', "\xA4"},  {U'Õ', "\x94"},  {U'Ù', "\x9D"},  {U'Ú', "\xF3"},  {U'Ý', "\xFD"},
    {U'à', "\xB5"},      {U'á', "\xB8"},  {U'â', "\xA9"},  {U'ã', "\xB7"},  {U'è', "\xCC"},  {U'é', "\xD0"},
    {U'ê', "\xAA"},      {U'ì', "\xD7"},  {U'í', "\xDD"},  {U'ñ', "n\xB2"}, {U'ò', "\xDF"},  {U'ó', "\xE3"},
    {U'ô', "\xAB"},      {U'õ', "\xE2"},  {U'ù', "\xEF"},  {U'ú', "\xF3"},  {U'ý', "\xFD"},  {U'Ă', "\xA1"},
    {U'ă', "\xA8"},      {U'Ć', "C\xB3"}, {U'ć', "c\xB3"}, {U'Đ', "\xA7"},  {U'đ', "\xAE"},  {U'Ĩ', "\x8F"},
    {U'ĩ', "\xDC"},      {U'Ĺ', "L\xB3"}, {U'ĺ', "l\xB3"}, {U'Ń', "N\xB3"}, {U'ń', "n\xB3"}, {U'Ŕ', "R\xB3"},
    {U'ŕ', "r\xB3"},     {U'Ś', "S\xB3"}, {U'ś', "s\xB3"}, {U'Ũ', "\x9F"},  {U'ũ', "\xF2"},  {U'Ź', "Z\xB3"},
    {U'ź', "z\xB3"},     {U'Ơ', "\xA5"},  {U'ơ', "\xAC"},  {U'Ư', "\xA6"},  {U'ư', "\xAD"},  {U'Ǵ', "G\xB3"},
    {U'ǵ', "g\xB3"},     {U'Ǹ', "N\xB0"}, {U'ǹ', "n\xB0"}, {U'Ḅ', "B\xB4"}, {U'ḅ', "b\xB4"}, {U'Ḍ', "D\xB4"},
    {U'ḍ', "d\xB4"},     {U'Ḥ', "H\xB4"}, {U'ḥ', "h\xB4"}, {U'Ḱ', "K\xB3"}, {U'ḱ', "k\xB3"}, {U'Ḳ', "K\xB4"},
    {U'ḳ', "k\xB4"},     {U'Ḷ', "L\xB4"}, {U'ḷ', "l\xB4"}, {U'Ḿ', "M\xB3"}, {U'ḿ', "m\xB3"}, {U'Ṃ', "M\xB4"},
    {U'ṃ', "m\xB4"},     {U'Ṇ', "N\xB4"}, {U'ṇ', "n\xB4"}, {U'Ṕ', "P\xB3"}, {U'ṕ', "p\xB3"}, {U'Ṛ', "R\xB4"},
    {U'ṛ', "r\xB4"},     {U'Ṣ', "S\xB4"}, {U'ṣ', "s\xB4"}, {U'Ṭ', "T\xB4"}, {U'ṭ', "t\xB4"}, {U'Ṽ', "V\xB2"},
    {U'ṽ', "v\xB2"},     {U'Ṿ', "V\xB4"}, {U'ṿ', "v\xB4"}, {U'Ẁ', "W\xB0"}, {U'ẁ', "w\xB0"}, {U'Ẃ', "W\xB3"},
    {U'ẃ', "w\xB3"},     {U'Ẉ', "W\xB4"}, {U'ẉ', "w\xB4"}, {U'Ẓ', "Z\xB4"}, {U'ẓ', "z\xB4"}, {U'Ạ', "\x84"},
    {U'ạ', "\xB9"},      {U'Ả', "\x81"},  {U'ả', "\xB6"},  {U'Ấ', "\xC4"},  {U'ấ', "\xCA"},  {U'Ầ', "\xC1"},
    {U'ầ', "\xC7"},      {U'Ẩ', "\xC2"},  {U'ẩ', "\xC8"},  {U'Ẫ', "\xC3"},  {U'ẫ', "\xC9"},  {U'Ậ', "\x86"},
    {U'ậ', "\xCB"},      {U'Ắ', "\xC0"},  {U'ắ', "\xBE"},  {U'Ằ', "\xAF"},  {U'ằ', "\xBB"},  {U'Ẳ', "\xBA"},
    {U'ẳ', "\xBC"},      {U'Ẵ', "\xBF"},  {U'ẵ', "\xBD"},  {U'Ặ', "\x85"},  {U'ặ', "\xC6"},  {U'Ẹ', "\x8B"},
    {U'ẹ', "\xD1"},      {U'Ẻ', "\x88"},  {U'ẻ', "\xCE"},  {U'Ẽ', "\x89"},  {U'ẽ', "\xCF"},  {U'Ế', "\xDA"},
    {U'ế', "\xD5"},      {U'Ề', "\xC5"},  {U'ề', "\xD2"},  {U'Ể', "\xCD"},  {U'ể', "\xD3"},  {U'Ễ', "\xD4"},
    {U'ễ', "\xD4"},      {U'Ệ', "\x8C"},  {U'ệ', "\xD6"},  {U'Ỉ', "\x8E"},  {U'ỉ', "\xD8"},  {U'Ị', "\x91"},
    {U'ị', "\xDE"},      {U'Ọ', "\x96"},  {U'ọ', "\xE4"},  {U'Ỏ', "\x93"},  {U'ỏ', "\xE1"},  {U'Ố', "\xFF"},
    {U'ố', "\xE8"},      {U'Ồ', "\xDB"},  {U'ồ', "\xE5"},  {U'Ổ', "\xE0"},  {U'ổ', "\xE6"},  {U'Ỗ', "\xF0"},
    {U'ỗ', "\xE7"},      {U'Ộ', "\x97"},  {U'ộ', "\xE9"},  {U'Ớ', "\x9B"},  {U'ớ', "\xED"},  {U'Ờ', "\x98"},
    {U'ờ', "\xEA"},      {U'Ở', "\x99"},  {U'ở', "\xEB"},  {U'Ỡ', "\x9A"},  {U'ỡ', "\xEC"},  {U'Ợ', "\x9C"},
    {U'ợ', "\xEE"},      {U'Ụ', "\xF4"},  {U'ụ', "\xF4"},  {U'Ủ', "\x9E"},  {U'ủ', "\xF1"},  {U'Ứ', "\xF8"},
    {U'ứ', "\xF8"},      {U'Ừ', "\xF5"},  {U'ừ', "\xF5"},  {U'Ử', "\xF6"},  {U'ử', "\xF6"},  {U'Ữ', "\xF7"},
    {U'ữ', "\xF7"},      {U'Ự', "\xF9"},  {U'ự', "\xF9"},  {U'Ỳ', "\xFA"},  {U'ỳ', "\xFA"},  {U'Ỵ', "\xFE"},
    {U'ỵ', "\xFE"},      {U'Ỷ', "\xFB"},  {U'ỷ', "\xFB"},  {U'Ỹ', "\xFC"},  {U'ỹ', "\xFC"},
};

/// The letters of the GBK file and role names that the source spells; a name with a letter that is not here does not
/// compile until its bytes are added (the test holds each against the system converter).
inline constexpr Letter kGbkLetters[] = {
    {U'与', "\xD3\xEB"}, {U'个', "\xB8\xF6"}, {U'临', "\xC1\xD9"}, {U'为', "\xCE\xAA"}, {U'主', "\xD6\xF7"},
    {U'事', "\xCA\xC2"}, {U'人', "\xC8\xCB"}, {U'任', "\xC8\xCE"}, {U'作', "\xD7\xF7"}, {U'信', "\xD0\xC5"},
    {U'像', "\xCF\xF1"}, {U'全', "\xC8\xAB"}, {U'公', "\xB9\xAB"}, {U'共', "\xB9\xB2"}, {U'关', "\xB9\xD8"},
    {U'准', "\xD7\xBC"}, {U'出', "\xB3\xF6"}, {U'击', "\xBB\xF7"}, {U'分', "\xB7\xD6"}, {U'务', "\xCE\xF1"},
    {U'动', "\xB6\xAF"}, {U'助', "\xD6\xFA"}, {U'单', "\xB5\xA5"}, {U'右', "\xD3\xD2"}, {U'号', "\xBA\xC5"},
    {U'合', "\xBA\xCF"}, {U'同', "\xCD\xAC"}, {U'名', "\xC3\xFB"}, {U'器', "\xC6\xF7"}, {U'四', "\xCB\xC4"},
    {U'图', "\xCD\xBC"}, {U'土', "\xCD\xC1"}, {U'地', "\xB5\xD8"}, {U'坐', "\xD7\xF8"}, {U'型', "\xD0\xCD"},
    {U'声', "\xC9\xF9"}, {U'大', "\xB4\xF3"}, {U'天', "\xCC\xEC"}, {U'女', "\xC5\xAE"}, {U'妮', "\xC4\xDD"},
    {U'娇', "\xBD\xBF"}, {U'字', "\xD7\xD6"}, {U'安', "\xB0\xB2"}, {U'定', "\xB6\xA8"}, {U'家', "\xBC\xD2"},
    {U'对', "\xB6\xD4"}, {U'小', "\xD0\xA1"}, {U'峨', "\xB6\xEB"}, {U'嵋', "\xE1\xD2"}, {U'左', "\xD7\xF3"},
    {U'帜', "\xD6\xC4"}, {U'帮', "\xB0\xEF"}, {U'应', "\xD3\xA6"}, {U'弹', "\xB5\xAF"}, {U'归', "\xB9\xE9"},
    {U'形', "\xD0\xCE"}, {U'影', "\xD3\xB0"}, {U'态', "\xCC\xAC"}, {U'息', "\xCF\xA2"}, {U'情', "\xC7\xE9"},
    {U'戏', "\xCF\xB7"}, {U'手', "\xCA\xD6"}, {U'排', "\xC5\xC5"}, {U'攻', "\xB9\xA5"}, {U'效', "\xD0\xA7"},
    {U'文', "\xCE\xC4"}, {U'旗', "\xC6\xEC"}, {U'无', "\xCE\xDE"}, {U'明', "\xC3\xF7"}, {U'普', "\xC6\xD5"},
    {U'景', "\xBE\xB0"}, {U'有', "\xD3\xD0"}, {U'木', "\xC4\xBE"}, {U'板', "\xB0\xE5"}, {U'标', "\xB1\xEA"},
    {U'梧', "\xCE\xE0"}, {U'武', "\xCE\xE4"}, {U'水', "\xCB\xAE"}, {U'派', "\xC5\xC9"}, {U'消', "\xCF\xFB"},
    {U'游', "\xD3\xCE"}, {U'源', "\xD4\xB4"}, {U'火', "\xBB\xF0"}, {U'照', "\xD5\xD5"}, {U'物', "\xCE\xEF"},
    {U'特', "\xCC\xD8"}, {U'状', "\xD7\xB4"}, {U'玩', "\xCD\xE6"}, {U'理', "\xC0\xED"}, {U'男', "\xC4\xD0"},
    {U'界', "\xBD\xE7"}, {U'瞬', "\xCB\xB2"}, {U'简', "\xBC\xF2"}, {U'篙', "\xB8\xDD"}, {U'类', "\xC0\xE0"},
    {U'系', "\xCF\xB5"}, {U'统', "\xCD\xB3"}, {U'编', "\xB1\xE0"}, {U'聊', "\xC1\xC4"}, {U'联', "\xC1\xAA"},
    {U'肖', "\xD0\xA4"}, {U'背', "\xB1\xB3"}, {U'荨', "\xDD\xA1"}, {U'菰', "\xDD\xD4"}, {U'行', "\xD0\xD0"},
    {U'表', "\xB1\xED"}, {U'襄', "\xCF\xE5"}, {U'角', "\xBD\xC7"}, {U'记', "\xBC\xC7"}, {U'设', "\xC9\xE8"},
    {U'说', "\xCB\xB5"}, {U'象', "\xCF\xF3"}, {U'资', "\xD7\xCA"}, {U'通', "\xCD\xA8"}, {U'金', "\xBD\xF0"},
    {U'钟', "\xD6\xD3"}, {U'门', "\xC3\xC5"}, {U'间', "\xBC\xE4"}, {U'阳', "\xD1\xF4"}, {U'阴', "\xD2\xF5"},
    {U'集', "\xBC\xAF"}, {U'面', "\xC3\xE6"}, {U'音', "\xD2\xF4"}, {U'页', "\xD2\xB3"}, {U'骑', "\xC6\xEF"},
    {U'魁', "\xBF\xFD"},
};

} // namespace literal_detail
