/*
 * Keeps phrases and emotes in memory and prepares an emote's text for saying. LoadEntireEmote
 * fills a menu list and a phrase list; lookups then go by command word, or by a combined number
 * that EmoteAt resolves, and CopyText hands the result out. ConvertEmoteString works in the
 * caller's buffer and puts coloured names into such a text. Texts travel with a byte count, since
 * a full field has no terminator and a colour may contain a zero byte. ConstructFunctionAlias
 * fixes the combined numbers at the moment it runs, so it belongs after the load.
 */
#include "ui/social/KUiChatPhrase.h"

#include "base/settings/KIniFile.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Text.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/shell/ScriptText.h"
#include "widgets/window/WndColor.h"

#include <algorithm>
#include <cstring>

KUiChatPhrase g_UiChatPhrase;

void ScriptSetPhrase(int nIndex, std::string_view text)
{
    g_UiChatPhrase.SetPhrase(nIndex, text.data(), static_cast<int>(text.size()));
}

namespace {

/// Found by exactly these bytes.
constexpr std::string_view kEmoteFile =
    "\\Ui\\\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEC\xB6\xAF\xEF\xBF\xBD\xEF\xBF\xBD.ini";
static_assert(kEmoteFile.size() == 26);
// Longer names are cut at this many bytes, so a name sequence takes at most 4 + 28 + 1 = 33 bytes.
constexpr size_t kMaxNameInEmote = 28;

/// KTC_COLOR, the colour, the name and KTC_COLOR_RESTORE.
std::string NameSequence(uint32_t uColor, std::string_view name)
{
    // The colour goes in as three raw bytes, highest first: 0x00FF8000 gives FF, 80, 00. Such a
    // byte can be zero, so the result must be handled by length and not as a C string.
    std::string sequence;
    sequence += static_cast<char>(KTC_COLOR);
    sequence += static_cast<char>((uColor >> 16) & 0xFF);
    sequence += static_cast<char>((uColor >> 8) & 0xFF);
    sequence += static_cast<char>(uColor & 0xFF);
    sequence += name.substr(0, kMaxNameInEmote);
    sequence += static_cast<char>(KTC_COLOR_RESTORE);
    return sequence;
}

/// Replaces each $ followed by `letter`, skipping control sequences, while the text still fits in `nCapacity`.
void ReplacePlaceholder(std::string& text, char letter, std::string_view sequence, size_t nCapacity)
{
    int nPos = 0;
    while ((nPos = TFindSpecialCtrlInEncodedText(text, nPos, '$')) >= 0) {
        const auto at = static_cast<size_t>(nPos);
        // Two bytes go and the sequence comes in. With a capacity of 200 and a 9-byte sequence, a
        // text of 193 bytes grows to exactly 200 and is changed; one of 194 would need 201, so its
        // placeholder stays as written.
        if (at + 1 < text.size() && text[at + 1] == letter && text.size() - 2 + sequence.size() <= nCapacity) {
            text.replace(at, 2, sequence);
            // On at the name's last byte, as a name may itself hold a dollar.
            nPos = static_cast<int>(at + sequence.size() - 2);
        } else {
            // One byte further, so that the same dollar is not found again and the loop ends.
            nPos = static_cast<int>(at + 1);
        }
    }
}

} // namespace

// ---- Custom phrases

int KUiChatPhrase::GetPhrase(int nIndex, char* pszPhrase) const
{
    if (nIndex < 0 || nIndex >= kNumPhrases || !pszPhrase)
        return 0;
    // The stored length is 0 to 64, because SetPhrase stores nothing longer. The copy and its
    // terminator therefore stay within 65 bytes.
    const CHAT_PHRASE& phrase = m_PhraseList[nIndex];
    std::memcpy(pszPhrase, phrase.szString, static_cast<size_t>(phrase.nStringLen));
    pszPhrase[phrase.nStringLen] = '\0';
    return phrase.nStringLen;
}

