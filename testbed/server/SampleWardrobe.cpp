#include "testbed/server/SampleWardrobe.h"

#include "core/item/KItem.h"
#include "net/protocol/ScriptRecords.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/sample/SampleWorld.h"
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/WorldMessages.h"

namespace testbed {
namespace {

/// SEND_3DWORD_COMMAND's kind of a change of look.
constexpr uint8_t kChangeLook = 13;
enum Category { kWeaponLook, kArmourLook, kHelmLook, kHorseLook };

bool IsOfCategory(const SampleItem& type, int category)
{
    if (type.genre != item_equip)
        return false;
    switch (category) {
    case kWeaponLook: return type.detail == equip_meleeweapon || type.detail == equip_rangeweapon;
    case kArmourLook: return type.detail == equip_armor;
    case kHelmLook: return type.detail == equip_helm;
    case kHorseLook: return type.detail == equip_horse;
    default: return false;
    }
}

/// How many styles of the category the sample's figures have: the bodies have robes besides the coat and the armour.
int StylesOf(int category)
{
    constexpr int kPlainAndOther = 2;
    return category == kArmourLook ? kFirstElementRobe + kElements : kPlainAndOther;
}

int& StyleOf(Hero::Look& look, int category)
{
    switch (category) {
    case kWeaponLook: return look.weapon;
    case kArmourLook: return look.armor;
    case kHelmLook: return look.helm;
    default: return look.horse;
    }
}

} // namespace

void SampleWardrobe::Ask(const Hero& hero)
{
    m_Asked.insert(hero.id);
    hero.SendQuestion("Ta may lại dáng vẻ cho binh khí, áo\ngiáp, mũ và ngựa. Ngươi muốn đổi gì?"_tcvn,
                      {"Đổi binh khí"_tcvn, "Đổi áo giáp"_tcvn, "Đổi mũ"_tcvn, "Đổi ngựa"_tcvn, "Rời đi"_tcvn});
}

bool SampleWardrobe::Answer(Hero& hero, int choice)
{
    // The elder may have asked since.
    if (!m_Asked.erase(hero.id) || hero.bAnswerAwaited)
        return false;
    // The first four answers open the changer on their category's tab.
    if (choice >= kWeaponLook && choice <= kHorseLook) {
        constexpr uint8_t kOneTab = 1;
        // A signal without content, which still gives its length.
        hero.send(Message(PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_OPEN_MASKITEM,
                                                   .m_bOptionNum = kOneTab,
                                                   .m_bParam1 = static_cast<uint8_t>(choice)},
                          ByteSpan{}));
    }
    return true;
}

bool SampleWardrobe::Receive(Hero& hero, ByteSpan message)
{
    if (message.empty() || message[0] != c2s_send3dword)
        return false;
    const auto request = ByteReader(message).Read<SEND_3DWORD_COMMAND>();
    if (!request || request->btType != kChangeLook)
        return false;
    const int category = request->nPlace;
    const int style = request->nXMove;
    const auto thing = std::ranges::find_if(hero.things, [&](const Possession& held) {
        return held.place == pos_equiproom && held.x == request->nX && held.y == request->nY;
    });
    // The window sends what it holds, chosen or not, and leaves it to the tailor to say what is missing.
    std::string_view refusal;
    if (thing == hero.things.end())
        refusal = wardrobe::kChooseThing;
    else if (!IsOfCategory(thing->type, category))
        refusal = wardrobe::kOtherCategory;
    else if (style < 0)
        refusal = wardrobe::kChooseLook;
    else if (style >= StylesOf(category))
        refusal = wardrobe::kNoSuchLook;
    if (!refusal.empty()) {
        AnswerOnTop(hero, refusal);
        return true;
    }
    StyleOf(hero.look, category) = style;
    hero.send(hero.Looks());
    AnswerOnTop(hero, wardrobe::kChanged);
    return true;
}

} // namespace testbed
