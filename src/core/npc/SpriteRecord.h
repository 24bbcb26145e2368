/// Makes the records in which an appearance hands its sprites to the scene.
#pragma once

#include "base/text/FixedField.h"
#include "core/npc/KNpcRecord.h"
#include "core/npc/KSprControl.h"

#include <cstring>

inline KRUImage SpriteRecord(std::string_view file, int nFrame, KRPosition3 position, uint8_t alpha = 255)
{
    // Starting from the blank record gives the fields that are not set here a defined value.
    KRUImage image = BlankSpriteRecord();
    SetField(image.szImage, file);
    image.nFrame = static_cast<int16_t>(nFrame);
    image.oPosition = position;
    image.Color.Color_b.a = alpha;
    return image;
}

/// The sprite's current frame.
inline KRUImage SpriteRecord(const KSprControl& sprite, KRPosition3 position, uint8_t alpha = 255)
{
    KRUImage image = SpriteRecord({}, sprite.m_nCurFrame, position, alpha);
    static_assert(sizeof image.szImage >= sizeof sprite.m_szName);
    // The whole name array is copied, terminator and tail included; the assertion above keeps that
    // inside szImage. The name id goes along with it, which the overload that takes a file name
    // leaves blank.
    std::memcpy(image.szImage, sprite.m_szName, sizeof sprite.m_szName);
    image.uImage = sprite.m_dwNameID;
    return image;
}

constexpr KRPosition3 PointAt(int x, int y, int z = 0)
{
    return {x, y, z, 0, 0};
}
