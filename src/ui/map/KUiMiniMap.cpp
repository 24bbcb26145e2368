#include "ui/map/KUiMiniMap.h"

#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/KStrBase.h"
#include "base/text/Literals.h"
#include "core/shell/CoreShell.h"
#include "scene/draw/MinimapPicture.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/map/KUiGetPos.h"
#include "ui/map/MapModes.h"
#include "ui/map/UiBattleRank.h"
#include "ui/map/UiCityWarRank.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiSound.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/social/KUiTeamManage.h"
#include "ui/task/UiTask.h"
#include "ui/trade/KUiStoreBox.h"
#include "ui/trade/UiMarket.h"

namespace {

constexpr std::string_view kNpcFile = R"(\Ui\Ui3\MapNpc.ini)";
constexpr std::string_view kLayoutFiles[] = {R"(\Ui\Ui3\MinMapSmall.ini)", R"(\Ui\Ui3\MinMapBig.ini)",
                                             R"(\Ui\Ui3\uiminimap_ex.ini)"};
/// Picture, characters and partners.
constexpr unsigned kShownElements = 7;
constexpr int kFirstCityWarMap = 926;
constexpr int kLastCityWarMap = 932;
constexpr size_t kCoordinateText = 16;
constexpr int kPendingPaints = 20;
/// The scene gives positions in world / 32 and / 64, map coordinates are world / 256 and / 512.
constexpr int kScenePosPerCoordinate = 8;
constexpr int kMarketFightNotice = 6;
constexpr std::string_view kAutoStopped = R"(\Spr\UiNew\MinMapSmall\bat_auto.spr)";
constexpr std::string_view kAutoRunning = R"(\Spr\UiNew\MinMapSmall\tat_auto.spr)";

// The player's last map coordinates, for the coordinate dialog.
int m_PosX = 0;
int m_PosY = 0;

/// A trip to another map that a position link asked for; it lives through the rebuilds that every map load makes.
struct PendingTrip {
    int nMapNewIndex = -1;
    int nMapXNew = 0;
    int nMapYNew = 0;
    int nCountTick = 0;
};
PendingTrip s_Trip;

/// Map coordinates in a region: 512 / 256 across, 1024 / 512 down.
constexpr int kRegionCoordsX = 2;
constexpr int kRegionCoordsY = 2;

/// The last coordinate of the picture's regions; no limit while no picture is known.
intptr_t MaxCoordinate(int nLastRegion, int nPerRegion)
{
    return nLastRegion > 0 ? static_cast<intptr_t>(nLastRegion + 1) * nPerRegion - 1 : INTPTR_MAX;
}

int CurrentSceneId()
{
    KUiSceneTimeInfo info;
    g_pCoreShell->SceneMapOperation(GSMOI_SCENE_TIME_INFO, ToParam(&info), 0);
    return info.nSceneId;
}

bool IsCityWarMap(int nSceneId)
{
    return nSceneId >= kFirstCityWarMap && nSceneId <= kLastCityWarMap;
}

/// The leading decimal digits of an edit's text; nothing for an empty one.
std::optional<int> ReadNumber(const KWndEdit& edit)
{
    const std::string trimmed = edit.GetTrimmedText();
    if (trimmed.empty())
        return std::nullopt;
    std::string_view text = trimmed;
    return DQF_StringGetInt(text, 0);
}

} // namespace

KUiMiniMap::KUiMiniMap() : KGameWindow({.file = kLayoutFiles[0], .layer = WL_LOWEST, .bSound = false})
{
    AddControls();
    CreatePictureParts();
}

KUiMiniMap::~KUiMiniMap() = default;

void KUiMiniMap::AddLaidOut(KWndWindow& control, std::string_view section, bool bOwnVisibility)
{
    AddControl(control, section);
    m_LaidOut.push_back({&control, std::string(section), bOwnVisibility});
}

void KUiMiniMap::AddLaidOutButton(KWndWindow& button, std::string_view section, std::function<void()> onClick)
{
    AddLaidOut(button, section);
    On(WND_N_BUTTON_CLICK, button, [onClick = std::move(onClick)](intptr_t) { onClick(); });
}

