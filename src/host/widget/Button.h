// A button with a picture for each state and a title; see Widget for its callbacks. Engine thread only.
#pragma once

#include "host/scene/Label.h"
#include "host/scene/Sprite.h"
#include "host/widget/Widget.h"

namespace host {

enum class ButtonState { Normal, Pressed, Disabled };

class Button : public Widget {
public:
    /// A state without a picture shows the normal one; a button may have none at all.
    explicit Button(Texture* normal = nullptr, Texture* pressed = nullptr, Texture* disabled = nullptr);

    /// The button takes the size of its normal picture until it is given a size, over which the pictures stretch.
    void SetPicture(ButtonState state, Texture* texture);
    void SetPicture(ButtonState state, const SpriteFrame& frame);
    Sprite& GetPicture(ButtonState state) { return m_pictures[static_cast<size_t>(state)]; }
    void SetContentSize(Size size) override;
    void SetNineSlice(bool enabled);
    /// Centred on the button.
    Label& GetTitle() { return m_title; }
    /// How much larger the button looks while pressed, as a fraction. 0 at first.
    void SetPressZoom(float zoom) { m_pressZoom = zoom; }
    ButtonState GetState() const;

protected:
    void Draw(Renderer& renderer, const Affine& nodeToWorld) override;

private:
    void AdoptPictureSize();

    std::array<Sprite, 3> m_pictures;
    Label m_title;
    float m_pressZoom = 0;
    bool m_sizeGiven = false;
};

} // namespace host
