// Keys waiting to be read, first in, first out.
#pragma once

#include <array>
#include <cstddef>

// Holds 256 keys; when full, the newest is dropped, so what is read is always the oldest keys in order.
// Each key says whether it is a repeat of a held key, as the keyboard makes them.
struct KeyQueue {
    static constexpr std::size_t capacity = 256;
    struct Entry {
        char32_t key;
        bool repeat;
    };
    std::array<Entry, capacity> ring{};
    std::size_t head = 0;
    std::size_t count = 0;
    // Repeats are dropped as they arrive until a fresh press comes: set once a held key has answered
    // a question, so that holding it on answers nothing more.
    bool drop_repeats = false;
};

void push_key(KeyQueue& q, char32_t key, bool repeat = false);
bool pop_key(KeyQueue& q, char32_t& key);
bool pop_key(KeyQueue& q, char32_t& key, bool& repeat);
// Removes the repeats waiting in the queue and drops those that follow, until a fresh press.
void drop_repeats(KeyQueue& q);
