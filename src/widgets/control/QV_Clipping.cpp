/*
 * Cuts a picture to a stencil whose shape the scheme names, inside a button or a plain window.
 * QV_ClippingButton::Init rebuilds its tree each time: the window holds the engine button, which
 * holds the clip node with the stencil, which holds the picture. Touches return through
 * OnClipTouch, which works the button or, while the layout is being arranged, drags it or opens
 * the editor. QV_ClippingNode keeps one clip node across calls. In both, the clip node must exist
 * before InitStencil, since SetStencil does nothing without it.
 */
#include "widgets/control/QV_Clipping.h"

#include "base/settings/KIniFile.h"
#include "base/text/KStrBase.h"
#include "host/app/TaskQueue.h"
#include "widgets/window/WndPicture.h"
#include "widgets/window/WndShell.h"

namespace {

constexpr int kCircleSegments = 1080;
constexpr float kLeastScale = 0.01f;

/// The folder's name lost its characters long ago, and is looked up as these very bytes.
constexpr std::string_view kUnshapedPicture =
    "\\spr\\Ui\\\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xCD\xBC\xEF\xBF\xBD\xEF\xBF\xBD\\icon_sk_ty_ap.spr";

/// Some shapes are accepted but have no stencil, and clip nothing.
enum class Shape { Unknown, Rect, Circle, Unclipped };

Shape ReadShape(const KIniFile& ini, std::string_view section)
{
    // The match is exact, case included; a missing or misspelt name is Unknown, which makes the
    // button's Init fail.
    const std::string name = ini.GetString(section, "StencilShape");
    if (name == "rect")
        return Shape::Rect;
    if (name == "circle")
        return Shape::Circle;
    return name == "polygon" || name == "ellipse" || name == "triangle" ? Shape::Unclipped : Shape::Unknown;
}

host::Vec2 CentreOf(const KWndWindow& wnd)
{
    return {wnd.m_Width / 2, wnd.m_Height / 2};
}

host::RefPtr<host::DrawNode> RectStencil(const KIniFile& ini, std::string_view section, host::Vec2 corner)
{
    auto pStencil = host::MakeRef<host::DrawNode>();
    // The point is a corner of the rectangle, not its middle. Both callers pass the window's
    // centre, so in a window of 100 by 60 the corner lies at (50, 30).
    pStencil->DrawRect(corner, {ini.GetInteger(section, "RecRectWidth"), ini.GetInteger(section, "RectHeight")},
                       host::kWhite);
    return pStencil;
}

host::RefPtr<host::DrawNode> CircleStencil(host::Vec2 centre, float radius)
{
    auto pStencil = host::MakeRef<host::DrawNode>();
    pStencil->FillCircle(centre, radius, kCircleSegments, host::kWhite);
    return pStencil;
}

/// The five buttons of the skill panel whose saved scale is that of their inner button.
bool IsSkillSlotName(std::string_view name)
{
    // Just one digit may follow the prefix: "SkillBtnNew_4" matches, "SkillBtnNew_5" and
    // "SkillBtnNew_10" do not.
    return name.size() > 1 && name.substr(0, name.size() - 1) == "SkillBtnNew_" && name.back() >= '0' &&
           name.back() <= '4';
}

} // namespace

host::RefPtr<QV_ClippingNewButton> QV_ClippingNewButton::createButton(const host::SpriteFrame& normal,
                                                                      const host::SpriteFrame& pressed)
{
    auto pButton = host::MakeRef<QV_ClippingNewButton>();
    pButton->SetPicture(host::ButtonState::Normal, normal);
    pButton->SetPicture(host::ButtonState::Pressed, pressed);
    return pButton;
}

void QV_ClippingNewButton::HideUnusedStateRenderers()
{
    SetPressZoom(0);
    SetPicture(host::ButtonState::Pressed, nullptr);
    SetPicture(host::ButtonState::Disabled, nullptr);
    GetTitle().SetText({});
}

