/*
 * Turns an encoded message into placed text runs, pictures and line heights. A reader walks the
 * bytes unit by unit, tracks the current colour, size and link, and hands letters, breaks and
 * pictures to a writer, which wraps them to the width. The writer holds letters back until their
 * style changes or a break, a picture or the end arrives, so that a run is measured as a whole.
 * Its Finish has to come last, as it places what is still held and moves the layout out. Pictures
 * are loaded on the way because their size affects the wrapping.
 */
#include "widgets/list/MessageLayout.h"

#include "graphics/font/AsfMeasure.h"
#include "graphics/font/TextRawFont.h"
#include "graphics/image/Kgetinidata.h"
#include "widgets/list/KInlinePicSink.h"

#include <ranges>

namespace {

constexpr size_t kMaxTextBytes = 2048;
constexpr char kNoBreakSpace = '\xD9';

// In pixels.
constexpr int kFirstLineLeft = 7;
constexpr int kLineLeft = 2;
constexpr int kRightMargin = 8;
constexpr int kMinRunRoom = 8;
constexpr int kLeadingPictureLeft = 1;
constexpr int kLeadingPictureGap = 5;
constexpr int kPictureGap = 2;
constexpr int kMissingPictureSide = 8;

constexpr float kFaceScale = 1.5f;
constexpr float kIconLines = 2;
constexpr float kMinIconScale = 1.1f;
constexpr float kMaxIconScale = 2.3f;
constexpr float kImageTagShare = 0.65f;
constexpr int kMinFrameInterval = 40;
constexpr int kDefaultFrameInterval = 80;

int ClampFontSize(int nFontSize)
{
    return std::clamp(nFontSize, kMinTextFontSize, kMaxTextFontSize);
}

// Where the font gives no width, a byte counts as half the font size: 10 bytes at size 28 make
// 140. Otherwise such text would take no room and never wrap.
int MeasureRun(std::string_view text, int nFontSize)
{
    const int nWidth = MeasureAsfTextWidth(text, nFontSize);
    return nWidth > 0 ? nWidth : static_cast<int>(text.size()) * (nFontSize / 2);
}

host::SpriteFrame LoadFrame(std::string_view path, int nFrame, SPRFRAMSINFO& info)
{
    host::Texture* pTexture = path.empty() ? nullptr : _getinidata.GetTexture(path, nFrame, &info);
    if (!pTexture)
        return {};
    const host::Size whole = pTexture->GetContentSize();
    return {pTexture,
            {info.nLeft, info.nTop, info.pFwidth != 0 ? info.pFwidth : whole.width,
             info.pFheight != 0 ? info.pFheight : whole.height}};
}

MsgPicture LoadPicture(uint16_t wIndex, int nLineHeight)
{
    MsgPicture picture;
    picture.bFace = wIndex < KInlinePicSink::kFirstCustomPic;
    int nWidth = 0;
    int nHeight = 0;
    if (g_pIInlinePicSink && g_pIInlinePicSink->GetPicSize(wIndex, nWidth, nHeight))
        picture.path = g_pIInlinePicSink->GetPicPath(wIndex);

    SPRFRAMSINFO info;
    picture.frame = LoadFrame(picture.path, 0, info);
    // The frame's own size replaces the one from the sink. A side that neither of them gives
    // counts as 8, so a missing picture still takes up room.
    if (picture.frame.texture) {
        nWidth = static_cast<int>(picture.frame.rect.width);
        nHeight = static_cast<int>(picture.frame.rect.height);
        picture.nFrames = info.mFrams > 1 ? info.mFrams : KInlinePicSink::GetPicNumFrame(picture.path);
        const int nFileInterval = KInlinePicSink::GetPicInterval(picture.path);
        const int nInterval = nFileInterval > 0 ? nFileInterval : info.nInterval;
        // An interval below 40 becomes 80, not 40; 40 itself stays.
        picture.nInterval = nInterval < kMinFrameInterval ? kDefaultFrameInterval : nInterval;
    }

    const host::Size size(nWidth > 0 ? nWidth : kMissingPictureSide, nHeight > 0 ? nHeight : kMissingPictureSide);
    // With lines of 32, a picture 40 high is scaled by 64 / 40 = 1.6 to 64 pixels, or by 1.04 to
    // 42 with the image tag share. One 100 high would get 0.64, which is raised to 1.1.
    const float fIconScale = std::clamp(kIconLines * nLineHeight / size.height, kMinIconScale, kMaxIconScale);
    picture.fScale = picture.bFace ? kFaceScale : fIconScale * (TIsImgInlinePic(wIndex) ? kImageTagShare : 1);
    picture.nWidth = static_cast<int>(std::lround(size.width * picture.fScale));
    picture.nHeight = static_cast<int>(std::lround(size.height * picture.fScale));
    return picture;
}

/// Takes a message's glyphs in order and places them.
class LineWriter {
public:
    LineWriter(int nWidth, int nFontSize)
        : m_nLimit(std::max(nFontSize, nWidth - kRightMargin)), m_nBaseHeight(MeasureAsfLineHeight(nFontSize))
    {
    }

