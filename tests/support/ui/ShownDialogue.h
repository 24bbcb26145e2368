/// The NPC dialogue that the player has on screen, with the speaker's portrait (a villager's) or without it (an errand
/// giver's), for tests that answer it as a player would:
///
///     ASSERT_TRUE(BeatUntil([] { return ShownDialogue::FindQuestionString("Con muốn đi đâu?"_tcvn); }));
///     Tap(*ShownDialogue::Answers().FindLabelBtn(ShownDialogue::FindSelAnswerStr("Đến Rừng Trúc"_tcvn)));
#pragma once

#include "ui/dialog/KUiMsgSel.h"
#include "ui/dialog/KUiMsgSel2.h"

#include <string_view>

struct ShownDialogue {
    static KWndWindow* GetIfVisible()
    {
        if (KUiMsgSel* pPlain = KUiMsgSel::GetIfVisible())
            return pPlain;
        return KUiMsgSel2::GetIfVisible();
    }
    /// Its answers; the dialogue must be shown.
    static KWndMessageListBox& Answers()
    {
        if (KUiMsgSel* pPlain = KUiMsgSel::GetIfVisible())
            return pPlain->m_MsgScrollList;
        return KUiMsgSel2::GetIfVisible()->m_MsgScrollList;
    }
    static int FindSelAnswerStr(std::string_view text)
    {
        const int nPlain = KUiMsgSel::FindSelAnswerStr(text);
        return nPlain >= 0 ? nPlain : KUiMsgSel2::FindSelAnswerStr(text);
    }
    static bool FindQuestionString(std::string_view text)
    {
        return KUiMsgSel::FindQuestionString(text) || KUiMsgSel2::FindQuestionString(text);
    }
};
