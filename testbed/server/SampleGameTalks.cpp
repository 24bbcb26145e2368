// What the townsfolk say when a player speaks to them, and what his answers do.
#include "testbed/server/SampleAnswers.h"
#include "testbed/server/SampleGame.h"

#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "net/protocol/ScriptRecords.h"
#include "testbed/server/SampleBattle.h"
#include "testbed/server/SampleNotices.h"

namespace testbed {

void SampleGame::Talk(Hero& hero, uint32_t id)
{
    const Creature* talker = FindCreature(hero.mapId, id);
    if (!talker || talker->kind != kTalkerKind)
        return;
    hero.speaker = talker->setting;
    if (talker->name == kShopkeeperName)
        return m_Trading.Ask(hero);
    // The errand givers speak in the plain dialogue, which the auto-play's errand runner answers.
    hero.speaker = 0;
    if (m_Errands.Talk(hero, *talker))
        return;
    hero.speaker = talker->setting;
    if (talker->name == kSmithName)
        return m_Crafting.Ask(hero);
    if (talker->name == kGoldsmithName)
        return m_Smithy.Ask(hero);
    if (talker->name == kTailorName)
        return m_Wardrobe.Ask(hero);
    if (talker->setting == kSchoolMaster)
        return m_School.Ask(hero);
    hero.bAnswerAwaited = talker->setting == kElder;
    if (!hero.bAnswerAwaited)
        m_Market.Ask(hero);
    else if (hero.mapId == kVillage.id)
        hero.SendQuestion("Ở Rừng Trúc, heo rừng ở bãi phía bắc,\nsói ở phía nam. Con muốn đi đâu?"_tcvn,
                          {"Đến Rừng Trúc"_tcvn, "Chơi trò chơi"_tcvn, "Xem cẩm nang"_tcvn, "Rời đi"_tcvn});
    else
        hero.SendQuestion("Heo rừng ở bãi phía bắc,\nsói ở phía nam. Con về làng chưa?"_tcvn,
                          {"Về Làng Tre"_tcvn, "Ở lại rừng"_tcvn});
}

void SampleGame::Answer(Hero& hero, int choice)
{
    if (m_AskedToTrain.erase(hero.id)) {
        // The client then hands the order itself to the offline-training console.
        if (choice == 0)
            hero.send(Message(PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_TRAINOFF}, {}));
        return;
    }
    if (m_School.Answer(hero, choice) || m_Market.Answer(hero, choice) || m_Games.Answer(hero, choice) ||
        m_Trading.Answer(hero, choice) || m_Crafting.Answer(hero, choice) || m_Smithy.Answer(hero, choice) ||
        m_Wardrobe.Answer(hero, choice))
        return;
    // In the village the elder offers his games and keeps the handbook.
    constexpr int kPlayGames = 1;
    constexpr int kHandbook = 2;
    if (hero.bAnswerAwaited && hero.mapId == kVillage.id && choice == kPlayGames) {
        hero.bAnswerAwaited = false;
        m_Games.Ask(hero);
        return;
    }
    if (hero.bAnswerAwaited && hero.mapId == kVillage.id && choice == kHandbook) {
        hero.bAnswerAwaited = false;
        hero.send(Message(PLAYER_SCRIPTACTION_SYNC{.m_bUIId = UI_EBOOK_GOLD}, {}));
        return;
    }
    if (!std::exchange(hero.bAnswerAwaited, false) || choice != 0)
        return;
    ChangeMap(hero, hero.mapId == kVillage.id ? kForest.id : kVillage.id);
}

void SampleGame::AskToTrain(Hero& hero)
{
    // The hand-over ends the game at once and the client says nothing of it: the player hears first what will happen.
    // One whose day's hand-over is used hears of the token that gives another, of which the client's own answer to
    // the console speaks only as "an entrust item".
    const bool bTrainedToday = m_TrainedToday && m_TrainedToday(hero.name);
    if (bTrainedToday && hero.extraHandOvers == 0) {
        hero.SendQuestion("Hôm nay nhân vật này đã được ủy thác rồi.\nChủ Tiệm trong làng bán Lệnh Bài Ủy Thác;\n"
                          "dùng nó trong hành trang rồi thử lại\nđể được ủy thác thêm một lần."_tcvn,
                          {"Đã hiểu"_tcvn});
        return;
    }
    m_AskedToTrain.insert(hero.id);
    hero.SendQuestion(bTrainedToday
                          ? "Ủy thác: nhân vật được giao cho máy chủ\nủy thác, và bạn trở về màn chọn máy chủ.\n"
                            "Ở đây nhân vật không luyện thêm gì\ntrong lúc bạn vắng mặt.\n"
                            "Lần này dùng lượt của Lệnh Bài Ủy Thác."_tcvn
                          : "Ủy thác: nhân vật được giao cho máy chủ\nủy thác, và bạn trở về màn chọn máy chủ.\n"
                            "Ở đây nhân vật không luyện thêm gì\ntrong lúc bạn vắng mặt.\n"
                            "Mỗi nhân vật được ủy thác một lần mỗi ngày."_tcvn,
                      {"Bắt đầu ủy thác"_tcvn, "Để sau"_tcvn});
}

bool SampleGame::UseEntrustToken(Hero& hero, ByteSpan message)
{
    if (message.empty() || message[0] != c2s_playereatitem)
        return false;
    const auto use = ByteReader(message).ReadPadded<PLAYER_EAT_ITEM_COMMAND>();
    // The low bits of the kind tell a use (0) from a throw or a change of gear.
    constexpr int kUseBits = 3;
    const auto token = std::ranges::find_if(hero.things, [&](const Possession& thing) {
        return thing.place == pos_equiproom && use.m_btPlace == pos_equiproom && thing.x == use.m_btX &&
               thing.y == use.m_btY && thing.type.genre == kEntrustToken.genre &&
               thing.type.detail == kEntrustToken.detail && thing.type.particular == kEntrustToken.particular;
    });
    if (token == hero.things.end() || (use.m_nType & kUseBits) != 0)
        return false;
    hero.RemoveThing(token->id);
    ++hero.extraHandOvers;
    const bool bTrainedToday = m_TrainedToday && m_TrainedToday(hero.name);
    AnswerOnTop(hero, FormatText(notices::kHandOversLeft, hero.extraHandOvers + (bTrainedToday ? 0 : 1)));
    return true;
}

void SampleGame::HandedOver(std::string_view name)
{
    if (Hero* pHero = FindHero(name))
        pHero->bBackFromTraining = true;
}

bool SampleGame::SpendExtraHandOver(std::string_view name)
{
    Hero* pHero = FindHero(name);
    if (!pHero || pHero->bForgotten || pHero->extraHandOvers == 0)
        return false;
    --pHero->extraHandOvers;
    return true;
}

} // namespace testbed
