/*
 * Writes a line over its room, padding with spaces so that the last text is covered.
 */
#include "rows.h"

#include "font.h"
#include "screen.h"

void write_row(Screen& s, int row, std::string line, int room) {
    // The line must take no more than room columns, or the count turns negative before the cast.
    // It counts columns, not bytes: a full-width character takes two.
    line.append(static_cast<std::size_t>(room - columns_of(line)), ' ');
    check_events(s);
    locate(s, 0, row);
    check_events(s);
    print_text(s, line);
}
