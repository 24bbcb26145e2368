/*
 * Shows one game object in a slot and turns taps on it into descriptions and messages. HoldObject
 * stores the object and paints at once when it differs from the last one; PaintWindow then
 * rebuilds tint, icon and glow as child nodes, guarded by m_bItemVisualReady. The colour layer
 * carries the tint and is also the touch area, so it is created before the listener. Touches enter
 * through onTouchBegan, which filters them and hands the rest to OnTap, where container, shell
 * status and tap timing choose between a message and Describe.
 */
#include "widgets/object/KWndObjectBox.h"

#include "base/settings/KIniFile.h"
#include "core/shell/CoreShell.h"
#include "host/scene/DrawNode.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/object/ObjectSource.h"
#include "widgets/window/WndPicture.h"
#include "widgets/window/WndShell.h"

namespace {

constexpr int kTintOrder = 10;
constexpr int kBorderOrder = 15;
constexpr int kDotsOrder = 20;
constexpr int kBlinkOrder = 1000;
constexpr int kIconOrder = 1024;
constexpr int kCountOrder = 1025;
constexpr std::string_view kBlinkName = "BLINK_BORDER";
constexpr std::string_view kBorderName = "BODER_YELLOW";
constexpr std::string_view kDotsName = "CHASE_DOTS";

constexpr host::Size kDefaultSize{32, 32};
constexpr uint32_t kExpiredTint = 0x555555;
constexpr uint32_t kCountColor = 0xFF7F00;
constexpr int kCountFontSize = 24;
constexpr int kCountHeight = 32;
constexpr tagPOINT kCountInset{15, 25}; ///< From the left and from the bottom.
constexpr float kBlinkSeconds = 0.55f;
constexpr int kSkillDescriptionX = -137;

bool IsOneOf(int nContainer, std::initializer_list<int> containers)
{
    return std::ranges::find(containers, nContainer) != containers.end();
}

host::Color BlinkColor(int nType)
{
    switch (nType) {
    case 1: return host::Color::FromFloats(0.85f, 0.15f, 1);
    case 3: return host::Color::FromFloats(0.85f, 0.85f, 0.95f);
    default: return host::Color::FromFloats(1, 0.85f, 0);
    }
}

// Takes null, so that factory results can be passed in unchecked. The name is what
// RemoveChildByName later finds the node by.
void AttachNamed(host::Node& parent, host::Node* pChild, std::string_view name, int nOrder)
{
    if (!pChild)
        return;
    pChild->SetName(name);
    parent.AttachChild(pChild, nOrder);
}

} // namespace

bool KWndObjectBox::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndWindow::Init(ini, section))
        return false;
    SetStyle(OBJCONT_S_ENABLE_CLICK_EMPTY, ini.GetInteger(section, "EnableClickEmpty") != 0);
    SetStyle(OBJCONT_S_HAVE_BG_COLOR, ini.GetInteger(section, "HaveBgColor", 1) != 0);
    if (const std::string image = ini.GetString(section, "HaveBgImage", {}, kMaxImageName + 1); !image.empty()) {
        AddChild(&m_BGSprite);
        // Reads the box's own section, so the position and scale it picks up there have to be
        // undone below: a Scale of 0.5 would otherwise apply twice and draw the picture at 0.25.
        m_BGSprite.Init(ini, section);
        m_BGSprite.ClearCustomPos();
        m_BGSprite.SetScale(1); // It already has the box's.
        m_BGSprite.SetSize(m_Width, m_Height);
        m_BGSprite.SetImage(image);
        m_BGSprite.SetPosition(0, 0);
    }
    m_originalScale = ini.GetFloat(section, "Scale", 1);
    m_bItemVisualReady = false;
    EnsureTouchListener();
    return true;
}

void KWndObjectBox::EnsureColorLayer()
{
    // Created once, at 32 by 32 for a box that has no size yet. Later calls give it the box's
    // current size, which is why PaintWindow calls here again.
    if (!m_cColor) {
        m_cColor = host::MakeRef<host::ColorLayer>(host::kTransparent, kDefaultSize);
        m_cColor->SetAnchor({});
        m_cColor->SetVisible(false);
        AttachChild(m_cColor, kTintOrder);
    }
    if (!GetWndSize().IsEmpty())
        m_cColor->SetContentSize(GetWndSize());
}