bool QV_ClippingButton::Init(const KIniFile& ini, std::string_view section)
{
    if (!KWndWindow::Init(ini, section))
        return false;
    // The old clip node and picture hang below the old button and leave the scene with it. If the
    // shape then proves unknown, the window is left without a button.
    RemoveChild(std::exchange(m_pButton, nullptr));
    m_pClippingNode = host::MakeRef<host::ClipNode>();
    m_pClippingNode->SetAnchor({0.5f, 0.5f});
    if (!InitStencil(ini, section))
        return false;

    const auto readName = [&](std::string_view key) {
        return g_ToLower(ini.GetString(section, key, {}, kMaxImageName + 1));
    };
    m_ClippingSize = {ini.GetFloat(section, "ClippingWidth"), ini.GetFloat(section, "ClippingHeight")};
    m_pImage = m_pClippingNode->CreateChild<host::Sprite>();
    // This first picture is stretched to the whole window, whereas SetClippingImage fits later
    // ones to m_ClippingSize.
    FitImage(Wnd_LoadFrame(readName("ClippingImage")), GetWndSize());
    // Moves the picture from the centre by half of what the clipping size leaves over: a window
    // 100 wide with a clipping width of 60 puts it at 50 + 20 = 70. With equal sizes it stays
    // centred.
    m_pImage->SetPosition(CentreOf(*this) +
                          host::Vec2(m_Width - m_ClippingSize.width, m_Height - m_ClippingSize.height) / 2);
    // Needs the clip node and m_ClippingSize, so it comes after both are set.
    CreateButton(readName("Image"));
    return true;
}

void QV_ClippingButton::CreateButton(std::string_view image)
{
    // Frames 0 and 1 of the same image are the normal and the pressed look.
    m_pButton = QV_ClippingNewButton::createButton(Wnd_LoadFrame(image, 0), Wnd_LoadFrame(image, 1));
    m_pButton->SetContentSize(m_ClippingSize);
    m_pButton->SetPosition(CentreOf(*this));
    m_pButton->AttachChild(m_pClippingNode, 1);
    // The callback holds a bare pointer to this window, so the engine button must not receive
    // touches after the window is gone.
    m_pButton->SetTouchCallback(std::bind_front(&QV_ClippingButton::OnClipTouch, this));
    // m_ScaleSize outlives the button, so a scale restored before this Init is given to the new
    // one.
    ApplyScaleSize();
    AttachChild(m_pButton, 1);
}

bool QV_ClippingButton::InitStencil(const KIniFile& ini, std::string_view section)
{
    const Shape shape = ReadShape(ini, section);
    if (shape == Shape::Rect) {
        SetStencil(RectStencil(ini, section, CentreOf(*this)));
    } else if (shape == Shape::Circle) {
        // The circle's centre comes from the scheme, unlike that of QV_ClippingNode, which uses
        // the window's centre.
        SetStencil(CircleStencil({ini.GetFloat(section, "CenterX"), ini.GetFloat(section, "CenterY")},
                                 ini.GetFloat(section, "Radius")));
    }
    // An unclipped shape counts as success though no stencil was set.
    return shape != Shape::Unknown;
}

void QV_ClippingButton::SetStencil(host::DrawNode* pStencil)
{
    // A null stencil is ignored and does not remove the present one.
    if (pStencil && m_pClippingNode)
        m_pClippingNode->SetStencil(pStencil);
}

void QV_ClippingButton::FitImage(const host::SpriteFrame& frame, host::Size size)
{
    const host::Size own = frame.GetSize();
    m_pImage->SetFrame(frame);
    // A frame of 128 by 64 fitted to 64 by 64 gets the scales 0.5 and 1. A side of 0 keeps the
    // scale 1, which avoids a division by zero.
    m_pImage->SetScale(own.width > 0 ? size.width / own.width : 1, own.height > 0 ? size.height / own.height : 1);
    // Clears the grey that a touch may have left, so that a new picture starts untinted.
    m_pImage->SetColor(host::kWhite);
    m_pImage->SetOpacity(255);
}

void QV_ClippingButton::SetClippingImage(std::string_view path)
{
    if (m_pImage)
        FitImage(Wnd_LoadFrame(path.substr(0, kMaxImageName)), m_ClippingSize);
}

void QV_ClippingButton::SetClippingImageVisible(bool bVisible)
{
    if (!m_pImage)
        return;
    m_pImage->SetVisible(bVisible);
    if (bVisible) {
        m_pImage->SetColor(host::kWhite);
        m_pImage->SetOpacity(255);
    }
}

void QV_ClippingButton::SetClippingImageOrder(int nOrder)
{
    if (m_pClippingNode)
        m_pClippingNode->SetZOrder(nOrder);
}

void QV_ClippingButton::DetachEmptyClip()
{
    if (m_pClippingNode)
        m_pClippingNode->RemoveFromParent();
    // m_pImage stays set although its sprite has left the scene, because OnClipTouch tints it
    // without a null check. Setting another picture then shows nothing until the next Init.
    m_pClippingNode = nullptr;
}

void QV_ClippingButton::SlimIdleButtonChrome()
{
    if (m_pButton)
        m_pButton->HideUnusedStateRenderers();
}

