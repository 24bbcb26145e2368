// The NPC dialogue with the speaker's moving portrait. Its closing row destroys it. Engine thread only.
#pragma once

#include "ui/dialog/KUiDialogue.h"

class KUiMsgSel2 : public KUiTextDialogue<KUiMsgSel2> {
public:
    KUiMsgSel2();

    static KUiMsgSel2* OpenWindow(const KUiQuestionAndAnswer* pContent, const KUiNpcSpr* pImage);

    void Breathe() override;

    KWndImage m_NpcSpr;

private:
    void OnClosingRow() override { Destroy(); }
    void ShowPortrait(const KUiNpcSpr& image);

    std::optional<uint32_t> m_uLastFrameTime;
};
