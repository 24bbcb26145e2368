// A creature's body, and the damage numbers, life bar and names above it. The heights that are passed along are world
// pixels, which the screen shows at half their size.
#include "base/text/Literals.h"
#include "base/time/ImageClock.h"
#include "core/npc/Companion.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/SpriteRecord.h"
#include "core/player/KPlayer.h"
#include "core/player/KPlayerSet.h"
#include "graphics/image/KImageStore2.h"
#include "scene/draw/W9Client.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

// Draws a creature through two entry points. Paint eases the drawn direction toward the real one
// and draws the body, passing on a top height that includes the room InfoHeight reckons for the
// overhead display. PaintOverhead builds that display upward from the height GetNpcPate gives: the
// chat, life bar and name steps each take a height and return the one where the next may start.
// NameBlock stacks the lines of text within the name step. Painting also changes the creature: the
// turn and the damage countdown advance by paints, not by time, while the rank sprite follows the
// clock.
constexpr int kNameFont = 22;
constexpr int kSelectedNameFont = 24;
constexpr int kBloodFont = 22;
constexpr int kBloodTime = 100;
constexpr int kBloodFadeTime = 24;
constexpr int kBloodOwnerBase = 10000;
constexpr int kBarWidth = 38;
constexpr int kBarHeight = 3;
constexpr int kMaxStars = 5;
constexpr int kStarSize = 18;
constexpr int kRankSpriteHeight = 40;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kOrange = 0xFFFFA85E;
constexpr uint32_t kPink = 0xFFFF92FF;
constexpr uint32_t kMint = 0xFF55FF91;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kMagenta = 0xFFFF00FF;

uint32_t CampColor(int nCamp)
{
    // Indexed by camp, so the order of the entries matters. An entry left out at the end would
    // become 0, a colour with zero alpha.
    constexpr uint32_t kColors[camp_num] = {kWhite,  kOrange, kPink, kMint,   kRed,    kMagenta, kMagenta,
                                            kOrange, kOrange, kMint, kPink,   kOrange, kMint,    kOrange,
                                            kPink,   kOrange, kMint, kOrange, kWhite};
    return nCamp >= 0 && nCamp < camp_num ? kColors[nCamp] : kMagenta;
}

uint32_t MonsterColor(int nBossType)
{
    return nBossType == bosstype_none ? kWhite : nBossType == bosstype_blue ? 0xFF6464FF : 0xFFEBB200;
}

bool IsCharacter(const KNpc& npc)
{
    return npc.m_Kind == kind_player || npc.m_Kind == kind_partner;
}

uint32_t LifeColor(const KNpc& npc, int nPercent)
{
    // The first match wins: an enemy of the local player is gold whatever its life or PK values.
    // Only when none of these tests holds does the percentage count: 24 is red, 25 to 49 yellow,
    // 50 and up green.
    if (IsCharacter(npc) && KNpcSet::GetRelation(npc.m_Index, Player[1].m_nIndex) == relation_enemy)
        return 0xFFFFD700;
    if (npc.m_PKMaxVal != 0)
        return 0xFFE53232;
    if (npc.m_nPKFlag == 2)
        return 0xFFF000F0;
    return nPercent < 25 ? kRed : nPercent < 50 ? 0xFFFFFF00 : 0xFF00FF00;
}

/// The room that the overhead display takes above the head.
int InfoHeight(const KNpc& npc)
{
    constexpr int kLine = 13;
    // Chat replaces everything else here, just as PaintOverhead stops after it. Three lines take
    // 13 * 3 + 15 = 54.
    if (npc.IsChatShown())
        return kLine * static_cast<int>(npc.m_ChatBubble.lines.size()) + 15;
    if (!NpcSet.CheckShowName())
        return NpcSet.CheckShowLife() ? kBarHeight : 0;
    // An estimate made before anything is drawn, so a line added to NameBlock needs its room here
    // too. With the life bar shown and m_btTFigure set, but nothing else, it is 21 + 13 = 34.
    return (NpcSet.CheckShowLife() ? 21 : kLine) + (npc.m_btTFigure ? kLine : 0) +
           (npc.m_szExpandRank.empty() ? 0 : kLine) + (npc.m_szExRankSpr.szImage[0] ? kRankSpriteHeight : 0) +
           (npc.m_VipType ? 16 : 0) + (npc.m_nTheStar ? 42 : 0);
}

