#include "base/settings/CXmlStream.h"

#include "base/file/KFilePath.h"
#include "host/device/FileUtils.h"
#include "host/render/TextureCache.h"

#include <pugixml.hpp>

namespace {

constexpr size_t kMaxTextLength = 255;
constexpr size_t kMaxFileTextLength = 127;

/// A boolean is spelt by its element's name. A dictionary or an array has no text of its own.
std::string_view ValueText(pugi::xml_node value)
{
    const std::string_view type = value.name();
    if (type == "key")
        return {};
    return type == "true" || type == "false" ? type : value.text().get();
}

std::optional<std::string> FindText(const CXmlStream::Dictionary& dictionary, std::string_view key, size_t maxLength)
{
    const auto entry = dictionary.find(key);
    if (entry == dictionary.end() || entry->second.empty())
        return std::nullopt;
    return entry->second.substr(0, maxLength);
}

} // namespace

CXmlStream::CXmlStream(std::string_view file) : m_dictionary(LoadPlist(file)) {}

CXmlStream::Dictionary CXmlStream::LoadPlist(std::string_view file)
{
    const auto text = host::ReadTextFile(g_GetDevicePath(file));
    pugi::xml_document document;
    // Read as UTF-8 whatever the file declares, which leaves the bytes of a TCVN3 text as they are.
    if (!text || !document.load_buffer(text->data(), text->size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                                       pugi::encoding_utf8))
        return {};
    Dictionary dictionary;
    for (const pugi::xml_node key : document.first_element_by_path("plist/dict").children("key"))
        dictionary[key.text().get()] = ValueText(key.next_sibling());
    return dictionary;
}

std::optional<std::string> CXmlStream::GetStringByKey(std::string_view key) const
{
    return FindText(m_dictionary, key, kMaxTextLength);
}

std::optional<std::string> CXmlStream::GetStringByKeyFromFile(std::string_view file, std::string_view key)
{
    return FindText(LoadPlist(file), key, kMaxFileTextLength);
}

std::optional<std::string> CXmlStream::GetStringByKeyFromFile_old(std::string_view file, std::string_view key)
{
    return FindText(LoadPlist(file), key, std::string::npos);
}

void CXmlStream::AddSpriteFrames(std::string_view plist)
{
    host::TextureCache::Get().LoadSheet(plist);
}
