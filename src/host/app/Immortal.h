// Storage for the host's singletons. They are never destroyed, because nodes and textures that are globals still
// call them while the program exits.
#pragma once

namespace host {

template <class T>
union Immortal {
    Immortal() : value() {}
    ~Immortal() {}

    T value;
};

} // namespace host