/// Lays out the names and titles of one creature, from the bottom up.
class NameBlock {
public:
    // Holds two measures that run in opposite directions: m_nHeight grows with each line and is
    // returned to the caller, while m_nLine is a y that shrinks as the text climbs. The start
    // height stays fixed, as the positions are reckoned from it.
    NameBlock(KNpc& npc, int nHeight, int nFontSize)
        : m_npc(npc), m_nFont(nFontSize), m_nStartHeight(nHeight), m_nHeight(nHeight)
    {
        const tagPOINT point = npc.GetMpsPos();
        m_x = point.x;
        m_y = point.y - 2;
    }

    int PaintMonster();
    int PaintDialoger();
    int PaintCharacter();

private:
    int Depth() const { return m_nStartHeight - m_nFont + 1; }
    void GrowByLine() { m_nHeight += m_nFont + 1; }
    void Write(std::string_view text, int y, uint32_t uColor) const
    {
        g_W9Client->OutputText(m_nFont, text, m_x, y, uColor, m_npc.m_Index, false, true);
    }
    static void Show(const KRUImage& image, GAME_SPR_TYPE type)
    {
        g_W9Client->getIniDataForNPC({&image, 1}, false, type);
    }

    void WriteNameWithMarks(int y, uint32_t uColor) const;
    void PaintCompanionTag();
    bool PaintStars(int nCount) const;
    void PaintRankSprite();

    KNpc& m_npc;
    const int m_nFont;
    const int m_nStartHeight;
    int m_nHeight;
    int m_x = 0;
    int m_y = 0;
    int m_nLine = 0; ///< the y of the last line
};

int NameBlock::PaintMonster()
{
    const int y = m_y - m_nFont - 90 - m_nStartHeight;
    Write(m_npc.Name, y, MonsterColor(m_npc.m_nBossType));
    if (m_npc.m_Series >= 0 && m_npc.m_Series < series_num && !m_npc.m_bNpcHideLifeSeries) {
        // Takes each byte of the name as half a font size wide, so half the name is size * font /
        // 4. Eight bytes at font 22 give 44 - 5 = 39, which is then divided by the zoom to place
        // the mark beyond the name's end.
        const int nHalfName = static_cast<int>(m_npc.Name.size()) * m_nFont / 4 - 5;
        // This record is shared by all creatures of the series, so the position has to be set
        // right before each Show.
        KRUImage& mark = NpcSet.m_ImageSeries[m_npc.m_Series];
        mark.oPosition = PointAt(m_x + static_cast<int>(std::lround(nHalfName / OverheadZoom())) + 25, y + 10);
        Show(mark, SPR_TYPE_NPC);
    }
    GrowByLine();
    return m_nHeight + (m_npc.m_nTheStar ? 34 : 0);
}

int NameBlock::PaintDialoger()
{
    Write(m_npc.Name, m_y - m_nFont - 36 - m_nStartHeight - Depth() / 2, kWhite);
    GrowByLine();
    return m_nHeight;
}

int NameBlock::PaintCharacter()
{
    // Nothing is written, but the height still grows by one line, so what PaintOverhead draws next
    // keeps its distance.
    if (PlayerSet.m_bHideInfo) {
        GrowByLine();
        return m_nHeight;
    }
    const uint32_t uColor = CampColor(m_npc.m_CurrentCamp);
    // The wearer of a ranked gown has its name at its feet.
    const bool bRanked = m_npc.m_btGownRank >= 1 && m_npc.m_btGownRank <= NpcSet.m_GownRank.size();
    const int y = bRanked ? m_y : m_y + m_nFont - m_nStartHeight - 136;
    WriteNameWithMarks(y, uColor);
    // Must be set before the tag, titles and rank sprite, which all move on from it. With y = 300
    // and font 22 it is 278, and a first title lands at 256.
    m_nLine = y - m_nFont;

    if (m_npc.m_Kind == kind_partner)
        PaintCompanionTag();
    if (m_npc.m_btTFigure) {
        m_nLine -= m_nFont;
        Write(m_npc.m_szTongTitle, m_nLine, uColor);
        GrowByLine();
    }
    if (!m_npc.m_szExpandRank.empty()) {
        // The extra 15 sets this title apart from the one above which it stands.
        m_nLine -= m_nFont + (m_npc.m_btTFigure ? 15 : 0);
        Write(m_npc.m_szExpandRank, m_nLine, m_npc.m_dwExpandRankColor);
        GrowByLine();
    }
    // With chat content present the height leaves out the name's own line, and the rank sprite is
    // not drawn.
    if (m_npc.m_nChatContentLen != 0)
        return m_nHeight;

    GrowByLine();
    if (m_npc.m_szExRankSpr.szImage[0] != '\0')
        PaintRankSprite();
    if (m_npc.m_VipType)
        GrowByLine();
    return m_nHeight;
}