void KUiMiniMap::AddControls()
{
    AddLaidOut(m_Shadow, "NameShadow");
    AddLaidOut(m_SceneName, "SceneName");
    AddLaidOutButton(m_ScenePos, "ScenePos", [this] { KUiGetPos::OpenWindow(m_PosX, m_PosY, this, 0, &m_ScenePos); });
    AddLaidOutButton(m_AutoBtn, "AutoBtn", [this] {
        if (m_AutoStart.IsVisible()) {
            HideAutoMenu();
            return;
        }
        m_AutoStart.Show();
        m_AutoSetting.Show();
    });
    // Both fold the menu away.
    AddLaidOutButton(m_AutoStart, "AutoStart", [this] {
        HideAutoMenu();
        KUiAutoPlay::StartAuto();
    });
    m_LaidOut.back().bOwnVisibility = true;
    AddLaidOutButton(m_AutoSetting, "AutoSettings", [this] {
        HideAutoMenu();
        if (!KUiAutoPlay::GetIfVisible())
            KUiAutoPlay::OpenWindow(false);
    });
    m_LaidOut.back().bOwnVisibility = true;
    AddLaidOutButton(m_BattleRank, "BattleRank", [this] { ToggleBoard(true); });
    m_LaidOut.back().bOwnVisibility = true;
    AddLaidOutButton(m_CityWarRank, "CityWarRank", [this] { ToggleBoard(false); });
    m_LaidOut.back().bOwnVisibility = true;
    AddLaidOutButton(m_TaskGuideBtn, "TaskGuideBtn", [] { UiTask_Toggle(); });
    AddLaidOutButton(m_TeamBtn, "Team", [] {
        if (KUiTeamManage::GetIfVisible())
            KUiTeamManage::CloseWindow();
        else
            KUiTeamManage::OpenWindow();
    });
    AddLaidOutButton(m_FriendBtn, "Friend", [] {
        if (KUiChatCentre::GetIfVisible())
            KUiChatCentre::CloseWindow(false);
        else
            KUiChatCentre::OpenWindow(true);
    });
    AddLaidOutButton(m_MarketBtn, "Market", [this] { OnMarket(); });
    AddLaidOutButton(m_GotoBtn, "GoTo", [this] { OnGoto(); });
    AddLaidOut(m_FindX, "FindX");
    AddLaidOut(m_FindY, "FindY");
    AddLaidOutButton(m_WorldMapBtn, "WorldMap", [] { MapSetMode(MINIMAP_M_WORLD_MAP); });
    AddLaidOutButton(m_CaveMapBtn, "CaveMap", [] { MapSetMode(MINIMAP_M_CAVE_MAP); });
    AddLaidOut(m_FindBtn, "FindBtn");
    AddLaidOut(m_NpcInMapBtn, "NpcInMap");
    AddLaidOut(m_FindRouteMapBtn, "FindRouteMap");
    AddLaidOut(m_FindText, "FindText");
    AddLaidOutButton(m_CloseBtn, "BtnClose", [] { MapSetMode(MINIMAP_M_BRIEF_PIC); });
    AddLaidOut(m_NpcList, "NpcList");
    On(WND_N_MSGLIST_CLICK, m_NpcList, [this](intptr_t nRow) { OnNpcRow(nRow); });

    constexpr int kNameZ = 7;
    constexpr int kSlotZ = 3;
    m_Shadow.SetZOrder(kNameZ);
    m_SceneName.SetZOrder(kNameZ);
    for (int n = 0; n < kSlotCount; ++n) {
        KImmediaItem& slot = m_ImmediaItem[n];
        AddLaidOut(slot, fmt::format("Item_{}", n), true);
        slot.SetZOrder(kSlotZ);
        slot.SetTag(n);
        slot.nKeyNo = static_cast<uint8_t>(n + 1);
        slot.SetContainerId(UOC_IMMEDIA_ITEM);
        slot.SetObjectGenre(0);
    }
    AddLaidOutButton(m_PKSelect[0], "PKSelect", [this] { ShowPkChoices(); });
    for (int k = 1; k <= 3; ++k) {
        AddLaidOutButton(m_PKSelect[k], fmt::format("PKSelect_{}", k), [this, k] { ChoosePk(k); });
        m_LaidOut.back().bOwnVisibility = true;
    }
}

