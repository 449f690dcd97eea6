/*
 * Switches the learner's aids by key and turns their state into letters and back. Four aids are
 * plain on and off, while the proof counts through its steps. aid_letters writes the form aids_of
 * reads, so a state survives the round trip.
 */
#include "aids.h"

#include "proof.h"

// Takes either case, and returns false with nothing changed for a key that is no aid's.
bool toggle_aid(Aids& aids, std::string_view key) {
    if (key.size() != 1) return false;
    switch (key[0]) {
        case 'T':
        case 't': aids.diagonals = !aids.diagonals; return true;
        case 'S':
        case 's': aids.measures = !aids.measures; return true;
        case 'L':
        case 'l': aids.bright = !aids.bright; return true;
        case 'M':
        case 'm': aids.marks = !aids.marks; return true;
        case 'P':
        // Runs 0, 1, up to proof_steps and then back to 0, which is off.
        case 'p': aids.proof = (aids.proof + 1) % (proof_steps + 1); return true;
        default: return false;
    }
}

std::string aid_letters(const Aids& aids) {
    std::string out;
    if (aids.diagonals) out += 'T';
    if (aids.measures) out += 'S';
    if (aids.bright) out += 'L';
    if (aids.marks) out += 'M';
    // One character holds the step, so proof_steps must not pass 9.
    if (aids.proof) out += {stepped_aid_letter, static_cast<char>('0' + aids.proof)};
    return out;
}

std::string all_aid_letters() { return "TSLMP"; }

Aids aids_of(std::string_view letters) {
    Aids out;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const char k = letters[i];
        if (k == stepped_aid_letter) {
            const char next = i + 1 < letters.size() ? letters[i + 1] : '\0';
            // A missing or out-of-range digit means step 1. The digit is not skipped: the next
            // turn finds no capital letter and passes over it.
            out.proof = next >= '1' && next <= '0' + proof_steps ? next - '0' : 1;
            continue;
        }
        // Each letter toggles a fresh Aids that is then merged in, so "TT" leaves the diagonals
        // on, where toggling out twice would switch them off.
        Aids one;
        // toggle_aid also accepts small letters, so the range check is what limits this text to
        // capitals.
        if (k < 'A' || k > 'Z' || !toggle_aid(one, std::string_view(&k, 1))) continue;
        out.diagonals = out.diagonals || one.diagonals;
        out.measures = out.measures || one.measures;
        out.bright = out.bright || one.bright;
        out.marks = out.marks || one.marks;
    }
    return out;
}
