// The titled ranks of \settings\ExpandRank.txt, where rank r is row r + 1, and the gowns that change the body.
#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "base/text/Literals.h"
#include "base/time/KTimer.h"
#include "core/npc/KNpc.h"
#include "core/shell/KCore.h"
#include "core/skill/KSkill.h"
#include "core/skill/KSkillManager.h"
#include "graphics/image/KImageStore2.h"

namespace {

// Applies what a rank row grants (title, colour, sprite, state picture and bonus skills) and,
// separately, rebuilds the body for a gown. SetExpandRank undoes the old rank before it applies
// the new one. The undo reads the old row again instead of remembering what was added, so the
// table must not change while a rank is worn. Gowns share no state with ranks; SetGownRank depends
// on the kind of body and on the mask.
constexpr int kBonusSkills = 5;
constexpr size_t kTitleSize = 64;
constexpr size_t kCellSize = 80;
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kDefaultTitleColor = 0xFFFF1493;
constexpr int kPermanent = -1;
constexpr int kFirstBodyGown = 200;

/// "r,g,b", or one number.
uint32_t ParseTitleColor(std::string_view text)
{
    if (text.find(',') == std::string_view::npos) {
        // A single number is taken as 0xRRGGBB, so 255 is pure blue. Zero, which an empty cell
        // should also give, selects the default.
        const auto number = static_cast<uint32_t>(g_Atoi(text));
        return number == 0 ? kDefaultTitleColor : number | kOpaque;
    }
    uint32_t color = kOpaque;
    // Red, green, blue: "255,20,147" gives 0xFFFF1493. The parts are not masked, so each must lie
    // within 0 to 255.
    for (const int shift : {16, 8, 0}) {
        color |= static_cast<uint32_t>(DQF_StringGetInt(text, 0)) << shift;
        DQF_StringSkipSymbol(text, ',');
    }
    return color;
}

int RankPicture(int row)
{
    return g_ExpandRankFile.GetInteger(row, "SpeicalGraphic", 0); // spelt so in the tables
}

/// The id and the level.
std::pair<int, int> BonusSkill(int row, int number)
{
    return {g_ExpandRankFile.GetInteger(row, fmt::format("ExtSkill{}", number), 0),
            g_ExpandRankFile.GetInteger(row, fmt::format("ExtSkillLevel{}", number), 0)};
}

std::string_view GownResType(int gown)
{
    // Gowns 200 to 202 have their own body; any higher one gets the last. SetGownRank calls this
    // only from 200 up.
    switch (gown - kFirstBodyGown) {
    case 0: return "标准妮主角"_gbk;
    case 1: return "魁梧妮主角"_gbk;
    case 2: return "菰篙女主角"_gbk;
    default: return "娇荨女主角"_gbk;
    }
}

} // namespace

void KNpc::SetExpandRank(int16_t shRankId)
{
    if (shRankId == m_shRankId)
        return;
    // Must run while m_shRankId still names the old row.
    if (m_shRankId > 0)
        RemoveRankEffects(m_shRankId + 1);
    m_szExpandRank.clear();
    // Blanked here because ReadRankTitle returns early for a rank without a sprite, and the old
    // picture would otherwise stay.
    m_szExRankSpr = BlankSpriteRecord();
    m_shRankId = std::max<int16_t>(shRankId, 0);
    if (m_shRankId > 0) {
        ReadRankTitle(m_shRankId + 1);
        AddRankEffects(m_shRankId + 1);
    }
}

void KNpc::RemoveRankEffects(int nRow)
{
    // A skill's state may show the same picture, and must stay.
    const int picture = RankPicture(nRow);
    RemoveFirstState(
        [picture](const KStateNode& state) { return state.m_SkillID == 0 && state.m_StateGraphics == picture; });
    for (int number = 1; number <= kBonusSkills; ++number) {
        if (const auto [id, level] = BonusSkill(nRow, number); id > 0 && level > 0)
            ClearStateSkill(id);
    }
}

void KNpc::ReadRankTitle(int nRow)
{
    m_szExpandRank = g_ExpandRankFile.GetString(nRow, "TitleName", "", kTitleSize);
    m_dwExpandRankColor = ParseTitleColor(g_ExpandRankFile.GetCell(nRow, "Color"));
    const std::string sprite = g_ExpandRankFile.GetString(nRow, "SprPath", "", kCellSize);
    // A path that starts with '0' counts as no sprite, like an empty one.
    if (sprite.empty() || sprite.front() == '0')
        return;
    SetField(m_szExRankSpr.szImage, sprite);
    m_nExRankCurFrame = 0;
    m_dwExRankCurTime = g_timeGetTime();
    // PaintRankSprite cycles through this many frames at this interval, and replaces an interval
    // of 0 with its default.
    if (KImageParam image; m_ImageStore.GetImageParam(sprite, ISI_T_SPR, &image)) {
        m_szExRankSprNum = image.nNumFrames;
        m_dwExRankInterval = image.nInterval;
    }
}

void KNpc::AddRankEffects(int nRow)
{
    if (const int picture = RankPicture(nRow); picture > 0)
        m_StateSkillList.push_back({.m_LeftTime = kPermanent, .m_StateGraphics = picture});
    for (int number = 1; number <= kBonusSkills; ++number) {
        const auto [id, level] = BonusSkill(nRow, number);
        // Only a skill that exists at this level and has state attributes takes effect; it then
        // lasts until RemoveRankEffects clears it by id.
        if (const KSkill* skill = g_SkillManager.GetOrdinSkill(id, level); skill && !skill->StateAttribs().empty())
            SetStateSkillEffect(id, level, skill->StateAttribs(), kPermanent);
    }
}

void KNpc::SetGownRank(int16_t shGown)
{
    // Stores the new gown and compares the old one in a single step, so setting the same gown
    // again neither rebuilds the body nor restarts its animation.
    if (std::exchange(m_GownType, shGown) == shGown)
        return;
    m_dwGownCurTime = g_timeGetTime();
    m_nGownCurFrame = 0;

    if (shGown >= kFirstBodyGown) {
        // The body is rebuilt first, and the action, riding and equipment are then applied to the
        // new one. These gowns call ShowNoEquipment, unlike the return to the player's body below.
        RebuildAppearance(GownResType(shGown));
        ShowAction();
        ShowRiding();
        ShowNoEquipment();
    } else if (m_DataRes.m_bMesh && m_nMaskKind < FIRST_PARTLESS_MASK) {
        // GetNpcPate adds the stature to the head's height, so it is reset along with the body.
        // This branch needs a mesh body and a mask below FIRST_PARTLESS_MASK; no mask, -1, passes
        // too.
        m_nStature = 0;
        RebuildAppearance(GetPlayerResType());
        ShowAction();
        ShowRiding();
        ShowEquipment();
    }
}
