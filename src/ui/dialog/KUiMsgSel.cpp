/*
 * Sets up the dialogue from UiSay.ini and raises it with a question's content.
 */
#include "ui/dialog/KUiMsgSel.h"

KUiMsgSel::KUiMsgSel() : KUiTextDialogue("UiSay.ini", "KUiMsgSel")
{
    AddControl(m_MsgScrollList, "Select");
    AddControl(m_InfoText, "InfoText");
}

KUiMsgSel* KUiMsgSel::OpenWindow(const KUiQuestionAndAnswer* pContent)
{
    Raise().Show(pContent);
    return m_pSelf;
}
