// The alchemy window: a distill page (crafting status 8), where the player chooses one of six rows, and a smelt page
// (status 9) with six series boxes, under two tabs, with a close button, a "put" effect that flashes over a stone box
// when a stone arrives, and one message list for the distill page's texts and the server's board texts. It works as
// the crafting window does (KUiEnchase.h, KCraftPage.h). Engine thread only.
//
// | file                  | section                                   | keys                                   |
// |-----------------------|-------------------------------------------|----------------------------------------|
// | \Ui\Ui3\Anchemy.ini   | Main, CloseBtn, DistillBtn, SmeltBtn,     | the window and its controls            |
// |                       | PutEffect, MsgList                        |                                        |
// |                       | InfoMsg                                   | Distill, Smelt: the pages' texts       |
// | \Ui\Ui3\AnchDistill.ini | Main, DistillBtn, CancleBtn, BigBox (0,0), SmallBox1 (2,0), SmallBox2 (3,0),     |
// |                       | ItemBox_0..7 (4 + i%2, i/2), RowBtn_0..5, EquipText, CryoText, StoneText, ItemText,   |
// |                       | EquipEffect, ConsumeEffect                                                         |
// | \Ui\Ui3\AnchSmelt.ini | Main, SmeltBtn, CancleBtn, the distill page's boxes, SeriesBox_0..5                |
// |                       | (2 + j%2, 1 + j/2), GuideList, the four captions, EquipEffect, ConsumeEffect        |
#pragma once

#include "ui/craft/KCraftPage.h"
#include "widgets/control/KWndLabeledButton.h"
#include "widgets/control/KWndText.h"
#include "widgets/window/KGameWindow.h"

#include <array>

/// The boxes and captions that both alchemy pages have.
class UIAnchPad : public KCraftPage {
public:
    /// Empties the boxes and shows the page's text of [InfoMsg].
    void Clear() override;
    /// Also starts the put effect when a stone arrives.
    void UpdateItem(const KUiObjAtRegion* pItem, bool bAdd) override;

    KWndButton m_CraftBtn;
    KWndButton m_CancleBtn;
    KWndObjectBox m_EquipBox;
    KWndObjectBox m_CryoBox;
    KWndObjectBox m_StoneBox;
    std::array<KWndObjectBox, 8> m_ItemBox;
    KWndText32 m_EquipText, m_CryoText, m_StoneText, m_ItemText;
    KWndImage m_EquipEffect;
    KWndImage m_ConsumeEffect;

protected:
    UIAnchPad(std::string_view file, std::string_view craftSection, std::string_view infoKey);
    void AddCaptionsAndEffects();
    /// Whether a stone put into this box starts the put effect.
    virtual bool StartsPutEffect(const KWndObjectBox* pBox) const { return pBox == &m_StoneBox; }

private:
    std::string_view m_InfoKey;
};

class UIAnchDistill : public UIAnchPad {
public:
    UIAnchDistill();

    std::array<KWndLabeledButton, 6> m_RowBtn;

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    KWndObjectBox* BoxAt(int h, int v) override;
    KWndMessageListBox* GuideList() override;
    /// The craft request names the first pressed row; without one nothing is sent.
    void OnEffectEnd() override;
    void PressRow(size_t nRow);
};

class UIAnchSmelt : public UIAnchPad {
public:
    UIAnchSmelt();

    std::array<KWndObjectBox, 6> m_SeriesBox;
    KWndMessageListBox m_GuideList;

private:
    KWndObjectBox* BoxAt(int h, int v) override;
    KWndMessageListBox* GuideList() override { return &m_GuideList; }
    bool StartsPutEffect(const KWndObjectBox* pBox) const override;
};

class UIAnchemy : public KGameWindow<UIAnchemy, KWndPageSet> {
public:
    static constexpr std::string_view kSchemeFile = R"(\Ui\Ui3\Anchemy.ini)";

    UIAnchemy();

    /// UI status UIS_S_OTHER, the bag beside it, the distill page emptied and shown. Sends no status.
    static UIAnchemy* OpenWindow();
    static void CloseWindow(bool bDestroy);
    /// Whether either page plays its effect; the put effect does not count.
    static int IsEffect();
    /// What the core reports, while the window shows.
    static void OnRoomChanged(const KUiObjAtRegion& item, bool bAdd);
    /// A board text of the server (nType 0 or 1), shown in the window's list while it shows; at most 399 bytes.
    static void Msg2Board(unsigned char nType, std::string_view szMsg);
    /// Plays the put effect at (x, y) of the window, from its start.
    static void BeginImgEffect(int x, int y);

    void UpdateAllBoard(const KUiObjAtRegion* pItem, int bAdd);
    void StopEffect();
    void Breathe() override;

    UIAnchDistill m_DistillPad;
    UIAnchSmelt m_SmeltPad;
    KWndButton m_DistillBtn;
    KWndButton m_SmeltBtn;
    KWndButton m_Close;
    KWndImage m_EffectImg;
    KWndMessageListBox m_MsgList;
    unsigned m_ImgEffTime = 0; ///< Heartbeats of the put effect, plus 1; 0 while idle.

private:
    void OnSchemeLoaded(const KIniFile& ini) override;
    /// Empties the page, ends the effects without a request and shows the page.
    void OnTab(UIAnchPad& page);
    void ShowPage(UIAnchPad& page);
};
