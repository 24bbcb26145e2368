// The message box that confirms the lock or the unlock of one item, for the bag and the status window. Engine thread
// only.
#pragma once

#include <cstdint>
#include <string_view>

class KItem;
class KWndWindow;

namespace item {

/// The keys of the first button's caption in each case, in the window's own section of "\Settings\EncodeTextUi.ini",
/// which also holds "BtnNo", "BtnConfirmLock" and the messages "LockForever", "WaitUnlock", "LockExplain" and
/// "UnlockWait".
struct LockCaptions {
    std::string_view pending; ///< Locking again while an unlock waits.
    std::string_view lock;
    std::string_view unlock;
};

/// An item locked for good is only explained: the box has no requester, so nothing comes back. An unlock that waits
/// may be locked again, but not asked for twice: then nothing shows and the answer is false.
bool AskItemLock(std::string_view section, const LockCaptions& captions, const KItem& target, bool bLock,
                 KWndWindow* pRequester, uintptr_t uParam);

} // namespace item
