// The texts that a creature shows above itself: its chat bubble and its sale banner. Both are encoded texts, cut into
// runs of one colour and inline pictures.
#include "base/text/Text.h"
#include "base/time/ImageClock.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/SpriteRecord.h"
#include "graphics/font/AsfMeasure.h"
#include "graphics/font/TextRawFont.h"
#include "graphics/image/KImageStore2.h"
#include "scene/draw/W9Client.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int kChatFont = 24;
constexpr int kChatLineStep = 22;
constexpr int kChatMaxWidth = 300;
constexpr size_t kChatMaxLines = 4;
constexpr size_t kMaxSpeakerName = 31;
// Counted in bytes, before the text is encoded.
constexpr size_t kMaxMessage = 200;
constexpr uint32_t kChatColor = 0xFFFFFFFF;
/// What follows these two bytes is no text.
constexpr std::string_view kEndOfMessage = "\x0F\x27";

constexpr int kBannerFont = 22;
constexpr uint32_t kBannerColor = 0xFFFFD94E;
constexpr int kDefaultIconSize = 20;

/// A picture without a file gives nothing.
std::optional<TextRun> MakeIconRun(uint16_t wIndex)
{
    TextRun run;
    if (g_pIInlinePicSink)
        run.iconPath = g_pIInlinePicSink->GetPicPath(wIndex);
    // Without a sink the path stays empty, so this return also guards the use of the pointer just
    // below.
    if (!run.IsIcon())
        return std::nullopt;
    if (!g_pIInlinePicSink->GetPicSize(wIndex, run.width, run.iconHeight))
        run.width = run.iconHeight = kDefaultIconSize;
    KImageParam param;
    m_ImageStore.GetImageParam(run.iconPath, ISI_T_SPR, &param);
    // Frame count and interval are kept above 0 even when the store knows nothing of the picture.
    run.iconFrames = static_cast<uint32_t>(std::max<int>(param.nNumFrames, 1));
    run.iconInterval = param.nInterval > 0 ? static_cast<uint32_t>(param.nInterval) : kDefaultFrameTime;
    return run;
}

/// Cuts an encoded text into runs, and wraps them into lines.
class RunCutter {
public:
    using Line = std::vector<TextRun>;

    /// Without `bWrap` there is one line, and texts are not measured.
    RunCutter(uint32_t uPlainColor, bool bWrap) : m_uPlainColor(uPlainColor), m_uColor(uPlainColor), m_bWrap(bWrap) {}

    /// Gives at least one line.
    std::vector<Line> Cut(std::string_view text)
    {
        // Each turn takes either one control code with its operands or one character. Once four
        // lines are finished, the rest of the text is dropped.
        for (size_t at = 0; at < text.size() && !IsFull();) {
            if (TIsCtrlCode(text[at]) || text[at] == KTC_ENTER) {
                const auto length = static_cast<size_t>(TGetUnitSpan(text[at]));
                // A code whose operands are cut off at the end of the text is not obeyed; the step
                // below then goes past the end and closes the loop.
                if (length <= text.size() - at)
                    Obey(text.substr(at, length));
                at += length;
            } else {
                const size_t length = CharacterLength(text.substr(at));
                AddCharacter(text.substr(at, length));
                at += length;
            }
        }
        // An empty text still gives one empty line, which PaintAdv needs for taking the front one.
        // A line break at the very end opens no further line.
        if (!IsFull() && (!m_line.empty() || m_lines.empty()))
            EndLine();
        // The lines are moved out, so a cutter serves for one text. The widest measure stays
        // readable afterwards.
        return std::move(m_lines);
    }

    int GetWidest() const { return m_nWidest; }

private:
    // Only finished lines count, so the fourth can still be filled. Without wrapping no line ends
    // before the text does, and the limit is not met on the way.
    bool IsFull() const { return m_lines.size() >= kChatMaxLines; }

    /// The bytes of a UTF-8 character; a byte that starts no whole sequence stands alone.
    static size_t CharacterLength(std::string_view text)
    {
        const auto lead = static_cast<uint8_t>(text[0]);
        const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                              : lead >= 0xE0 && lead <= 0xEF ? 3
                              : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                             : 1;
        // The lead byte 0xE1 asks for three bytes; with only two left it is taken alone, and
        // nothing is read past the end.
        if (length > text.size())
            return 1;
        for (size_t i = 1; i < length; ++i) {
            if ((static_cast<uint8_t>(text[i]) & 0xC0) != 0x80)
                return 1;
        }
        return length;
    }

