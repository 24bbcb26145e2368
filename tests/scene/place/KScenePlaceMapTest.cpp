/*
 * Checks what the minimap sends to its window and asks of the game, both when it paints and when a
 * touch sets a target. The fixture plays both receivers and appends each call to one string, so an
 * expectation fixes content and order together. Told empties that string, and each check therefore
 * covers what happened since the one before.
 */
#include "tests/scene/place/PlaceFixture.h"

namespace {

/// Writes down what the minimap tells the game and the window.
class Minimap : public PlaceFixture, public IMinimapWorld {
protected:
    Minimap()
    {
        // The two values are read as 01 and 258 mod 256 = 02, and the missing third becomes ff,
        // which gives 0102ff.
        m_store.Put(R"(\Ui\Setting.ini)", "[Map]\nSelfColor=1,258\n");
        // Entry 2 has no content and is skipped, 3 is absent, and 5 is beyond MaxCount. Entry 4
        // lacks its y, which is read as 0.
        m_store.Put(
            R"(\Settings\maptraffic.ini)",
            "[MapPoint]\nMaxCount=4\n[SpecMap]\n5=1\n[5]\n1_Type=1\n1_Point=70,80\n1_Content=Inn\n2_Type=3\n"
            "4_Type=2\n4_Point=9\n4_Content=gate.spr\n5_Type=1\n[1234]\n1_Type=1\n1_Point=3,4\n1_Content=Far\n");
        testbed::PlaceWriter map(5, "Town", {10, 20, 10, 20});
        map.minimapPicture = {0};
        Install(map);
        m_place.m_Map.SetWorld(this);
    }

    std::string Told() { return std::exchange(m_told, {}); }

    bool m_wayExists = true;
    int m_nPlayerMapId = 5;

private:
    void SyncMinimap(uintptr_t payload, int code) override
    {
        // The code decides what the payload is: a pointer to a shadow, text or image, or a plain
        // number at the end of the points. For character dots the code is their count.
        m_told += std::to_string(code);
        if (code == MINIMAP_OWN_DOT) {
            m_told += fmt::format(":{:06x}", reinterpret_cast<const KRUShadow*>(payload)->Color.Color_dw);
        } else if (code == MINIMAP_TEXT_POINT) {
            const auto& text = *reinterpret_cast<const KOutputTextParam*>(payload);
            m_told += fmt::format(":{}@{},{}", text.szTextOut, text.nX, text.nY);
        } else if (code == MINIMAP_PICTURE_POINT) {
            const auto& image = *reinterpret_cast<const KRUImage*>(payload);
            m_told += fmt::format(":{}@{},{}", image.szImage, image.oPosition.nX, image.oPosition.nY);
        } else if (code == MINIMAP_POINTS_END) {
            m_told += fmt::format(":{}", payload);
        }
        m_told += ' ';
    }

    bool SetDesFindWay(tagPOINT target) override
    {
        m_told += fmt::format("way:{},{} ", target.x, target.y);
        return m_wayExists;
    }

    void OnMinimapAvailable(bool available) override { m_told += available ? "open " : "closed "; }
    // 515 dots exceed one batch, so they are sent as 512 and 3.
    void PaintCharacterDots(const KScenePlaceMapC& map) override { map.SendDots(std::vector<KRUShadow>(515)); }
    std::optional<tagPOINT> GetPlayerPosition() const override { return tagPOINT{1, 2}; }
    int GetPlayerMapId() const override { return m_nPlayerMapId; }
    void ReleaseControlledNpcs() override { m_told += "release "; }
    void SetUserFlagTarget(tagPOINT target) override { m_told += fmt::format("flag:{},{} ", target.x, target.y); }
    bool HasUserFlagGoto() const override { return false; }
    void ClearUserFlagGoto() override { m_told += "unflag "; }
    void ClearMovePointOnTime() override {}

    std::string m_told;
};

} // namespace

TEST_F(Minimap, SendsDotsInEveryPaintAndTrafficPointsOnce)
{
    m_place.OpenPlace(5);
    // The height is in the high 16 bits and the width in the low ones: 100 and 2000.
    m_place.SetMapParam(SCENE_PLACE_MAP_ELEM_CHARACTER | SCENE_PLACE_MAP_ELEM_PARTNER, 100 << 16 | 2000);
    m_place.PaintMap(0, 0);
    EXPECT_EQ(Told(), "open 512 3 0:0102ff release 3376 8888:Inn@70,80 9999:gate.spr@9,0 3377:1 ");
    m_place.PaintMap(0, 0);
    EXPECT_EQ(Told(), "512 3 0:0102ff 3377:0 ");
    EXPECT_TRUE(m_place.m_Map.IsCampMap());

    // The width is cut to its limit, and the view stops at the picture's left top.
    m_place.SetFocusPosition(1, 1);
    EXPECT_EQ(m_place.m_Map.GetCoverArea(), (tagRECT{320, 640, 320 + 1760, 740}));

    // A longer map id names its section by its first four digits.
    m_nPlayerMapId = 12345;
    m_place.PaintMap(0, 0);
    EXPECT_EQ(Told(), "512 3 0:0102ff release 3376 8888:Far@3,4 3377:0 ");
    EXPECT_FALSE(m_place.m_Map.IsCampMap());

    // With the map switched off, opening the place reports it closed and the paint sends nothing.
    g_MapListFile.WriteInteger("List", "5_MapOff", 1);
    m_place.OpenPlace(5);
    m_place.PaintMap(0, 0);
    EXPECT_EQ(Told(), "closed ");
}

TEST_F(Minimap, ATouchSearchesItsWayInTheNextTick)
{
    // With false the numbers are positions, and -500 is raised to 0.
    m_place.DrawGreenLine(0, -500, false);
    EXPECT_EQ(Told(), "way:0,0 way:0,0 unflag 9995 ");

    m_place.DrawGreenLineFromMinimapTouchGrid(2, 3);
    // Cells are 16 wide and the target is the middle of one: 2 * 16 + 8 = 40 and 3 * 16 + 8 = 56.
    EXPECT_EQ(Told(), "flag:40,56 ");
    m_place.Breathe();
    // The second tick adds nothing, because the first used up the waiting request.
    m_place.Breathe();
    EXPECT_EQ(Told(), "way:40,56 flag:40,56 ");

    m_wayExists = false;
    m_place.DrawGreenLine(1, 1, true);
    m_place.DrawGreenLine(0, -500, false);
    // With no way found, the second call stops after one search and sends no 9995.
    EXPECT_EQ(Told(), "way:24,24 unflag way:0,0 ");

    m_place.DrawGreenLineFromMinimapTouchGrid(2, 3);
    // The flag was already told at the touch; cancelling drops just the search that waits for the
    // tick.
    m_place.m_Map.CancelPendingMinimapPathfind();
    m_place.Breathe();
    EXPECT_EQ(Told(), "flag:40,56 ");
}
