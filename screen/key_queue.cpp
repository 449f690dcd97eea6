#include "key_queue.h"

void push_key(KeyQueue& q, char32_t key, bool repeat) {
    if (repeat && q.drop_repeats) return;
    if (!repeat) q.drop_repeats = false;
    if (q.count == KeyQueue::capacity) return;
    q.ring[(q.head + q.count) % KeyQueue::capacity] = {key, repeat};
    ++q.count;
}

bool pop_key(KeyQueue& q, char32_t& key, bool& repeat) {
    if (q.count == 0) return false;
    key = q.ring[q.head].key;
    repeat = q.ring[q.head].repeat;
    q.head = (q.head + 1) % KeyQueue::capacity;
    --q.count;
    return true;
}

bool pop_key(KeyQueue& q, char32_t& key) {
    bool repeat;
    return pop_key(q, key, repeat);
}

void drop_repeats(KeyQueue& q) {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < q.count; ++k) {
        const KeyQueue::Entry e = q.ring[(q.head + k) % KeyQueue::capacity];
        if (!e.repeat) q.ring[(q.head + kept++) % KeyQueue::capacity] = e;
    }
    q.count = kept;
    q.drop_repeats = kept == 0;  // a fresh press already waiting has ended the hold
}
