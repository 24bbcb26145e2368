// The mailbox's texts: section "Text" of its scheme file "MailBox.ini", which also gives the three colours of the
// list's rows. A file that could not be opened is tried again at every reading. Engine thread only.
#pragma once

#include "base/text/Format.h"

#include <cstdint>
#include <string>
#include <string_view>

/// Opens "MailBox.ini" of the folder, or of the current scheme folder when it is empty.
void MailTextReload(std::string_view folder);
/// The key's value, read into `nSize` bytes (so at most nSize - 1 of them); empty when the file or key is missing.
std::string MailText(std::string_view key, size_t nSize);
/// The key's value used as a format with these arguments only, the result cut at `nCut` bytes.
template <typename... Args>
std::string MailFormat(std::string_view key, size_t nSize, size_t nCut, const Args&... args)
{
    return FormatTextLimited(nCut, MailText(key, nSize), args...);
}
/// The colour of a row state: 0 unread, 1 read with something to take, 2 done.
uint32_t MailStateColor(int nState);
/// "%02d:%02d %02d/%02d/%04d" in local time; empty when the time cannot be shown.
std::string MailTimeText(uint32_t dwTime);
