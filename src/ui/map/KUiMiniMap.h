// The minimap: the current map's picture, centred on the player, with the dots of the characters around, the traffic
// points and the route; the scene's name and the player's coordinates; four quick-use item slots, a PK selector and a
// row of quick buttons. Engine thread only.
//
// Four spaces meet here. Map units are the world's (a region is 512 wide and 1024 high). The picture has one pixel for
// 16 by 32 map units, counted from the top-left corner of its rectangle of regions, y down. The picture sprite's own
// space is the same with y up (H - y). Map coordinates, which the player reads and types, are map units / 256 and /
// 512.
//
// Layouts, by map mode (MapModes.h): 0 "MinMapSmall.ini", 1 "MinMapBig.ini", 2 "uiminimap_ex.ini", all in "\Ui\Ui3\".
//
//     [MiniMap] or, in mode 2, [MiniMapXXL]   the window
//     [MapRect] Left, Top, Width, Height      the picture's rectangle, like a child's
//     [MenuOffset] MenuOffsetAutoStartX ...   where the sub-buttons lie from their button
//     [Item_0] ... [Item_3]                   the quick-use slots
#pragma once

#include "core/shell/GameRecords.h"
#include "host/scene/ClipNode.h"
#include "host/scene/DrawNode.h"
#include "host/scene/Sprite.h"
#include "widgets/control/KWndButton.h"
#include "widgets/control/KWndEdit.h"
#include "widgets/control/KWndImage.h"
#include "widgets/control/KWndPureTextBtn.h"
#include "widgets/control/KWndShadow.h"
#include "widgets/control/KWndText.h"
#include "widgets/list/KWndMessageListBox.h"
#include "widgets/object/KWndObjectBox.h"
#include "widgets/window/KGameWindow.h"

#include <array>
#include <deque>

struct ITEM_PICKDROP_PLACE;
struct KOutputTextParam;
struct KRUImage;
struct KRUShadow;

/// A quick-use slot. It holds a display copy of a bag item, and so a kind of item: using the slot uses the first item
/// of that kind in the bag.
class KImmediaItem : public KWndObjectBox {
public:
    bool Init(const KIniFile& ini, std::string_view section) override;
    /// Also shows how many of the kind the bag holds.
    void PaintWindow() override;

    bool IsSameKind(const KImmediaItem& other) const
    {
        return Genre == other.Genre && Detail == other.Detail && Parti == other.Parti;
    }
    bool IsSameKind(const PostMsgItem& item) const
    {
        return Genre == item.nItemGenre && Detail == item.nDetailType && Parti == item.nParticularType;
    }
    /// Gives the copy back to the core and empties the slot.
    void Empty();
    /// Takes a copy that the core has made of an item with this record.
    void Fill(int nCopy, const PostMsgItem& record);

    int m_nIndex = 0; ///< The copy's item index; 0 for an empty slot.
    uint32_t m_TextColor = 0;
    int Genre = 0;
    int Detail = 0;
    uint32_t uGenre = 0; ///< 5 for an item
    int Level = 0;
    int Parti = 0;
    int nCount = 0;
    uint8_t nKeyNo = 0;
};

/// A dot of one paint, in the picture's own space.
struct LiveMapDot {
    float x = 0;
    float y = 0;
    uint32_t color = 0; ///< 0x00RRGGBB
};

class KUiMiniMap : public KGameWindow<KUiMiniMap, KWndImage> {
public:
    static constexpr int kSlotCount = 4;
    static constexpr int kMaxMarks = 512;

    KUiMiniMap();
    ~KUiMiniMap() override;

    static KUiMiniMap* OpenWindow();
    /// Gives back the slots' copies and destroys the window.
    static void CloseWindow();
    /// Builds it anew, if it exists, for a new size of the screen.
    static void Reopen();
    /// Lays out the current mode's file again; the folder is not used.
    static void LoadScheme(std::string_view folder = {});