void KWndObjectBox::EnsureTouchListener()
{
    // Comes before the early return because onTouchBegan uses m_cColor without a null check. A
    // second call adds no second listener.
    EnsureColorLayer();
    if (std::exchange(m_bListening, true))
        return;
    host::TouchListener* pListener = AddTouchListener();
    pListener->SetSwallow(true);
    pListener->onBegan = [this](const host::Touch& touch) { return onTouchBegan(touch); };
    pListener->onMoved = [this](const host::Touch& touch) { onTouchMoved(touch); };
}

// bSame has to be worked out before m_Object is overwritten. In the mall, id 7 on tab 1 followed
// by id 7 on tab 2 counts as a new object and is painted again; elsewhere a change of nDataW alone
// is stored without a repaint.
void KWndObjectBox::HoldObject(uint32_t uGenre, uint32_t uId, int nDataW, int nDataH)
{
    // In the item mall, an id names an item only together with its tab.
    const bool bSame = uGenre == m_Object.uGenre && uId == m_Object.uId &&
                       (m_nContainerId != UOC_SUPER_SHOP || nDataW == m_Object.DataW);
    m_Object = {.uGenre = uGenre, .uId = uId, .DataW = nDataW, .DataH = nDataH};
    if (g_MouseOver.IsMoseHoverWndObj(this, 0)) {
        if (uGenre == CGOG_NOTHING)
            g_MouseOver.CancelMouseHoverInfo();
        else if (m_nContainerId == UOC_SUPER_SHOP)
            DescribeMarketItem();
    }

    if (uGenre == CGOG_NOTHING) {
        Clear();
        DeleleStackCount();
    } else if (!bSame || !m_bItemVisualReady) {
        m_bItemVisualReady = false;
        PaintWindow();
    }
}

bool KWndObjectBox::GetObject(KUiDraggedObject& object) const
{
    object = m_Object;
    return m_Object.uGenre != CGOG_NOTHING;
}

void KWndObjectBox::Clear()
{
    m_Object.uGenre = CGOG_NOTHING;
    if (m_cColor)
        m_cColor->RemoveAllChildren();
    RemoveLook();
    ClearBlinkBorder();
    m_bItemVisualReady = false;
}

void KWndObjectBox::RemoveLook()
{
    // Hidden and not removed, since onTouchBegan still tests touches against this layer. The blink
    // frame is not part of the look and survives a change of object; Clear removes it.
    if (m_cColor) {
        m_cColor->SetOpacity(0);
        m_cColor->SetVisible(false);
    }
    RemoveChild(std::exchange(m_ImageSprite, nullptr));
    RemoveChildByName(kBorderName);
    RemoveChildByName(kDotsName);
}

void KWndObjectBox::SetStackCount(std::string_view text)
{
    // The label is set up when it first gets a text; later calls leave its font and place alone,
    // so a size from SetFontSize lasts. A box 64 high puts it at 64 - 25 = 39.
    if (!m_StackCount.GetParent()) {
        m_StackCount.SetTextColor(kCountColor);
        m_StackCount.m_nFontSize = kCountFontSize;
        m_StackCount.SetAlignment(host::HAlign::Center);
        m_StackCount.SetSize(m_Width, kCountHeight);
        m_StackCount.SetPosition(kCountInset.x, m_Height - kCountInset.y);
        AddChild(&m_StackCount, kCountOrder);
    }
    m_StackCount.BringToTop();
    m_StackCount.Show();
    m_StackCount.SetText(text);
}

void KWndObjectBox::SetBlinkBorder(int nType)
{
    // A type below 1 leaves a present frame as it is; ClearBlinkBorder is what removes one.
    if (nType < 1 || GetWndSize().IsEmpty())
        return;
    ClearBlinkBorder();
    const auto pFrame = host::MakeRef<host::DrawNode>();
    // Three nested outlines make a frame three pixels thick: in a box 40 wide they run from 0 to
    // 39, 1 to 38 and 2 to 37.
    for (int nInset = 0; nInset < 3; ++nInset)
        pFrame->DrawRect({nInset, nInset}, {m_Width - 1 - nInset, m_Height - 1 - nInset}, BlinkColor(nType));
    Blink(*pFrame, kBlinkSeconds);
    AttachNamed(*this, pFrame, kBlinkName, kBlinkOrder);
}

