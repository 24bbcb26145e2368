#include "ui/social/FaceText.h"

#include "base/settings/KIniFile.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::vector<KFaceItem> ms_pFaceList;

/// Where the face list lies; its name is stored in the GBK code page.
const std::string_view kFaceListFile = "\\Ui\\表情大全.ini"_gbk;

bool IsPrintable(uint8_t byte)
{
    return byte >= 0x20 && byte <= 0x7E;
}

} // namespace

namespace FaceText {

void LoadFaceList()
{
    ms_pFaceList.clear();
    KIniFile ini;
    if (!ini.Load(kFaceListFile))
        return;
    const int nCount = ini.GetInteger("List", "Count", 0);
    for (int i = 1; i <= nCount; ++i) {
        KFaceItem& face = ms_pFaceList.emplace_back();
        const std::string section = "Face" + std::to_string(i);
        ini.GetString(section, "Text", "", face.szFaceText);
        ini.GetString(section, "Tip", "", face.szFaceTip);
        ini.GetString(section, "Spr", "", face.szSpritePath);
    }
}

void FreeFaceList()
{
    ms_pFaceList.clear();
    ms_pFaceList.shrink_to_fit();
}

std::span<const KFaceItem> Faces()
{
    return ms_pFaceList;
}

int ConvertFace(std::span<char> dest, int& nConvertCount, std::string_view src, int& nReadPos)
{
    const std::string_view rest = src.substr(static_cast<size_t>(nReadPos));
    for (size_t n = 0; n < ms_pFaceList.size(); ++n) {
        // An empty code would match everywhere without moving on.
        const std::string_view code = FieldText(ms_pFaceList[n].szFaceText);
        if (code.empty() || !rest.starts_with(code))
            continue;
        const std::string tag = "<pic=" + std::to_string(n) + ">";
        if (tag.size() > dest.size() - static_cast<size_t>(nConvertCount))
            return 1; // It is a code, but its tag does not fit: the caller stops.
        std::memcpy(dest.data() + nConvertCount, tag.data(), tag.size());
        nConvertCount += static_cast<int>(tag.size());
        nReadPos += static_cast<int>(code.size());
        return 1;
    }
    return 0;
}

int ConvertFaceText(std::span<char> dest, std::string_view src)
{
    int nWritten = 0;
    int nRead = 0;
    const int nCount = static_cast<int>(src.size());
    const auto put = [&](char byte) {
        if (static_cast<size_t>(nWritten) >= dest.size())
            return false;
        dest[nWritten++] = byte;
        return true;
    };
    while (nRead < nCount) {
        const auto byte = static_cast<uint8_t>(src[nRead]);
        if (byte == '\r') {
            if (!put('\n'))
                break;
            nRead += nRead + 1 < nCount && src[nRead + 1] == '\n' ? 2 : 1;
        } else if (byte == '\n' || IsPrintable(byte)) {
            const int nBefore = nRead;
            if (ConvertFace(dest, nWritten, src, nRead)) {
                if (nRead == nBefore)
                    break; // The tag did not fit.
                continue;
            }
            if (!put(static_cast<char>(byte)))
                break;
            ++nRead;
        } else if (byte >= 0x81) {
            if (!put(static_cast<char>(byte)))
                break;
            ++nRead;
        } else {
            ++nRead;
        }
    }
    return nWritten;
}

void ConvertCoreText(std::string* pText, intptr_t maxLength)
{
    constexpr intptr_t kBuffer = 1000;
    if (!pText || maxLength <= 0)
        return;
    std::string converted(static_cast<size_t>(std::min(maxLength, kBuffer)), '\0');
    converted.resize(static_cast<size_t>(ConvertFaceText(converted, *pText)));
    *pText = std::move(converted);
}

} // namespace FaceText
