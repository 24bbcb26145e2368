// The player's ten custom phrases and the emotes: canned role-play texts that name the speaker with $N and the target
// with $n. One store for the whole process, without a window. Engine thread only.
//
// The emote file:
//
// | section       | key              | value                                  |
// |---------------|------------------|----------------------------------------|
// | Main          | MyNameColor      | r,g,b of the speaker's name            |
// | Main          | TargetColor      | r,g,b of the target's name             |
// | Menu, Phrase  | Count            | number of emotes of the section        |
// | Menu, Phrase  | %d_Name          | menu name, from 0                      |
// | Menu, Phrase  | %d_String        | text aimed at a target                 |
// | Menu, Phrase  | %d_StringOnlyMe  | text said to nobody                    |
// | Menu, Phrase  | %d_Command       | the word that says it                  |
//
// Emote numbers count the menu emotes first, then the phrase emotes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class KIniFile;

class KUiChatPhrase {
public:
    enum EMOTE_TYPE { EMOTE_T_PHRASE, EMOTE_T_MENU };
    static constexpr int kNumPhrases = 10;
    static constexpr int kPhraseSize = 64;

    struct CHAT_PHRASE {
        char szString[kPhraseSize]{};
        int nStringLen = 0;
    };
    struct EMOTE_PHRASE {
        char szName[16]{};
        int nNameLen = 0;
        char szString[200]{};
        int nStringLen = 0;
        char szStringMe[200]{};
        int nStringMeLen = 0;
        char szCmd[64]{};
    };

    // ---- Custom phrases

    static int GetPhraseCount() { return kNumPhrases; }
    /// The length; the buffer holds 65 bytes and is terminated. 0 for a bad index.
    int GetPhrase(int nIndex, char* pszPhrase) const;
    /// Answers `nLen`, or 0 for a bad index. A length outside 1 to 64 leaves the phrase empty.
    int SetPhrase(int nIndex, const char* pszPhrase, int nLen);
    void ClearAllPhrase();
    /// Ten lines of UI script that set the phrases again; answers nStart + 10.
    int SavePrivateSetting(KIniFile& file, std::string_view lpSection, int nStart) const;

    // ---- Emotes

    int LoadEntireEmote();
    void LoadEmotePhrase(const KIniFile& ini);
    void LoadMenuEmote(const KIniFile& ini);
    int GetEmoteCount(EMOTE_TYPE eType) const;
    int GetMenuEmoteName(int nIndex, char* pBuff, int nBuffLen) const;
    /// `nType` 0 takes the text aimed at a target, else the one said to nobody. No terminator is written.
    int GetEmote(int nIndex, char* pBuff, int nBuffLen, int nType) const;
    int GetEmote(std::string_view szCmd, char* pBuff, int nBuffLen, int nType) const;
    int GetMenuEmote(int nIndex, char* pBuff, int nBuffLen, int nType) const;
    int GetMenuEmote(std::string_view szCmd, char* pBuff, int nBuffLen, int nType) const;
    int FindEmote(EMOTE_TYPE eType, std::string_view szCmd) const;
    int SetEmote(std::string_view szCmd, std::string_view szName, std::string_view szStringTarget,
                 std::string_view szStringSelf, int nIndex);
    void ConstructFunctionAlias() const;

    /// Puts a tab in front and fills in the names, in a buffer of `nCapacity` bytes whose first `nStringLen` hold the
    /// text. A replacement that would not fit is not made. Answers the new length, never above the capacity.
    int ConvertEmoteString(char* szString, int nStringLen, int nCapacity, std::string_view szMyName,
                           std::string_view szTarName) const;

private:
    static void HandleLoad(const KIniFile& ini, std::vector<EMOTE_PHRASE>& data, std::string_view szSection);
    const EMOTE_PHRASE* EmoteAt(int nIndex) const;
    static int CopyText(std::string_view text, char* pBuff, int nBuffLen);

    std::vector<EMOTE_PHRASE> m_pEmotePhrase;
    std::vector<EMOTE_PHRASE> m_pMenuEmote;
    std::array<CHAT_PHRASE, kNumPhrases> m_PhraseList{};
    uint32_t m_uMyNameColor = 0;
    uint32_t m_uTargetColor = 0;
};

extern KUiChatPhrase g_UiChatPhrase;

/// The UI script's SetPhrase: phrase `nIndex` becomes the text.
void ScriptSetPhrase(int nIndex, std::string_view text);