std::unique_ptr<KIniFile> KUiMiniMap::OpenScheme(std::string_view /*folder*/) const
{
    const int nMode = MapGetMode();
    if (nMode < 0 || nMode >= static_cast<int>(std::size(kLayoutFiles)))
        return nullptr;
    return Wnd_OpenScheme({}, kLayoutFiles[nMode]);
}

bool KUiMiniMap::Init(const KIniFile& ini, std::string_view /*section*/)
{
    return KGameWindow::Init(ini, MapGetMode() == MINIMAP_M_XXL_PIC ? "MiniMapXXL" : "MiniMap");
}

void KUiMiniMap::OnSchemeLoaded(const KIniFile& ini)
{
    // The settled name belongs to the former label.
    m_bSceneNameSettled = false;
    // A layout that has no place for a control does without it; so the world and cave maps have no way in.
    for (const LaidOut& control : m_LaidOut) {
        const bool bPlaced = ini.IsSectionExist(control.section);
        if (!bPlaced)
            control.pWnd->Hide();
        else if (!control.bOwnVisibility)
            control.pWnd->Show();
    }
    const bool bSlots = MapGetMode() != MINIMAP_M_XXL_PIC;
    for (KImmediaItem& slot : m_ImmediaItem)
        slot.SetShown(bSlots && ini.IsSectionExist(fmt::format("Item_{}", slot.GetTag())));
    ShowBoardButton();
    FillNpcList();

    m_nAutoStartOffX = ini.GetInteger("MenuOffset", "MenuOffsetAutoStartX", 0);
    m_nAutoStartOffY = ini.GetInteger("MenuOffset", "MenuOffsetAutoStartY", 0);
    m_nAutoSettingOffX = ini.GetInteger("MenuOffset", "MenuOffsetAutoSettingX", 0);
    m_nAutoSettingOffY = ini.GetInteger("MenuOffset", "MenuOffsetAutoSettingY", 0);
    for (int k = 0; k < 3; ++k) {
        m_nPKSelectSubOffX[k] = ini.GetInteger("MenuOffset", fmt::format("MenuOffsetPKSelect{}X", k + 1), 0);
        m_nPKSelectSubOffY[k] = ini.GetInteger("MenuOffset", fmt::format("MenuOffsetPKSelect{}Y", k + 1), 0);
    }
    PlaceSubButtons();
    // Loading a picture starts it at its first frame; each PK choice shows its own mode, open or not.
    for (int k = 1; k <= 3; ++k)
        m_PKSelect[k].SetFrame(k - 1);

    m_MapPos = {ini.GetInteger("MapRect", "Left", 0), ini.GetInteger("MapRect", "Top", 0)};
    m_MapSize = {ini.GetInteger("MapRect", "Width", 0), ini.GetInteger("MapRect", "Height", 0)};
    if (m_clipper) {
        m_clipper->SetContentSize(host::Size(m_MapSize.cx, m_MapSize.cy));
        m_clipper->SetClipRect({0, 0, static_cast<float>(m_MapSize.cx), static_cast<float>(m_MapSize.cy)});
        m_clipper->SetPosition(static_cast<float>(m_MapPos.x),
                               static_cast<float>(m_Height - m_MapPos.y - m_MapSize.cy));
    }
    if (IsVisible())
        TellMapSize();
    m_bTouching = false;
    if (!pTouchListener)
        pTouchListener = BindTouches(AddTouchListener());
}

void KUiMiniMap::Initialize()
{
    m_Style &= ~WND_S_VISIBLE;
    m_clipper = host::MakeRef<host::ClipRectNode>();
    m_clipper->SetAnchor({0, 0});
    AttachChild(m_clipper, 0);
    // The scheme was read before the clipping node existed.
    LoadScheme();
    HideAutoMenu();
    m_FindRouteMapBtn.Enable(false);
}

