// Advances the actions of all nodes. Internal to the host: use Node::RunAction. Engine thread only.
#pragma once

#include "host/scene/Action.h"

#include <memory>

namespace host {

class ActionRunner {
public:
    static ActionRunner& Get();

    void Start(Node& node, Action& action, int tag);
    /// No tag means all of the node's actions.
    void Stop(const Node& node, std::optional<int> tag);
    int Count(const Node& node, std::optional<int> tag) const;
    void Update(float seconds);
    void Clear();

private:
    struct Run {
        Action::Target target;
        ActionPtr action;
        int tag;

        bool Matches(const Node& node, std::optional<int> wanted) const
        {
            return target.node == &node && (!wanted || tag == *wanted);
        }
    };

    void Sweep();

    std::vector<std::unique_ptr<Run>> m_runs;
    bool m_updating = false;
};

} // namespace host