int KUiChatPhrase::SetPhrase(int nIndex, const char* pszPhrase, int nLen)
{
    if (nIndex < 0 || nIndex >= kNumPhrases)
        return 0;
    CHAT_PHRASE& phrase = m_PhraseList[nIndex];
    // Emptied before the length is tested, so a rejected text also removes the old phrase. A
    // length of 70 clears the phrase and still answers 70: the result does not tell whether
    // anything was stored.
    phrase = {};
    if (pszPhrase && nLen >= 1 && nLen <= kPhraseSize) {
        std::memcpy(phrase.szString, pszPhrase, static_cast<size_t>(nLen));
        phrase.nStringLen = nLen;
    }
    return nLen;
}

void KUiChatPhrase::ClearAllPhrase()
{
    m_PhraseList.fill({});
}

int KUiChatPhrase::SavePrivateSetting(KIniFile& file, std::string_view lpSection, int nStart) const
{
    for (int i = 0; i < kNumPhrases; ++i) {
        // The phrase need not end inside its field, and a script must read it back whatever bytes it holds.
        const CHAT_PHRASE& phrase = m_PhraseList[i];
        const std::string_view text(phrase.szString, static_cast<size_t>(phrase.nStringLen));
        // Empty phrases are written too, so that running the script clears whatever the slot held
        // before. With nStart 20 the keys are 20 to 29 and the answer is 30, the next free key for
        // the caller.
        file.WriteString(lpSection, std::to_string(nStart + i),
                         FormatText("SetPhrase(%d, \"%s\")", i, EscapeScriptText(text)));
    }
    return nStart + kNumPhrases;
}

// ---- Loading the emotes

int KUiChatPhrase::LoadEntireEmote()
{
    KIniFile ini;
    // Without the file the lists and colours stay as they were. The answer is 1 either way, so it
    // cannot be used to detect a failed load.
    if (!ini.Load(kEmoteFile))
        return 1;
    m_pEmotePhrase.clear();
    m_pMenuEmote.clear();
    m_uMyNameColor = GetColor(ini.GetString("Main", "MyNameColor", "0,0,0", 32));
    m_uTargetColor = GetColor(ini.GetString("Main", "TargetColor", "0,0,0", 32));
    LoadEmotePhrase(ini);
    LoadMenuEmote(ini);
    return 1;
}

void KUiChatPhrase::LoadEmotePhrase(const KIniFile& ini)
{
    HandleLoad(ini, m_pEmotePhrase, "Phrase");
}

void KUiChatPhrase::LoadMenuEmote(const KIniFile& ini)
{
    HandleLoad(ini, m_pMenuEmote, "Menu");
}

void KUiChatPhrase::HandleLoad(const KIniFile& ini, std::vector<EMOTE_PHRASE>& data, std::string_view szSection)
{
    const int nCount = ini.GetInteger(szSection, "Count", 0);
    // A missing or negative count gives an empty list. Assigning fresh entries also drops whatever
    // an earlier load left, and it invalidates pointers obtained from EmoteAt.
    data.assign(static_cast<size_t>(std::max(nCount, 0)), {});
    // Encoding comes before storing, and the length kept is the one SetField answers for the
    // encoded text. It can differ from the length in the file.
    const auto encoded = [](std::span<char> field, std::string text) {
        TEncodeText(text);
        return static_cast<int>(SetField(field, text));
    };
    for (int i = 0; i < static_cast<int>(data.size()); ++i) {
        EMOTE_PHRASE& emote = data[i];
        ini.GetString(szSection, FormatText("%d_Name", i), "", emote.szName);
        emote.nNameLen = static_cast<int>(FieldText(emote.szName).size());
        emote.nStringLen = encoded(emote.szString, ini.GetString(szSection, FormatText("%d_String", i), "", 200));
        emote.nStringMeLen =
            encoded(emote.szStringMe, ini.GetString(szSection, FormatText("%d_StringOnlyMe", i), "", 200));
        ini.GetString(szSection, FormatText("%d_Command", i), "", emote.szCmd);
    }
}

// ---- Reading the emotes

int KUiChatPhrase::GetEmoteCount(EMOTE_TYPE eType) const
{
    return static_cast<int>(eType == EMOTE_T_MENU ? m_pMenuEmote.size() : m_pEmotePhrase.size());
}

