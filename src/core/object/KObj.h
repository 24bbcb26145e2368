/// Whatever lies in the world without being a creature: dropped items and money, corpses, chests, doors, traps,
/// decorations, lights, sounds and obstacles. Engine thread.
#pragma once

#include "base/container/LateArray.h"
#include "base/math/KPolygon.h"
#include "core/npc/KSprControl.h"
#include "scene/draw/RepresentUnit.h"

#include <array>
#include <string>
#include <string_view>

enum OBJ_KIND : int {
    Obj_Kind_MapObj, ///< A decoration; it animates in state 0.
    Obj_Kind_Body,
    Obj_Kind_Box, ///< Open in state 1.
    Obj_Kind_Item,
    Obj_Kind_Money,
    Obj_Kind_LoopSound,
    Obj_Kind_RandSound,
    Obj_Kind_Light,
    Obj_Kind_Door, ///< Open in state 1.
    Obj_Kind_Trap,
    Obj_Kind_Prop, ///< Hidden in every state but 0.
    Obj_Kind_Obstacle,
    Obj_Kind_Num,
};

enum Obj_Bar_Type : uint8_t { Obj_Bar_Empty, Obj_Bar_Full, Obj_Bar_LT, Obj_Bar_RT, Obj_Bar_LB, Obj_Bar_RB };

/// The animation of an item.
enum OBJ_DROP_STATE : int { OBJ_DROP_IDLE, OBJ_DROP_FALLING, OBJ_DROP_SPARKLE };

/// Lower ids belong to no server object.
inline constexpr int OBJ_WORLD_ID_START = 1000;
inline constexpr int OBJ_NO_GENRE = 255;
inline constexpr uint32_t OBJ_DEFAULT_NAME_COLOR = 0xFFFFFF;
/// The longest name of an object or of one of its files.
inline constexpr size_t OBJ_MAX_NAME = 79;

struct OBJ_SKILL {
    int m_nKind = 0;
    int m_nCamp = 5;
    int m_nRange = 0;
    int m_nCastTime = 0;
    int m_nID = 0;
    int m_nLevel = 0;
    int m_nTarX = 0;
    int m_nTarY = 0;
};

struct OBJ_LIGHT {
    int m_nRadius = 0;
    int m_nRed = 0;
    int m_nGreen = 0;
    int m_nBlue = 0;
    int m_nAlpha = 0;
    int m_nReflectType = 0;
};

class KObj {
public:
    /// Back to the fresh state, but for m_nDataID.
    void Release();

    int GetKind() const { return m_nKind; }
    /// In world pixels.
    tagPOINT GetMpsPos() const;
    void SetWorldID(int nID) { m_nID = nID < OBJ_WORLD_ID_START ? 0 : nID; }
    /// A negative state is ignored.
    void SetState(int nState, bool bPlaySound = false);
    void SetDir(int n64Dir);
    void SetScriptFile(std::string_view fileName);

    /// The step of one tick.
    void Activate();
    /// Leaves the scene at once; the slot is freed before the next tick. Money may clink as it goes.
    void Remove(bool bSoundFlag);

    void Draw();
    /// The name of an item or of money.
    void DrawInfo() const;

    void PlaySound();
    void PlayLoopSound();
    void PlayRandSound();

    int m_nID = -1; ///< The server's id; 0 for an object of the client's own.
    int m_nDataID = 0;
    int m_nKind = Obj_Kind_MapObj;
    int m_nIndex = 0;         ///< Its slot; 0 while that is free.
    int m_nBelongRegion = -1; ///< A region id.
    int m_nSubWorldID = 0;
    int m_nRegionIdx = 0; ///< A slot of the region window; -1 when it is not placed.
    int m_nMapX = 0;
    int m_nMapY = 0;
    int m_nOffX = 0; ///< In 1/1024 pixel.
    int m_nOffY = 0;
    int m_nDir = 0;
    int m_nState = 0;
    int m_nLifeTime = 0; ///< Ticks.
    int m_nBornTime = 0;
    OBJ_SKILL m_cSkill;
    std::string m_szName;
    uint32_t m_dwScriptID = 0;
    int m_nColorID = 0;
    int m_nItemWidth = 0;
    int m_nItemHeight = 0;
    int m_nMoneyNum = 0;
    std::string m_szImageName;
    std::string m_szSoundName;
    KSprControl m_cImage;
    std::string m_szImageDropName;
    KSprControl m_cImageDrop;
    int m_nDropState = OBJ_DROP_IDLE;
    KRUImage m_Image{};
    unsigned long m_SceneID = 0; ///< A SceneObjectHandle.
    int m_nLayer = 1;
    int m_nHeight = 0; ///< How far above its foot a tap still picks it.
    OBJ_LIGHT m_sObjLight;
    uint32_t m_dwNameColor = OBJ_DEFAULT_NAME_COLOR;
    int16_t m_nItemCount = 0;
    int16_t m_nItemGenre = OBJ_NO_GENRE;
    uint64_t m_dwItemID = 0;
    bool m_bPickDel = false; ///< Needs no room in the bag.
    int m_nMask = 6;         ///< The scene layers that it was last registered in.
    std::string m_szDrawName;
    KPolygon Polygon;
    std::array<uint8_t, 15> m_btBar{}; ///< Obj_Bar_Type values.
    bool m_bDrawFlag = false;          ///< Is never drawn.
    bool m_bLoopAnim = false;          ///< An item loops its image in place of the sparkle.

private:
    /// Answers the scene layers for this tick.
    int Animate();
    void AnimateItem();
    /// Counts a tick of life; answers whether it was the last.
    bool Age();
};

/// Slots of the array Object. Slot 0 is never handed out.
inline constexpr int MAX_OBJECT = 256;

constexpr bool IsObjectSlot(intptr_t nIdx)
{
    return nIdx > 0 && nIdx < MAX_OBJECT;
}

extern LateArray<KObj, MAX_OBJECT> Object;