void KUiMiniMap::OnDestroy()
{
    ReleasePictureParts();
    KGameWindow::OnDestroy();
}

// ---- Life

KUiMiniMap* KUiMiniMap::OpenWindow()
{
    KUiMiniMap* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->Show();
    for (int k = 1; k <= 3; ++k)
        pSelf->m_PKSelect[k].Hide();
    // The slots come back from the kinds kept at the last close, and at the start of a game from the role's stored
    // settings, which the shell reads then. Reading those settings again here would reload every window's settings
    // at each change of map mode, and would bring back the slots as the last save left them, not as the player set
    // them since.
    pSelf->RestoreSlots();
    return pSelf;
}

void KUiMiniMap::CloseWindow()
{
    KUiMiniMap* pSelf = m_pSelf;
    if (!pSelf)
        return;
    KUiGetPos::CloseWindow(true);
    pSelf->nmapInDex = 0;
    pSelf->m_nMapFileID = 0;
    pSelf->KeepSlots();
    if (g_pCoreShell) {
        g_pCoreShell->SceneMapOperation(GSMOI_SCENE_FOLLOW_WITH_MAP, 0, 0);
        g_pCoreShell->SceneMapOperation(GSMOI_SCENE_MAP_FOCUS_OFFSET, 0, 0);
        g_pCoreShell->SceneMapOperation(GSMOI_IS_SCENE_MAP_SHOWING, 0, 0);
    }
    pSelf->m_MapFullTexture = nullptr;
    pSelf->Destroy();
}

void KUiMiniMap::Reopen()
{
    if (!m_pSelf)
        return;
    // The new map takes the old one's place, behind the windows that were in front of it.
    const KWndWindow* pFormer = m_pSelf;
    WndStackingOrder order;
    CloseWindow();
    OpenWindow();
    order.Replace(pFormer, m_pSelf);
    order.Restore();
}

void KUiMiniMap::LoadScheme(std::string_view folder)
{
    KGameWindow::LoadScheme(folder);
}

void KUiMiniMap::Show()
{
    KWndImage::Show();
    TellMapSize();
    const bool bSlots = MapGetMode() != MINIMAP_M_XXL_PIC;
    for (KImmediaItem& slot : m_ImmediaItem)
        slot.SetShown(bSlots && slot.m_Width > 0);
}

void KUiMiniMap::Hide()
{
    KWndImage::Hide();
    if (g_pCoreShell)
        g_pCoreShell->SceneMapOperation(GSMOI_IS_SCENE_MAP_SHOWING, 0, 0);
}

void KUiMiniMap::TellMapSize() const
{
    if (g_pCoreShell)
        g_pCoreShell->SceneMapOperation(GSMOI_IS_SCENE_MAP_SHOWING, kShownElements, m_MapSize.cx | m_MapSize.cy << 16);
}

// ---- Heartbeat and paint

void KUiMiniMap::Breathe()
{
    if (isTouchMove > 0)
        --isTouchMove;
    ShowBoardButton();
    PlaceSubButtons();

    if (Wnd_Shell().IsEditingLayout()) {
        for (KWndButton& button : m_PKSelect)
            button.Hide();
    } else if (!m_PKSelect[0].IsVisible()) {
        m_PKSelect[0].Show();
    }
    if (m_AutoStart.IsVisible()) {
        const std::string_view image = KUiAutoPlay::IsRunning() ? kAutoRunning : kAutoStopped;
        if (m_AutoStart.GetImageName() != image)
            m_AutoStart.SetImage(image);
    }
    if (g_pCoreShell) {
        m_PKSelect[0].SetFrame(static_cast<int>(g_pCoreShell->GetGameData(GDI_PK_SETTING, 0, 0)));
        const tagPOINT at = GetAbsolutePos();
        g_pCoreShell->SceneMapOperation(GSMOI_PAINT_SCENE_MAP, static_cast<uintptr_t>(m_MapPos.x + at.x),
                                        m_MapPos.y + at.y);
    }
    // The paint may have closed the window.
    if (IsDestroying())
        return;
    if (isTouchMove == 0)
        UpdateMapSpriteByRoleFocus();
    UpdateMapPin();
    RunGuide();
}

