/// The client scene node: the one face through which the game, the map and the windows draw the world. Drawing calls
/// only queue; once a paint the queue is composed into a texture, which every frame then shows under the windows.
/// Engine thread only. Coordinates are explained in SceneView.h.
///
/// The application's paint timer drives it:
///
///     if (!client.BeginPaintFrame())
///         return;
///     ... the game tick and the windows' heartbeat ...
///     client.BeginSceneDrawing();
///     ... the map place paints, and the game draws through the calls below ...
///     client.EndPaintFrame();
#pragma once

#include "host/scene/Node.h"
#include "scene/draw/RepresentUnit.h"
#include "scene/draw/SceneView.h"

#include <memory>
#include <span>
#include <string_view>

namespace host {
class RenderTexture;
class Sprite;
class Texture;
} // namespace host

class TextBitmapCache;
class WorldText;

class W9Client : public host::Node {
public:
    /// Seconds from one paint, and so from one game tick, to the next.
    static constexpr float kPaintInterval = 1.0f / 18;

    /// Becomes g_W9Client. g_cVisibleSize and g_cOrigin must have been recorded, and a scene must be running.
    W9Client();
    /// Also destroys the sprite manager.
    ~W9Client() override;

    // ---- The paint frame

    /// Empties the queues. False, with nothing done, out of the game and when this engine frame has painted already:
    /// a timer that catches up after a long frame must not run several ticks.
    [[nodiscard]] bool BeginPaintFrame();
    void BeginSceneDrawing();
    /// Composes what was queued.
    void EndPaintFrame();

    // ---- Images. With bSinglePlaneCoord, positions are screen points.

    /// Map and object sprites. A picture (ISI_T_BITMAP16) is only loaded, never shown.
    void getIniDataForGame(std::span<const KRUImage> units, bool bSinglePlaneCoord = false);
    void getIniDataForGame(const KRUImage& unit, bool bSinglePlaneCoord = false);
    void getIniDataForGame(const KRUImagePart& unit, bool bSinglePlaneCoord = false);
    void getIniDataForGame(const KRUImage4& unit, bool bSinglePlaneCoord = false);
    /// Skill, missile and state sprites, which are never culled.
    void getIniDataForMissle(const KRUImage& unit, bool bSinglePlaneCoord = false);
    /// The pictures of chat bubbles and banners.
    void getIniDataForChat(const KRUImage& unit, bool bSinglePlaneCoord, host::Vec2 scale = {1, 1});
    /// The parts of a figure, each as opaque as its colour's alpha. SPR_TYPE_RADIUS shows the attack-radius ring in
    /// their place.
    void getIniDataForNPC(std::span<const KRUImage> units, bool bSinglePlaneCoord, GAME_SPR_TYPE sprType,
                          host::Color tint = host::kWhite, host::Vec2 scale = {1, 1});
    /// Sets the background picture, at a screen point. False when it has no name or cannot be found.
    bool DrawPrimitives(const KRUImage& picture);
    /// Until this, the last background picture stays.
    void ClearBackground();
    /// Life and mana bars, which lie over all sprites.
    void DrawPrimitives(std::span<const KRUShadow> bars);
    /// A region's finished ground, with its top left at a world point.
    void DrawGroundCompositeTexture(host::Texture* pTexture, int nMpsX, int nMpsY, int nWidth, int nHeight);
    /// Draws a sprite under whatever is queued after it. Its owner keeps it alive until the paint ends.
    void QueueGroundOverlay(host::Sprite& sprite, const host::Affine& spriteToScene);
    /// Loads the minimap picture and hands it to the minimap window (see MinimapPicture.h).
    void DrawPrimitives_minmap(const tagRECT& regions, std::string_view picturePath, int nPicMapType);

    // ---- Previews: note the count, let the game draw, then take what it added off the screen

    int GetQueuedSpriteCount() const;
    /// The sprites queued so far, in the order in which they will be drawn; a sprite without a texture draws nothing.
    std::span<host::Sprite* const> GetQueuedSprites() const;
    /// The box, in scene coordinates, around the sprites queued from that count on. False when there is none.
    bool GetQueuedSpritesBounds(int nStartIdx, host::Rect& bounds) const;
    /// Clears the target, moves those sprites into it and answers how many they were.
    int FlushQueuedSpritesToRT(int nStartIdx, host::RenderTexture* pTarget, float fOffsetX, float fOffsetY);