    static void UpdateSceneTimeInfo(const KUiSceneTimeInfo* pInfo);
    static void UpdateScenePos(const KUiSceneDragPosInfo*) {}
    /// A route to map coordinates of the current map.
    /// The core's WayAnswer.
    static intptr_t OnGetPos(int nX, int nY);
    /// A position link of a chat line: a route on this map, or the trip to another and then the route.
    static void FastMove(const GetMovePos* pMove);

    // ---- What the scene's map painter sends during one paint

    /// The picture of this map is in the texture cache.
    static void DataMapUpdate(int nRoleMpsX, int nRoleMpsY, int nMapidx, uint32_t picId);
    /// One GDCNI_SYNC_MINMAP, while the window shows.
    static void OnSyncMinimap(uintptr_t uPayload, intptr_t nCode);

    // ---- Quick-use slots

    /// The bag item at the place goes into slot 0 to 3.
    static void SetImmediItem(const ITEM_PICKDROP_PLACE& place, int nIndex);
    static void UpdateItemNum();
    /// A slot as the role's settings keep it, for the start of a game: a new copy of an item of that kind, quietly.
    /// Without the window the kind waits for its next opening.
    static void RestoreSlot(int nIndex, const PostMsgItem& record);
    /// The kind that slot 0 to 3 keeps for the next opening while the window is closed; nothing for an empty slot.
    static std::optional<PostMsgItem> KeptSlotKind(int nIndex);
    static void OnUseItem(int nIndex);
    /// The game has ended: no slot kinds are kept for the next opening, and no trip is pending.
    static void EndGame();

    void Show() override;
    void Hide() override;
    void Breathe() override;
    void PaintWindow() override;
    int WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra) override;
    bool Init(const KIniFile& ini, std::string_view section) override;

    std::array<KImmediaItem, kSlotCount> m_ImmediaItem;
    KWndText m_SceneName;
    KWndPureTextBtn m_ScenePos;
    KWndShadow m_Shadow;
    KWndButton m_AutoBtn, m_AutoStart, m_AutoSetting;
    KWndButton m_BattleRank, m_CityWarRank, m_TaskGuideBtn;
    std::array<KWndButton, 4> m_PKSelect;
    KWndButton m_TeamBtn, m_FriendBtn, m_MarketBtn, m_CloseBtn;
    KWndButton m_FindBtn, m_NpcInMapBtn, m_FindRouteMapBtn;
    KWndButton m_WorldMapBtn, m_CaveMapBtn, m_GotoBtn;
    KWndEdit32 m_FindText, m_FindX, m_FindY;
    KWndMessageListBox m_NpcList;

    // ---- For tests and the picture's file: what the picture shows

    tagPOINT m_MapPos{};
    tagSIZE m_MapSize{};
    host::ClipRectNode* GetClipper() const { return m_clipper.Get(); }
    host::Sprite* GetPicture() const { return m_BigMapSprite.Get(); }
    host::Sprite* GetFlag() const { return m_FlagEnd.Get(); }
    host::DrawNode* GetRouteLine() const { return m_GreenLineDrawNode.Get(); }
    host::DrawNode* GetDots() const { return m_DotBatch.Get(); }
    const std::vector<std::string>& GetNpcNames() const { return m_NpcNames; }
    int CountShownSigns() const { return m_nActiveYellowDots; }
    bool HasTappedPoint() const { return m_HasLastTouchFlagPosLocal; }

protected:
    bool onTouchBegan(const host::Touch& touch) override;
    void onTouchMoved(const host::Touch& touch) override;
    void onTouchEnded(const host::Touch& touch) override;

