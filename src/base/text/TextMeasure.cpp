// Laying encoded texts out in lines, and cutting them.
#include "base/text/Text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr std::string_view kCutMark = "..";
constexpr int kCutMarkLength = 2;

int Length(std::string_view text)
{
    return static_cast<int>(text.size());
}

/// Shorter than its span when the text ends inside it.
std::string_view UnitAt(std::string_view text, int at)
{
    text.remove_prefix(static_cast<size_t>(at));
    return text.substr(0, static_cast<size_t>(TGetUnitSpan(text.front())));
}

uint16_t WordAt(std::string_view text, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(text[at]) | static_cast<uint8_t>(text[at + 1]) << 8);
}

int NoneMeansUnlimited(int limit)
{
    return limit < 1 ? INT_MAX : limit;
}

int RoundUp(double columns)
{
    return static_cast<int>(std::min<double>(columns + 0.9999, INT_MAX));
}

struct PictureExtent {
    double columns;
    int extraLines;
};

/// Nothing unless the unit is a whole picture code that the provider knows.
std::optional<PictureExtent> MeasurePicture(std::string_view unit, int fontSize)
{
    int width = 0;
    int height = 0;
    if (unit[0] != KTC_INLINE_PIC || Length(unit) < TGetUnitSpan(unit[0]) || !g_pIInlinePicSink ||
        !g_pIInlinePicSink->GetPicSize(WordAt(unit, 1), width, height))
        return std::nullopt;
    return PictureExtent{width * 2.0 / fontSize, height > fontSize ? (height - 1) / fontSize : 0};
}

struct Line {
    double columns = 0;
    int extraLines = 0;
};

/// Walks a text unit by unit and tells where its lines end.
class LineWalker {
public:
    LineWalker(std::string_view text, int wrapColumns, int fontSize)
        : m_Text(text), m_nWrapColumns(NoneMeansUnlimited(wrapColumns)), m_nFontSize(fontSize)
    {
    }

    bool AtEnd() const { return m_nPosition >= Length(m_Text); }
    int Position() const { return m_nPosition; }
    const Line& CurrentLine() const { return m_Line; }

    /// Takes one unit and answers the line that this ends, if any. A picture that does not fit ends the line
    /// before it and is taken by the next step.
    std::optional<Line> Step()
    {
        const std::string_view unit = UnitAt(m_Text, m_nPosition);
        if (const auto picture = MeasurePicture(unit, m_nFontSize)) {
            if (m_Line.columns > 0 && RoundUp(m_Line.columns + picture->columns) > m_nWrapColumns)
                return std::exchange(m_Line, {});
            m_Line.columns += picture->columns;
            m_Line.extraLines = std::max(m_Line.extraLines, picture->extraLines);
        }
        m_nPosition += Length(unit);
        if (TIsCtrlCode(unit[0]) || (unit[0] != KTC_ENTER && RoundUp(++m_Line.columns) < m_nWrapColumns))
            return std::nullopt;
        return std::exchange(m_Line, {});
    }

private:
    std::string_view m_Text;
    int m_nWrapColumns;
    int m_nFontSize;
    int m_nPosition = 0;
    Line m_Line;
};

/// Counts lines after skipping some, up to a limit.
class LineCounter {
public:
    LineCounter(int skip, int limit, bool singleLinePictures)
        : m_nSkip(std::max(skip, 0)), m_nLimit(NoneMeansUnlimited(limit)), m_bSingleLinePictures(singleLinePictures)
    {
    }

    int Count() const { return static_cast<int>(std::min<int64_t>(m_nCount, INT_MAX)); }
    int Widest() const { return m_nWidest; }
    bool IsFull() const { return m_nCount >= m_nLimit; }

    void Add(const Line& line)
    {
        const int height = 1 + (m_bSingleLinePictures ? 0 : line.extraLines);
        const int skipped = std::min(height, m_nSkip);
        m_nSkip -= skipped;
        if (skipped == height)
            return;
        m_nCount += height - skipped;
        m_nWidest = std::max(m_nWidest, RoundUp(line.columns));
    }

    void AddUnfinished(const Line& line)
    {
        if (line.columns > 0 && m_nSkip == 0 && !IsFull())
            Add(line);
    }

private:
    int m_nSkip;
    int m_nLimit;
    bool m_bSingleLinePictures;
    int64_t m_nCount = 0;
    int m_nWidest = 0;
};

/// The columns of a text that holds no line end.
int LineWidth(std::string_view line, int fontSize)
{
    int width = 0;
    TGetEncodedTextLineCount(line, 0, width, fontSize);
    return width;
}

std::string CutAndMark(std::string_view text, int desiredEnd)
{
    return std::string(text.substr(0, static_cast<size_t>(TSplitEncodedString(text, desiredEnd)))).append(kCutMark);
}

} // namespace