    // ---- Texture lifetime

    /// Drops every reference that the scene holds to these textures.
    void UnbindDyingSprTextures(std::span<host::Texture* const> textures);
    void UnbindGroundTextureFromSprites(host::Texture* pTexture);
    void ResetSpriteTextureRefsOnMapChange();

    // ---- Texts

    /// One line of glyphs for this paint, with its top left (or top centre) at a point on the ground or on the screen.
    /// An owner (an NPC index, or 0) that gives its texts in the same order in every paint has them laid out only once.
    /// The alpha of uColor is ignored.
    void OutputText(int nFontSize, std::string_view text, int nX, int nY, uint32_t uColor, int nOwner = 0,
                    bool bScreenCoord = false, bool bCentred = false, float fSizeZoom = 1);
    /// A centred notice, nYStart below the top of the screen, that rises by nRise and fades. It may hold text tags.
    void OutputNotifyAnimated(int nFontSize, std::string_view text, int nYStart, uint32_t uColor, int nRise);
    void ReleaseWorldTextNodeCache();
    /// The labels of the last paint.
    const WorldText& GetWorldText() const;
    TextBitmapCache& GetTextBitmaps();

    // ---- Meshes

    /// The meshes between Begin and End become one flat sprite; a mesh outside them stands alone.
    void BeginMeshBatch();
    void DrawMesh(TESKMeshInfo& mesh);
    void EndMeshBatch();
    /// Attaches the source mesh to a socket of the destination mesh.
    bool BindMesh(std::string_view meshDes, uint32_t& uIdDes, std::string_view meshSrc, uint32_t& uIdSrc,
                  std::string_view socketName);
    /// How many actions an animation file has; 0 when it cannot be read.
    static uint32_t GetAnimationNum(std::string_view name, uint32_t& uNameId);
    /// 0 when the file has no such action.
    static uint32_t GetAnimationActionID(std::string_view name, uint32_t& uNameId, uint32_t dwNumAni);

    // ---- The local player

    /// Tells the touch controls where the NPC stands, if it is the local player's.
    void setUiplayerPos(int nIndex, int nPosX, int nPosY, int nPosZ);
    void setAttackSprVisible(bool bVisible) { m_IsControlingSkill = bVisible; }
    void setAttackSprPosition(host::Vec2 point) { m_AttackDirectionGLPoint = point; }
    /// The screen point, with the zoom undone, at which the game picks for a touch.
    static tagPOINT TouchToScreen(host::Vec2 location);

    // ---- HUD

    void SetAgeBadgeVisible(bool bVisible);
    void ShowAgeWarning();
    /// Frames shown per second; 0 until a second has been measured.
    float getRealFPS_Avg() const;

    // ---- Life cycle

    /// After a change of the visible size or of the zoom.
    void onScreenResize();
    /// Rebuilds what the GPU may have lost, at most once in four seconds.
    void RecoverAfterGpuStall(std::string_view reason);
    void CleanupOnExitGame();

    /// The parent of the windows, and above it the parent of hover boxes and popup menus. Both have the visible size.
    host::Node* m_UiNode = nullptr;
    host::Node* m_UiTopLoad = nullptr;
    /// While set, labels go into the scene texture, and so zoom with it, instead of being drawn over it.
    bool m_bRenderingChat = false;

    // Skill aiming: written by the touch controls, read by the drawing of the local player.
    bool m_IsControlingSkill = false;
    float m_CurrentAuxiliarySkillRadius = 0; ///< world pixels
    host::Vec2 m_AttackDirectionGLPoint;     ///< scene coordinates
    host::Vec2 m_SkillJoystickRatioCoord;    ///< the knob, on the unit disc

protected:
    void Draw(host::Renderer& renderer, const host::Affine& nodeToWorld) override;
    void OnUpdate(float seconds) override;

private:
    struct Parts;

    void UiPaintFrameUI();
    void DrawScene();
    void compositeSceneRenderTexture();
    void ShowAttackRadius(host::Vec2 scale);

    std::unique_ptr<Parts> m_pParts;
};

/// Null before the node exists and after it has gone.
extern W9Client* g_W9Client;