void KWndObjectBox::ClearBlinkBorder()
{
    for (const std::string_view name : {kBlinkName, kBorderName, kDotsName})
        RemoveChildByName(name);
}

void KWndObjectBox::PaintWindow()
{
    KWndWindow::PaintWindow();
    if (std::exchange(m_bItemVisualReady, true))
        return;
    // What the last object showed goes first, so that no tint or border of it stays on one that has none.
    RemoveLook();
    if (m_Object.uGenre == CGOG_NOTHING || !g_pCoreShell)
        return;
    EnsureColorLayer();
    DrawTint();
    DrawImage(GetIconName());
    const bool bShowsGlow =
        m_uAcceptableGenre == CGOG_ITEM && IsOneOf(m_nContainerId, {UOC_EQUIPTMENT, UOC_COMPOUND, UOC_PARADE});
    if (m_bForceItemGlow || bShowsGlow)
        DrawGlow();
}

void KWndObjectBox::DrawTint()
{
    // Expiry overrides the list: an expired item is grey even in these containers, which otherwise
    // have no tint. On either return the layer stays hidden, as RemoveLook left it.
    if (!m_bExpiredTint && IsOneOf(m_nContainerId, {UOC_EQUIPTMENT, UOC_SUPER_SHOP, UOC_SKILL_LIST}))
        return;
    const uint32_t uTint = m_bExpiredTint ? kExpiredTint : GetEnviroBgColor();
    if (uTint == 0)
        return;
    m_cColor->SetColor(GetColor3B(uTint));
    m_cColor->SetOpacity(kTintOpacity);
    m_cColor->SetVisible(true);
}

std::string_view KWndObjectBox::GetIconName() const
{
    switch (m_nContainerId) {
    case UOC_SUPER_SHOP: return GetMarketIcon(m_Object.uId, m_Object.DataW);
    case UOC_SKILL_LIST: return GetSkillIcon(m_Object.uId);
    default: return GetItemIcon(m_Object.uId);
    }
}

void KWndObjectBox::DrawImage(std::string_view name)
{
    const KWndFrame frame = Wnd_LoadFrame(name);
    if (!frame)
        return;
    const host::Size box = m_cColor->GetContentSize();
    // The key Scale applies unless the icon is fitted or stands for a skill, which fills the box.
    // A 64 pixel frame at 0.5 becomes 32, and in a box of 40 it is then set in by (40 - 32) / 2 =
    // 4.
    host::Size size(frame.GetSize().width * m_originalScale, frame.GetSize().height * m_originalScale);
    if (m_bFitImageToBox)
        size = FitIcon(frame.GetSize(), box);
    else if (m_nContainerId == UOC_SKILL_LIST)
        size = box;

    m_ImageSprite = host::MakeRef<host::Sprite>(frame);
    m_ImageSprite->SetAnchor({});
    m_ImageSprite->SetContentSize(size);
    m_ImageSprite->SetPosition((box.width - size.width) / 2, (box.height - size.height) / 2);
    AttachNamed(*this, m_ImageSprite, name, kIconOrder);
}

void KWndObjectBox::DrawGlow()
{
    if (const auto nKind = GetGlowKind(m_Object.uId)) {
        AttachNamed(*this, m_Borders.Create(GetWndSize(), *nKind), kBorderName, kBorderOrder);
        AttachNamed(*this, CreateChaseDots(GetWndSize(), *nKind), kDotsName, kDotsOrder);
    }
}

