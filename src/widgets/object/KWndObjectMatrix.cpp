/*
 * Draws a grid of game objects and keeps the nodes of each cell for reuse. m_Objects lists what is
 * held, while m_Cells stores icon, count, border and dots by position; FindCell links the two
 * through DataX and DataY. Init sizes the cells and creates the shared tint node, without which
 * PaintWindow does nothing. AddObject paints at once, RemoveObject and Clear strip cells without
 * painting, and m_bVisualReady decides whether a paint rebuilds the look or just refreshes the
 * counts.
 */
#include "widgets/object/KWndObjectMatrix.h"

#include "base/settings/KIniFile.h"
#include "core/shell/CoreShell.h"
#include "host/scene/Action.h"
#include "host/scene/ColorLayer.h"
#include "widgets/object/ObjectSource.h"
#include "widgets/window/WndPicture.h"
#include "widgets/window/WndShell.h"

namespace {

constexpr int kTintOrder = -1;
constexpr int kLightOrder = 1;
constexpr int kCountOrder = 3;
constexpr int kBorderOrder = 19;
constexpr int kDotsOrder = 20;

constexpr float kRowGap = 4.5f;
/// Far beyond any screen; a scheme's larger number would overflow the cells' sums.
constexpr int kMaxBoxSize = 4096;
constexpr uint32_t kCountColor = 0xFF7F00;
constexpr int kCountFontSize = 26;
constexpr tagSIZE kCountSize{75, 28};
constexpr int kCountIndent = 30;
constexpr std::string_view kLightSprite = R"(\spr\effect_item.spr)";
constexpr host::Color kLightColor{0, 255, 255};
constexpr float kLightFrameSeconds = 0.1f;
constexpr std::string_view kShadowName = "LockShadow";
constexpr host::Color kShadowColor{22, 16, 54, 128};
constexpr int kShadowOrder = kLightOrder;

} // namespace

bool KWndObjectMatrix::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndWindow::Init(ini, section))
        return false;
    // Has to come before the resize: the old cells refer to nodes that are still attached, and
    // shrinking the vector would leave those on screen with nothing to remove them.
    StripCells();
    // Both counts stay within 1 to 10, so 0 becomes 1 and 50 becomes 10, and m_Cells holds 1 to
    // 100 cells.
    m_nNumUnitHori = std::clamp(ini.GetInteger(section, "HUnits", 1), 1, kMaxUnits);
    m_nNumUnitVert = std::clamp(ini.GetInteger(section, "VUnits", 1), 1, kMaxUnits);
    m_nBoxSize = std::clamp(ini.GetInteger(section, "BoxSize", 1), 0, kMaxBoxSize);
    m_Cells.resize(m_nNumUnitHori * m_nNumUnitVert);
    SetStyle(OBJCONT_S_HAVE_BG_COLOR, ini.GetInteger(section, "HaveBgColor", 1) != 0);
    SetStyle(OBJCONT_S_ACCEPT_FREE, ini.GetInteger(section, "AcceptFree") != 0);

    for (size_t i = 0; ini.GetInteger(section, "ExtraMode") != 0 && i < m_ExtraBox.size(); ++i) {
        AddChild(&m_ExtraBox[i]);
        m_ExtraBox[i].Init(ini, fmt::format("ModeExtra_{}", i));
    }
    ShowExtraBoxes(false);
    if (host::Node* pShadow = FindChild(kShadowName))
        pShadow->SetContentSize(GetWndSize());

    // Made on the first Init alone; a later one keeps the tint node, the light and the listener.
    if (!pTouchListener) {
        m_pTints = host::MakeRef<host::DrawNode>();
        m_pTints->SetName("CELL_TINT");
        AttachChild(m_pTints, kTintOrder);
        CreateDropLight();
        pTouchListener = BindTouches(AddTouchListener());
        // A cancelled touch brings no end event, so the drag has to be closed here.
        pTouchListener->onCancelled = [this](const host::Touch&) { EndDrag(); };
    }
    return true;
}

