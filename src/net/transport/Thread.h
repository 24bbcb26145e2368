/// A thread object whose body is the virtual Run. One owning thread starts and joins it.
#pragma once

#include <thread>

class CThread {
public:
    CThread() = default;
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;
    /// A derived class joins in its own destructor: by the time this one runs, the members that Run uses are gone.
    virtual ~CThread();

    /// Runs Run on a new thread; false when none can be created. Does nothing until an earlier thread was forgotten
    /// by JoinThread.
    bool Start();
    /// Waits for the thread and forgets it, so that Start works again.
    void JoinThread();
    /// Waits for the thread without forgetting it.
    void Wait();
    /// The id of the thread, or the default id when there is none.
    std::thread::id GetHandle() const { return m_id; }

protected:
    /// An exception that escapes ends the thread quietly.
    virtual int Run() = 0;

private:
    std::thread m_thread;
    std::thread::id m_id;
};
