#include "key_queue.h"

void push_key(KeyQueue& q, char32_t key) {
    if (q.count == KeyQueue::capacity) return;
    q.ring[(q.head + q.count) % KeyQueue::capacity] = key;
    ++q.count;
}

bool pop_key(KeyQueue& q, char32_t& key) {
    if (q.count == 0) return false;
    key = q.ring[q.head];
    q.head = (q.head + 1) % KeyQueue::capacity;
    --q.count;
    return true;
}
