/// The one engine scene, and the timers of the main loop. Engine thread only.
///
/// | timer        | every                       | does                                                            |
/// |--------------|-----------------------------|-----------------------------------------------------------------|
/// | network tick | 5 ms; 25 ms in the game     | takes the servers' messages                                     |
/// | breathe      | 1/18 s                      | the windows' heartbeat, while the paint frame does not run it   |
/// | paint frame  | 1/18 s, in the game         | one game tick, the windows' heartbeat, and a paint of the world |
#pragma once

#include "scene/draw/SceneListeners.h"

#include "host/scene/Node.h"

class GameScene : public host::Node, private ISceneWindows {
public:
    ~GameScene() override;

    /// Records the visible area for the scene and the windows.
    static void PublishGeometry();

protected:
    void OnEnter() override;

private:
    void Breathe();
    void ScheduleNetworkTick();
    void SyncNetworkPollRate();
    static void UiPaintFrame();

    void OnMinimapPicture(int nFocusX, int nFocusY, int nSceneId, uint32_t uPictureId) override;
    void OnPlayerScreenPoint(float x, float y) override;
    std::string_view GetServerTitle() const override;

    bool m_bNetTickInGame = false;
};
