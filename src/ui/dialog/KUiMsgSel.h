// The plain NPC dialogue: a question and its answers. Engine thread only.
#pragma once

#include "ui/dialog/KUiDialogue.h"

class KUiMsgSel : public KUiTextDialogue<KUiMsgSel> {
public:
    KUiMsgSel();

    static KUiMsgSel* OpenWindow(const KUiQuestionAndAnswer* pContent);

private:
    void OnHover(int) override {}
};
