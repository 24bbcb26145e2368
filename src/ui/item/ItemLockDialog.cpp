/*
 * Chooses the message and first button for a lock or unlock request from the item's own lock
 * state, then opens the confirmation box, which passes the caller's parameter along with the
 * requester.
 */
#include "ui/item/ItemLockDialog.h"

#include "base/text/Text.h"
#include "core/item/KItem.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/item/ItemGrid.h"

namespace item {

bool AskItemLock(std::string_view section, const LockCaptions& captions, const KItem& target, bool bLock,
                 KWndWindow* pRequester, uintptr_t uParam)
{
    constexpr size_t kMessageSize = 1024;
    const auto text = [section](std::string_view key, size_t nSize = 64) { return EncodeTextUi(section, key, nSize); };
    std::string message;
    std::string first;
    // Tested first, so a permanent lock wins over a waiting unlock and over what was asked.
    if (target.m_bLock & ITEM_LOCK_FOREVER) {
        message = text("LockForever", kMessageSize);
        first = text("BtnConfirmLock");
        pRequester = nullptr;
    } else if (target.m_RemainUnlockTime != 0) {
        if (!bLock)
            return false;
        message = text("WaitUnlock", kMessageSize);
        first = text(captions.pending);
    } else {
        // Neither locked for good nor waiting: here bLock alone picks the wording.
        message = text(bLock ? "LockExplain" : "UnlockWait", kMessageSize);
        first = text(bLock ? captions.lock : captions.unlock);
    }
    TEncodeText(message);
    UIMessageBox(message, pRequester, first, text("BtnNo"), uParam);
    return true;
}

} // namespace item
