// The item grids of the sample's schemes hold every cell where the grid draws it: the gap between columns grows with
// their number and rows are 4.5 pixels apart, so a grid of plain square steps would put the icons of its right
// columns and lower rows off the cells of its picture, outside the grid, and under the controls beside it.
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

namespace {

using Section = std::map<std::string, int>;
using Scheme = std::map<std::string, Section>;

Scheme ReadScheme(const std::filesystem::path& path)
{
    Scheme scheme;
    std::ifstream file(path);
    std::string line;
    std::string section;
    const std::regex header(R"(\[(.+)\]\s*)");
    const std::regex number(R"((\w+)=(-?\d+)\s*)");
    std::smatch match;
    while (std::getline(file, line)) {
        if (std::regex_match(line, match, header))
            section = match[1];
        else if (!section.empty() && std::regex_match(line, match, number))
            scheme[section][match[1]] = std::stoi(match[2]);
    }
    return scheme;
}

struct Box {
    double left, top, right, bottom;

    bool Overlaps(const Box& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool Holds(const Box& other) const
    {
        return left <= other.left && top <= other.top && other.right <= right && other.bottom <= bottom;
    }
};

Box BoxOf(const Section& section, double width, double height, double dx = 0, double dy = 0)
{
    const double left = dx + section.at("Left");
    const double top = dy + section.at("Top");
    return {left, top, left + width, top + height};
}

TEST(SampleGrids, EveryCellLiesInsideItsGridAndNoControlCutsIntoIt)
{
    // A grid laid on a page of a page set is placed from the page.
    const std::map<std::string, std::string> parents = {{"ItemExBox", "ExpWarehouse"}};
    int nGrids = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(TestDataPath("../../testbed/content/archive/ui/ui3"))) {
        if (entry.path().extension() != ".ini")
            continue;
        const Scheme scheme = ReadScheme(entry.path());
        for (const auto& [name, grid] : scheme) {
            if (!grid.contains("HUnits") || !grid.contains("BoxSize"))
                continue;
            ++nGrids;
            SCOPED_TRACE(entry.path().filename().string() + " [" + name + "]");
            const int columns = grid.at("HUnits");
            const int rows = grid.at("VUnits");
            const int box = grid.at("BoxSize");
            const double width = (columns - 1) * (box + columns - 0.5) + box;
            const double height = (rows - 1) * (box + 4.5) + box;
            EXPECT_GE(grid.at("Width"), std::ceil(width));
            EXPECT_GE(grid.at("Height"), std::ceil(height));

            const auto parent = parents.find(name);
            const bool bOnPage = parent != parents.end() && scheme.contains(parent->second);
            const Section* pPage = bOnPage ? &scheme.at(parent->second) : nullptr;
            const Box cells = BoxOf(grid, width, height, pPage ? pPage->at("Left") : 0, pPage ? pPage->at("Top") : 0);
            // The wide variant of a window lays its controls, named with an N, in a window of its own.
            const bool bWide = name.ends_with('N') && scheme.contains("MainNew");
            if (const auto main = scheme.find(bWide ? "MainNew" : "Main");
                main != scheme.end() && main->second.contains("Height")) {
                // Clear of the frame that the sample's panels draw along their edges, too.
                constexpr double kFrame = 6;
                const Box window{kFrame, kFrame, main->second.at("Width") - kFrame, main->second.at("Height") - kFrame};
                EXPECT_TRUE(window.Holds(cells)) << "right " << cells.right << " of " << main->second.at("Width");
            }
            for (const auto& [other, section] : scheme) {
                // The other grids of a file are the other variants of the window.
                if (other == name || section.contains("HUnits") || !section.contains("Left") ||
                    !section.contains("Width") || (pPage && other == parent->second))
                    continue;
                const Box control = BoxOf(section, section.at("Width"), section.at("Height"));
                // What lies wholly on the cells, as the give window's effects do, is drawn over them.
                EXPECT_FALSE(control.Overlaps(cells) && !cells.Holds(control) && !control.Holds(cells)) << other;
            }
        }
    }
    EXPECT_GE(nGrids, 10);
}

} // namespace
