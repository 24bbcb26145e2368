// The help index: the topics of HelpList.ini, and beside them the text of the chosen one. Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

class KUiHelper2 : public KGameWindow<KUiHelper2, KWndMovingImage> {
public:
    static constexpr int kMaxTopics = 71;

    KUiHelper2();

    static KUiHelper2* OpenWindow(bool bShow = true);

    using KWndMovingImage::UpdateData;
    /// Shows a topic; one without a file opens the help picture.
    void UpdateData(int nIndex);
    void Clear();

    KWndMessageListBox m_IndexList;
    std::array<KWndMessageListBox, kMaxTopics> m_MessageList;

private:
    struct Topic {
        std::string szIni; ///< Below the scheme folder.
        std::string szIniSection;
        bool bContentLoaded = false;
    };

    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void LoadIndexList(std::string_view folder);

    KWndButton m_BtnClose;
    KWndButton m_BtnPic;
    KWndButton m_BtnKeyboard;
    KWndButton m_BtnWuxing;
    std::vector<Topic> m_IndexData;
};