void KUiMiniMap::ShowBoardButton()
{
    const bool bCityWar = g_pCoreShell && IsCityWarMap(CurrentSceneId());
    m_CityWarRank.SetShown(bCityWar && m_CityWarRank.m_Width > 0);
    m_BattleRank.SetShown(!bCityWar && m_BattleRank.m_Width > 0);
}

void KUiMiniMap::HideAutoMenu()
{
    m_AutoStart.Hide();
    m_AutoSetting.Hide();
}

void KUiMiniMap::PlaceSubButtons()
{
    const tagPOINT autoAt = m_AutoBtn.GetPosition();
    m_AutoStart.SetPosition(autoAt.x + m_nAutoStartOffX, autoAt.y + m_nAutoStartOffY, true);
    m_AutoSetting.SetPosition(autoAt.x + m_nAutoSettingOffX, autoAt.y + m_nAutoSettingOffY, true);
    const tagPOINT pkAt = m_PKSelect[0].GetPosition();
    for (int k = 0; k < 3; ++k)
        m_PKSelect[k + 1].SetPosition(pkAt.x + m_nPKSelectSubOffX[k], pkAt.y + m_nPKSelectSubOffY[k], true);
}

void KUiMiniMap::RunGuide()
{
    constexpr float kAutoPad = 20;
    constexpr float kSettingPad = 28;
    if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_MiniMap)) {
        guide->NextSteepInfo(kHelpStep_MarketEnter);
        guide->SetupTutorialSpotlightCircle(&m_MarketBtn, true, &m_MarketBtn, 0);
    } else if (const KHelpTut shop = KHelpTut::AtStep(kHelpStep_Supshop_1)) {
        shop->NextSteepInfo(kHelpStep_Supshop_2);
        shop->SetupTutorialSpotlightCircle(&m_MarketBtn, true, &m_MarketBtn, 0);
    } else if (const KHelpTut autoBtn = KHelpTut::AtStep(kHelpStep_AutoMapBtn)) {
        autoBtn->PenetrationBeginPaddedHoleForWnd(&m_AutoBtn, kAutoPad, true);
        autoBtn->ApplyTutorialChrome(true, &m_AutoBtn, nullptr, 0);
    } else if (const KHelpTut setting = KHelpTut::AtStep(kHelpStep_AutoMapSetting)) {
        if (!m_AutoStart.IsVisible()) {
            m_AutoStart.Show();
            m_AutoSetting.Show();
        }
        m_AutoSetting.BringToTop();
        setting->PenetrationBeginPaddedHoleForWnd(&m_AutoSetting, kSettingPad, true);
        setting->ApplyTutorialChrome(true, &m_AutoSetting, nullptr, 0);
    }
}

void KUiMiniMap::PaintWindow()
{
    KWndImage::PaintWindow();
    if (g_pCoreShell && s_Trip.nMapNewIndex > 0 && CurrentSceneId() == s_Trip.nMapNewIndex) {
        if (s_Trip.nCountTick > 0) {
            --s_Trip.nCountTick;
        } else {
            s_Trip.nMapNewIndex = -1;
            OnGetPos(s_Trip.nMapXNew, s_Trip.nMapYNew);
        }
    }
    m_MarketBtn.NextFrame();
}

// ---- The scene's name and the player's place

void KUiMiniMap::UpdateSceneTimeInfo(const KUiSceneTimeInfo* pInfo)
{
    KUiMiniMap* pSelf = m_pSelf;
    if (!pInfo || !pSelf)
        return;
    pSelf->ShowSceneName(FieldText(pInfo->szSceneName));
    m_PosX = pInfo->nScenePos0 / kScenePosPerCoordinate;
    m_PosY = pInfo->nScenePos1 / kScenePosPerCoordinate;
    const std::string_view format = MapGetMode() == MINIMAP_M_BRIEF_PIC ? "%d/%d Tìm"_tcvn : "[%d/%d]";
    pSelf->m_ScenePos.SetText(FormatTextLimited(kCoordinateText - 1, format, m_PosX, m_PosY));
}