// Resolves a combined number. With 3 menu emotes and 5 phrase emotes, 0 to 2 are menu emotes, 3 to
// 7 are phrase emotes 0 to 4, and 8 gives null. The pointer lies inside the list and holds until
// the next load.
const KUiChatPhrase::EMOTE_PHRASE* KUiChatPhrase::EmoteAt(int nIndex) const
{
    const int nMenu = static_cast<int>(m_pMenuEmote.size());
    if (nIndex < 0)
        return nullptr;
    if (nIndex < nMenu)
        return &m_pMenuEmote[nIndex];
    if (nIndex - nMenu < static_cast<int>(m_pEmotePhrase.size()))
        return &m_pEmotePhrase[nIndex - nMenu];
    return nullptr;
}

// All or nothing: a text that is too long is not cut but answered with 0 and a zero first byte. A
// text of exactly nBuffLen bytes is accepted and fills the buffer, so callers must go by the
// returned length.
int KUiChatPhrase::CopyText(std::string_view text, char* pBuff, int nBuffLen)
{
    if (!pBuff || nBuffLen <= 0)
        return 0;
    if (text.empty() || static_cast<int>(text.size()) > nBuffLen) {
        pBuff[0] = '\0';
        return 0;
    }
    std::memcpy(pBuff, text.data(), text.size());
    return static_cast<int>(text.size());
}

namespace {

std::string_view TextOf(const KUiChatPhrase::EMOTE_PHRASE& emote, int nType)
{
    return nType == 0 ? std::string_view(emote.szString, static_cast<size_t>(emote.nStringLen))
                      : std::string_view(emote.szStringMe, static_cast<size_t>(emote.nStringMeLen));
}

} // namespace

int KUiChatPhrase::GetMenuEmoteName(int nIndex, char* pBuff, int nBuffLen) const
{
    // An empty text still goes through CopyText, so that the buffer starts with a zero byte and
    // old contents are not taken for a name.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_pMenuEmote.size()))
        return CopyText({}, pBuff, nBuffLen);
    const EMOTE_PHRASE& emote = m_pMenuEmote[nIndex];
    return CopyText(std::string_view(emote.szName, static_cast<size_t>(emote.nNameLen)), pBuff, nBuffLen);
}

int KUiChatPhrase::GetEmote(int nIndex, char* pBuff, int nBuffLen, int nType) const
{
    const EMOTE_PHRASE* pEmote = EmoteAt(nIndex);
    return CopyText(pEmote ? TextOf(*pEmote, nType) : std::string_view(), pBuff, nBuffLen);
}

int KUiChatPhrase::GetMenuEmote(int nIndex, char* pBuff, int nBuffLen, int nType) const
{
    const bool bMenu = nIndex >= 0 && nIndex < static_cast<int>(m_pMenuEmote.size());
    // The length that is tested is that of the text that is copied.
    return CopyText(bMenu ? TextOf(m_pMenuEmote[nIndex], nType) : std::string_view(), pBuff, nBuffLen);
}

int KUiChatPhrase::GetMenuEmote(std::string_view szCmd, char* pBuff, int nBuffLen, int nType) const
{
    // An unknown command becomes -1, which the overload by number treats as an empty text.
    return GetMenuEmote(FindEmote(EMOTE_T_MENU, szCmd), pBuff, nBuffLen, nType);
}

int KUiChatPhrase::GetEmote(std::string_view szCmd, char* pBuff, int nBuffLen, int nType) const
{
    // The menu emote wins when both lists know the command, but only if it has a text for this
    // nType. If it has just the text for a target and nType is 1, the phrase list is tried. A menu
    // text too long for the buffer answers 0 without that second try.
    if (const int nMenu = FindEmote(EMOTE_T_MENU, szCmd); nMenu >= 0 && !TextOf(m_pMenuEmote[nMenu], nType).empty())
        return CopyText(TextOf(m_pMenuEmote[nMenu], nType), pBuff, nBuffLen);
    const int nPhrase = FindEmote(EMOTE_T_PHRASE, szCmd);
    return CopyText(nPhrase >= 0 ? TextOf(m_pEmotePhrase[nPhrase], nType) : std::string_view(), pBuff, nBuffLen);
}

