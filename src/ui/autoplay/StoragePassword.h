// The storage-box password of the go-home page, sealed in a file of its own in the account's folder. The settings
// file never holds it: its whole text also goes to the offline-training service. Engine thread only.
//
// | UserData/<id>/AutoPlayLock.ini | [Lock] Sealed = the sealed decimal password |
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace StoragePassword {

/// Nothing without an account, a stored password, or when it cannot be unsealed.
std::optional<uint32_t> Load();
/// False when there is no account or the secret cannot be sealed.
bool Store(uint32_t uPassword);
void Forget();
/// Empties the old clear-text key of the settings file and saves that file at once.
void BlankInSettings();

} // namespace StoragePassword
