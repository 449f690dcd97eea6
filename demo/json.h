// A JSON writer for what the program tells a page: objects written field by field, strings escaped,
// lists of points. Nothing here reads JSON.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "plane.h"

// A string as JSON: quotes and backslashes escaped, control characters as \u00XX.
inline std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += "0123456789abcdef"[c >> 4];
            out += "0123456789abcdef"[c & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A JSON object written field by field: {"name":value,...}.
struct Json {
    std::string text = "{";
    Json& with_raw(std::string_view name, std::string_view value) {
        text.append(text.size() > 1 ? ",\"" : "\"").append(name).append("\":").append(value);
        return *this;
    }
    Json& with_number(std::string_view name, long long n) { return with_raw(name, std::to_string(n)); }
    Json& with_string(std::string_view name, std::string_view value) { return with_raw(name, json_string(value)); }
    Json& with_bool(std::string_view name, bool b) { return with_raw(name, b ? "true" : "false"); }
    std::string closed() const { return text + "}"; }
};

// A list written item by item: [a,b,...], each item already JSON.
template <typename Range, typename Item>
std::string json_list(const Range& items, Item item) {
    std::string out = "[";
    for (const auto& i : items) out.append(out.size() > 1 ? "," : "").append(item(i));
    return out + "]";
}

// A coordinate far off (keys go anywhere) is told as far, past what a link holds, never as an overflow.
inline long long json_coordinate(float c) {
    return std::isfinite(c) ? static_cast<long long>(std::clamp(c, -1e9f, 1e9f)) : 1000000000LL;
}

// Points as [[x, y], ...], each coordinate a whole number.
inline std::string json_points(std::span<const Point> points) {
    std::string out = "[";
    for (const Point& p : points)
        out.append(out.size() > 1 ? ",[" : "[")
            .append(std::to_string(json_coordinate(p.x)))
            .append(",")
            .append(std::to_string(json_coordinate(p.y)))
            .append("]");
    return out + "]";
}