void KUiMiniMap::ShowSceneName(std::string_view name)
{
    constexpr size_t kMaxSettled = 63;
    if (m_bSceneNameSettled && m_szSettledSceneName == name)
        return;
    m_bSceneNameSettled = false;
    // The label may show a decorated form of the name, which stays.
    if (m_SceneName.GetText().find(name) != std::string::npos && !name.empty()) {
        if (name.size() <= kMaxSettled) {
            m_bSceneNameSettled = true;
            m_szSettledSceneName = name;
        }
        return;
    }
    m_SceneName.SetText(name);
}

// ---- The map's NPCs

void KUiMiniMap::LoadMapInfo(int nMapIndex)
{
    m_MapInfo.clear();
    FillNpcList();
    KIniFile ini;
    if (!ini.Load(kNpcFile))
        return;
    const std::string section = fmt::format("Map_{}", nMapIndex);
    const int nCount = ini.GetInteger(section, "Count", 0);
    for (int i = 0; i < nCount; ++i) {
        MAP_NPC_INFO info;
        ini.GetString(section, fmt::format("{}_Name", i), "", info.szName);
        ini.GetInteger2(section, fmt::format("{}_Pos", i), info.nX, info.nY);
        m_MapInfo.push_back(info);
    }
    FillNpcList();
}

void KUiMiniMap::FillNpcList()
{
    m_NpcList.Clear();
    m_NpcNames.clear();
    for (size_t i = 0; i < m_MapInfo.size(); ++i) {
        m_NpcNames.emplace_back(FieldText(m_MapInfo[i].szName));
        m_NpcList.AddLabelBtn(m_NpcNames.back(), static_cast<int>(i));
    }
}

void KUiMiniMap::OnNpcRow(intptr_t nRow)
{
    if (nRow < 0 || nRow >= static_cast<intptr_t>(m_MapInfo.size()))
        return;
    const MAP_NPC_INFO& info = m_MapInfo[static_cast<size_t>(nRow)];
    m_FindX.SetIntText(info.nX);
    m_FindY.SetIntText(info.nY);
    nSelectList = static_cast<int>(nRow);
    m_NpcList.SetCurSel(nSelectList);
}

// ---- Routes

intptr_t KUiMiniMap::OnGetPos(int nX, int nY)
{
    // No walk while the storage box is open.
    if (!g_pCoreShell || nX == 0 || nY == 0 || KUiStoreBox::GetIfVisible())
        return kWayFound;
    if (m_pSelf)
        m_pSelf->ForgetTappedPoint();
    return g_pCoreShell->SceneMapOperation(GSMOI_SEARCH_COORDINATES, static_cast<uintptr_t>(nX), nY);
}

void KUiMiniMap::TellNoWay(intptr_t nAnswer, intptr_t nX, intptr_t nY)
{
    if (nAnswer == kWayFound)
        return;
    const std::string line = nAnswer == kRefusedInFight
                                 ? std::string("Đang chiến đấu, không thể tự tìm đường"_tcvn)
                                 : FormatText("Không tìm được đường đến tọa độ %d/%d"_tcvn, nX, nY);
    KUiMsgCentrePad::SystemMessageArrival(line.data(), static_cast<unsigned short>(line.size()));
}

void KUiMiniMap::OnGoto()
{
    const auto x = ReadNumber(m_FindX);
    const auto y = ReadNumber(m_FindY);
    if (x && y)
        TellNoWay(OnGetPos(*x, *y), *x, *y);
}

