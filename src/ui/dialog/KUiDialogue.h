// What the three NPC dialogues share: a modal window with a button for each answer. Engine thread only.
//
// The chosen index reaches the core a tick after the window has gone, so that the server's next question finds it shut.
#pragma once

#include "base/text/Literals.h"
#include "core/shell/CoreShell.h"
#include "ui/dialog/DialogText.h"
#include "ui/shell/UiSound.h"
#include "widgets/control/KWndImage.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

template <class Self>
class KUiDialogue : public KGameWindow<Self, KWndImage> {
public:
    /// The tag of the row that only closes the dialogue.
    static constexpr int kClosingRow = -1;

    /// Moves the selection by a row, as far as there is one.
    void ChangeCurSel(bool bNext)
    {
        const int nRow = m_MsgScrollList.GetCurSel() + (bNext ? 1 : -1);
        if (nRow >= 0 && nRow < m_MsgScrollList.GetMsgCount())
            m_MsgScrollList.SetCurSel(nRow);
    }

    /// Closes the dialogue with this answer.
    void OnClickMsg(int nSel)
    {
        constexpr float kDelay = 0.01f;
        this->Hide();
        ClearLists();
        if (!m_bHaveAnswer)
            return;
        this->ScheduleOnce(m_TimerName, kDelay, [nSel](float) {
            if (g_pCoreShell)
                g_pCoreShell->OperationRequest(GOI_QUESTION_CHOOSE, 0, nSel);
        });
    }

    void Hide() override
    {
        Wnd_ReleaseExclusive(this);
        KWndImage::Hide();
    }

    KWndMessageListBox m_MsgScrollList;

protected:
    KUiDialogue(std::string_view file, std::string_view timerName)
        : KGameWindow<Self, KWndImage>({.file = file, .layer = WL_TOPMOST}), m_TimerName(timerName)
    {
        this->On(WND_N_MSGLIST_CLICK, [this](uintptr_t, intptr_t nRow, int) {
            nRow >= 0 ? OnAnswer(static_cast<int>(nRow)) : OnClosingRow();
        });
        this->On(WND_N_MSGLIST_HOVER, [this](uintptr_t, intptr_t nRow, int) { OnHover(static_cast<int>(nRow)); });
    }

    /// The window, on top and ready to be filled.
    static Self& Raise()
    {
        Self& self = *KUiDialogue::Create();
        UiSoundPlay(UI_SI_WND_OPENCLOSE);
        self.BringToTop();
        return self;
    }

    void ShowModal()
    {
        KWndImage::Show();
        Wnd_SetExclusive(this);
    }

    void AddClosingRow() { m_MsgScrollList.AddLabelBtn("Kết thúc đối thoại"_tcvn, kClosingRow); }

    virtual void ClearLists() { m_MsgScrollList.Clear(); }
    virtual void OnAnswer(int nRow) { OnClickMsg(nRow); }
    virtual void OnClosingRow() { this->Hide(); }
    virtual void OnHover(int nRow)
    {
        if (nRow >= 0)
            m_MsgScrollList.SetCurSel(nRow);
        else
            ChangeCurSel(true);
    }

    bool m_bHaveAnswer = false; ///< False while the only row is the closing row.

private:
    std::string_view m_TimerName;
};

/// A dialogue whose question is a list and whose answers are plain texts, which the auto-play can search.
template <class Self>
class KUiTextDialogue : public KUiDialogue<Self> {
public:
    using KWndImage::Show;
    /// Null shows the last question again.
    void Show(const KUiQuestionAndAnswer* pContent)
    {
        if (pContent && !Fill(*pContent))
            return this->Hide();
        this->ShowModal();
    }

    /// False while the dialogue is closed.
    static bool FindQuestionString(std::string_view text)
    {
        constexpr size_t kSearchedBytes = 512;
        const KUiTextDialogue* pSelf = Self::GetIfVisible();
        return pSelf && Mentions(pSelf->m_InfoText, 0, kSearchedBytes, text);
    }

    /// The first answer that holds the text; -1 when none does or the dialogue is closed.
    static int FindSelAnswerStr(std::string_view text)
    {
        constexpr size_t kSearchedBytes = 256;
        const KUiTextDialogue* pSelf = Self::GetIfVisible();
        for (int i = 0; pSelf && i < pSelf->m_MsgScrollList.GetMsgCount(); ++i) {
            if (Mentions(pSelf->m_MsgScrollList, i, kSearchedBytes, text))
                return i;
        }
        return -1;
    }

protected:
    using KUiDialogue<Self>::KUiDialogue;

    void ClearLists() override
    {
        KUiDialogue<Self>::ClearLists();
        m_InfoText.Clear();
    }

    KWndMessageListBox m_InfoText;

private:
    static bool Mentions(const KWndMessageListBox& list, int nIndex, size_t searchedBytes, std::string_view text)
    {
        const std::optional<std::string> message = list.GetOneMessage(nIndex, true);
        return message && std::string_view(*message).substr(0, searchedBytes).find(text) != std::string_view::npos;
    }

    /// False when an answer could not be shown.
    bool Fill(const KUiQuestionAndAnswer& content)
    {
        // First, as a list builds no rows while it is hidden.
        KWndImage::Show();
        m_InfoText.Show();
        ClearLists();
        m_InfoText.AddOneMessage(CountedText(content.Question, content.QuestionLen));
        m_InfoText.JumpTop();

        this->m_bHaveAnswer = content.AnswerCount() > 0;
        if (!this->m_bHaveAnswer)
            this->AddClosingRow();
        for (int i = 0; i < content.AnswerCount(); ++i) {
            const KUiAnswer& answer = content.Answer[i];
            if (!this->m_MsgScrollList.AddLabelBtn(CountedText(answer.AnswerText, answer.AnswerLen), i)) {
                this->m_MsgScrollList.Clear();
                this->m_bHaveAnswer = false;
                return false;
            }
        }
        return true;
    }
};
