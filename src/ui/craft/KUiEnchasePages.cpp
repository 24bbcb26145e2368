/*
 * Builds the five crafting pages and maps cells of the crafting room to their boxes. Each
 * constructor registers the page's controls by section name and gives its boxes a column and row;
 * BoxAt must answer for the same cells, so the two have to be changed together. The distill and
 * enchasing pages are one class that differs only in file, craft button section, guide key and
 * captions.
 */
#include "ui/craft/KUiEnchasePages.h"

#include "base/text/Literals.h"
#include "core/shell/CoreShell.h"

#include <fmt/format.h>

namespace {

using CaptionLine = std::array<std::string_view, 3>;
const std::array<CaptionLine, 3> kCompoundCaptions = {{
    {"Nhẫn"_tcvn, "Dây chuyền"_tcvn, "Ngọc bội"_tcvn},
    {"Huyền tinh 1"_tcvn, "Huyền tinh 2"_tcvn, "Huyền tinh 3"_tcvn},
    {"Khoáng thạch 1"_tcvn, "Khoáng thạch 2"_tcvn, "Khoáng thạch 3"_tcvn},
}};
// Indexed by menu line, like kCompoundCaptions. ViewGuide checks its argument against this array
// alone, so both must keep the same length.
constexpr std::array<std::string_view, 3> kCompoundGuides = {"Compound", "UpCryolite", "UpPropMine"};

// Filled by position: equip, cryo, stone, item.
const KUiStonePad::Captions kDistillCaptions = {"Trang bị màu xanh"_tcvn, "Huyền tinh"_tcvn, "Nguyên khoáng"_tcvn,
                                                "Tùy chọn nguyên liệu"_tcvn};
const KUiStonePad::Captions kEnchasingCaptions = {"Trang bị Huyền Tinh"_tcvn, "Huyền tinh"_tcvn, "Khoáng thạch"_tcvn,
                                                  "Tùy chọn nguyên liệu"_tcvn};

} // namespace

// ---- Compound

KUiCompound::KUiCompound() : KCraftPage(R"(\Ui\Ui3\Compound.ini)")
{
    AddCraftButton(m_CompoundBtn, "CompoundBtn");
    AddIdleButton(m_CancleBtn, "CancleBtn", [this] { CancelItems(); });
    // The boxes take columns 0, 2 and 4, which BoxAt turns back into an index by halving.
    for (int i = 0; i < 3; ++i)
        AddBox(m_Box[i], fmt::format("Box_{}", i), true, 2 * i, 0);
    AddControl(m_GuideList, "GuideList");
    // Sections "Text_1" to "Text_3", "Text_11" to "Text_33" and "Text_111" to "Text_333".
    for (int nLine = 0; nLine < 3; ++nLine) {
        // The digit is repeated once more on each line: nLine 1 with i 2 gives "33", hence
        // "Text_33".
        for (int i = 0; i < 3; ++i)
            AddControl(m_Captions[nLine][i], "Text_" + std::string(nLine + 1, static_cast<char>('1' + i)));
    }
    AddEffect(m_Effect1, "Effect_0");
    AddEffect(m_Effect2, "Effect_1");
    AddEffect(m_Effect3, "Effect_2");
}

KWndObjectBox* KUiCompound::BoxAt(int h, int /*v*/)
{
    // The row is ignored. Odd columns and those beyond 4 have no box and give nullptr.
    return h == 0 || h == 2 || h == 4 ? &m_Box[h / 2] : nullptr;
}

void KUiCompound::ViewGuide(unsigned short us3Sel)
{
    // Each menu line writes its own three controls, so all nine are emptied first; otherwise the
    // captions of the previous line would remain beside the new ones.
    for (auto& line : m_Captions) {
        for (KWndEdit32& caption : line)
            caption.SetText({});
    }
    // Leaves after the captions are emptied, and the guide text stays as it was.
    if (us3Sel >= kCompoundGuides.size())
        return;
    ShowGuide(craft::RuleText(kCompoundGuides[us3Sel]));
    for (int i = 0; i < 3; ++i)
        m_Captions[us3Sel][i].SetText(kCompoundCaptions[us3Sel][i]);
}

// ---- Distill and enchasing

KUiStonePad::KUiStonePad(std::string_view file, std::string_view craftSection, std::string_view guideKey,
                         const Captions& captions)
    : KCraftPage(file), m_GuideKey(guideKey), m_Captions(captions)
{
    // The one section name that differs between the two pages; every other control is named alike
    // in both files.
    AddCraftButton(m_CraftBtn, craftSection);
    AddIdleButton(m_CancleBtn, "CancleBtn", [this] { CancelItems(); });
    AddStoneBoxes(m_EquipBox, m_CryoBox, m_StoneBox, m_ItemBox);
    AddControl(m_GuideList, "GuideList");
    AddControl(m_EquipText, "EquipText");
    AddControl(m_CryoText, "CryoText");
    AddControl(m_StoneText, "StoneText");
    AddControl(m_ItemText, "ItemText");
    AddEffect(m_EquipEffect, "EquipEffect");
    AddEffect(m_ConsumeEffect, "ConsumeEffect");
}

