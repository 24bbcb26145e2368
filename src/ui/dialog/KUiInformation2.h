// The modal box that closes when it is touched. It also pages through an NPC's speech. Engine thread only.
#pragma once

#include "core/shell/GameRecords.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/control/KWndPureTextBtn.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KWndForm.h"
#include "widgets/window/KWndRequester.h"

class KUiInformation2 : public KWndForm<KWndMovingImage> {
public:
    /// Puts the box on its layer, hidden and without a caller. May be called again.
    void Initialize();
    void LoadScheme(std::string_view folder);

    using KWndMovingImage::Show;
    /// When the box is touched, the caller is enabled and gets WND_N_DIALOG_RESULT with its value and 0.
    void Show(std::string_view text, KWndWindow* pCaller = nullptr, uintptr_t uParam = 0);
    /// When the box is touched, the core is told that the player has read the text.
    void ShowForCore(std::string_view text);
    /// Queues pages behind those not yet read, and shows the first unless the box is in use.
    void SpeakWords(std::span<const KUiInformationParam> pages);
    /// Confirms the page, and goes on to the next if there is one.
    void Hide() override;
    /// Drops all pages; nobody is told.
    void Close();

    KWndWindow* TopChildFromPoint(int, int) override { return this; }
    const std::string& GetInformation() const { return m_Information.GetText(); }

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    void ShowNextPage();
    void DismissCaller();
    void ListenForTouch();
    void Disappear();

    KWndText512 m_Information;
    KWndPureTextBtn m_OKBtn;
    KWndRequester m_Caller;
    bool m_bTellCore = false;
    std::vector<KUiInformationParam> m_UnreadPages;
    host::RefPtr<host::TouchListener> pTouchListener;
};

extern KUiInformation2& g_UiInformation2;

/// The caller is disabled while the box shows.
void UIMessageBox2(std::string_view text, KWndWindow* pCaller = nullptr, uintptr_t uParam = 0);
