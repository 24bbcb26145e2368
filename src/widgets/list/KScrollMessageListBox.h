// A message list with a scroll bar beside it, from the sections "%s_List" and "%s_Scroll". What the list reports goes
// on to the parent as this window's own. Engine thread only.
#pragma once

#include "widgets/control/KWndScrollBar.h"
#include "widgets/list/KWndMessageListBox.h"

class KScrollMessageListBox : public KWndWindow {
public:
    KScrollMessageListBox();

    bool Init(const KIniFile& ini, std::string_view section) override;
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;

    KWndMessageListBox m_MsgList;
    KWndScrollBar m_Scroll;
    int m_nLineHeight = 12;
    int m_nMinLineCount = 2;
    int m_nMaxLineCount = 30;

private:
    void ScrollToMessage(int nIndex);
};