void KUiMiniMap::OnCoordinateResult(uintptr_t uY, intptr_t nX)
{
    // The dialog hands back what was typed, or -1 and 0 for Cancel. A 0 on either axis, which a text without digits
    // also reads as, and a negative x are passed over without a word, as GoTo passes over a 0. A negative y is a place
    // that no map has, so no way leads there; nor does any lead beyond the picture's regions.
    const auto nY = static_cast<intptr_t>(static_cast<int32_t>(uY));
    if (nX <= 0 || nY == 0)
        return;
    if (nY < 0)
        return TellNoWay(kNoWay, nX, nY);
    const auto nToX = static_cast<int>(std::min<intptr_t>(nX, MaxCoordinate(maxMapRc.right, kRegionCoordsX)));
    const auto nToY = static_cast<int>(std::min<intptr_t>(nY, MaxCoordinate(maxMapRc.bottom, kRegionCoordsY)));
    TellNoWay(OnGetPos(nToX, nToY), nX, nY);
}

void KUiMiniMap::FastMove(const GetMovePos* pMove)
{
    if (!pMove || !m_pSelf || !g_pCoreShell)
        return;
    const int nX = pMove->nMapX / kScenePosPerCoordinate;
    const int nY = pMove->nMapY / kScenePosPerCoordinate;
    if (pMove->nMapIndex != CurrentSceneId()) {
        s_Trip = {pMove->nMapIndex, nX, nY, kPendingPaints};
        g_pCoreShell->OperationRequest(GOI_SOME_COMMAND, SOME_COMMAND_TRAVEL, pMove->nMapIndex);
        return;
    }
    OnGetPos(nX, nY);
    s_Trip.nMapNewIndex = -1;
}

void KUiMiniMap::EndGame()
{
    s_Trip = {};
    ForgetSlotKinds();
}

// ---- Buttons and messages

void KUiMiniMap::OnMarket()
{
    if (UiMarket::GetIfVisible() || !g_pCoreShell)
        return;
    if (g_pCoreShell->GetGameData(GDI_IS_FIGHTING, 0, 0) != 0)
        g_pCoreShell->OperationRequest(GOI_NOTICE_TO_PLAYER, kMarketFightNotice, 0);
    else if (g_UiBase.GetStatus() == UIS_S_IDLE && !KUiStoreBox::GetIfVisible())
        UiMarket::OpenWindow();
}

void KUiMiniMap::ToggleBoard(bool bBattle)
{
    const auto toggle = []<class Shown, class Other>(Shown*, Other*) {
        if (Shown::GetIfVisible()) {
            Shown::CloseWindow(false);
            return;
        }
        if (Other::GetIfVisible())
            Other::CloseWindow(false);
        Shown::OpenWindow(true);
    };
    if (bBattle)
        toggle(static_cast<UiBattleRank*>(nullptr), static_cast<UiCityWarRank*>(nullptr));
    else
        toggle(static_cast<UiCityWarRank*>(nullptr), static_cast<UiBattleRank*>(nullptr));
}

void KUiMiniMap::ShowPkChoices()
{
    for (int k = 1; k <= 3; ++k) {
        m_PKSelect[k].Show();
        m_PKSelect[k].SetFrame(k - 1);
    }
}

void KUiMiniMap::ChoosePk(int nChoice)
{
    for (int k = 1; k <= 3; ++k)
        m_PKSelect[k].Hide();
    if (g_pCoreShell)
        g_pCoreShell->OperationRequest(GOI_PK_SETTING, 0, nChoice - 1);
}

void KUiMiniMap::OnSlotActivate(intptr_t nBox)
{
    const auto* pBox = reinterpret_cast<const KWndWindow*>(nBox);
    if (g_UiBase.GetStatus() != UIS_S_IDLE || g_UiInformation.IsVisible())
        return;
    for (int n = 0; n < kSlotCount; ++n) {
        if (pBox == &m_ImmediaItem[n])
            OnUseItem(n);
    }
}

int KUiMiniMap::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    if (IsDestroying())
        return 0;
    switch (uMsg) {
    case WND_N_DIALOG_RESULT: OnCoordinateResult(uParam, nParam); return 1;
    case WND_N_OBJECT_ACTIVATE: OnSlotActivate(nParam); return 1;
    default: return KGameWindow::WndProc(uMsg, uParam, nParam, nExtra);
    }
}
