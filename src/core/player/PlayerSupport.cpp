/*
 * Finds a player to follow, fills the marks in texts, and hands sprites and labels to the drawing
 * client. The two painting helpers do nothing while there is no client, so callers need not check
 * for one.
 */
#include "core/player/PlayerSupport.h"

#include "graphics/image/KImageStore2.h"
#include "scene/draw/W9Client.h"

namespace player {

int FindLeader(std::string_view name)
{
    constexpr int kMaxDistance = 1200;

    const int nOwn = LocalPlayer().m_nIndex;
    const int nIdx = NpcSet.SearchName(name);
    if (!IsNpcSlot(nIdx) || Npc[nIdx].m_Kind != kind_player || KNpcSet::GetRelation(nOwn, nIdx) == relation_enemy)
        return 0;
    const int nDistance = KNpcSet::GetDistance(nIdx, nOwn);
    // A negative distance is refused along with the far ones, and exactly 1200 is already too far.
    return nDistance >= 0 && nDistance < kMaxDistance ? nIdx : 0;
}

std::string ReplaceMarks(std::string text, std::string_view replacement)
{
    constexpr std::string_view kMark = "#s";
    // The search goes on behind the inserted text, so a replacement that itself contains "#s" is
    // not filled again: "a#s" with "#s!" ends as "a#s!" instead of growing forever.
    for (size_t nAt = text.find(kMark); nAt != std::string::npos; nAt = text.find(kMark, nAt + replacement.size()))
        text.replace(nAt, kMark.size(), replacement);
    return text;
}

std::string FillMarks(std::string text, std::string_view replacement)
{
    return replacement.empty() ? text : ReplaceMarks(std::move(text), replacement);
}

int CountFrames(std::string_view sprite)
{
    KImageParam param;
    return m_ImageStore.GetImageParam(sprite, ISI_T_SPR, &param) ? std::max<int>(param.nNumFrames, 0) : 0;
}

void PaintMark(std::string_view sprite, int nFrame, tagPOINT point)
{
    KRUImage image = BlankSpriteRecord();
    SetField(image.szImage, sprite);
    image.nFrame = static_cast<int16_t>(nFrame);
    image.oPosition = {point.x, point.y, 0};
    if (g_W9Client)
        g_W9Client->getIniDataForGame(image);
}

void PaintLabel(std::string_view text, tagPOINT point, uint32_t uColor)
{
    constexpr int kFontSize = 22;
    if (g_W9Client)
        g_W9Client->OutputText(kFontSize, text, point.x, point.y, uColor, 0, false, true);
}

} // namespace player