void KWndObjectMatrix::CreateDropLight()
{
    const KWndFrame first = Wnd_LoadFrame(kLightSprite);
    if (!first)
        return;
    std::vector<host::SpriteFrame> frames;
    for (int i = 0; i < first.nNumFrames; ++i)
        frames.push_back(Wnd_LoadFrame(kLightSprite, i));

    m_BGLight = host::MakeRef<host::Sprite>(first);
    m_BGLight->SetName("EffectLight");
    m_BGLight->SetColor(kLightColor);
    m_BGLight->SetVisible(false);
    // At 0.1 seconds a frame, 8 frames loop in 0.8 seconds. The loop is set up once and paused
    // right away, since the light starts out hidden.
    m_BGLight->RunAction(host::action::RepeatForever(host::action::Animate(std::move(frames), kLightFrameSeconds)));
    m_BGLight->PauseActions();
    AttachChild(m_BGLight, kLightOrder);
}

int KWndObjectMatrix::WndProc(uint32_t uMsg, uintptr_t uParam, intptr_t nParam, int nExtra)
{
    if (uMsg == WND_M_POINTER_LEAVE || uMsg == WND_M_HOVER)
        return 0;
    return KWndWindow::WndProc(uMsg, uParam, nParam, nExtra);
}

void KWndObjectMatrix::SetActived(bool bActive)
{
    // Removed in either case, so a repeated SetActived(false) does not lay a second
    // half-transparent shadow over the first.
    RemoveChildByName(kShadowName);
    if (bActive)
        return;
    auto* pShadow = CreateChild<host::ColorLayer>(kShadowColor, GetWndSize());
    pShadow->SetName(kShadowName);
    pShadow->SetZOrder(kShadowOrder);
}

host::Rect KWndObjectMatrix::GetCellRect(int nColumn, int nRow) const
{
    // The gap between columns grows with their number; the pictures behind the grids are drawn to match.
    const float columnStep = m_nBoxSize + m_nNumUnitHori - 0.5f;
    // Rows count from the top while y grows upwards. With 5 columns, cells of 40 and a height of
    // 200, the column step is 44.5, so column 2 starts at 89 and row 1 at 200 - 40 - 44.5 = 115.5.
    return {nColumn * columnStep, m_Height - m_nBoxSize - nRow * (m_nBoxSize + kRowGap), m_nBoxSize, m_nBoxSize};
}

/// Every grid, the NPC shop's too, takes the cell from DataX and DataY: the shop puts its wares' cells there as well.
KWndObjectMatrix::Cell* KWndObjectMatrix::FindCell(const KUiDraggedObject& object)
{
    const bool bInside =
        object.DataX >= 0 && object.DataX < m_nNumUnitHori && object.DataY >= 0 && object.DataY < m_nNumUnitVert;
    // With 5 columns, DataX 3 and DataY 2 give index 2 * 5 + 3 = 13. Before Init the default 1 by
    // 1 grid would let cell (0, 0) through, hence the test for an empty vector.
    return bInside && !m_Cells.empty() ? &m_Cells[object.DataY * m_nNumUnitHori + object.DataX] : nullptr;
}

bool KWndObjectMatrix::AddObject(std::span<const KUiDraggedObject> objects)
{
    const size_t former = m_Objects.size();
    std::ranges::copy_if(objects, std::back_inserter(m_Objects), &KUiDraggedObject::uGenre);
    if (m_Objects.size() == former)
        return false;
    m_bVisualReady = false;
    PaintWindow();
    return true;
}

bool KWndObjectMatrix::RemoveObject(const KUiDraggedObject& object)
{
    // This is an index into m_Objects, which the erase below would shift, so it is dropped even if
    // nothing is found.
    m_nMouseOverObj = -1;
    const int nIndex = GetObjectAt(object.DataX, object.DataY);
    if (nIndex < 0)
        return false;
    CancelDescription(nIndex);
    if (Cell* pCell = FindCell(object))
        StripCell(*pCell);
    m_Objects.erase(m_Objects.begin() + nIndex);
    // The cell's tint is part of the one shared node, so it goes at the next paint, not here.
    m_bVisualReady = false;
    return true;
}