void NameBlock::WriteNameWithMarks(int y, uint32_t uColor) const
{
    const auto mark = [](const KState& state, const char* pszText) { return state.nTime != 0 ? pszText : ""; };
    // The OR is 0 only if all four times are 0, so a name without marks skips the formatting and
    // gets no empty brackets. Frozen and stunned together give "Name(Băng Mê)".
    if ((m_npc.m_FreezeState.nTime | m_npc.m_PoisonState.nTime | m_npc.m_ConfuseState.nTime |
         m_npc.m_StunState.nTime) == 0) {
        Write(m_npc.Name, y, uColor);
        return;
    }
    fmt::memory_buffer text;
    fmt::format_to(fmt::appender(text), "{}({}{}{}{})", m_npc.Name, mark(m_npc.m_FreezeState, "Băng "_tcvn),
                   mark(m_npc.m_PoisonState, "Độc "_tcvn), mark(m_npc.m_ConfuseState, "Loạn "_tcvn),
                   mark(m_npc.m_StunState, "Mê"_tcvn));
    Write({text.data(), text.size()}, y, uColor);
}

void NameBlock::PaintCompanionTag()
{
    const CompanionTag tag = CpnClientTag(m_npc.m_Index);
    // The slot is checked before it indexes Npc, and an owner without a name gets no line.
    if (IsNpcSlot(tag.nOwner) && !Npc[tag.nOwner].Name.empty()) {
        fmt::memory_buffer text;
        fmt::format_to(fmt::appender(text), "{}{}", "Bạn đồng hành của "_tcvn, Npc[tag.nOwner].Name);
        m_nLine -= m_nFont;
        Write({text.data(), text.size()}, m_nLine, 0xFF00FFFF);
        GrowByLine();
    }
    // Comes after the owner's line, because the stars are placed from m_nLine. The height grows
    // only if PaintStars had frames to draw.
    if (tag.nStar > 0)
        m_nHeight += PaintStars(std::min(tag.nStar, kMaxStars)) ? kStarSize : 0;
}

bool NameBlock::PaintStars(int nCount) const
{
    constexpr std::string_view kStar = R"(\spr\Ui3\Companion\star.spr)";
    constexpr uint32_t kFrameTime = 70;
    // Read once, on the first call, and then shared by all creatures.
    static const int s_nFrames = [&] {
        KImageParam param;
        m_ImageStore.GetImageParam(kStar, ISI_T_SPR, &param);
        return param.nNumFrames;
    }();
    for (int i = 0; i < nCount && s_nFrames > 0; ++i) {
        // The loop's test for frames keeps this modulo from dividing by zero. Neighbouring stars
        // run 3 frames apart, so the animation travels along the row. Three stars start at (18 * 3
        // - 2) / 2 = 26 left of the centre and stand at -26, -8 and +10.
        const int nFrame = (static_cast<int>(IR_GetCurrentTime() / kFrameTime) + 3 * i) % s_nFrames;
        Show(SpriteRecord(kStar, nFrame, PointAt(m_x - (kStarSize * nCount - 2) / 2 + kStarSize * i, m_nLine - 36)),
             SPR_TYPE_OTHER);
    }
    return s_nFrames > 0;
}

