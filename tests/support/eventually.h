// Waiting in a test for a condition, not for a time: polls until it holds
// or the deadline (generous, for a busy machine) has passed.
#pragma once
#include <chrono>
#include <functional>
#include <thread>

inline bool eventually(const std::function<bool()>& holds, double seconds = 30) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (holds()) return true;
        if (std::chrono::steady_clock::now() > deadline) return holds();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
