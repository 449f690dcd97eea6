// The channel to a page: what the program tells a page of itself, and the pictures of its own a page
// may ask it for. The screen knows neither: reports are named texts it only carries, as drag.h
// carries points, and a picture of the program's is made by a function the program registers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "compose.h"

struct Screen;

// Each report is its topic's latest text. A back end that shows a page forwards a topic when its text
// differs from the one it last forwarded (a topic never forwarded counts as empty), in the order the
// topics were first reported.
struct Reports {
    struct Topic {
        std::string name, text, told;
    };
    std::vector<Topic> topics;
};

// Replaces the topic's text.
void report(Screen& s, std::string_view topic, std::string text);

// The topic's latest text; empty where it was never reported.
std::string_view reported_text(const Screen& s, std::string_view topic);

// Calls tell(topic, text) for every topic whose text changed since it was last told, and marks it told.
void tell_reports(Screen& s, const std::function<void(const std::string& topic, const std::string& text)>& tell);

// A picture the program makes when a page asks for it by name, with the page's words for it.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // width x height in the format asked for; empty for none
    std::string words;                  // the program's words for the page about it
};
using PictureMaker = std::function<Picture(std::string_view name, std::string_view words, const PixelFormat& f)>;

// Lets a page ask the program for pictures of its own.
void set_picture_maker(Screen& s, PictureMaker maker);
// The picture the program makes for the name; none where it makes no such picture.
Picture make_picture(const Screen& s, std::string_view name, std::string_view words, const PixelFormat& f);
