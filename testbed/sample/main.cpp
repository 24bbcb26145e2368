// Makes the sample content: orvo-content SOURCE OUT [PREVIEWS]
#include "testbed/sample/Content.h"

#include <fmt/format.h>

#include <future>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        fmt::print(stderr, "usage: orvo-content SOURCE OUT [PREVIEWS]\n");
        return 2;
    }
    try {
        testbed::Content content(argv[2], argc == 4 ? argv[3] : "");
        host::RemoveFolder(content.AssetsFolder());
        host::RemoveFolder(content.DownloadsFolder());

        // Declared after the content: if something below throws, these futures are destroyed
        // first, and their destructors wait for the threads that still use it.
        std::vector<std::future<void>> jobs;
        for (const auto& make : testbed::Maker::All())
            jobs.push_back(std::async(std::launch::async, make, std::ref(content)));
        content.AddTexts(argv[1]);
        // get() rethrows what a maker threw, so a failed maker ends the run before the archive is
        // saved.
        for (auto& job : jobs)
            job.get();
        content.SaveArchive();
    } catch (const std::exception& error) {
        fmt::print(stderr, "orvo-content: {}\n", error.what());
        return 1;
    }
}
