// The lesson's aids, each turned on and off by its key, and their letters as links and the page name them.
#pragma once

#include <string>
#include <string_view>

// All off, the figure is drawn as ever.
struct Aids {
    bool diagonals = false;  // T: the diagonals AC and BD
    bool measures = false;   // S: lengths, areas and the shape named, in row 24
    bool bright = false;     // L: colours for bright rooms
    bool marks = false;      // M: ticks of equal and arrowheads of parallel sides
    int proof = 0;           // P: the proof's step shown, 1 to proof_steps, or 0 when off
};

// Turns the aid of an aid key (T, S, L or M, either case) on or off, or takes the proof (P) to its
// next step, off after the last; false for every other key.
bool toggle_aid(Aids& aids, std::string_view key);
// The keys of the aids that are on, in the order T, S, L, M, P, the proof's with its step: "TS" for
// the diagonals and the measures, "MP2" for the marks and the proof's second step.
std::string aid_letters(const Aids& aids);
// The keys of every aid, in that order, without a step.
std::string all_aid_letters();
// The letter of the aid that goes by steps, the proof (proof_steps of them).
constexpr char stepped_aid_letter = 'P';
// The aids whose keys are among the letters (upper case), all others off; P takes the step after it
// (1 where none, or one out of range, is given).
Aids aids_of(std::string_view letters);