void NameBlock::PaintRankSprite()
{
    const uint32_t dwNow = IR_GetCurrentTime();
    const uint32_t dwInterval = m_npc.m_dwExRankInterval ? m_npc.m_dwExRankInterval : kDefaultFrameTime;
    // Without frames the modulo below would divide by zero. The unsigned difference of the times
    // stays right when the clock wraps, and m_LoopFrames at 0 holds the current frame.
    if (m_npc.m_szExRankSprNum < 1) {
        m_npc.m_nExRankCurFrame = 0;
    } else if (m_npc.m_LoopFrames != 0 && dwNow - m_npc.m_dwExRankCurTime >= dwInterval) {
        // Restarting from now means that a late paint moves on by one frame instead of catching
        // up.
        m_npc.m_dwExRankCurTime = dwNow;
        m_npc.m_nExRankCurFrame = (m_npc.m_nExRankCurFrame + 1) % m_npc.m_szExRankSprNum;
    }
    KRUImage& sprite = m_npc.m_szExRankSpr;
    sprite.nFrame = static_cast<int16_t>(m_npc.m_nExRankCurFrame);
    sprite.oPosition = PointAt(m_x, m_nStartHeight - m_nFont + m_nLine - 29, Depth());
    Show(sprite, SPR_TYPE_OTHER);
    m_nHeight += kRankSpriteHeight;
}

} // namespace

void KNpc::Paint()
{
    // The short way round, and half of it in each paint.
    int nTurn = m_Dir - m_ResDir;
    // From 2 to MAX_NPC_DIR - 2 the plain difference is MAX_NPC_DIR - 4; taking off a full circle
    // leaves -4, so this paint turns by -2, to 0.
    if (std::abs(nTurn) > MAX_NPC_DIR / 2)
        nTurn -= nTurn > 0 ? MAX_NPC_DIR : -MAX_NPC_DIR;
    // Done before the return below, so a creature whose body is not drawn keeps turning. The
    // division drops the fraction: a difference of 1 adds nothing.
    m_ResDir = g_WrapDir(m_ResDir + nTurn / 2);

    const bool bPlayerKind = m_Kind == kind_player;
    if (!bPlayerKind && NpcSet.CheckDraw())
        return;
    const int nTop = GetNpcPate() + InfoHeight(*this);
    m_DataRes.Draw(m_Index, m_ResDir, m_Frames.nTotalFrame, m_Frames.nCurrentFrame, false, m_HideStateTime, IsPlayer(),
                   nTop, true, bPlayerKind && PlayerSet.m_bHideInfo);
    if (bPlayerKind && m_Index > 0 && !PlayerSet.m_bHideInfo)
        m_DataRes.DrawMenuState(nTop, m_LoopFrames != 0);
}

void KNpc::PaintOverhead()
{
    // The one test of the client for the whole overhead pass: PaintBlood, PaintBar and NameBlock
    // use it unchecked.
    if (!g_W9Client)
        return;
    const int nPate = GetNpcPate();
    // Drawn before the chat can end the pass, so damage numbers appear with a bubble too.
    PaintBlood(nPate / 2);
    int nHeight = PaintChat(nPate);
    if (IsChatShown())
        return;
    // The inner call runs first, so the life bar starts from the height that PaintCpnMana returns.
    if (NpcSet.CheckShowLife())
        nHeight = PaintLife(PaintCpnMana(nPate));
    if (NpcSet.CheckShowName()) {
        const bool bSelected = m_Index == Player[1].m_nPeapleIdx;
        // The gap of 5 is added only if something has already been stacked above the head.
        nHeight = PaintInfo(nHeight == nPate ? nHeight : nHeight + 5, bSelected ? kSelectedNameFont : kNameFont);
    }
    PaintAdv(nHeight);
}

int KNpc::GetNpcPate() const
{
    // Other kinds, and partners without a player's body, use just these two values. For player
    // bodies, a sprite adds 84 and a mesh does not; with both values 0, a sprite rider comes to 84
    // + 38 = 122.
    int nHeight = m_Height + m_nStature;
    if (m_Kind != kind_player && !(m_Kind == kind_partner && HasPlayerBody()))
        return nHeight;
    if (!m_DataRes.m_bMesh)
        nHeight += 84;
    // A shown mask settles the height here, so neither sitting nor riding alters it.
    if (m_nMaskKind >= 0 && m_bShowMask)
        return nHeight + 20;
    // The longer the sitting action, the lower the head: 15 frames take off 15.
    if (m_Doing == do_sit && m_Frames.nTotalFrame >= 8)
        nHeight -= m_Frames.nTotalFrame;
    return nHeight + (m_bRideHorse ? 38 : 0);
}

