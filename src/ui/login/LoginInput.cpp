#include "ui/login/LoginInput.h"

#include "ui/login/KUiConnectInfo.h"

#include <cstring>

int g_SeverSelSelect = -1;
std::string g_LoginUser;
std::string g_LoginPwd;

namespace {

bool IsAccountByte(uint8_t byte)
{
    constexpr std::pair<uint8_t, uint8_t> kRanges[] = {{'0', '9'},   {'A', 'Z'},   {'a', 'z'},
                                                       {0xA1, 0xAE}, {0xB5, 0xBE}, {0xC6, 0xFF}};
    return std::ranges::any_of(kRanges, [byte](auto range) { return byte >= range.first && byte <= range.second; });
}

} // namespace

KLoginInput::~KLoginInput()
{
    WipeSecret(szPassword);
}

bool CheckValidInput(std::string_view text, size_t nMaxLen)
{
    return !text.empty() && text.size() < nMaxLen && std::ranges::all_of(text, IsAccountByte);
}

std::optional<KLoginInput> GetLoginInput(const KWndEdit& account, const KWndEdit& password)
{
    const KLoginInput input{account.GetText(), password.GetText()};
    if (CheckValidInput(input.szAccount, kLoginTextSize) && !input.szPassword.empty() &&
        input.szPassword.size() < kLoginTextSize)
        return input;
    KUiConnectInfo::OpenWindow(CI_MI_ERROR_LOGIN_INPUT, CI_NS_LOGIN_WND);
    return std::nullopt;
}

void WipeSecret(std::string& secret)
{
    explicit_bzero(secret.data(), secret.size());
    secret.clear();
}
