// Keeping the characters between runs: each in a file of its own, written beside and renamed.
#include "testbed/server/SampleGame.h"

#include "host/app/Clock.h"
#include "testbed/server/SampleBag.h"

namespace testbed {
namespace {

constexpr std::string_view kHeroFileEnd = ".hero";

/// Beside the file, under a name that says why and when, so that nothing writes over it.
void PutAside(const host::Path& file, std::string_view why)
{
    const host::Path aside = host::Path(file) += fmt::format(".damaged-{}", host::UnixTime());
    const bool bMoved = host::RenameFile(file, aside);
    fmt::print(stderr, "orvo-testbed: the character's file {} is {}; {}\n", file.string(), why,
               bMoved ? fmt::format("it is kept as {}, and the character starts anew", aside.filename().string())
                      : std::string("it could not be moved aside, and stays as it is"));
}

} // namespace

void SampleGame::KeepIn(const host::Path& folder)
{
    m_KeptIn = folder;
    host::CreateFolders(folder);
    for (const host::Path& file : host::ListFolder(folder)) {
        if (!file.filename().string().ends_with(kHeroFileEnd))
            continue;
        const auto text = host::ReadTextFile(file);
        if (!text) {
            PutAside(file, "unreadable");
            continue;
        }
        auto read = ReadHeroFile(*text);
        if (const auto* pWhy = std::get_if<std::string>(&read)) {
            PutAside(file, *pWhy);
            continue;
        }
        KeptHero& kept = std::get<KeptHero>(read);
        // A file under another name would be written twice.
        if (file.filename() != HeroFileName(kept.hero.name) || FindHero(kept.hero.name)) {
            PutAside(file, "not under its character's name");
            continue;
        }
        m_Written[kept.hero.name] = *text;
        Restore(std::move(kept));
    }
}

void SampleGame::Restore(KeptHero kept)
{
    Hero& hero = m_Heroes.emplace_back(std::move(kept.hero));
    // What lay in the hand, on a bench, in a trade or in a letter being written when the game stopped goes back to
    // the bag, as leaving those windows gives it back.
    for (Possession& thing : hero.things) {
        const bool bAside = thing.place == pos_hand || thing.place == pos_compound || thing.place == pos_traderoom ||
                            thing.place == pos_mail;
        if (const auto cell = bAside ? FreeBagCell(hero, thing.type) : std::nullopt) {
            thing.place = pos_equiproom;
            thing.x = cell->x;
            thing.y = cell->y;
        }
    }
    const Actor body = PlayerActor(++m_LastId, hero.name);
    hero.id = body.id;
    hero.kind = body.kind;
    hero.life = hero.maxLife = Hero::kMaxLife;
    m_Post.Restore(hero.name, std::move(kept.letters), kept.bWelcomed);
    m_Trading.RestoreGifts(hero, std::move(kept.gifts));
    m_Chat.RestoreFriends(hero.name, kept.friends);
    if (kept.guild)
        m_Guild.Restore(hero.id, kept.guild->row, kept.guild->bLeads);
    m_Games.Restore(hero.name, kept.games);
    m_Errands.Restore(hero.id, kept.errand);
    if (kept.bCompanionsKept)
        m_Companions.Restore(hero.name, kept.companions);
}

void SampleGame::Keep(const Hero& hero)
{
    if (m_KeptIn.empty() || hero.bForgotten)
        return;
    if (int& told = m_ToldLevels[hero.name]; m_TellLevel && told != hero.level) {
        told = hero.level;
        m_TellLevel(hero.name, hero.level);
    }
    KeptHero kept{.hero = hero,
                  .letters = m_Post.BoxOf(hero.name),
                  .bWelcomed = m_Post.Welcomed(hero.name),
                  .gifts = m_Trading.GiftsOf(hero),
                  .friends = m_Chat.FriendsOf(hero.name),
                  .games = m_Games.StandingOf(hero.name),
                  .errand = m_Errands.ErrandOf(hero.id)};
    kept.errand.offered = 0;
    kept.companions = m_Companions.KeptOf(hero.name);
    kept.bCompanionsKept = m_Companions.Knows(hero.name);
    kept.hero.send = nullptr;
    // Where he stands, or where he was going, which the client found a way to.
    if (hero.doing == kWalking || hero.doing == kRunning)
        kept.hero.at = hero.goal;
    if (const auto row = m_Guild.PlayerRow(hero.name))
        kept.guild = {*row, m_Guild.Leads(hero.name)};
    std::string text = WriteHeroFile(kept);
    std::string& written = m_Written[hero.name];
    if (text == written)
        return;
    if (host::SaveFile(m_KeptIn / HeroFileName(hero.name), text, host::FileAccess::OwnerOnly))
        written = std::move(text);
    else
        fmt::print(stderr, "orvo-testbed: the character's file {} could not be written; it is tried again\n",
                   (m_KeptIn / HeroFileName(hero.name)).string());
}

void SampleGame::KeepAll()
{
    for (const Hero& hero : m_Heroes)
        Keep(hero);
}

} // namespace testbed
