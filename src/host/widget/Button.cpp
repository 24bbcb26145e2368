/*
 * Draws one of three pictures and a title around the button's centre. The pictures and the title
 * are members drawn through DrawPart, and the picture is chosen afresh on each draw from the
 * enabled and highlighted flags.
 */
#include "host/widget/Button.h"

namespace host {

Button::Button(Texture* normal, Texture* pressed, Texture* disabled)
{
    SetTouchEnabled(true);
    SetPicture(ButtonState::Normal, normal);
    SetPicture(ButtonState::Pressed, pressed);
    SetPicture(ButtonState::Disabled, disabled);
}

void Button::SetPicture(ButtonState state, Texture* texture)
{
    GetPicture(state).SetTexture(texture);
    if (state == ButtonState::Normal)
        AdoptPictureSize();
}

void Button::SetPicture(ButtonState state, const SpriteFrame& frame)
{
    GetPicture(state).SetFrame(frame);
    if (state == ButtonState::Normal)
        AdoptPictureSize();
}

void Button::AdoptPictureSize()
{
    // The base method is called directly because the override would set m_sizeGiven, and later
    // normal pictures could no longer change the size.
    if (!m_sizeGiven)
        Widget::SetContentSize(GetPicture(ButtonState::Normal).GetContentSize());
}

void Button::SetContentSize(Size size)
{
    m_sizeGiven = true;
    Widget::SetContentSize(size);
}

void Button::SetNineSlice(bool enabled)
{
    for (Sprite& picture : m_pictures)
        picture.SetNineSlice(enabled);
}

ButtonState Button::GetState() const
{
    if (!IsEnabled())
        return ButtonState::Disabled;
    return IsHighlighted() ? ButtonState::Pressed : ButtonState::Normal;
}

void Button::Draw(Renderer& renderer, const Affine& nodeToWorld)
{
    const ButtonState state = GetState();
    const float zoom = state == ButtonState::Pressed ? 1 + m_pressZoom : 1;
    const Vec2 center = Rect({}, GetContentSize()).GetCenter();
    // The origin moves to the centre before the zoom, so growth is even on both sides: a width of
    // 200 with a zoom of 0.1 gains 10 at each end.
    const Affine centerToWorld = nodeToWorld * Affine::Translation(center) * Affine::Scaling(zoom, zoom);

    Sprite& picture = GetPicture(GetPicture(state).GetTexture() ? state : ButtonState::Normal);
    picture.SetContentSize(GetContentSize());
    DrawPart(picture, renderer, centerToWorld);
    DrawPart(m_title, renderer, centerToWorld);
}

} // namespace host
