// Erasing from a list whose elements own callbacks.
#pragma once

#include <vector>

namespace host {

/// Like std::erase_if, but destroys the elements only once the list is whole again: what a callback has captured may
/// come back to the list from its destructor.
template <class T, class Predicate>
void EraseSafely(std::vector<T>& list, Predicate isDoomed)
{
    std::vector<T> doomed;
    size_t kept = 0;
    for (T& element : list) {
        if (isDoomed(element))
            doomed.push_back(std::move(element));
        else
            std::swap(list[kept++], element);
    }
    list.resize(kept);
}

} // namespace host
