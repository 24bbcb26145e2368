// The handbook: an index of topics and the text of the selected one, and a button that shows one picture over the
// whole window. The index is "CamNangList.ini" of the scheme folder: "Count" (0 to 32), then "%d_Name", "%d_Ini" (a
// file of the scheme folder) and "%d_IniSection" (whose lines "0", "1"... are the topic's text). Engine thread only.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndMovingImage.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>

class UiCamNangHK : public KGameWindow<UiCamNangHK, KWndMovingImage> {
public:
    static constexpr int kMaxTopics = 32;

    struct _IndexData {
        std::string szName, szIni, szIniSection;
    };

    UiCamNangHK();

    static UiCamNangHK* OpenWindow(bool bShow);
    static void CloseWindow(bool bDestroy);

    void UpdateData(int nIndex);
    void LoadIndexList(std::string_view folder);
    void ShowPicOverlay(std::string_view path);
    void HidePicOverlay();
    void Clear();
    int GetIndexCount() const { return m_nIndexCount; }

    KWndButton m_BtnClose, m_BtnPic;
    KWndMessageListBox m_IndexList, m_MessageList;
    KWndButton m_PicOverlay;
    bool m_bPicOverlayVisible = false;
    std::string m_szPicInterface;

private:
    std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    void Initialize() override;
    void OnClose();

    int m_nIndexCount = 0;
    std::array<_IndexData, kMaxTopics> m_IndexData;
    mutable std::string m_SchemeFolder;
};
