#include "ui/mail/MailText.h"

#include "base/settings/KIniFile.h"
#include "host/app/Clock.h"
#include "ui/shell/KUiBase.h"
#include "widgets/window/WndColor.h"

#include <fmt/format.h>

#include <array>
#include <memory>

namespace {

constexpr std::string_view kSection = "Text";
constexpr size_t kColorSize = 32;

std::unique_ptr<KIniFile> s_MailTextIni;
bool s_bMailTextLoaded = false;
std::array<std::string, 3> s_kStateColor = {"255,238,120,255", "150,255,170,255", "205,205,205,255"};

} // namespace

void MailTextReload(std::string_view folder)
{
    const std::string path = fmt::format("{}\\MailBox.ini", folder.empty() ? g_UiBase.GetCurSchemePath() : folder);
    s_MailTextIni = g_OpenIniFile(path);
    s_bMailTextLoaded = s_MailTextIni != nullptr;
    if (!s_bMailTextLoaded)
        return;
    constexpr std::string_view kKeys[] = {"ColorUnread", "ColorOpened", "ColorDone"};
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        std::string value = s_MailTextIni->GetString(kSection, kKeys[i], {}, kColorSize);
        if (!value.empty())
            s_kStateColor[i] = std::move(value);
    }
}

std::string MailText(std::string_view key, size_t nSize)
{
    if (!s_bMailTextLoaded)
        MailTextReload({});
    if (!s_MailTextIni)
        return {};
    return s_MailTextIni->GetString(kSection, key, {}, nSize);
}

uint32_t MailStateColor(int nState)
{
    return GetColor(s_kStateColor.at(static_cast<size_t>(std::clamp(nState, 0, 2))));
}

std::string MailTimeText(uint32_t dwTime)
{
    if (dwTime == 0)
        return {};
    const std::tm local = host::LocalTime(static_cast<std::time_t>(dwTime));
    return fmt::format("{:02}:{:02} {:02}/{:02}/{:04}", local.tm_hour, local.tm_min, local.tm_mday, local.tm_mon + 1,
                       local.tm_year + 1900);
}
