/*
 * Turns the labels of each paint into a record of which pairs overlap and for how long. Each
 * noting drops damage numbers, names the overlapping pairs by their text, and lengthens or ends
 * their current runs. The longest run of a pair outlives its end, and the final report is drawn
 * from it.
 */
#include "tests/support/app/LabelCrossings.h"

#include "base/text/CodePage.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "scene/draw/W9Client.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <set>
#include <vector>

bool LabelCrossings::IsDamageNumber(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::string LabelCrossings::Describe(const WorldText::ShownLabel& label)
{
    const std::string text = Tcvn3ToUtf8(label.text);
    // The index is checked before Npc is read; a name label would otherwise repeat itself as its
    // own owner.
    if (label.nOwner <= 0 || label.nOwner >= MAX_NPC || Npc[label.nOwner].Name == label.text)
        return fmt::format("\"{}\"", text);
    return fmt::format("\"{}\" of {}", text, Tcvn3ToUtf8(Npc[label.nOwner].Name));
}

void LabelCrossings::Note()
{
    std::vector<WorldText::ShownLabel> labels;
    for (const WorldText::ShownLabel& label : g_W9Client->GetWorldText().GetShownLabels()) {
        if (IsDamageNumber(label.text))
            ++m_nDamageNumbers;
        else
            labels.push_back(label);
    }
    std::set<std::string> now;
    for (size_t i = 0; i < labels.size(); ++i) {
        for (size_t j = i + 1; j < labels.size(); ++j) {
            // Labels with owner 0 share no creature, so they are still compared with each other.
            if (labels[i].nOwner == labels[j].nOwner && labels[i].nOwner != 0)
                continue;
            if (!m_watched(labels[i], labels[j]))
                continue;
            const host::Rect common = labels[i].area.Intersection(labels[j].area);
            if (common.width > 0 && common.height > 0)
                now.insert(fmt::format("{} on {}", Describe(labels[i]), Describe(labels[j])));
        }
    }
    // One paint apart ends a run: 50 paints, a gap and 50 more give a longest stay of 50, not 100.
    for (auto run = m_runs.begin(); run != m_runs.end();)
        run = now.contains(run->first) ? std::next(run) : m_runs.erase(run);
    for (const std::string& pair : now) {
        const int frames = ++m_runs[pair];
        int& longest = m_longest[pair];
        // The longest stay grows by one at a time, so it equals kLasting once per pair.
        if (frames > longest && (longest = frames) == kLasting)
            m_onLasting(m_longest.size());
    }
}

std::string LabelCrossings::Lasting() const
{
    std::vector<std::string> found;
    for (const auto& [pair, frames] : m_longest) {
        if (frames >= kLasting)
            found.push_back(fmt::format("{} ({} frames)", pair, frames));
    }
    return fmt::format("{}", fmt::join(found, "; "));
}

std::function<bool()> LabelCrossings::NotingFor(std::chrono::steady_clock::duration wait)
{
    // Every call counts as a paint, and the object must outlive the returned function.
    return [this, until = std::chrono::steady_clock::now() + wait] {
        Note();
        return std::chrono::steady_clock::now() > until;
    };
}
