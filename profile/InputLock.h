#pragma once
// The input lock: taps that start something animated return at once while it is set (no frame step of its own).

class InputLock {
public:
    static inline bool IsSomethingActive = false;
};
