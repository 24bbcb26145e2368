/// What stands behind the client scene node. Only its own sources include this.
#pragma once

#include "graphics/sprite/SprManager.h"
#include "host/app/Events.h"
#include "scene/draw/FloatingNotices.h"
#include "scene/draw/MeshPainter.h"
#include "scene/draw/PresentRate.h"
#include "scene/draw/SceneMultiTexBatch.h"
#include "scene/draw/SceneQueue.h"
#include "scene/draw/SceneTarget.h"
#include "scene/draw/SpriteLookup.h"
#include "scene/draw/StatusHud.h"
#include "scene/draw/TextBitmapCache.h"
#include "scene/draw/W9Client.h"
#include "scene/draw/WorldText.h"

// Being the manager's texture user, it is registered by address for its whole life and must not
// move.
struct W9Client::Parts final : ISprTextureUser {
    explicit Parts(W9Client& client);
    ~Parts() override;

    void UnbindDyingSprTextures(std::span<host::Texture* const> textures) override;
    void RebuildTarget(bool bForce);
    void OnBeforeUpdate();

    // The look-up and the queue stand first because later members use them: meshes keeps the
    // queue, and the callback of textBitmaps reaches both. Members are destroyed in reverse, so
    // these two outlast their users.
    SpriteLookup lookup;
    SceneQueue queue;
    MeshPainter meshes{queue};
    SceneMultiTexBatch batcher;
    SceneTriBatch fallbackBatcher;
    SceneTarget target;
    host::Sprite attackRing;

    WorldText worldText;
    FloatingNotices notices;
    TextBitmapCache textBitmaps;
    StatusHud hud;
    PresentRate presentRate;

    host::Subscription beforeUpdate;
    bool bThreadBoosted = false;
    bool bPaintedThisFrame = false;
    unsigned uPaints = 0;
    // 0 until the first minimap picture has been given its id.
    uint32_t uMinimapPictureId = 0;
    // Starts at the time of construction, so the first clean-up waits a full interval.
    double lastTextCacheCleanup;
    std::optional<double> lastRecovery;
};
