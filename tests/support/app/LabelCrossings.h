/// Watches the labels that the client prints over the world, paint by paint, for those that lie on each other for a
/// while: lines cross for a moment as their creatures pass each other, and only a stay counts. The lines of one
/// creature are laid out together a line apart and are not compared; the damage numbers rise through the lines over
/// their creature, and so through whatever stands over it, and are only counted. Engine thread only.
#pragma once

#include "scene/draw/WorldText.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>

class LabelCrossings {
public:
    /// Whether a pair of labels of two owners may not lie on each other.
    using Watched = std::function<bool(const WorldText::ShownLabel&, const WorldText::ShownLabel&)>;
    /// Frames of the client's clock, a second and a half.
    static constexpr int kLasting = 90;

    /// `onLasting` is called with a count of the pairs found so far when a pair has stayed for kLasting paints.
    LabelCrossings(Watched watched, std::function<void(size_t)> onLasting)
        : m_watched(std::move(watched)), m_onLasting(std::move(onLasting))
    {
    }

    /// Notes the watched pairs of the last paint whose boxes share some area.
    void Note();
    /// For a wait of the fixture's: notes each paint, and is done once the wall clock has run that long, so that what
    /// a fight leaves lies still a while under the watch.
    std::function<bool()> NotingFor(std::chrono::steady_clock::duration wait);
    /// The pairs that lay on each other for kLasting paints or more, with the paints of their longest stay; empty when
    /// there were none.
    std::string Lasting() const;
    int DamageNumbers() const { return m_nDamageNumbers; }

    static bool IsDamageNumber(std::string_view text);
    /// What a label is, for the messages: a creature's line by his name, or the text itself.
    static std::string Describe(const WorldText::ShownLabel& label);

private:
    Watched m_watched;
    std::function<void(size_t)> m_onLasting;
    std::map<std::string, int> m_runs;
    std::map<std::string, int> m_longest;
    int m_nDamageNumbers = 0;
};
