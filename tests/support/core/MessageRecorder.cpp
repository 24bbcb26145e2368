/*
 * Hooks an observer into the core's message handling that appends each message to a file named
 * after the running test. The environment is read once, and the observer then stays for the rest
 * of the process, looking up the current test anew for every message.
 */
#include "tests/support/core/MessageRecorder.h"

#include "base/container/ByteReader.h"
#include "core/handler/KProtocolProcess.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

void RecordMessagesIfAsked()
{
    static const char* const folder = std::getenv("ORVO_RECORD_MESSAGES");
    static bool bObserving = false;
    if (!folder || !*folder || bObserving)
        return;
    bObserving = true;
    g_ProtocolProcess.SetObserver([](ByteSpan message) {
        namespace fs = std::filesystem;
        // This is null while no test is running; such messages are not kept.
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        if (!test)
            return;
        std::string source = fs::path(test->file()).lexically_normal().replace_extension().generic_string();
        // /src/tests/core/NpcTest.cpp with the test Walks becomes core.NpcTest.Walks.
        if (const size_t at = source.rfind("tests/"); at != std::string::npos)
            source.erase(0, at + 6);
        std::string name = fmt::format("{}.{}", source, test->name());
        std::ranges::replace(name, '/', '.');
        fs::create_directories(folder);
        std::ofstream file(fs::path(folder) / name, std::ios::binary | std::ios::app);
        // Longer messages are cut to 65535 bytes, so that the size always matches the bytes behind
        // it. A size of 300 is written as 0x2C, 0x01.
        const auto size = static_cast<uint16_t>(std::min<size_t>(message.size(), UINT16_MAX));
        file.put(static_cast<char>(size & 0xFF)).put(static_cast<char>(size >> 8));
        file.write(reinterpret_cast<const char*>(message.data()), size);
    });
}