int KUiChatPhrase::FindEmote(EMOTE_TYPE eType, std::string_view szCmd) const
{
    const std::vector<EMOTE_PHRASE>& list = eType == EMOTE_T_MENU ? m_pMenuEmote : m_pEmotePhrase;
    for (size_t i = 0; i < list.size(); ++i) {
        // An empty command matches nothing; otherwise it would find the first emote that has no
        // command. The first of several equal commands wins, and the answer is a position within
        // this list, not a combined number.
        if (!szCmd.empty() && FieldText(list[i].szCmd) == szCmd)
            return static_cast<int>(i);
    }
    return -1;
}

int KUiChatPhrase::SetEmote(std::string_view szCmd, std::string_view szName, std::string_view szStringTarget,
                            std::string_view szStringSelf, int nIndex)
{
    if (szCmd.empty())
        return -1;
    // -1 asks for a lookup by command, menu list first. A hit in the phrase list is shifted to a
    // combined number: with 3 menu emotes, phrase emote 2 becomes 5. With another number, that
    // emote takes over szCmd as its new command.
    if (nIndex == -1) {
        const int nMenu = FindEmote(EMOTE_T_MENU, szCmd);
        const int nPhrase = FindEmote(EMOTE_T_PHRASE, szCmd);
        nIndex = nMenu >= 0 ? nMenu : nPhrase >= 0 ? static_cast<int>(m_pMenuEmote.size()) + nPhrase : -1;
    }
    // Existing emotes are changed in place and none is added, so an unknown command or number
    // answers -1. Removing const is allowed because the list elements themselves are not const.
    auto* pEmote = const_cast<EMOTE_PHRASE*>(EmoteAt(nIndex));
    if (!pEmote)
        return -1;
    SetField(pEmote->szCmd, szCmd);
    pEmote->nNameLen = static_cast<int>(SetField(pEmote->szName, szName));
    // The texts are stored as passed, without the encoding that HandleLoad applies.
    pEmote->nStringLen = static_cast<int>(SetField(pEmote->szString, szStringTarget));
    pEmote->nStringMeLen = static_cast<int>(SetField(pEmote->szStringMe, szStringSelf));
    return 1;
}

void KUiChatPhrase::ConstructFunctionAlias() const
{
    // Runs on from the menu list into the phrase list, in the order EmoteAt expects. With 3 menu
    // emotes the first phrase emote is registered with "3".
    int nNumber = 0;
    for (const std::vector<EMOTE_PHRASE>* pList : {&m_pMenuEmote, &m_pEmotePhrase}) {
        for (const EMOTE_PHRASE& emote : *pList) {
            KShortcutKeyCentre::RegisterFunctionAlias(
                FieldText(emote.szCmd), "SayEmote", 3,
                {"GetRecentPlayerName()", "GetCurrentChannelName()", std::to_string(nNumber++)});
        }
    }
}

int KUiChatPhrase::ConvertEmoteString(char* szString, int nStringLen, int nCapacity, std::string_view szMyName,
                                      std::string_view szTarName) const
{
    if (!szString || nCapacity <= 0)
        return 0;
    const auto capacity = static_cast<size_t>(nCapacity);
    std::string text = "\t" + std::string(szString, static_cast<size_t>(std::clamp(nStringLen, 0, nCapacity)));
    // The tab may push out the last byte: 200 bytes in a buffer of 200 become 201 and are cut back
    // to 200.
    text.resize(std::min(text.size(), capacity));
    // The speaker's name is filled in first and so has first claim on the free space. For "$N
    // bows" and the name Ann, 8 bytes with the tab become 8 - 2 + 8 = 14.
    ReplacePlaceholder(text, 'N', NameSequence(m_uMyNameColor, szMyName), capacity);
    ReplacePlaceholder(text, 'n', NameSequence(m_uTargetColor, szTarName), capacity);
    std::memcpy(szString, text.data(), text.size());
    return static_cast<int>(text.size());
}
