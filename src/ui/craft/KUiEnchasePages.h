// The five pages of the crafting window: compounding and upgrading ores, distilling, forging, enchasing and the atlas.
// Each reads its own file below "\Ui\Ui3\" and mirrors cells of the crafting room (KCraftPage). Engine thread only.
//
// | page         | file          | boxes (section: cell)                                                          |
// |--------------|---------------|--------------------------------------------------------------------------------|
// | KUiCompound  | Compound.ini  | Box_0..2: (0,0) (2,0) (4,0)                                                    |
// | KUiDistill   | Distill.ini   | BigBox (0,0), SmallBox1 (2,0), SmallBox2 (3,0), ItemBox_i (4 + i%2, i/2)       |
// | KUiEnchasing | Enchasing.ini | as the distill page                                                            |
// | KUiForge     | Forge.ini     | BigBox (0,0), SmallBox (2,0)                                                   |
// | KUiAtlas     | Atlas.ini     | AtlasBox (0,0), CryoliteBox (1,0), Box1..6 (2 + i%2, i/2), ItemBox_i as above  |
//
// Every page also has "GuideList" and its craft button; all but the atlas have "CancleBtn", the atlas "PreViewBtn".
// The guides are [RuleInfo] of "\Ui\Ui3\Enchase.ini".
#pragma once

#include "ui/craft/CraftProtocol.h"
#include "ui/craft/KCraftPage.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndText.h"

#include <array>

class KUiCompound : public KCraftPage {
public:
    KUiCompound();
    /// The guide and the captions of compound menu line `us3Sel`; any other line only empties the captions.
    void ViewGuide(unsigned short us3Sel);

    KWndButton m_CompoundBtn;
    KWndButton m_CancleBtn;
    std::array<KWndObjectBox, 3> m_Box;
    KWndMessageListBox m_GuideList;
    /// The captions of menu lines 0, 1 and 2, three each: [0] is m_Text1 to m_Text3, [1] m_Text11 to m_Text33 and
    /// [2] m_Text111 to m_Text333.
    std::array<std::array<KWndEdit32, 3>, 3> m_Captions;
    KWndImage m_Effect1, m_Effect2, m_Effect3;

private:
    KWndObjectBox* BoxAt(int h, int v) override;
    KWndMessageListBox* GuideList() override { return &m_GuideList; }
};

/// The distill and enchasing pages: an equipment, a cryolite and a stone box and eight material boxes.
class KUiStonePad : public KCraftPage {
public:
    struct Captions {
        std::string_view equip, cryo, stone, item;
    };

    void ViewGuide() { ShowGuide(craft::RuleText(m_GuideKey)); }

    /// m_DistillBtn on the distill page, m_EnchaseBtn on the enchasing page.
    KWndButton m_CraftBtn;
    KWndButton m_CancleBtn;
    KWndObjectBox m_EquipBox;
    KWndObjectBox m_CryoBox;
    KWndObjectBox m_StoneBox;
    std::array<KWndObjectBox, 8> m_ItemBox;
    KWndMessageListBox m_GuideList;
    KWndText m_EquipText, m_CryoText, m_StoneText, m_ItemText;
    KWndImage m_EquipEffect;
    KWndImage m_ConsumeEffect;

protected:
    KUiStonePad(std::string_view file, std::string_view craftSection, std::string_view guideKey,
                const Captions& captions);

private:
    KWndObjectBox* BoxAt(int h, int v) override;
    KWndMessageListBox* GuideList() override { return &m_GuideList; }
    void OnSchemeLoaded(const KIniFile& ini) override;

    std::string_view m_GuideKey;
    Captions m_Captions;
};

class KUiDistill : public KUiStonePad {
public:
    KUiDistill();
};

class KUiEnchasing : public KUiStonePad {
public:
    KUiEnchasing();
};

class KUiForge : public KCraftPage {
public:
    KUiForge();
    void ViewGuide() { ShowGuide(craft::RuleText("Forge")); }

    KWndButton m_ForgeBtn;
    KWndButton m_CancleBtn;
    KWndObjectBox m_BigBox;
    KWndObjectBox m_SmallBox;
    KWndMessageListBox m_GuideList;
    KWndText m_EquipText, m_JBSOreText;
    KWndImage m_Effect;

private:
    KWndObjectBox* BoxAt(int h, int v) override;
    KWndMessageListBox* GuideList() override { return &m_GuideList; }
};

class KUiAtlas : public KCraftPage {
public:
    KUiAtlas();
    void ViewGuide() { ShowGuide(craft::RuleText("Atlas", 620)); }

    KWndButton m_AtlasBtn;
    KWndButton m_PreViewBtn;
    KWndObjectBox m_AtlasBox;
    KWndObjectBox m_CryoliteBox;
    KWndText m_CryoText, m_AtlasText, m_ItemText;
    KWndMessageListBox m_GuideList;
    std::array<KWndText, 6> m_BoxText;
    std::array<KWndObjectBox, 6> m_Box;
    std::array<KWndObjectBox, 8> m_ItemBox;
    KWndImage m_ConsumeEffect;

private:
    KWndObjectBox* BoxAt(int h, int v) override;
    KWndMessageListBox* GuideList() override { return &m_GuideList; }
};
