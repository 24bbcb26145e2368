/// Keeps a testbed's state folder to one testbed at a time. A testbed started on the heels of the last one waits until
/// that one has written its characters and let go of its ports: it would otherwise read the files before their last
/// changes, and find the remembered gateway port still held, so that the server list and the client's download change.
#pragma once

#include "host/device/FileUtils.h"

#include <chrono>

namespace testbed {

class StateLock {
public:
    StateLock() = default;
    /// Waits up to `patience` for the folder; throws when another testbed still holds it then.
    StateLock(const host::Path& folder, std::chrono::milliseconds patience);
    ~StateLock();
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

private:
    int m_Handle = -1;
};

} // namespace testbed