    void Obey(std::string_view code)
    {
        // Going through uint8_t keeps a byte such as 0xFF at 255 where char is signed.
        const auto byte = [&](size_t i) { return uint32_t{static_cast<uint8_t>(code[i])}; };
        // Every code closes the current run, so the next character opens a new one in the colour
        // then in force.
        m_bRunOpen = false;
        if (code[0] == KTC_COLOR) {
            // The operands are red, green and blue, and the colour is always opaque: FF, FF, 00
            // gives 0xFFFFFF00.
            m_uColor = 0xFF000000 | byte(1) << 16 | byte(2) << 8 | byte(3);
        } else if (code[0] == KTC_COLOR_RESTORE) {
            m_uColor = m_uPlainColor;
        } else if (code[0] == KTC_ENTER && m_bWrap) {
            EndLine();
        } else if (code[0] == KTC_INLINE_PIC) {
            // The low byte comes first: 0x05 followed by 0x01 is picture 0x0105, or 261.
            auto icon = MakeIconRun(static_cast<uint16_t>(byte(1) | byte(2) << 8));
            // Room is made before the picture is added, as that may end the line. A picture that
            // finds no line left is dropped.
            if (icon && TakeRoom(icon->width))
                m_line.push_back(std::move(*icon));
        }
    }

    void AddCharacter(std::string_view character)
    {
        // Without wrapping the width stays 0, so characters never break the line. The runs then
        // carry no text width, and BannerPainter has to measure them itself.
        const int nWidth = m_bWrap ? ChatCharWidth(character) : 0;
        if (!TakeRoom(nWidth))
            return;
        // The first character after a code or a line break opens a run, and the following ones
        // join it. TakeRoom must come first, since ending the line also closes the run that back()
        // would otherwise mean.
        if (!std::exchange(m_bRunOpen, true))
            m_line.emplace_back().color = m_uColor;
        m_line.back().text += character;
        m_line.back().width += nWidth;
    }

    static int ChatCharWidth(std::string_view character)
    {
        constexpr int kUnknownWidth = 10;
        return g_pRawFont ? g_pRawFont->GetCharWidth(character, "fonts/ORVOFont/gbk_fs12.fnt", kChatFont)
                          : kUnknownWidth;
    }

    /// False when that would need a line too many.
    bool TakeRoom(int nWidth)
    {
        // At 295 pixels a character of 10 would reach 305 and goes to the next line. An item wider
        // than 300 stays on an empty line, as breaking again would not help.
        if (m_bWrap && m_nWidth + nWidth > kChatMaxWidth && !m_line.empty())
            EndLine();
        m_nWidth += nWidth;
        return !IsFull();
    }

    void EndLine()
    {
        m_lines.push_back(std::exchange(m_line, {}));
        m_nWidest = std::max(m_nWidest, std::exchange(m_nWidth, 0));
        m_bRunOpen = false;
    }

    const uint32_t m_uPlainColor;
    uint32_t m_uColor;
    const bool m_bWrap;
    std::vector<Line> m_lines;
    Line m_line;
    // True while the last run of m_line is text that may still grow.
    bool m_bRunOpen = false;
    int m_nWidth = 0;
    int m_nWidest = 0;
};

/// Nothing when there is nothing to say. A message that ends before it begins leaves the name alone, or nothing.
std::optional<std::string> ComposeChat(std::string_view name, std::string_view message)
{
    // The last colour byte is 0, so this is no C string and has to be appended with its size.
    constexpr char kYellow[] = {KTC_COLOR, '\xFF', '\xFF', 0};
    // A leading tab asks for a text without the speaker's name.
    const bool bAnonymous = message.starts_with(KTC_TAB);
    message.remove_prefix(bAnonymous ? 1 : 0);
    if (message.empty())
        return std::nullopt;

    std::string text;
    if (!bAnonymous)
        text.append(kYellow, sizeof kYellow).append(name.substr(0, kMaxSpeakerName)).append(": ") += KTC_COLOR_RESTORE;
    // If the end mark is absent, find gives the largest size and the limit of 200 applies. A mark
    // at the very start gives an empty text, which is not the same answer as nothing.
    return text.append(message.substr(0, std::min(message.find(kEndOfMessage), kMaxMessage)));
}

KRUImage IconRecord(const TextRun& icon, uint32_t dwElapsed, int x, int y)
{
    KRUImage image = SpriteRecord(icon.iconPath, icon.FrameAt(dwElapsed), PointAt(x, y));
    image.bRenderFlag = RUIMAGE_RENDER_FLAG_FRAME_DRAW;
    return image;
}

int Round(float value)
{
    return static_cast<int>(value + 0.5f);
}

