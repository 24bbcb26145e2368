/*
 * Holds an exclusive flock on a file in the state folder through the open descriptor, from
 * construction until the destructor closes it.
 */
#include "testbed/server/StateLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>
#include <thread>

namespace testbed {

StateLock::StateLock(const host::Path& folder, std::chrono::milliseconds patience)
{
    std::filesystem::create_directories(folder);
    const host::Path file = folder / "testbed.lock";
    m_Handle = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_Handle < 0)
        throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
    // flock's hold ends with the process, so a testbed that was killed leaves nothing to wait for.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (flock(m_Handle, LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK means that another holder has the file and EINTR that a signal came in
        // between; both are tried again until the deadline.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // Kept because close may overwrite errno. The destructor does not run for a
            // constructor that throws, so each failure closes the handle itself.
            const int error = errno;
            close(m_Handle);
            throw std::system_error(error, std::generic_category(), "cannot lock " + file.string());
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            close(m_Handle);
            throw std::runtime_error("another testbed keeps its state in " + folder.string());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

StateLock::~StateLock()
{
    // A default-constructed lock has -1 here and holds nothing.
    if (m_Handle >= 0)
        close(m_Handle);
}

} // namespace testbed