int TGetEncodedTextLineCount(std::string_view text, int nWrapCharaNum, int& nMaxLineLen, int nFontSize, int nSkipLine,
                             int nNumLineLimit, bool bPicSingleLine)
{
    LineWalker walker(text, nWrapCharaNum, std::clamp(nFontSize, kMinTextFontSize, kMaxTextFontSize));
    LineCounter lines(nSkipLine, nNumLineLimit, bPicSingleLine);
    while (!walker.AtEnd() && !lines.IsFull()) {
        if (const auto line = walker.Step())
            lines.Add(*line);
    }
    lines.AddUnfinished(walker.CurrentLine());
    nMaxLineLen = lines.Widest();
    return lines.Count();
}

int TFindCharPosInLine(std::string_view text, int nWrapCharaNum, int& nMaxLineLen, int nFontSize, int nSkipLine,
                       int nNumLineLimit, bool bPicSingleLine, uint16_t wCheck, int& nLine)
{
    const int fontSize = std::clamp(nFontSize, kMinTextFontSize, kMaxTextFontSize);
    LineWalker walker(text, nWrapCharaNum, fontSize);
    LineCounter lines(nSkipLine, nNumLineLimit, bPicSingleLine);
    while (walker.Position() < Length(text) - 1 && !lines.IsFull()) {
        if (WordAt(text, static_cast<size_t>(walker.Position())) == wCheck) {
            nMaxLineLen = lines.Widest();
            nLine = lines.Count() + 1;
            return static_cast<int>(std::min<double>(walker.CurrentLine().columns * fontSize * 0.5, INT_MAX));
        }
        if (const auto line = walker.Step())
            lines.Add(*line);
    }
    lines.AddUnfinished(walker.CurrentLine());
    nMaxLineLen = lines.Widest();
    nLine = 0;
    return -1;
}

int TGetEncodeStringLineHeadPos(std::string_view text, int nLine, int nWrapCharaNum, int nFontSize)
{
    LineWalker walker(text, nWrapCharaNum, std::clamp(nFontSize, 1, kMaxTextFontSize));
    while (nLine > 0 && !walker.AtEnd()) {
        if (walker.Step())
            --nLine;
    }
    return walker.Position();
}

int TGetEncodedTextOutputLenPos(std::string_view text, int& nLen, bool bLess, int nFontSize)
{
    int at = 0;
    int columns = 0;
    while (at < Length(text) && columns < nLen) {
        const std::string_view unit = UnitAt(text, at);
        if (Length(unit) < TGetUnitSpan(unit[0]))
            break;
        const auto picture = MeasurePicture(unit, std::max(nFontSize, kMinTextFontSize));
        const int width = picture ? static_cast<int>(std::ceil(picture->columns)) : TIsCtrlCode(unit[0]) ? 0 : 1;
        if (bLess && width > nLen - columns)
            break;
        columns += width;
        at += Length(unit);
    }
    nLen = columns;
    return at;
}

int TSplitEncodedString(std::string_view text, int nDesirePos)
{
    // Never past the desired position and never inside a code: a cut that went on to the longest code's length could
    // split a colour and would overrun the room that the callers leave for "..".
    int at = 0;
    while (at < Length(text) && at + Length(UnitAt(text, at)) <= nDesirePos)
        at += Length(UnitAt(text, at));
    return at;
}

std::string TGetLimitLenEncodedString(std::string_view text, int nFontSize, int nWrapCharaNum, int nShortLen,
                                      int nLineLimit)
{
    if (nWrapCharaNum < kCutMarkLength || nLineLimit < 1 || nShortLen < kCutMarkLength)
        return {};
    const int lastLineStart = TGetEncodeStringLineHeadPos(text, nLineLimit - 1, nWrapCharaNum, nFontSize);
    if (nShortLen < lastLineStart)
        return CutAndMark(text, nShortLen - kCutMarkLength);
    const int lastLineEnd = TGetEncodeStringLineHeadPos(text, nLineLimit, nWrapCharaNum, nFontSize);
    if (lastLineEnd == Length(text))
        return std::string(text.substr(0, static_cast<size_t>(TSplitEncodedString(text, nShortLen))));

    // The mark needs two bytes of the result and two columns of the last line. The last line gives up whole units
    // from its end; the codes in front of the cut stay, so the mark takes the colour of the text before it.
    int end = TSplitEncodedString(text, std::min(lastLineEnd, nShortLen) - kCutMarkLength);
    while (end > lastLineStart &&
           LineWidth(text.substr(static_cast<size_t>(lastLineStart), static_cast<size_t>(end - lastLineStart)),
                     nFontSize) > nWrapCharaNum - kCutMarkLength)
        end = TSplitEncodedString(text, end - 1);
    return std::string(text.substr(0, static_cast<size_t>(end))).append(kCutMark);
}

int TSplitString(std::string_view text, int nDesirePos)
{
    return std::clamp(nDesirePos, 0, Length(text));
}

std::string TGetLimitLenString(std::string_view text, int nLimitLen)
{
    if (Length(text) < nLimitLen)
        return std::string(text);
    if (nLimitLen <= kCutMarkLength)
        return nLimitLen == kCutMarkLength ? "." : "";
    return std::string(text.substr(0, static_cast<size_t>(nLimitLen - kCutMarkLength - 1))).append(kCutMark);
}
