// What the crafting and alchemy pages do alike: boxes that mirror cells of the crafting room, a craft button that plays
// the page's effect and, once it has run, asks the server to craft, a cancel button that asks for the laid-in items
// back, and a guide list that shows the page's rule and the server's messages. A page checks nothing about the items:
// the server decides and reports object changes of the room. Engine thread only.
//
// The effect: the craft press sets every effect image to frame -1 and the counter to 1; each heartbeat of the page set
// advances the visible images one frame and the counter by one, and when it reaches 2 x M + 3 (M the frame count of
// the page's first effect image) the images hide and the request leaves, on the (2 x M + 2)-th heartbeat after the
// press. While it plays the page ignores its buttons and its item moves, and the bag refuses its own.
#pragma once

#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndPageSet.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KWndForm.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ITEM_PICKDROP_PLACE;

class KCraftPage : public KWndForm<KWndPage> {
public:
    /// Reads the page's own file; a missing file leaves the page without layout.
    void LoadScheme();
    /// One heartbeat of the effect.
    void Breathe() override;
    bool IsEffect() const { return m_EffectTime != 0; }
    /// Ends the effect without a request.
    void StopEffect();
    /// Empties every box of the page.
    virtual void Clear();
    /// An object arrived at (bAdd) or left a cell of the room: plays the pick-up sound and fills or empties the box of
    /// that cell; a cell without a box changes nothing. Null does nothing.
    virtual void UpdateItem(const KUiObjAtRegion* pItem, bool bAdd);
    /// The server's crafting message, added to the guide list; a number without a text shows nothing.
    void AddInfoMessage(unsigned short usWarning);
    /// A move between two of the page's boxes, while the UI status is UIS_S_OTHER and no effect plays.
    void OnItemPickDrop(const ITEM_PICKDROP_PLACE* pPickPos, const ITEM_PICKDROP_PLACE* pDropPos);

    /// Fills (uGenre 0 empties) the box.
    static void Hold(KWndObjectBox& box, const KUiObjAtRegion& item, bool bAdd);

    unsigned m_EffectTime = 0; ///< Heartbeats since the craft press, plus 1; 0 while idle.

protected:
    explicit KCraftPage(std::string_view file);

    /// A box of the room's cell (h, v); genre 5 boxes draw the held item's kind border and light.
    void AddBox(KWndObjectBox& box, std::string_view section, bool bItemGenre, int h, int v);
    /// The box of a two-column grid whose first column is `h0`: column h0 or h0 + 1, row v below `nRows`; else null.
    static KWndObjectBox* GridBox(std::span<KWndObjectBox> boxes, int h0, int nRows, int h, int v);
    /// The eight material boxes that most pages have: box i at (4 + i % 2, i / 2), section "ItemBox_i".
    void AddItemBoxes(std::span<KWndObjectBox> items);
    static KWndObjectBox* ItemBoxAt(std::span<KWndObjectBox> items, int h, int v);
    /// The boxes of a stone page: the equipment at (0, 0), the cryolite at (2, 0), the stone at (3, 0), and material i
    /// at (4 + i % 2, i / 2).
    void AddStoneBoxes(KWndObjectBox& equip, KWndObjectBox& cryo, KWndObjectBox& stone, std::span<KWndObjectBox> items);
    /// Their cells: column 1 or less is the equipment's whatever the row; 2 the cryolite's and 3 the stone's.
    static KWndObjectBox* StoneBoxAt(int h, int v, KWndObjectBox& equip, KWndObjectBox& cryo, KWndObjectBox& stone,
                                     std::span<KWndObjectBox> items);
    /// The first one added gives the effect's frame count.
    void AddEffect(KWndImage& image, std::string_view section);
    void AddCraftButton(KWndButton& button, std::string_view section);
    /// The action runs only while no effect plays.
    void AddIdleButton(KWndButton& button, std::string_view section, std::function<void()> action);
    /// Asks the server for the items back; the boxes empty as its moves take them out of the room.
    void CancelItems();

    /// The box of a cell of the room, or null.
    virtual KWndObjectBox* BoxAt(int h, int v) = 0;
    /// Where the page's texts go; null for none.
    virtual KWndMessageListBox* GuideList() = 0;
    /// The effect has run: by default, the craft request.
    virtual void OnEffectEnd();
    void OnSchemeLoaded(const KIniFile& ini) override;

    /// Replaces the guide list's text.
    void ShowGuide(std::string_view encoded);

private:
    struct Cell {
        KWndObjectBox* pBox;
        int h;
        int v;
    };

    const Cell* CellOf(const KWndWindow* pBox) const;
    void StartEffect();

    std::string m_File;
    std::vector<Cell> m_Cells;
    std::vector<KWndImage*> m_Effects;
};