    void PutByte(char ch, host::Color color, int nFontSize)
    {
        // The pending bytes share one style, so they are placed before it changes.
        if (color != m_Color || nFontSize != m_nFontSize)
            Flush();
        m_Color = color;
        m_nFontSize = nFontSize;
        m_Pending += ch;
    }

    void PutBreak()
    {
        Flush();
        EndLine();
    }

    void PutPicture(uint16_t wIndex)
    {
        // Pending letters belong before the picture, and the test for a leading picture relies on
        // them having become runs.
        Flush();
        MsgPicture picture = LoadPicture(wIndex, m_nBaseHeight);
        picture.bLeading = GetLine() == 0 && m_Layout.runs.empty() && m_Layout.pictures.empty();
        if (picture.bLeading) {
            picture.x = kLeadingPictureLeft;
            // Holds for this line alone, as EndLine sets the start back to 2. A picture 48 wide
            // puts the text at 53.
            m_x = m_nLineStart = picture.nWidth + kLeadingPictureGap;
        } else {
            MakeRoom(picture.nWidth + kPictureGap);
            if (!picture.bFace)
                m_nLineHeight = std::max(m_nLineHeight, picture.nHeight);
            picture.nLine = GetLine();
            picture.x = m_x;
            m_x += picture.nWidth + kPictureGap;
        }
        m_Layout.pictures.push_back(std::move(picture));
    }

    MsgLayout Finish()
    {
        // Closes the last line, so an empty text still has one line, and a text that ends in a
        // break has an empty line after it.
        PutBreak();
        return std::move(m_Layout);
    }

private:
    int GetLine() const { return static_cast<int>(m_Layout.lineHeights.size()); }

    void EndLine()
    {
        m_Layout.lineHeights.push_back(std::exchange(m_nLineHeight, m_nBaseHeight));
        m_x = m_nLineStart = kLineLeft;
    }

    void MakeRoom(int nWidth)
    {
        if (m_x > m_nLineStart && m_x + nWidth > m_nLimit)
            EndLine();
    }

    void Flush()
    {
        // The view points into m_Pending, which must stay unchanged until the loop ends. PlaceRun
        // takes at least one byte, so the loop ends even when nothing fits.
        for (std::string_view rest = m_Pending; !rest.empty();) {
            MakeRoom(kMinRunRoom);
            rest.remove_prefix(PlaceRun(rest));
            if (!rest.empty())
                EndLine();
        }
        m_Pending.clear();
    }

    /// Places as many bytes as fit, and at least one. Answers how many.
    size_t PlaceRun(std::string_view text)
    {
        const size_t fitting = CountFittingBytes(text, m_nFontSize, m_nLimit - m_x);
        const std::string_view taken = text.substr(0, std::max<size_t>(fitting, 1));
        // A byte that does not fit but is placed beside something else advances by half the font
        // size, 14 at size 28, and asks for a line as high as the font size instead of the
        // measured height.
        const bool bSqueezed = fitting == 0 && m_x > kLineLeft;
        m_Layout.runs.push_back({GetLine(), m_x, std::string(taken), m_Color, m_nFontSize});
        m_nLineHeight = std::max({m_nLineHeight, m_nFontSize, bSqueezed ? 0 : MeasureAsfLineHeight(m_nFontSize)});
        m_x += bSqueezed ? m_nFontSize / 2 : MeasureRun(taken, m_nFontSize);
        return taken.size();
    }

    const int m_nLimit;
    const int m_nBaseHeight;
    MsgLayout m_Layout;
    int m_x = kFirstLineLeft;
    int m_nLineStart = kLineLeft; ///< A line that reaches no further counts as empty.
    // Initialised from m_nBaseHeight, so it must stay declared below it.
    int m_nLineHeight = m_nBaseHeight;
    std::string m_Pending;
    host::Color m_Color;
    int m_nFontSize = 0;
};

/// Follows a message's colour and size codes and its link, and hands the rest to the writer.
class MessageReader {
public:
    explicit MessageReader(const MsgStyle& style) : m_Style(style), m_Writer(style.nWidth, m_nBaseSize) {}