void KUiStonePad::OnSchemeLoaded(const KIniFile& ini)
{
    // The captions come from the code, not from the ini, and are written again on each load once
    // the base class has done its part.
    KCraftPage::OnSchemeLoaded(ini);
    m_EquipText.SetText(m_Captions.equip);
    m_CryoText.SetText(m_Captions.cryo);
    m_StoneText.SetText(m_Captions.stone);
    m_ItemText.SetText(m_Captions.item);
}

KWndObjectBox* KUiStonePad::BoxAt(int h, int v)
{
    // The boxes go in the same order as to AddStoneBoxes in the constructor.
    return StoneBoxAt(h, v, m_EquipBox, m_CryoBox, m_StoneBox, m_ItemBox);
}

// The craft button's section is named like the window's tab in Enchase.ini, but belongs to this
// page's own file.
KUiDistill::KUiDistill() : KUiStonePad(R"(\Ui\Ui3\Distill.ini)", "DistillBtn", "Distill", kDistillCaptions) {}

KUiEnchasing::KUiEnchasing() : KUiStonePad(R"(\Ui\Ui3\Enchasing.ini)", "EnchaseBtn", "Enchase", kEnchasingCaptions) {}

// ---- Forge

KUiForge::KUiForge() : KCraftPage(R"(\Ui\Ui3\Forge.ini)")
{
    AddCraftButton(m_ForgeBtn, "ForgeBtn");
    AddIdleButton(m_CancleBtn, "CancleBtn", [this] { CancelItems(); });
    AddBox(m_BigBox, "BigBox", true, 0, 0);
    AddBox(m_SmallBox, "SmallBox", true, 2, 0);
    AddControl(m_GuideList, "GuideList");
    AddControl(m_EquipText, "EquipText");
    AddControl(m_JBSOreText, "JBSOreText");
    AddEffect(m_Effect, "EquipEffect");
}

KWndObjectBox* KUiForge::BoxAt(int h, int /*v*/)
{
    // KUiEnchase::UpdateAllBoard repeats this mapping of columns 0 and 2, so a moved box must be
    // changed there as well.
    return h == 0 ? &m_BigBox : h == 2 ? &m_SmallBox : nullptr;
}

// ---- Atlas

KUiAtlas::KUiAtlas() : KCraftPage(R"(\Ui\Ui3\Atlas.ini)")
{
    constexpr int kPreviewWord = 25;
    AddCraftButton(m_AtlasBtn, "AtlasBtn");
    // Needs nothing from the page, and does nothing while there is no core shell.
    AddIdleButton(m_PreViewBtn, "PreViewBtn", [] {
        if (g_pCoreShell)
            g_pCoreShell->OperationRequest(GOI_SEND_WORD, kPreviewWord, 0);
    });
    AddBox(m_AtlasBox, "AtlasBox", true, 0, 0);
    AddBox(m_CryoliteBox, "CryoliteBox", false, 1, 0);
    AddControl(m_CryoText, "CryoText");
    AddControl(m_AtlasText, "AtlasText");
    AddControl(m_ItemText, "ItemText");
    AddControl(m_GuideList, "GuideList");
    // "BoxText%d" and "Box%d" count from 1.
    for (int i = 0; i < 6; ++i)
        AddControl(m_BoxText[i], fmt::format("BoxText{}", i + 1));
    // Two columns by three rows: i = 4, section "Box5", lands in column 2, row 2.
    for (int i = 0; i < 6; ++i)
        AddBox(m_Box[i], fmt::format("Box{}", i + 1), true, 2 + i % 2, i / 2);
    AddItemBoxes(m_ItemBox);
    AddEffect(m_ConsumeEffect, "ConsumeEffect");
}

KWndObjectBox* KUiAtlas::BoxAt(int h, int v)
{
    constexpr int kAtlasRows = 3;
    switch (h) {
    case 0: return &m_AtlasBox;
    case 1: return &m_CryoliteBox;
    case 2:
    // Must undo the constructor's layout: cell (3, 1) belongs to m_Box[3], section "Box4".
    case 3: return GridBox(m_Box, 2, kAtlasRows, h, v);
    // Every remaining column is passed on, whether or not a material box lies there.
    default: return ItemBoxAt(m_ItemBox, h, v);
    }
}
