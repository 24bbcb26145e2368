/// The village smith, who crafts and brews: talking to him offers the crafting window or the alchemy window. Each kind
/// of crafting that the client chooses (for the crafting window, the opening kind too) has one recipe; the smith lays
/// the hero's own things that it takes from the bag into the cells of the page that shows it, by an item sync at the
/// room's cells, and what the bag lacks stays empty. A craft checks the recipe against what lies in the room: when
/// something is missing it is refused with a word naming the recipe, and nothing is taken. Otherwise it takes what the
/// recipe uses, sends what is left of a stack home to the bag, and leaves the product, the hero's own, in the first
/// cell with a message. Asking for the items back, another kind or closing the window sends the hero's things home: to
/// the cells they came from while these are free, else to the first free one; the product goes to the bag too. A craft
/// needs room in the bag for its product. A preview says the same of the room without crafting. While either window is
/// open the hero is busy at the crafting menu.
///
/// Touched only from the game's thread, as SampleGame is.
#pragma once

#include "base/text/Literals.h"
#include "testbed/server/SampleActors.h"

#include <map>
#include <set>

namespace testbed {

inline const std::string kSmithName = "Thợ Rèn"_tcvn;

/// What one kind of crafting takes and makes.
struct CraftRecipe {
    struct Material {
        SampleItem type;
        int count;
        int x; ///< The room's cell that the page shows it in.
        int y;
        std::string_view name;
    };
    std::vector<Material> materials;
    SampleItem product;
    std::string_view productName;
};

/// The recipe of an ENCHASE_STATUS, or none for a status without crafting.
const CraftRecipe* RecipeFor(int status);

class SampleCrafting {
public:
    /// The smith's question, whose answer goes to Answer.
    void Ask(const Hero& hero);
    /// Whether the answer was to that question.
    bool Answer(Hero& hero, int choice);
    /// Whether the message was one of the crafting requests.
    bool Receive(Hero& hero, ByteSpan message);
    /// Forgets the hero's bench, sending what lies in it home unsaid; a hero who leaves at it is no longer busy.
    void Leave(Hero& hero);

    /// What lies in the hero's crafting room, for a test.
    std::vector<Possession> RoomOf(const Hero& hero) const;
    /// The crafting kind that the hero's client chose last, an ENCHASE_STATUS.
    int StatusOf(const Hero& hero) const;

private:
    struct LaidIn {
        uint32_t id;
        int homeX; ///< The bag's cell that it came from.
        int homeY;
    };
    struct Bench {
        int status = 0;
        bool bAlchemy = false;    ///< The alchemy window is open, not the crafting window.
        std::vector<LaidIn> laid; ///< The hero's things that the smith laid in.
        uint32_t product = 0;     ///< The id of the hero's thing that the last craft made, while it lies here.
    };

    void Open(Hero& hero, bool bAlchemy);
    void Close(Hero& hero);
    void Choose(Hero& hero, int status);
    void Lay(Hero& hero, Bench& bench) const;
    void TakeBack(Hero& hero, Bench& bench, bool bTell) const;
    /// What the recipe takes, as it lies in the room; empty when anything is missing.
    static std::vector<Possession*> Materials(Hero& hero, const Bench& bench, const CraftRecipe& recipe);
    void Craft(Hero& hero);
    /// Says whether a craft would succeed, and what it would make or lacks.
    void Preview(Hero& hero);
    /// `onBoard`, when given, is the word as the alchemy window's board shows it, its lines broken for it.
    void Refuse(Hero& hero, const Bench& bench, std::string_view why, std::string_view onBoard = {}) const;

    std::set<std::string> m_Asked;
    std::map<uint32_t, Bench> m_Benches; ///< By hero, while a window is open.
    uint32_t m_LastId = 900000;
};

} // namespace testbed
