/*
 * Runs the school master's dialogue, in which a pupil may leave the school for the free camp. Ask
 * picks one of three texts and remembers, by hero id, the question's number and whether leaving
 * was on offer. Answer acts only while that number is still the hero's last question, and
 * otherwise leaves the answer to others.
 */
#include "testbed/server/SampleSchool.h"

#include "base/text/Format.h"

namespace testbed {

void SampleSchool::Ask(Hero& hero)
{
    const bool bMayLeave = hero.camp != kFreeCamp && hero.level >= kSchoolLeavingLevel;
    if (hero.camp == kFreeCamp) {
        hero.SendQuestion("Con đã xuất sư rồi. Giang hồ\nhiểm ác, hãy tự bảo trọng."_tcvn, {"Đa tạ sư phụ"_tcvn});
    } else if (!bMayLeave) {
        hero.SendQuestion(
            FormatText(
                "Con mới đạt cấp %d, võ nghệ còn non\nkém. Khi đạt cấp %d hãy quay lại, ta\nsẽ cho con xuất sư."_tcvn,
                hero.level, kSchoolLeavingLevel),
            {"Con xin lui"_tcvn});
    } else {
        hero.SendQuestion("Con đã đủ bản lĩnh. Xuất sư rồi con\nkhông còn là đệ tử của môn phái,\nnhưng có thể "
                          "gia nhập bang hội.\nCon muốn xuất sư chứ?"_tcvn,
                          {"Xin được xuất sư"_tcvn, "Để con nghĩ lại"_tcvn});
    }
    // His question takes the place of the elder's.
    hero.bAnswerAwaited = false;
    // Stored after SendQuestion, so that lastQuestion is the number of the question just put.
    m_Asked[hero.id] = {hero.lastQuestion, bMayLeave};
}

bool SampleSchool::Answer(Hero& hero, int choice)
{
    const auto asked = m_Asked.find(hero.id);
    // Another villager may have asked since.
    if (asked == m_Asked.end() || asked->second.question != hero.lastQuestion)
        return false;
    const bool bMayLeave = asked->second.bMayLeave;
    // Erased before acting, so one question takes one answer.
    m_Asked.erase(asked);
    if (choice != 0 || !bMayLeave || hero.camp == kFreeCamp)
        return true;
    // The camp changes before RefreshNpc builds its message from the hero.
    hero.camp = kFreeCamp;
    // The current camp goes with the figure's refresh, to the player and to those who see him.
    m_Announce(hero, RefreshNpc(hero));
    hero.SendQuestion("Từ nay con đã xuất sư, có thể gia\nnhập bang hội. Hãy giữ gìn võ đức!"_tcvn,
                      {"Đa tạ sư phụ"_tcvn});
    // The farewell is remembered as well, so that its reply is taken here and, with false, changes
    // nothing.
    m_Asked[hero.id] = {hero.lastQuestion, false};
    return true;
}

} // namespace testbed
