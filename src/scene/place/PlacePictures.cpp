/*
 * Prepares a sprite's draw request, anchored at its reference spot, and drops a picture's texture
 * from the cache under the key that Kgetinidata derives from its name.
 */
#include "scene/place/PlacePictures.h"

#include "base/text/FixedField.h"
#include "graphics/image/KImageParam.h"
#include "graphics/image/Kgetinidata.h"
#include "host/render/TextureCache.h"

KRUImage MakeSpotSprite(std::string_view name, tagPOINT position)
{
    KRUImage image{};
    image.oPosition = {position.x, position.y, 0, 0, 0};
    image.Color.Color_dw = 0xFF000000;
    image.bRenderStyle = IMAGE_RENDER_STYLE_ALPHA;
    image.bRenderFlag = RUIMAGE_RENDER_FLAG_REF_SPOT;
    image.nType = ISI_T_SPR;
    SetField(image.szImage, name);
    // SetField bounds the copy, because a name may be longer than the fixed field.
    image.nISPosition = -1;
    return image;
}

void DropPictureTexture(std::string_view name)
{
    host::TextureCache::Get().Remove(Kgetinidata::PictureKey(name));
}
