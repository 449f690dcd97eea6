// Build-time tool: turns a hex bitmap font (lines "XXXX:" followed by 32 or 64 hex digits) into the
// glyph table compiled into the program. It keeps printable ASCII, the full-width forms and every
// character inside a string literal of the given sources; one of those missing from the font fails.
// The four arrows, ∥ and △ come from a 16-dot JIS X 0208 font in BDF instead, which draws them full
// width as the screen texts mean them; the hex font's are 8 pixels wide, centred in their 16-pixel cells.
//   glyphs_from_hex FONT.hex ARROWS.bdf OUT.cpp SOURCE...
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

char32_t decode(const std::string& s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
    char32_t v = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    ++i;
    for (; extra > 0 && i < s.size(); --extra, ++i) v = (v << 6) | (b(i) & 0x3F);
    return v;
}

// Characters inside "..." literals, outside // and /* */ comments.
void literal_chars(const std::string& text, std::set<char32_t>& out) {
    bool in_string = false, line_comment = false, block_comment = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (line_comment) {
            line_comment = c != '\n';
            ++i;
        } else if (block_comment) {
            if (text.compare(i, 2, "*/") == 0) block_comment = false, ++i;
            ++i;
        } else if (in_string) {
            if (c == '\\') {
                i += 2;
            } else if (c == '"') {
                in_string = false;
                ++i;
            } else {
                out.insert(decode(text, i));
            }
        } else if (text.compare(i, 2, "//") == 0) {
            line_comment = true;
        } else if (text.compare(i, 2, "/*") == 0) {
            block_comment = true;
            i += 2;
        } else if (c == '\'') {  // a character literal
            for (++i; i < text.size() && text[i] != '\''; ++i) i += text[i] == '\\';
            ++i;
        } else {
            in_string = c == '"';
            ++i;
        }
    }
}

// The JIS X 0208 codes of the full-width symbols (the arrows: row 2, cells 10 to 13; ∥: row 1, cell
// 34; △: row 2, cell 4) and their characters.
constexpr std::pair<unsigned, char32_t> jis_arrows[] = {{0x222A, U'→'}, {0x222B, U'←'}, {0x222C, U'↑'},
                                                        {0x222D, U'↓'}, {0x2142, U'∥'}, {0x2224, U'△'}};

// Reads the arrows of a BDF font whose ENCODING is the JIS code, as 64 hex digits each. Only glyphs
// that fill the whole 16x16 cell of a 16-dot font (BBX 16 16 0 -2) are taken.
bool read_arrows(std::istream& bdf, std::map<char32_t, std::string>& out) {
    char32_t current = 0;
    bool whole_cell = false;
    int rows = -1;
    std::string bits;
    for (std::string line; std::getline(bdf, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "ENCODING") {
            unsigned code = 0;
            words >> code;
            current = 0;
            for (const auto& [jis, ch] : jis_arrows)
                if (jis == code) current = ch;
        } else if (word == "BBX") {
            int w = 0, h = 0, x = 0, y = 0;
            words >> w >> h >> x >> y;
            whole_cell = w == 16 && h == 16 && x == 0 && y == -2;
        } else if (word == "BITMAP" && current) {
            if (!whole_cell) return false;
            rows = 0;
            bits.clear();
        } else if (word == "ENDCHAR") {
            if (current && rows == 16) out[current] = bits;
            current = 0;
            rows = -1;
        } else if (rows >= 0 && rows < 16 && word.size() == 4) {
            bits += word;
            ++rows;
        }
    }
    for (const auto& arrow : jis_arrows)
        if (!out.count(arrow.second)) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: glyphs_from_hex FONT.hex ARROWS.bdf OUT.cpp SOURCE...\n";
        return 2;
    }
    std::set<char32_t> wanted, required;
    for (char32_t c = 0x20; c < 0x7F; ++c) wanted.insert(c);
    for (char32_t c = 0xFF01; c <= 0xFF5E; ++c) wanted.insert(c);
    for (int k = 4; k < argc; ++k) {
        std::ifstream in(argv[k], std::ios::binary);
        if (!in) {
            std::cerr << "glyphs_from_hex: cannot read " << argv[k] << "\n";
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        literal_chars(text.str(), required);
    }
    wanted.insert(required.begin(), required.end());

    std::ifstream font(argv[1]);
    if (!font) {
        std::cerr << "glyphs_from_hex: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::map<char32_t, std::string> found;
    for (std::string line; std::getline(font, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const char32_t code = static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
        std::string bits = line.substr(colon + 1);
        while (!bits.empty() && (bits.back() == '\r' || bits.back() == ' ')) bits.pop_back();
        if (wanted.count(code) && (bits.size() == 32 || bits.size() == 64)) found[code] = bits;
    }
    std::ifstream bdf(argv[2]);
    std::map<char32_t, std::string> arrows;
    if (!bdf || !read_arrows(bdf, arrows)) {
        std::cerr << "glyphs_from_hex: no 16x16 arrows in " << argv[2] << "\n";
        return 1;
    }
    for (const auto& [code, bits] : arrows) found[code] = bits;
    int missing = 0;
    for (const char32_t c : required) {
        if (c >= 0x20 && !found.count(c)) {
            std::fprintf(stderr, "glyphs_from_hex: no glyph for U+%04X\n", static_cast<unsigned>(c));
            ++missing;
        }
    }
    if (missing) return 1;

    std::ofstream out(argv[3]);
    out << "// Generated by glyphs_from_hex; do not edit.\n#include <span>\n\n#include \"font.h\"\n\n"
           "namespace {\nconstexpr Glyph glyphs[] = {\n";
    for (const auto& [code, bits] : found) {
        const bool wide = bits.size() == 64;
        out << "    {0x" << std::hex << static_cast<unsigned>(code) << ", " << std::dec << (wide ? 16 : 8) << ", {{";
        for (int row = 0; row < 16; ++row) {
            unsigned v = wide ? std::stoul(bits.substr(row * 4, 4), nullptr, 16)
                              : std::stoul(bits.substr(row * 2, 2), nullptr, 16) << 8;
            out << (row ? ", " : "") << "0x" << std::hex << v << std::dec;
        }
        out << "}}},\n";
    }
    out << "};\n}  // namespace\n\nstd::span<const Glyph> font_glyphs() { return glyphs; }\n";
    return out ? 0 : 1;
}
