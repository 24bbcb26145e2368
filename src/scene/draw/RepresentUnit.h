/// The plain records in which the game and the map describe what they want on screen. The scene only reads a record
/// during the call that receives it, so its writer may keep it and change it straight afterwards.
#pragma once

#include "base/math/Geometry.h"
#include "graphics/image/KImageParam.h"

#include <cstdint>

/// World pixels with a height or, in single-plane calls, screen pixels from the top left (nZ is then ignored).
struct KRPosition3 {
    int32_t nX;
    int32_t nY;
    int32_t nZ;
    int32_t nW; ///< nW and nH are the writer's own: the scene does not read them
    int32_t nH;
};

union KRColor {
    uint32_t Color_dw; ///< 0xAARRGGBB
    struct {
        uint8_t b;
        uint8_t g;
        uint8_t r;
        uint8_t a;
    } Color_b;
};

/// The genre of each record. The drawing calls tell genres apart by the record's type.
enum REPRESENT_UNIT_TYPE {
    RU_T_POINT,
    RU_T_LINE,
    RU_T_RECT,
    RU_T_IMAGE,
    RU_T_IMAGE_PART,
    RU_T_IMAGE_4,
    RU_T_IMAGE_STRETCH,
    RU_T_DIVIDED_LIT_IMAGE,
    RU_T_SHADOW,
    RU_T_BUFFER,
};

enum RUIMAGE_RENDER_STYLE : uint8_t {
    IMAGE_RENDER_STYLE_ALPHA,
    IMAGE_RENDER_STYLE_OPACITY,
    IMAGE_RENDER_STYLE_3LEVEL,
    IMAGE_RENDER_STYLE_BORDER, ///< drawn with the screen blend
    IMAGE_RENDER_STYLE_ALPHA_NOT_BE_LIT,
    IMAGE_RENDER_STYLE_ALPHA_COLOR_ADJUST,
    IMAGE_RENDER_STYLE_MIX_COLOR,
    IMAGE_RENDER_STYLE_WITH_COLOR,
};

enum RUIMAGE_RENDER_FLAG : uint8_t {
    RUIMAGE_RENDER_FLAG_REF_SPOT = 1,   ///< the position is the sprite's reference spot, not its top left
    RUIMAGE_RENDER_FLAG_FRAME_DRAW = 2, ///< the frame's own offset inside the sprite is not added
};

enum GAME_SPR_TYPE {
    SPR_TYPE_NONE,
    SPR_TYPE_MAP, ///< grown by a pixel on a reduced scene texture, to close the seams between tiles
    SPR_TYPE_PLAYER,
    SPR_TYPE_NPC,
    SPR_TYPE_SKILL, ///< never culled, and never remembered as missing
    SPR_TYPE_OBJECT,
    SPR_TYPE_UI,
    SPR_TYPE_OTHER,
    SPR_TYPE_RADIUS, ///< stands for the attack-radius ring
    SPR_TYPE_ATTACK_ARROW,
    SPR_TYPE_GAME,
    SPR_TYPE_COUNT,
};

struct KRepresentUnit {
    KRPosition3 oPosition;
};

struct KRUPoint : KRepresentUnit {
    KRColor Color;
};

struct KRULine : KRepresentUnit {
    KRPosition3 oEndPos;
    KRColor Color;
};

/// An opaque bar, 4 pixels high, from oPosition on the ground to the x of oEndPos.
struct KRUShadow : KRepresentUnit {
    KRPosition3 oEndPos;
    KRColor Color;
};

/// One sprite frame or picture. oEndPos, uImage, nISPosition and uColor are the writer's own.
struct KRUImage : KRepresentUnit {
    KRPosition3 oEndPos;
    KRColor Color;        ///< its alpha is the opacity
    uint8_t bRenderStyle; ///< RUIMAGE_RENDER_STYLE
    uint8_t bRenderFlag;  ///< RUIMAGE_RENDER_FLAG bits
    int16_t nType;        ///< KIS_IMAGE_TYPE
    char szImage[128];
    uint32_t uImage;
    int16_t nISPosition;
    int16_t nFrame;
    uint32_t uColor;
};

/// The whole frame is drawn, moved left and up by oImgLTPos.
struct KRUImagePart : KRUImage {
    KRPosition2 oImgLTPos;
    KRPosition2 oImgRBPos;
};

/// The part oImgLTPos..oImgRBPos of the frame is drawn, upright, at oPosition. The other corners are not read.
struct KRUImage4 : KRUImagePart {
    KRPosition3 oSecondPos;
    KRPosition3 oThirdPos;
    int32_t nOrder;
};

/// One mesh or effect. The ids and position hints are filled in by the first drawing and speed up the later ones.
struct TESKMeshInfo {
    KRPosition3 Position;
    char szMesh[128];
    char szMat[128];
    char szAni[128];
    uint32_t uNameId;  ///< of the mesh
    uint32_t uNameId2; ///< of the material
    uint32_t uNameId3; ///< of the animation
    int16_t nImagePos;
    int16_t nImagePos2;
    int16_t nImagePos3;
    uint32_t dwAniNum;
    float fPercent; ///< progress from 0 to 1; for an effect, a larger value is its start time in milliseconds
    float fRotateX; ///< degrees
    float fRotateY;
    float fRotateZ;
    float fScaleX;
    float fScaleY;
    float fScaleZ;
    KRColor Color;
    uint8_t Blur;
};
