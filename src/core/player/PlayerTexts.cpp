/*
 * Turns texts and string resources into system notices, lines of the system channel and
 * invitations. The overloads that take a resource id build the text through ResourceText, and an
 * empty result shows nothing. Channel lines pass through EncodeLine, while notices go out without
 * it.
 */
#include "base/text/Text.h"
#include "core/player/PlayerSupport.h"
#include "core/script/KTaskFuns.h"

namespace {

std::string ResourceText(int nStringID, std::string_view replacement)
{
    // An id below 1 stands for no text, which the callers then drop.
    return nStringID < 1 ? std::string() : player::FillMarks(g_GetStringRes(nStringID), replacement);
}

} // namespace

std::string player::EncodeLine(std::string_view text, size_t maxLength)
{
    // Cut before the encoding, so the cut cannot fall inside an encoded code.
    std::string line(text.substr(0, maxLength));
    ConvertFaceCodes(line, maxLength);
    TEncodeText(line);
    return line;
}

void KPlayer::MsgSystemBox(std::string_view text)
{
    ShowSystemNotice(text);
}

void KPlayer::MsgSystemBox(int nStringID, std::string_view replacement)
{
    if (const std::string text = ResourceText(nStringID, replacement); !text.empty())
        ShowSystemNotice(text);
}

void KPlayer::Msg2Player(std::string_view text)
{
    if (!text.empty())
        ClientCallback().ChannelMessageArrival(IClientCallback::kSystemChannel, "Hệ Thống"_tcvn,
                                               player::EncodeLine(text, player::kMaxChatLength), true, 0);
}

void KPlayer::Msg2Player(int nStringID, std::string_view replacement)
{
    Msg2Player(ResourceText(nStringID, replacement));
}

void player::ShowInvitation(std::string_view format, SYS_MESSAGE_TYPE eType, SYS_MESSAGE_CONFIRM_TYPE eConfirm,
                            std::string_view name, uint32_t dwID, int nServerIndex)
{
    constexpr uint8_t kPriority = 3;
    KUiPlayerItem sender{.uId = dwID, .nIndex = nServerIndex};
    SetField(sender.Name, name);
    // The name is read back from the record, so the notice shows it just as the record holds it.
    ShowSystemNotice(FormatText(format, FieldText(sender.Name)), eType, eConfirm, kPriority, &sender);
}