void KWndObjectMatrix::Clear()
{
    CancelDescription(std::exchange(m_nMouseOverObj, -1));
    m_Objects.clear();
    StripCells();
}

void KWndObjectMatrix::StripCell(Cell& cell)
{
    for (host::Node* pNode : std::initializer_list<host::Node*>{cell.pIcon, cell.pCount, cell.pBorder, cell.pDots})
        RemoveChild(pNode);
    // The icon name must go with the nodes: DrawImage skips a name the cell already has, and would
    // leave the cell blank for the same item.
    cell = {};
}

void KWndObjectMatrix::StripCells()
{
    for (Cell& cell : m_Cells)
        StripCell(cell);
    if (m_pTints)
        m_pTints->Clear();
    m_bVisualReady = false;
}

int KWndObjectMatrix::GetObjectAt(int x, int y) const
{
    const auto found = std::ranges::find_if(
        m_Objects, [x, y](const KUiDraggedObject& object) { return object.DataX == x && object.DataY == y; });
    return found != m_Objects.end() ? static_cast<int>(found - m_Objects.begin()) : -1;
}

bool KWndObjectMatrix::GetObject(KUiDraggedObject& object, int x, int y) const
{
    const int nIndex = GetObjectAt(x, y);
    if (nIndex >= 0)
        object = m_Objects[nIndex];
    return nIndex >= 0;
}

bool KWndObjectMatrix::DropObject(int x, int y)
{
    if (m_nMouseOverObj < 0 || x < 0 || y < 0)
        return false;
    const ITEM_PICKDROP_PLACE from{this, m_Objects[m_nMouseOverObj].DataX, m_Objects[m_nMouseOverObj].DataY};
    if (x == from.h && y == from.v)
        return false;
    const ITEM_PICKDROP_PLACE to{this, x, y};
    // This is a request: the objects here stay unchanged, and true means that the target is
    // another cell, not that the move took place.
    if (KWndWindow* pHolder = GetVisibleHolder(*this))
        pHolder->WndProc(WND_N_OBJECT_MOVE, ParamOf(from), ParamOf(to), 0);
    return true;
}

void KWndObjectMatrix::PaintWindow()
{
    if (!g_pCoreShell || !m_pTints)
        return;
    // Counts can change while the same objects lie in the grid, so they are read again even when
    // the rest is kept.
    if (m_bVisualReady) {
        RefreshStackLabels();
        return;
    }
    m_pTints->Clear();
    for (const KUiDraggedObject& object : m_Objects) {
        if (Cell* pCell = FindCell(object))
            PaintObject(object, *pCell);
    }
    // Other containers stay not ready and are rebuilt at each paint, which picks up a changed tint
    // without a notice.
    m_bVisualReady = m_nContainerId == UOC_ITEM_TAKE_WITH || m_nContainerId == UOC_NPC_SHOP;
}

void KWndObjectMatrix::PaintObject(const KUiDraggedObject& object, Cell& cell)
{
    const host::Rect rect = GetCellRect(object.DataX, object.DataY);
    if (const uint32_t uTint = HasStyle(OBJCONT_S_HAVE_BG_COLOR) ? GetTint(object) : 0)
        m_pTints->FillRect(rect.GetOrigin(), {rect.MaxX(), rect.MaxY()}, GetColor3B(uTint).WithAlpha(kTintOpacity));
    if (m_nContainerId == UOC_NPC_SHOP) {
        DrawImage(GetShopIcon(object.uId), cell, rect);
        return;
    }
    DrawCount(object, cell);
    DrawImage(GetItemIcon(object.uId), cell, rect);
    DrawGlow(object, cell, rect);
}

uint32_t KWndObjectMatrix::GetTint(const KUiDraggedObject& object) const
{
    KUiItemBuySelInfo offer;
    g_pCoreShell->GetGameData(GDI_GET_ITEM_PRICED, ParamOf(ToCoreObject(object.uGenre, object.uId, m_nContainerId)),
                              ParamOf(offer));
    const bool bPricing = Wnd_Shell().GetStatus() == UIS_S_SET_PRICE;
    // A marked price comes first. While prices are being set, unmarked items get no tint;
    // otherwise the usual one applies. The sale is asked about only for a priced item outside that
    // status.
    if (offer.nPrice > 0 && (bPricing || g_pCoreShell->GetGameData(GDI_SALE_IS_ACTIVED, 1, 1)))
        return GetContainerColors().uPriceMarked;
    return bPricing ? 0 : GetEnviroColor(object, m_nContainerId);
}

