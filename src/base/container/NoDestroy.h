// Holds a process-wide object that is never destroyed, so that other globals may still use it while they are.
#pragma once

template <class T>
union NoDestroy {
    constexpr NoDestroy() : value() {}
    ~NoDestroy() {}

    T value;
};