/// A banner keeps its size on the screen, so its measures in the world shrink as the scene zooms in.
class BannerPainter {
public:
    BannerPainter(std::span<const TextRun> runs, tagPOINT point) : m_runs(runs), m_x(point.x)
    {
        // A measured line height of 44 gives a zoom of 22 / 44 = 0.5. This must be set before the
        // runs are measured, because TextWidth multiplies by it. Without a height the zoom stays
        // 1.
        if (const int nLineHeight = MeasureAsfLineHeight(kBannerFont); nLineHeight > 0)
            m_fTextZoom = static_cast<float>(kBannerFont) / static_cast<float>(nLineHeight);
        for (const TextRun& run : runs)
            m_nWidth += run.IsIcon() ? run.width : Round(TextWidth(run));
        m_nWidth = m_nWidth < 1 ? kBannerFont : m_nWidth;
        // At a scene zoom of 1 the middle term is 0 and the banner lies 65 above the point; at a
        // zoom of 2 it adds 30, which leaves 35.
        m_y = point.y - 10 + Round((1 - m_fUnzoom) * 60) - 55;
    }

    void PaintFrame() const
    {
        const float fScale = m_fTextZoom * m_fUnzoom;
        const int nCap = std::max(1, Round(18 * fScale));
        // At least 1, since the width below is divided by it and the tiling loop advances by it.
        const int nTile = std::max(1, Round(2 * fScale));
        // Rounded up to whole tiles, so the right end joins without a gap: a width of 101 with
        // tiles of 2 becomes 102.
        const int nMiddle = (std::max(1, Round(m_nWidth * m_fUnzoom)) + nTile - 1) / nTile * nTile;
        int x = m_x - (nMiddle + 2 * nCap) / 2;
        int y = m_y;
        g_SceneView.GetLocalPositionByMps(x, y, 0);

        const auto show = [&](KRUImage& piece, int nOffset) {
            piece.oPosition = PointAt(x + nOffset, y);
            g_W9Client->getIniDataForNPC({&piece, 1}, true, SPR_TYPE_OTHER, host::kWhite, {fScale, fScale});
        };
        // These are the shared records, bound by reference. Each banner overwrites the positions
        // left by the one before, so a position counts only for the draw call that follows it.
        auto& [left, tile, right] = NpcSet.m_SaleInfo;
        show(left, -std::max(1, Round(15 * m_fUnzoom)));
        for (int nOffset = 0; nOffset < nMiddle; nOffset += nTile)
            show(tile, nCap + nOffset);
        show(right, nCap + nMiddle);
    }

    void PaintRuns(int nHeight, int nOwner) const
    {
        // The text row is rounded once as a whole; a picture's row keeps the fraction until it is cut.
        const float fRow = static_cast<float>(m_y) - 1.64f * static_cast<float>(nHeight + 23);
        // At a zoom of 1 only the 8 is taken off: with m_y at 500 and a height of 77, fRow is 500
        // - 164 = 336 and the text stands at 328.
        const int nTextRow = Round(fRow - 44 * (1 - m_fUnzoom) - 8 * m_fUnzoom);
        int x = m_x - Round(m_fUnzoom * m_nWidth / 2);
        for (const TextRun& run : m_runs) {
            if (run.IsIcon()) {
                // A picture taller than the text is raised by half the excess: 42 pixels at a zoom
                // of 1 give (42 - 22) / 2 = 10.
                const auto nLift = static_cast<int>(m_fUnzoom * static_cast<float>(run.iconHeight - kBannerFont) / 2);
                int nIconX = x;
                auto nIconY = static_cast<int>(fRow - static_cast<float>(nLift + Round(8 * m_fUnzoom)));
                // Pictures are converted to view coordinates here, while text is handed over in
                // those of the world.
                g_SceneView.GetLocalPositionByMps(nIconX, nIconY, 1);
                g_W9Client->getIniDataForChat(IconRecord(run, IR_GetCurrentTime(), nIconX, nIconY), true,
                                              {m_fUnzoom, m_fUnzoom});
            } else {
                g_W9Client->OutputText(kBannerFont, run.text, x, nTextRow, run.color, nOwner, false, false,
                                       m_fTextZoom);
            }
            x += Round(m_fUnzoom * (run.IsIcon() ? static_cast<float>(run.width) : TextWidth(run)));
        }
    }

private:
    float TextWidth(const TextRun& run) const
    {
        const int nMeasured = MeasureAsfTextWidth(run.text, kBannerFont);
        // Stands in when the text cannot be measured: half the font size for each byte, so 10
        // bytes count as 110, but never less than one full size.
        const int nGuessed = std::max(kBannerFont, kBannerFont * static_cast<int>(run.text.size()) / 2);
        return m_fTextZoom * static_cast<float>(nMeasured > 0 ? nMeasured : nGuessed);
    }