bool KWndObjectBox::onTouchBegan(const host::Touch& touch)
{
    // False leaves the touch to others; true claims it, as the listener swallows. The tap is
    // handled on finger down, without waiting for the release.
    if (!GetVisibleHolder(*this) || !CanBeSeen() || IsClippedAt(touch.location))
        return false;
    if (IsBeingArranged()) {
        const bool bHit = ContainsWorldPoint(touch.location);
        if (bHit)
            Wnd_Shell().SelectInLayoutEditor(*this);
        return bHit;
    }
    // Done before the hit test, so a touch beside the box closes its description as well.
    if (g_MouseOver.IsMoseHoverWndObj(this, 0))
        g_MouseOver.CancelMouseHoverInfo();
    if (!m_cColor->ContainsWorldPoint(touch.location))
        return false;
    OnTap(m_cColor->ToNodeSpace(touch.location));
    return true;
}

void KWndObjectBox::onTouchMoved(const host::Touch& touch)
{
    if (!IsBeingArranged())
        return;
    const host::Vec2 position = GetNodePosition() + ToParentDelta(touch.previous, touch.location);
    SetNodePosition(position);
    // Describe places the panel by m_Left and m_Top, so they have to follow the node.
    m_Left = static_cast<int>(position.x);
    m_Top = static_cast<int>(TopOfNodeAt(position.y));
}

void KWndObjectBox::OnTap(host::Vec2 point)
{
    const bool bFilled = m_Object.uGenre != CGOG_NOTHING;
    if (m_bParentClick && bFilled)
        return SendObjectMessage(*this, WND_N_OBJECT_OPERATE, m_Object);
    // Tested before the empty and busy cases, so a second tap gets through in those too. Taps that
    // return above NoteFirstTap are not counted as a first one.
    if (m_Taps.IsSecondTap())
        return SendObjectMessage(*this, WND_N_OBJECT_ACTIVATE, m_Object);
    if (m_nContainerId == UOC_IN_HAND && !bFilled)
        return;
    const bool bBusy = Wnd_Shell().GetStatus() != UIS_S_IDLE && !IsOneOf(m_nContainerId, {UOC_SUPER_SHOP, UOC_MAIL});
    if (m_nContainerId == UOC_IN_HAND || bBusy)
        return SendObjectMessage(*this, WND_N_OBJECT_OPERATE, m_Object);

    m_Taps.NoteFirstTap();
    // Not null here: onTouchBegan has checked the holder before calling.
    KWndWindow& holder = *GetVisibleHolder(*this);
    if (m_nContainerId == UOC_IMMEDIA_ITEM) {
        holder.WndProc(WND_N_OBJECT_ACTIVATE, 0, static_cast<intptr_t>(ToParam(this)), 0);
        return;
    }
    // The holder's handlers run inside Describe and may destroy this box, so its members can be
    // read afterwards only if it is still alive.
    const host::KeepAlive self(this);
    if (bFilled)
        Describe(holder, point);
    if (self.IsAlive() && m_nContainerId == UOC_SKILL_LIST)
        SendObjectMessage(*this, WND_N_OBJECT_OPERATE, m_Object);
}

void KWndObjectBox::Describe(KWndWindow& holder, host::Vec2 point)
{
    if (m_nContainerId == UOC_ORTHER && Wnd_Shell().TryHandleItemBoxClick(*this, point))
        return;
    Wnd_Shell().OpenItemActions(holder, m_Object, m_nContainerId);
    const KHoverObject object{m_Object.uGenre, m_Object.uId, m_nContainerId};
    if (m_nContainerId == UOC_SKILL_LIST) {
        SetMouseHoverObjectDesc(&holder, 0, object, kSkillDescriptionX,
                                static_cast<int>(holder.GetContentSize().height), true);
        holder.WndProc(WND_N_OBJECT_ACTIVATE, ToParam(this), 0, 0);
    } else if (m_nContainerId == UOC_SUPER_SHOP) {
        DescribeMarketItem();
    } else {
        SetMouseHoverObjectDesc(&holder, 0, object, m_Left, m_Top, true);
    }
}

void KWndObjectBox::DescribeMarketItem()
{
    // Attached to this box with index 0, not to the holder, because HoldObject and onTouchBegan
    // ask for that pair when they refresh or close it. DataW goes along as the market type, since
    // the id alone does not name a ware.
    SetMouseHoverObjectDesc(this, 0, {m_Object.uGenre, m_Object.uId, UOC_SUPER_SHOP, m_Object.DataW}, 0, 0, false);
}