void KWndObjectMatrix::DrawCount(const KUiDraggedObject& object, Cell& cell)
{
    const KItemFacts item = GetItemFacts(object.uId);
    if (!item.bStack)
        return;
    // Created for the first stack in the cell and then reused. A cell at x = 89 puts its label at
    // 89 + 30 = 119.
    if (!cell.pCount) {
        const host::Rect rect = GetCellRect(object.DataX, object.DataY);
        cell.pCount = host::MakeRef<KWndText>();
        cell.pCount->SetTextColor(kCountColor);
        cell.pCount->m_nFontSize = kCountFontSize;
        cell.pCount->SetSize(kCountSize.cx, kCountSize.cy);
        cell.pCount->SetPosition(static_cast<int>(rect.x) + kCountIndent, static_cast<int>(rect.y));
        AttachChild(cell.pCount, kCountOrder);
    }
    cell.pCount->SetText(fmt::format("x{}", item.nCount));
}

void KWndObjectMatrix::RefreshStackLabels()
{
    for (const KUiDraggedObject& object : m_Objects) {
        if (Cell* pCell = FindCell(object); pCell && pCell->pCount)
            DrawCount(object, *pCell);
    }
}

void KWndObjectMatrix::DrawImage(std::string_view name, Cell& cell, const host::Rect& rect)
{
    // An unchanged name gives an empty frame and ends the call, which saves loading on repeated
    // paints. iconName is set after a successful load, so a failed one is tried again.
    const KWndFrame frame = name == cell.iconName ? KWndFrame() : Wnd_LoadFrame(name);
    if (!frame)
        return;
    if (!cell.pIcon)
        cell.pIcon = CreateChild<host::Sprite>();
    cell.iconName = name;
    const host::Size size = FitIcon(frame.GetSize(), rect.GetSize());
    cell.pIcon->SetFrame(frame);
    cell.pIcon->SetAnchor({});
    cell.pIcon->SetContentSize(size);
    // The margin is cut to whole pixels: an icon 33 wide in a cell of 40 is set in by 3, not 3.5.
    cell.pIcon->SetPosition(rect.x + std::trunc((rect.width - size.width) / 2),
                            rect.y + std::trunc((rect.height - size.height) / 2));
}

void KWndObjectMatrix::DrawGlow(const KUiDraggedObject& object, Cell& cell, const host::Rect& rect)
{
    const bool bEquipment = g_pCoreShell->GetGenre(static_cast<int>(object.uId)) == 0;
    // With both parts present there is nothing to add; if one is missing, the code below makes
    // that one alone.
    if ((cell.pBorder && cell.pDots) || !bEquipment || Wnd_Shell().GetStatus() == UIS_S_SET_PRICE)
        return;
    const auto nKind = GetGlowKind(object.uId);
    if (!nKind)
        return;
    const auto place = [&](host::RefPtr<host::Node>& pSlot, host::RefPtr<host::Node> pMade, std::string_view kind,
                           int nOrder) {
        // Stores first and tests after: a null result leaves the slot empty, and the next rebuild
        // tries again.
        if (!(pSlot = std::move(pMade)))
            return;
        pSlot->SetName(fmt::format("{}_{}_{}", kind, object.DataX, object.DataY));
        pSlot->SetPosition(rect.GetOrigin());
        AttachChild(pSlot, nOrder);
    };
    // Only a new border takes the next shade.
    if (!cell.pBorder)
        place(cell.pBorder, m_Borders.Create(rect.GetSize(), *nKind), "BODER", kBorderOrder);
    if (!cell.pDots)
        place(cell.pDots, CreateChaseDots(rect.GetSize(), *nKind), "CHASE", kDotsOrder);
}
