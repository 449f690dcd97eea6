// Keys waiting to be read, first in, first out.
#pragma once

#include <array>
#include <cstddef>

// Holds 256 keys; when full, the newest is dropped, so what is read is always the oldest keys in order.
struct KeyQueue {
    static constexpr std::size_t capacity = 256;
    std::array<char32_t, capacity> ring{};
    std::size_t head = 0;
    std::size_t count = 0;
};

void push_key(KeyQueue& q, char32_t key);
bool pop_key(KeyQueue& q, char32_t& key);
