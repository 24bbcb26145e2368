/// The client's first screen: a picture behind the update overlay. Opening it starts the update; closing it starts the
/// user interface. Engine thread only.
#pragma once

#include "host/app/Events.h"
#include "host/scene/Node.h"

class KUiAutoUpdate : public host::Node {
public:
    /// Without a client scene the window is open but not shown, and the update does not start.
    static void OpenWindow();
    /// `onStarted` runs when the user interface has started; at once when the window is not open.
    static void CloseWindow(const std::function<void()>& onStarted);
    static bool IsOpen() { return m_pSelf != nullptr; }
    /// Starts decoding the window's picture on a thread of its own, so that it is ready once the window opens.
    static void DecodeAhead();

    ~KUiAutoUpdate() override;

private:
    void Initialize();
    /// The picture covers the screen from its middle, whatever the screen's shape.
    void FitPicture();

    host::Node* m_pPicture = nullptr;
    host::Subscription m_resized;

    static inline KUiAutoUpdate* m_pSelf = nullptr;
    /// The window while no scene holds it.
    static inline host::RefPtr<KUiAutoUpdate> ms_pDetached;
};
