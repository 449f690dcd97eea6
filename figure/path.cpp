#include "path.h"

#include <utility>

#include "font.h"
#include "moves.h"

namespace {

constexpr std::string_view letters = "abcdefghijklmnop";
// Per vertex: up, left, down, right.
constexpr int directions[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

}  // namespace

char path_step(int vertex, int dx, int dy) {
    if (vertex < 0 || vertex > 3) return 0;
    for (int d = 0; d < 4; ++d)
        if (directions[d][0] == dx && directions[d][1] == dy) return letters[static_cast<std::size_t>(4 * vertex + d)];
    return 0;
}

bool step_move(char step, int& vertex, int& dx, int& dy) {
    const auto at = letters.find(step);
    if (at == std::string_view::npos) return false;
    vertex = static_cast<int>(at / 4);
    dx = directions[at % 4][0];
    dy = directions[at % 4][1];
    return true;
}

char step_of_key(std::string_view key) {
    for (int v = 0; v < 4; ++v)
        for (const auto& d : directions)
            if (const char32_t k = move_key(v, d[0], d[1]); k && utf8_of(k) == key) return path_step(v, d[0], d[1]);
    return 0;
}

char32_t key_of_step(char step) {
    int vertex = 0, dx = 0, dy = 0;
    return step_move(step, vertex, dx, dy) ? move_key(vertex, dx, dy) : 0;
}

namespace {

// The number the digits text[from, to) write (every count a path holds fits).
std::size_t number(const std::string& text, std::size_t from, std::size_t to) {
    std::size_t n = 0;
    for (std::size_t i = from; i < to; ++i) n = 10 * n + static_cast<std::size_t>(text[i] - '0');
    return n;
}

// The count written before the run ending at the text's last letter: its digits' place and the count
// (1 where there are none).
std::size_t last_count(const std::string& text, std::size_t& count) {
    std::size_t at = text.size() - 1;
    while (at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9') --at;
    count = at + 1 < text.size() ? number(text, at, text.size() - 1) : 1;
    return at;
}

}  // namespace

Path path_from(const std::array<Point, 4>& start, std::string steps) {
    Path p{start, std::move(steps), ""};
    p.text = path_text(p.steps);
    return p;
}

void record_step(Path& p, char step, float step_size) {
    if (!p.steps.empty() && p.steps.back() == step) {
        std::size_t count = 1;
        const std::size_t at = last_count(p.text, count);
        p.text.replace(at, p.text.size() - 1 - at, std::to_string(count + 1));
    } else {
        p.text.push_back(step);
    }
    p.steps.push_back(step);
    if (p.steps.size() <= path_limit) return;
    int vertex = 0, dx = 0, dy = 0;
    if (step_move(p.steps.front(), vertex, dx, dy)) {
        p.start[static_cast<std::size_t>(vertex)].x += static_cast<float>(dx) * step_size;
        p.start[static_cast<std::size_t>(vertex)].y += static_cast<float>(dy) * step_size;
    }
    p.steps.erase(0, 1);
    // The first run loses a step: its count goes down by one, to none at one, or the run goes.
    std::size_t digits = 0;
    while (p.text[digits] >= '0' && p.text[digits] <= '9') ++digits;
    if (digits == 0) {
        p.text.erase(0, 1);
    } else {
        const std::size_t count = number(p.text, 0, digits) - 1;
        p.text.replace(0, digits, count > 1 ? std::to_string(count) : "");
    }
}

std::string path_text(std::string_view steps) {
    std::string out;
    for (std::size_t i = 0; i < steps.size();) {
        std::size_t run = 1;
        while (i + run < steps.size() && steps[i + run] == steps[i]) ++run;
        if (run > 1) out += std::to_string(run);
        out += steps[i];
        i += run;
    }
    return out;
}

bool read_path(std::string_view text, std::string& steps) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t count = 1;
        if (text[i] >= '0' && text[i] <= '9') {
            if (text[i] == '0') return false;
            count = 0;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                count = count * 10 + static_cast<std::size_t>(text[i] - '0');
                if (count > path_limit) return false;
                ++i;
            }
            if (count < 2 || i == text.size()) return false;
        }
        if (letters.find(text[i]) == std::string_view::npos) return false;
        if (out.size() + count > path_limit) return false;
        out.append(count, text[i]);
        ++i;
    }
    steps = std::move(out);
    return true;
}