private:
    struct MAP_NPC_INFO {
        char szName[32]{};
        int nIndex = 0;
        int nX = 0;
        int nY = 0;
    };

    void Initialize() override;
    void OnSchemeLoaded(const KIniFile& ini) override;
    std::unique_ptr<KIniFile> OpenScheme(std::string_view folder) const override;
    void OnDestroy() override;

    struct LaidOut {
        KWndWindow* pWnd;
        std::string section;
        bool bOwnVisibility; ///< Shown and hidden by the window itself.
    };

    // KUiMiniMap.cpp
    void AddLaidOut(KWndWindow& control, std::string_view section, bool bOwnVisibility = false);
    void AddLaidOutButton(KWndWindow& button, std::string_view section, std::function<void()> onClick);
    void AddControls();
    void FillNpcList();
    void ShowBoardButton();
    void PlaceSubButtons();
    void HideAutoMenu();
    void TellMapSize() const;
    void RunGuide();
    void ShowSceneName(std::string_view name);
    void LoadMapInfo(int nMapIndex);
    void OnNpcRow(intptr_t nRow);
    void OnGoto();
    void OnMarket();
    void OnCoordinateResult(uintptr_t uY, intptr_t nX);
    /// Tells the player why typed coordinates lead nowhere, unless the core's answer is a way.
    static void TellNoWay(intptr_t nAnswer, intptr_t nX, intptr_t nY);
    void OnSlotActivate(intptr_t nBox);
    void ToggleBoard(bool bBattle);
    void TakeItem(int nSlot, int nCopy, const PostMsgItem& record);
    void ShowPkChoices();
    void ChoosePk(int nChoice);

    // KUiMiniMapSlots.cpp
    /// Before a close: the kinds of the slots are kept and the copies given back.
    void KeepSlots();
    /// After an opening: new copies of the kept kinds.
    void RestoreSlots();
    static void ForgetSlotKinds();

    // KUiMiniMapPicture.cpp
    void CreatePictureParts();
    void ReleasePictureParts();
    void PictureUpdate(int nMapIdx, uint32_t picId);
    void SetPoint(const KRUShadow* pList, int nCount);
    void SetYellowPoint(const KRUImage* pImage);
    void SetTextPoint(const KOutputTextParam* pParam);
    void ClearYellowMapOverlays();
    void OnPaintYellowPoint();
    void DrawGreenLine();
    void EndRoute();
    /// A route that the player did not tap on the picture.
    void ForgetTappedPoint();
    void UpdateMapSpriteByRoleFocus();
    void UpdateMapPin();
    void MovePictureBy(host::Vec2 delta);
    void OnTap(host::Vec2 clipPoint);
    float PictureHeight() const;

    host::RefPtr<host::ClipRectNode> m_clipper;
    host::RefPtr<host::Sprite> m_BigMapSprite;
    host::RefPtr<host::Texture> m_MapFullTexture;
    host::RefPtr<host::DrawNode> m_DotBatch;
    host::RefPtr<host::DrawNode> m_GreenLineDrawNode;
    host::RefPtr<host::Sprite> m_FlagEnd;
    host::RefPtr<host::Sprite> m_MapPin;
    std::vector<host::RefPtr<host::Sprite>> m_MapYellowPoint;
    std::vector<host::RefPtr<host::Sprite>> m_MapPointText;
    std::vector<LiveMapDot> m_LiveDots;
    std::deque<int> m_YellowDotVector;
    std::deque<int> m_YellowTextVector;
    std::array<int, kMaxMarks> m_ActiveYellowDots{};
    int m_nActiveYellowDots = 0;
    int nPointCount = 0;
    int nTextCount = 0;
    host::Vec2 m_LastTouchFlagPosLocal;
    bool m_HasLastTouchFlagPosLocal = false;
    tagPOINT m_TapTarget{}; ///< The route cell that the tap asked for.
    uint32_t nmapInDex = 0;
    uint32_t m_nMapFileID = 0;
    int isTouchMove = 0;
    host::Vec2 m_DescPoint;
    host::Vec2 m_LastDescPoint{-1e9f, -1e9f};
    host::Vec2 m_TouchStart;
    host::Vec2 m_TouchLast;
    bool m_bTouching = false;
    host::TouchListener* pTouchListener = nullptr;

    std::vector<LaidOut> m_LaidOut;
    std::vector<MAP_NPC_INFO> m_MapInfo;
    std::vector<std::string> m_NpcNames;
    int nSelectList = -1;
    bool m_bSceneNameSettled = false;
    std::string m_szSettledSceneName;
    int m_nAutoStartOffX = 0, m_nAutoStartOffY = 0, m_nAutoSettingOffX = 0, m_nAutoSettingOffY = 0;
    std::array<int, 3> m_nPKSelectSubOffX{}, m_nPKSelectSubOffY{};
};
