/// The names of the magic attributes, and their lines in item and skill descriptions. Engine thread.
///
/// Section "Descript" of the description file holds one template for each name. In it, '#' and three more characters
/// stand for one of the attribute's numbers:
///
/// | kind   | d integer, f ticks as seconds, l skill, m faction, s series, x sex, k a mark                   |
/// | number | 1, 2, 3 the values; A and 7 the first's high part and low byte; 6 and 9 those of the third     |
/// | sign   | + with its sign, ~ negated and with its sign                                                   |
#pragma once

#include "base/settings/KIniFile.h"
#include "core/skill/KMagicAttrib.h"

#include <string>
#include <string_view>

/// "empty" for an id without a name, and "normal_end" for one out of range.
std::string_view g_MagicID2String(int nAttrib);
/// -1 for an unknown name.
int g_String2MagicID(std::string_view name);

class KMagicDesc {
public:
    bool Init();
    /// At most 255 bytes; empty when the attribute has no description.
    std::string GetDesc(const KMagicAttrib& attrib) const;

private:
    KIniFile m_IniFile;
};

extern KMagicDesc g_MagicDesc;