void KNpc::SetBlood(int nNo, bool bSet)
{
    if (nNo <= 0)
        return;
    // Without bSet the damage is only saved up. With it, nNo alone is shown and the saved sum is
    // dropped, so a caller that wants the sum on screen must include it in nNo.
    if (!bSet) {
        // Saved-up damage stops at the largest number rather than overflowing.
        m_BloodTemp += std::min(nNo, INT_MAX - m_BloodTemp);
        return;
    }
    // A free slot has no time left, so it goes before any number that is still shown.
    *std::ranges::min_element(m_DrawBlood, {}, &DRAWBLOOD::m_nBloodTime) = {nNo, kBloodTime};
    m_BloodTemp = 0;
}

void KNpc::PaintBlood(int nHeightOffset)
{
    for (int nSlot = 0; nSlot < std::ssize(m_DrawBlood); ++nSlot) {
        DRAWBLOOD& blood = m_DrawBlood[nSlot];
        if (blood.m_nBloodTime == 0)
            continue;
        const fmt::format_int text(blood.m_nBloodNo);
        // Opaque until 24 paints are left, then fading: 12 left gives 12 * 255 / 24 = 127. The
        // number also climbs 2 world pixels per count, so with 40 left it stands 120 above its
        // start.
        const auto uAlpha = static_cast<uint32_t>(std::min(blood.m_nBloodTime, kBloodFadeTime) * 255 / kBloodFadeTime);
        const tagPOINT point = GetMpsPos();
        g_W9Client->OutputText(kBloodFont, {text.data(), text.size()},
                               point.x - static_cast<int>(text.size()) * kBloodFont / 4,
                               point.y - nHeightOffset - 2 * (kBloodTime - blood.m_nBloodTime), uAlpha << 24 | 0xFF0000,
                               kBloodOwnerBase + nSlot + m_Index);
        // At 0 the numbers stay in place; otherwise each paint uses up one count, and a slot that
        // reaches 0 is free for SetBlood.
        if (m_LoopFrames != 0)
            --blood.m_nBloodTime;
    }
}

int KNpc::PaintLife(int nHeightOffset)
{
    // Without a bar the height goes back unchanged, so the names move down into its place. The
    // test of the maximum also guards the division below.
    if (m_Kind == kind_dialoger || m_Kind == kind_bird || m_Kind == kind_mouse || m_bNpcHideInfo ||
        m_bNpcHideLifeSeries || m_CurrentLifeMax <= 0)
        return nHeightOffset;
    // Writes to the creature itself, not just to the bar.
    if (IsDead())
        m_CurrentLife = 0;
    // Multiplied in 64 bits, since life above some 21 million times 100 overflows an int. The
    // clamp covers life above the maximum; 1 of 200 rounds down to 0 and draws an all-grey bar.
    const auto nPercent =
        static_cast<int>(std::clamp<int64_t>(int64_t{m_CurrentLife} * 100 / m_CurrentLifeMax, 0, 100));
    return PaintBar(nHeightOffset, nPercent, LifeColor(*this, nPercent));
}

int KNpc::PaintBar(int nHeightOffset, int nPercent, uint32_t uFillColor) const
{
    const tagPOINT point = GetMpsPos();
    const auto drawBar = [&](int nFrom, int nTo, uint32_t uColor) {
        const int nLeft = point.x - kBarWidth / 2;
        const KRUShadow bar{{PointAt(nLeft + nFrom, point.y - nHeightOffset - 60, nHeightOffset + kBarHeight)},
                            PointAt(nLeft + nTo, point.y, nHeightOffset),
                            {uColor}};
        g_W9Client->DrawPrimitives({&bar, 1});
    };
    // The coloured and grey parts meet here without overlapping: 50 percent fills 38 * 50 / 100 =
    // 19 of 38. At 0 or 100 percent only one part is drawn.
    const int nFilled = kBarWidth * nPercent / 100;
    if (nPercent > 0)
        drawBar(0, nFilled, uFillColor);
    if (nPercent < 100)
        drawBar(nFilled, kBarWidth, 0xFF808080);
    return nHeightOffset + kBarHeight;
}

int KNpc::PaintInfo(int nHeightOffset, int nFontSize)
{
    if (m_bNpcHideInfo)
        return nHeightOffset;
    NameBlock block(*this, nHeightOffset, nFontSize);
    if (m_Kind == kind_normal)
        return block.PaintMonster();
    if (m_Kind == kind_dialoger)
        return block.PaintDialoger();
    // Kinds without a layout of their own show no name and add no height.
    return IsCharacter(*this) ? block.PaintCharacter() : nHeightOffset;
}
