// What the player types to log in, on its way from the login window to the gateway. Engine thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class KWndEdit;

/// The size of the wire's account field; an account or a password must be shorter.
inline constexpr size_t kLoginTextSize = 32;

/// An account with its password in the clear, which is wiped when the object dies.
struct KLoginInput {
    ~KLoginInput();

    std::string szAccount;
    std::string szPassword;
};

/// The chosen server's index in its region, or -1.
extern int g_SeverSelSelect;
/// As typed. They are never written to a file.
extern std::string g_LoginUser;
extern std::string g_LoginPwd;

/// Whether the text has 1 to `nMaxLen` - 1 bytes, all of them digits or letters, ASCII or TCVN3.
bool CheckValidInput(std::string_view text, size_t nMaxLen);
/// The two texts if they may be sent; otherwise it opens the connection window with the error.
std::optional<KLoginInput> GetLoginInput(const KWndEdit& account, const KWndEdit& password);
/// Zeroes the bytes and empties the text.
void WipeSecret(std::string& secret);