void QV_ClippingButton::RestoreCustomScale(host::Vec2 scale)
{
    // The skill slots take the scale on their inner button only; other names leave it to the base
    // class.
    if (!IsSkillSlotName(m_szWndName)) {
        KWndButton::RestoreCustomScale(scale);
    } else if (scale.x > 0 && scale.y > 0) {
        m_ScaleSize = {scale.x, scale.y};
        ApplyScaleSize();
    }
}

void QV_ClippingButton::ApplyScaleSize()
{
    // Without a button the scale just waits in m_ScaleSize for CreateButton. A scale of 0.01 or
    // less on either axis leaves the button's present scale alone.
    if (m_pButton && m_ScaleSize.width > kLeastScale && m_ScaleSize.height > kLeastScale)
        m_pButton->SetScale(m_ScaleSize.width, m_ScaleSize.height);
}

void QV_ClippingButton::OnClipTouch(host::TouchPhase phase, const host::Touch& touch)
{
    if (IsDestroying())
        return;
    // Handled first, so that a move does not touch the tint set when the touch began.
    if (phase == host::TouchPhase::Moved) {
        IsBeingArranged() ? FollowFinger(touch) : OnButtonMove();
        return;
    }
    // Every phase other than Began restores white, so a touch that stops without an Ended does not
    // leave the picture grey.
    m_pImage->SetColor(phase == host::TouchPhase::Began ? host::kGray : host::kWhite);
    if (phase == host::TouchPhase::Began && IsBeingArranged()) {
        // In the next frame, so that no window opens in the middle of a touch's dispatch.
        host::PostToEngine([self = host::WeakPtr<KWndWindow>(this)] {
            // The window may be gone or closing by the time this runs, hence the weak pointer.
            if (!self || self->IsDestroying())
                return;
            Wnd_Shell().OpenLayoutEditor();
            Wnd_Shell().SelectInLayoutEditor(*self.Get());
        });
    } else if (phase == host::TouchPhase::Began) {
        // The release is ignored while arranging, except on the layout editor's own button, which
        // must still work then.
        OnButtonStart();
    } else if (phase == host::TouchPhase::Ended && (!IsBeingArranged() || GetName() == kLayoutEditorButton)) {
        OnLBtnUp();
    }
}

void QV_ClippingButton::FollowFinger(const host::Touch& touch)
{
    host::Vec2 position = GetNodePosition() + ToParentDelta(touch.previous, touch.location);
    if (GetParent()) {
        const host::Size room = GetParent()->GetContentSize();
        // Keeps the button from passing the parent's far edges: in a parent 800 wide, a button 80
        // wide gets an x of at most 720.
        position = {std::min(position.x, room.width - m_Width), std::min(position.y, room.height - m_Height)};
    }
    // The sums above are in node coordinates; TopOfNodeAt turns the node's y into the top that
    // SetPosition takes.
    SetPosition(static_cast<int>(position.x), static_cast<int>(TopOfNodeAt(position.y)));
}

bool QV_ClippingNode::Init(const KIniFile& ini, std::string_view section)
{
    if (KWndWindow::Init(ini, section)) {
        // A failed base Init skips all this, so m_pClippingNode may still be null although the
        // result is true. A repeated Init reuses the node, and an unknown shape leaves its stencil
        // unchanged.
        if (!m_pClippingNode)
            m_pClippingNode = CreateChild<host::ClipNode>();
        InitStencil(ini, section);
    }
    return true;
}

bool QV_ClippingNode::InitStencil(const KIniFile& ini, std::string_view section)
{
    const Shape shape = ReadShape(ini, section);
    if (shape == Shape::Rect) {
        SetStencil(RectStencil(ini, section, CentreOf(*this)));
    } else if (shape == Shape::Circle) {
        SetStencil(CircleStencil(CentreOf(*this), static_cast<float>(ini.GetInteger(section, "Radius"))));
    } else if (shape == Shape::Unclipped && m_pClippingNode) {
        // Only a picture that the data has fills the unclipped shapes.
        if (const KWndFrame frame = Wnd_LoadFrame(kUnshapedPicture)) {
            auto* pSprite = m_pClippingNode->CreateChild<host::Sprite>(frame);
            // Anchored at its own corner, the picture covers the window from the clip node's
            // origin.
            pSprite->SetAnchor({});
            pSprite->SetContentSize(GetWndSize());
        }
    }
    return shape != Shape::Unknown;
}

void QV_ClippingNode::SetStencil(host::DrawNode* pStencil)
{
    if (pStencil && m_pClippingNode)
        m_pClippingNode->SetStencil(pStencil);
}

void QV_ClippingNode::AddClippingChild(const KWndWindow* pChild, host::DrawNode* pStencil)
{
    // A null child leaves the present stencil in force, as a null stencil does.
    if (pChild)
        SetStencil(pStencil);
}
