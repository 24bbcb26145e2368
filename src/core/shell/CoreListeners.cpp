/*
 * Keeps the two connected listeners, which it does not own, and passes the core's notifications on
 * to them. While one is missing, a static object with the default bodies stands in, so callers
 * need no null check.
 */
#include "core/shell/CoreListeners.h"

#include "base/text/FixedField.h"

namespace {

IClientCallback* l_pDataChangedNotifyFunc = nullptr;
ICoreControls* l_pControls = nullptr;

} // namespace

void ConnectClientCallback(IClientCallback* pCallback)
{
    l_pDataChangedNotifyFunc = pCallback;
}

IClientCallback& ClientCallback()
{
    static IClientCallback nobody;
    return l_pDataChangedNotifyFunc ? *l_pDataChangedNotifyFunc : nobody;
}

void ConnectCoreControls(ICoreControls* pControls)
{
    l_pControls = pControls;
}

ICoreControls& CoreControls()
{
    static ICoreControls nobody;
    return l_pControls ? *l_pControls : nobody;
}

intptr_t CoreDataChanged(unsigned uDataId, uintptr_t uParam, intptr_t nParam)
{
    return ClientCallback().CoreDataChanged(uDataId, uParam, nParam);
}

void ShowSystemNotice(std::string_view text, SYS_MESSAGE_TYPE eType, SYS_MESSAGE_CONFIRM_TYPE eConfirm,
                      uint8_t byPriority, const KUiPlayerItem* pPlayer)
{
    KSystemMessage message;
    SetField(message.szMessage, text);
    message.eType = static_cast<uint8_t>(eType);
    message.byConfirmType = static_cast<uint8_t>(eConfirm);
    message.byPriority = byPriority;
    // Tells the receiver how large the record in the second parameter is; 0 means there is none.
    message.byParamSize = pPlayer ? sizeof(*pPlayer) : 0;
    // The message lives on this stack frame, so a receiver must copy what it keeps.
    CoreDataChanged(GDCNI_SYSTEM_MESSAGE, ParamOf(message), ParamOf(pPlayer));
}

void ConvertFaceCodes(std::string& text, size_t maxLength)
{
    CoreDataChanged(GDCNI_CONVERT_FACE, ParamOf(text), static_cast<intptr_t>(maxLength));
    // The receiver may leave the text too long, and without one it comes back unchanged, so the
    // limit is enforced here.
    if (text.size() > maxLength)
        text.resize(maxLength);
}