    MsgLayout Read(std::string_view text)
    {
        for (size_t pos = 0; pos < text.size();) {
            const bool bUtf8Space = TextRawFont::IsSpecialSpaceUtf8(text.substr(pos, 2));
            const size_t span = bUtf8Space ? 2 : TGetUnitSpan(text[pos]);
            // A code cut off by the end of the text or by the byte limit ends the reading, so
            // ReadUnit can index all the bytes of a unit.
            if (pos + span > text.size())
                break;
            if (bUtf8Space || TextRawFont::IsSpecialSpaceByte(text[pos]))
                m_Writer.PutByte(kNoBreakSpace, m_Color, m_nFontSize);
            else
                ReadUnit(text.substr(pos, span), static_cast<int>(pos));
            pos += span;
        }
        return m_Writer.Finish();
    }

private:
    // The position is a byte offset in the encoded text, so the links' starts count the bytes of
    // codes as well.
    void ReadUnit(std::string_view unit, int nPos)
    {
        const auto byte = [unit](size_t i) { return static_cast<uint8_t>(unit[i]); };
        switch (byte(0)) {
        case KTC_INVALID:
        case KTC_BORDER_COLOR:
        case KTC_BORDER_RESTORE: break;
        case KTC_COLOR: m_Color = {byte(1), byte(2), byte(3), 255}; break;
        case KTC_COLOR_RESTORE: m_Color = m_Style.color; break;
        // The low byte comes first: 0x34 and 0x12 make 0x1234.
        case KTC_INLINE_PIC: m_Writer.PutPicture(static_cast<uint16_t>(byte(1) | byte(2) << 8)); break;
        case KTC_FONTSIZE: m_nFontSize = ClampFontSize(byte(1)); break;
        case KTC_FONTSIZE_RESTORE: m_nFontSize = m_nBaseSize; break;
        case KTC_ENTER: m_Writer.PutBreak(); break;
        case TextRawFont::SPECIAL_SPACE_CHAR: PutLetter(kNoBreakSpace, nPos); break;
        default: PutLetter(unit[0], nPos);
        }
    }

    /// One end serves both links: the first ']' or '>' that closes either leaves the rest of the text plain.
    void PutLetter(char ch, int nPos)
    {
        const MsgLink* pLink = nullptr;
        // Where both links are open, the item link wins and its end character is the one that
        // counts.
        if (!m_bLinkEnded && m_Style.itemLink && nPos >= m_Style.itemLink->nStart)
            pLink = &*m_Style.itemLink;
        else if (!m_bLinkEnded && m_Style.moveLink && nPos >= m_Style.moveLink->nStart)
            pLink = &*m_Style.moveLink;
        m_Writer.PutByte(ch, pLink ? pLink->color : m_Color, m_nFontSize);
        // Set after the byte is written, so the closing character still has the link's colour.
        // With a position link that starts at 4, "abc:[X]def" has bytes 4 to 6 coloured and "def"
        // plain.
        m_bLinkEnded = m_bLinkEnded || (pLink && ch == pLink->cEnd);
    }

    const MsgStyle& m_Style;
    // Must stay declared between m_Style and m_Writer: it reads the style, and the constructor
    // passes it to the writer.
    const int m_nBaseSize = ClampFontSize(m_Style.nFontSize);
    LineWriter m_Writer;
    bool m_bLinkEnded = false;
    host::Color m_Color = m_Style.color;
    int m_nFontSize = m_nBaseSize;
};

} // namespace

MsgLayout LayOutMessage(std::string_view encoded, const MsgStyle& style)
{
    return MessageReader(style).Read(encoded.substr(0, kMaxTextBytes));
}

host::SpriteFrame LoadInlineFrame(std::string_view path, int nFrame)
{
    SPRFRAMSINFO info;
    return LoadFrame(path, nFrame, info);
}

// A binary search finds the limit, so widths must not shrink as the text grows. At 10 pixels a
// letter and a room of 35, prefixes of 10, 20 and 30 fit and 40 does not, so the answer is 3. It
// is 0 when not even the first byte fits.
size_t CountFittingBytes(std::string_view text, int nFontSize, int nRoom)
{
    const auto fits = [&](size_t last) { return MeasureRun(text.substr(0, last + 1), nFontSize) <= nRoom; };
    const auto positions = std::views::iota(size_t{0}, text.size());
    return static_cast<size_t>(std::ranges::partition_point(positions, fits) - positions.begin());
}
