// The lead handed over, titles and retirement: what those above do to the members below them.
#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleGuild.h"
#include "testbed/server/SampleGuildMessages.h"

#include <algorithm>

namespace testbed {
namespace {

/// Of a title, as the client cuts it; shorter than the least is refused there too.
constexpr size_t kLeastTitle = 3;
// A longer title is not refused but cut to this many bytes.
constexpr size_t kMostTitle = 10;
constexpr uint32_t kRetired = 1; ///< The bit of a member's rights word.

} // namespace

// Finds a member by the id made from his name, starting after the first row, which is the
// master's. So the master cannot be retitled, retired or handed his own lead through it. Returns
// end() when nobody matches, which callers must test before use; m_Members must not be empty.
std::vector<VTMemInfomation>::iterator SampleGuild::FindMember(uint32_t dwNameId)
{
    return std::ranges::find_if(m_Members.begin() + 1, m_Members.end(),
                                [&](const auto& m) { return g_FileName2Id(FieldText(m.szName)) == dwNameId; });
}

// The player behind a row of m_Members, or null if the row lies past m_Players, has an id of 0, or
// its player is not found. Callers may pass any row number.
Hero* SampleGuild::PlayerOfRow(size_t nRow) const
{
    return nRow < m_Players.size() && m_Players[nRow] && m_FindPlayer ? m_FindPlayer(m_Players[nRow]) : nullptr;
}

// Swaps the lead by moving rows, since the first row is the master's. Both vectors get the same
// edits in the same order, or players would be matched with other people's rows. With rows A, B,
// C, D and the lead going to C, the result is C, A, B, D, with A now a director.
void SampleGuild::HandOver(const Hero& hero, uint32_t dwTarget)
{
    const auto member = FindMember(dwTarget);
    const auto nRow = static_cast<size_t>(member - m_Members.begin());
    // To one who plays, and who is here to take it: the guild's own leader never takes it back while a player is in.
    Hero* pNew = member != m_Members.end() ? PlayerOfRow(nRow) : nullptr;
    if (!pNew)
        return AnswerOnTop(hero, "Chỉ có thể nhường chức bang chủ cho người của bang đang ở trong game."_tcvn);
    // Copied out before the erase, which invalidates the iterator and closes the gap in m_Players.
    // A non-null pNew has shown that nRow lies inside m_Players.
    VTMemInfomation row = *member;
    const uint32_t id = m_Players[nRow];
    m_Members.erase(member);
    m_Players.erase(m_Players.begin() + static_cast<ptrdiff_t>(nRow));
    // Saved before the front is overwritten, or the old master's row would be lost.
    VTMemInfomation old = m_Members.front();
    const uint32_t oldId = m_Players.front();
    old.MemberClass = kDirector;
    row.MemberClass = kMaster;
    m_Members.front() = row;
    m_Players.front() = id;
    m_Members.insert(m_Members.begin() + 1, old);
    m_Players.insert(m_Players.begin() + 1, oldId);
    Note(m_History, FormatText("%s trao chức bang chủ cho %s."_tcvn, hero.name, pNew->name));
    // Both changed figure, so both are sent their own standing and title anew.
    for (const Hero* pEach : {&hero, static_cast<const Hero*>(pNew)}) {
        SendSelf(*pEach);
        ShowTitle(*pEach);
    }
}

void SampleGuild::SetTitle(const Hero& hero, const TONG_APPLY_SETTITLE_COMMAND& request, std::string_view title)
{
    const auto member = FindMember(request.m_dwTargetID);
    // Only one below him, of the figure that his window showed.
    if (member == m_Members.end() || member->MemberClass != request.m_btFigure ||
        member->MemberClass >= FigureOf(hero) || title.size() < kLeastTitle)
        return AnswerOnTop(hero, "Bạn không có quyền đổi danh hiệu cho người này"_tcvn);
    // Cut before it is stored, noted and sent, so that all three carry the same title. Its length
    // was tested first, so at least 3 bytes are left.
    title = title.substr(0, kMostTitle);
    SetField(member->szTitle, title);
    const std::string name(FieldText(member->szName));
    Note(m_Affairs, FormatText("%s đặt danh hiệu %s cho %s."_tcvn, hero.name, std::string(title), name));
    hero.send(TongMessage(s2c_tong_set_title, ByteWriter()
                                                  .Write(TONG_SETTITLE_SYNC{.m_dwTargetID = request.m_dwTargetID,
                                                                            .m_btPage = request.m_btPage})
                                                  .WriteText(title)
                                                  .Take()));
    // The title is stored whether or not the member is in the game; only one who is there has it
    // shown at once.
    if (const Hero* pPlayer = PlayerOfRow(static_cast<size_t>(member - m_Members.begin())))
        ShowTitle(*pPlayer);
}

// Gives one title to the ordinary members of one sex; managers, directors and the master keep
// theirs. A btSex other than 0 or 1 gets the same answer as a title that is too short.
void SampleGuild::SetAllTitles(const Hero& hero, uint8_t btSex, std::string_view title)
{
    if (title.size() < kLeastTitle || btSex > 1)
        return AnswerOnTop(hero, "Danh hiệu phải dài từ 3 đến 10 chữ."_tcvn);
    title = title.substr(0, kMostTitle);
    for (size_t i = 1; i < m_Members.size(); ++i) {
        if (m_Members[i].MemberClass != kMember || m_Members[i].btSex != btSex)
            continue;
        SetField(m_Members[i].szTitle, title);
        if (const Hero* pPlayer = PlayerOfRow(i))
            ShowTitle(*pPlayer);
    }
    // One line for the whole change, written even if no member matched.
    Note(m_Affairs, FormatText(btSex ? "%s đặt danh hiệu %s cho các nữ môn đệ."_tcvn
                                     : "%s đặt danh hiệu %s cho các nam môn đệ."_tcvn,
                               hero.name, std::string(title)));
    hero.send(TongMessage(s2c_tong_set_all_title,
                          ByteWriter()
                              .Write(TONG_SETALL_TITLE_SYNC{.m_dwTongNameID = g_FileName2Id(m_Name), .m_btSex = btSex})
                              .WriteText(title)
                              .Take()));
}

void SampleGuild::Retire(const Hero& hero, const TONG_APPLY_FRETIRE_COMMAND& request)
{
    const auto member = FindMember(request.m_dwTargetID);
    // The figure must still be the one in the request, so a member promoted since the window was
    // filled is left alone. He must also stand strictly below the one who asks: a director cannot
    // retire another director.
    if (member == m_Members.end() || member->MemberClass != request.m_btFigure || member->MemberClass >= FigureOf(hero))
        return AnswerOnTop(hero, "Bạn không có quyền bắt buộc người này thoái ẩn"_tcvn);
    if (member->dwParam & kRetired)
        return AnswerOnTop(hero, "Người này đã thoái ẩn."_tcvn);
    // Sets this one bit and leaves the others in the word as they are; his figure and his row stay
    // unchanged.
    member->dwParam |= kRetired;
    Note(m_Affairs, FormatText("%s buộc %s thoái ẩn."_tcvn, hero.name, FieldText(member->szName)));
    hero.send(TongMessage(s2c_tong_force_retire,
                          TONG_FRETIRE_SYNC{.m_dwTargetID = request.m_dwTargetID, .m_btPage = request.m_btPage}));
}

} // namespace testbed