    // Only a view of the runs, so their owner has to outlive the painter.
    const std::span<const TextRun> m_runs;
    const float m_fUnzoom = 1 / OverheadZoom();
    float m_fTextZoom = 1;
    int m_nWidth = 0;
    const int m_x;
    int m_y = 0;
};

} // namespace

float OverheadZoom()
{
    // The lower limit keeps the division in BannerPainter away from 0 and its factor at 20 or
    // less.
    return std::max(g_ZoomScene, 0.05f);
}

void KNpc::SetChatInfo(std::string_view name, std::string_view message)
{
    std::optional<std::string> composed = ComposeChat(name, message);
    // A message with nothing to say returns before the old bubble is cleared, so that one stays.
    if (!composed)
        return;
    std::string& text = *composed;
    ClearChatInfo();
    m_nChatContentLen = static_cast<int>(text.size());
    // Set after ClearChatInfo, which puts the time back to 0.
    m_nCurChatTime = IR_GetCurrentTime();
    // An empty text has removed the old bubble and puts none in its place.
    if (text.empty())
        return;
    TEncodeText(text);

    RunCutter cutter(kChatColor, true);
    m_ChatBubble.lines = cutter.Cut(text);
    // Read after Cut, which finds the widest line. A widest line of 200 gives a bubble of 224, and
    // the result stays between 72 and 300.
    m_ChatBubble.nWidth = std::clamp(cutter.GetWidest() + 24, 72, kChatMaxWidth);
    // PaintChat halves this height, so 44 for a line answers to the line step of 22. Two lines
    // give 104.
    m_ChatBubble.nHeight = 44 * static_cast<int>(m_ChatBubble.lines.size()) + 16;
}

void KNpc::ClearChatInfo()
{
    m_ChatBubble = {};
    m_nChatContentLen = 0;
    m_nCurChatTime = 0;
}

int KNpc::PaintChat(int nHeightOffset)
{
    // The height is handed back unchanged whether or not a bubble is drawn.
    if (!IsChatShown() || (m_Kind != kind_player && m_Kind != kind_dialoger))
        return nHeightOffset;
    tagPOINT point = GetMpsPos();
    g_SceneView.GetLocalPositionByMps(point.x, point.y, 0);
    // Counted from when the message was set, so pictures in it are animated from that moment.
    // Those of a banner follow the common clock instead.
    const uint32_t dwElapsed = IR_GetCurrentTime() - m_nCurChatTime;

    // Must be switched off again after the last line, so no return may be placed between the two.
    g_W9Client->m_bRenderingChat = true;
    int y = point.y - (nHeightOffset + 70) / 2 - m_ChatBubble.nHeight / 2 + 3;
    for (const std::vector<TextRun>& line : m_ChatBubble.lines) {
        int x = point.x - 3 - m_ChatBubble.nWidth / 2;
        for (const TextRun& run : line) {
            if (run.IsIcon())
                g_W9Client->getIniDataForChat(IconRecord(run, dwElapsed, x, y + 4 - (run.iconHeight - kChatFont) / 2),
                                              true);
            else
                g_W9Client->OutputText(kChatFont, run.text, x, y, run.color, m_Index, true);
            x += run.width;
        }
        y += kChatLineStep;
    }
    g_W9Client->m_bRenderingChat = false;
    return nHeightOffset;
}

bool KNpc::PaintAdv(int nHeightOffset)
{
    // A dialoger with a sale text always shows it; a player only while his menu state says that
    // the sale is active.
    const bool bSelling =
        m_Kind == kind_dialoger || (m_Kind == kind_player && GetMenuState() == PLAYER_MENU_STATE_ACTIVED_SALE);
    if (!bSelling || m_szSaleInfo.empty())
        return false;
    // The text is cut again only when it has changed; the banner keeps the text it was cut from
    // for this comparison.
    if (m_SaleBanner.source != m_szSaleInfo)
        m_SaleBanner = {m_szSaleInfo, RunCutter(kBannerColor, false).Cut(m_szSaleInfo).front()};
    // The painter looks at the runs held in m_SaleBanner, so the banner must be up to date before
    // this and stay untouched until the painting is done.
    const BannerPainter painter(m_SaleBanner.runs, GetMpsPos());
    painter.PaintFrame();
    painter.PaintRuns(nHeightOffset, m_Index);
    return true;
}
