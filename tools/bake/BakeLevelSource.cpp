// The level source reader. Every count, size and number is checked before use; anything it does
// not understand is an error with the line it stands on, never a guess.
#include "BakeLevelSource.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// One map letter: the character that stands for it, the entity type it places, and the four
// variables that placement starts with. Any of the four can be replaced by an "at" line.
struct Letter {
    char c;
    int32_t type;
    int32_t vars[4];
};

// Map letters of the placements, with the variables a letter gives by default. A drone patrols
// 128 pixels and fires every 2 s; a robo shark passes every 6 s or so; powerups last 30 s.
const Letter LETTERS[] = {
    {'P', 0, {0, 0, 0, 0}},  {'G', 5, {0, 0, 0, 0}},  {'H', 24, {0, 0, 0, 0}}, {'F', 3, {0, 0, 0, 0}},
    {'T', 6, {0, 0, 0, 0}},  {'M', 8, {0, 0, 0, 0}},  {'N', 8, {1, 0, 0, 0}},  {'A', 9, {0, 0, 0, 0}},
    {'B', 10, {0, 0, 0, 0}}, {'E', 12, {0, 0, 0, 0}}, {'U', 13, {0, 0, 0, 0}}, {'D', 14, {0, 0, 0, 0}},
    {'R', 16, {6, 1, 0, 0}}, {'Q', 17, {128, 2, 0, 0}}, {'o', 18, {0, 0, 0, 0}}, {'O', 18, {1, 0, 0, 0}},
    {'r', 18, {2, 0, 0, 0}}, {'k', 18, {3, 0, 0, 0}}, {'1', 22, {0, 30, 0, 0}}, {'2', 22, {1, 30, 0, 0}},
    {'3', 22, {2, 30, 0, 0}}, {'4', 22, {3, 30, 0, 0}},
};

// Searches the table in order and returns a pointer into the static array, so the pointer never
// dangles. Letters are case-sensitive: 'o' and 'O' give type 18 with different first variables.
// Returns null for a character with no entry, which callers turn into an error.
const Letter* findLetter(char c)
{
    for (const Letter& l : LETTERS)
        if (l.c == c)
            return &l;
    return nullptr;
}

// A bird patrols from its start to the x 512 pixels to its right.
BakeLevelPlacement placementOf(const Letter& l, int32_t column, int32_t row)
{
    // The table's default variables are copied first. The type 10 case below then replaces only
    // the first variable, with a pixel x. For column 3 that is 3 * 64 + 32 + 512 = 736: the cell's
    // centre plus 512.
    BakeLevelPlacement p{l.type, column, row, {l.vars[0], l.vars[1], l.vars[2], l.vars[3]}};
    if (l.type == 10)
        p.vars[0] = column * 64 + 32 + 512;
    return p;
}

// A theme or mode is stored as its index in these arrays, so "snow" reads as 2 and "race" as 2.
const char* const THEMES[5] = {"reef", "sunset", "snow", "volcano", "alien"};
const char* const MODES[3] = {"action", "stunt", "race"};

// Strips blanks, tabs and carriage returns from both ends. Stripping '\r' lets a file saved with
// CRLF line ends read the same as one with plain newlines. An all-blank string gives an empty
// result, because the two ends meet.
std::string trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r'))
        --b;
    return s.substr(a, b - a);
}

// Splits only on blanks and tabs, so runs of them count as one separator. A string of only
// separators gives an empty list.
std::vector<std::string> words(const std::string& s)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t')
            ++j;
        if (j > i)
            out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Eleven characters is enough for "-2147483648". Longer words are refused before strtol runs. The
// range check then compares against lo and hi, which also keeps the value within int32_t.
bool toInt(const std::string& w, int32_t lo, int32_t hi, int32_t& out)
{
    if (w.empty() || w.size() > 11)
        return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(w.c_str(), &end, 10);
    // end pointing at anything but the terminator means trailing junk, as in "12x". errno catches
    // values that overflow long.
    if (errno || *end || v < lo || v > hi)
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

// Accepts seconds in (0, 3600]. The isfinite test refuses the "inf" and "nan" spellings that
// strtod would otherwise accept. Zero or a negative time is refused, which lets later checks treat
// 0 as "not given".
bool toSeconds(const std::string& w, double& out)
{
    if (w.empty() || w.size() > 16)
        return false;
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    if (*end || !std::isfinite(v) || v <= 0 || v > 3600)
        return false;
    out = v;
    return true;
}

// Returns -1 when no name matches, and callers test for a negative result.
int32_t indexOf(const char* const* names, int32_t count, const std::string& w)
{
    for (int32_t i = 0; i < count; ++i)
        if (w == names[i])
            return i;
    return -1;
}

bool titleCharOk(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '\'' ||
           c == '-' || c == '!';
}

// Holds references to the caller's name, output and error string, so it must not outlive
// bakeParseLevelSource's arguments. mapLines and placementLines run parallel to cells and
// placements and remember each one's source line, so check can report a line number for errors
// found only after the whole file is read.
class Reader {
public:
    Reader(const std::string& name, BakeLevelSource& out, std::string& error)
        : name(name), out(out), error(error)
    {
    }

    // Always returns false, so a caller can write "return fail(...)" to report and stop in one
    // step.
    bool fail(int line, const std::string& what)
    {
        error = name + ":" + std::to_string(line) + ": " + what;
        return false;
    }

    // Each key overwrites its field, so a repeated header line replaces the earlier one. The title
    // is checked against the raw value rather than the split words, so blanks inside it are kept.
    bool header(int line, const std::string& key, const std::string& value)
    {
        const std::vector<std::string> w = words(value);
        if (key == "title") {
            if (value.empty() || value.size() > 40)
                return fail(line, "title must have 1-40 characters");
            for (char c : value)
                if (!titleCharOk(c))
                    return fail(line, "title may hold letters, digits, blanks, ' - and ! only");
            out.title = value;
            return true;
        }
        if (key == "theme") {
            // The assignment happens inside the test, so a bad theme leaves -1 in out.theme.
            // Parsing stops at that point anyway.
            if (w.size() != 1 || (out.theme = indexOf(THEMES, 5, w[0])) < 0)
                return fail(line, "theme is one of reef, sunset, snow, volcano, alien");
            return true;
        }
        if (key == "mode") {
            if (w.size() != 1 || (out.mode = indexOf(MODES, 3, w[0])) < 0)
                return fail(line, "mode is one of action, stunt, race");
            return true;
        }
        if (key == "water") {
            if (w.size() != 1 || !toInt(w[0], 1, BAKE_LEVEL_MAX_CELLS, out.waterRow))
                return fail(line, "water is the row of the water surface, 1 or more");
            return true;
        }
        if (key == "medals") {
            if (w.size() != 3)
                return fail(line, "medals needs three scores: bronze silver gold");
            for (int i = 0; i < 3; ++i)
                if (!toInt(w[i], 1, 100000000, out.medalScores[i]))
                    return fail(line, "a medal score is a whole number from 1");
            // Scores must rise strictly: 100 200 300 passes, while 100 100 300 fails.
            if (!(out.medalScores[0] < out.medalScores[1] && out.medalScores[1] < out.medalScores[2]))
                return fail(line, "medal scores must rise from bronze to gold");
            return true;
        }
        if (key == "time") {
            if (w.size() != 1 || !toSeconds(w[0], out.timeLimit))
                return fail(line, "time is the time limit in seconds");
            return true;
        }
        if (key == "times") {
            if (w.size() != 3)
                return fail(line, "times needs three times: bronze silver gold");
            for (int i = 0; i < 3; ++i)
                if (!toSeconds(w[i], out.raceTimes[i]))
                    return fail(line, "a race time is a number of seconds");
            // Times must fall strictly, because a faster race earns a better medal: 90 75 60
            // passes.
            if (!(out.raceTimes[0] > out.raceTimes[1] && out.raceTimes[1] > out.raceTimes[2]))
                return fail(line, "race times must fall from bronze to gold");
            return true;
        }
        return fail(line, "unknown header \"" + key + "\"");
    }

    // A row is stored as terrain only. Letters and X become '.' in the stored row, so the cell
    // under a placement or the exit counts as open later. The first row sets the width that all
    // later rows must match.
    bool mapRow(int line, const std::string& row)
    {
        if (static_cast<int32_t>(out.cells.size()) >= BAKE_LEVEL_MAX_CELLS)
            return fail(line, "the map has too many rows");
        if (row.size() > static_cast<size_t>(BAKE_LEVEL_MAX_CELLS))
            return fail(line, "the map row is too long");
        if (!out.cells.empty() && row.size() != out.cells[0].size())
            return fail(line, "every map row must be as long as the first");
        std::string terrain(row.size(), '.');
        const int32_t r = static_cast<int32_t>(out.cells.size());
        for (size_t c = 0; c < row.size(); ++c) {
            const char ch = row[c];
            // '.' and every character with a terrain group are kept as they are. '#' is one of
            // them, which is why map lines are never cut at '#' the way header lines are.
            if (ch == '.' || bakeTerrainGroup(ch) > 0) {
                if (ch != '.')
                    terrain[c] = ch;
                continue;
            }
            // Only one exit is allowed. exitColumn stays -1 until an X is found.
            if (ch == 'X') {
                if (out.exitColumn >= 0)
                    return fail(line, "a second exit X");
                out.exitColumn = static_cast<int32_t>(c);
                out.exitRow = r;
                continue;
            }
            const Letter* l = findLetter(ch);
            if (!l)
                return fail(line, std::string("unknown map character '") + ch + "'");
            out.placements.push_back(placementOf(*l, static_cast<int32_t>(c), r));
            placementLines.push_back(line);
        }
        out.cells.push_back(terrain);
        mapLines.push_back(line);
        return true;
    }

    // The words are: "at", column, row, one letter, then up to four variables. The variables
    // overwrite the letter's defaults in order, so "at 5 3 Q 256" gives vars {256, 2, 0, 0}.
    bool at(int line, const std::vector<std::string>& w)
    {
        int32_t column = 0, row = 0;
        if (w.size() < 4 || w.size() > 8 || w[3].size() != 1 || !toInt(w[1], 0, BAKE_LEVEL_MAX_CELLS, column) ||
            !toInt(w[2], 0, BAKE_LEVEL_MAX_CELLS, row))
            return fail(line, "at needs: at <column> <row> <letter> [var1 .. var4]");
        const Letter* l = findLetter(w[3][0]);
        if (!l)
            return fail(line, "unknown placement letter '" + w[3] + "'");
        BakeLevelPlacement p = placementOf(*l, column, row);
        for (size_t i = 4; i < w.size(); ++i)
            if (!toInt(w[i], -1000000, 1000000, p.vars[i - 4]))
                return fail(line, "a variable is a whole number");
        out.placements.push_back(p);
        placementLines.push_back(line);
        return true;
    }

    // Runs once after the last line. Missing required headers are reported against that last line.
    // Stunt and race headers are recognised as absent by their zero defaults, since a parsed score
    // or time is never 0.
    bool check(int lastLine)
    {
        if (out.title.empty())
            return fail(lastLine, "no title");
        if (out.theme < 0)
            return fail(lastLine, "no theme");
        if (out.mode < 0)
            return fail(lastLine, "no mode");
        if (out.waterRow < 0)
            return fail(lastLine, "no water row");
        if (out.cells.empty())
            return fail(lastLine, "no map");
        // rows and columns are set here from the stored map, not from any header.
        out.rows = static_cast<int32_t>(out.cells.size());
        out.columns = static_cast<int32_t>(out.cells[0].size());
        if (out.columns < BAKE_LEVEL_MIN_COLUMNS || out.rows < BAKE_LEVEL_MIN_ROWS)
            return fail(mapLines[0], "the map must be at least 13 x 10 cells (800 x 600 pixels)");
        // The water row must leave at least one row below it. With 10 rows, row 8 passes and row 9
        // fails.
        if (out.waterRow >= out.rows - 1)
            return fail(lastLine, "the water row lies below the map");
        if (out.mode == 1 && out.medalScores[0] == 0)
            return fail(lastLine, "a stunt level needs medals and time");
        if (out.mode == 1 && out.timeLimit <= 0)
            return fail(lastLine, "a stunt level needs a time limit");
        if (out.mode == 2 && out.raceTimes[0] == 0)
            return fail(lastLine, "a race level needs times");
        // The last column and row lie outside the level interior, and must hold terrain.
        for (int32_t r = 0; r < out.rows; ++r)
            if (out.cells[r][out.columns - 1] == '.')
                return fail(mapLines[r], "the last column must be terrain");
        for (int32_t c = 0; c < out.columns; ++c)
            if (out.cells[out.rows - 1][c] == '.')
                return fail(mapLines[out.rows - 1], "the last row must be terrain");
        // Two materials side by side would eat each other's cells when auto-tiled.
        for (int32_t r = 0; r < out.rows; ++r)
            for (int32_t c = 0; c < out.columns; ++c) {
                // Compares all eight neighbours, including diagonals. The cell itself is in the
                // 3x3 window too, but it always matches its own group.
                const int32_t g = bakeTerrainGroup(out.cells[r][c]);
                if (g == 0)
                    continue;
                for (int32_t dr = -1; dr <= 1; ++dr)
                    for (int32_t dc = -1; dc <= 1; ++dc) {
                        const int32_t rr = r + dr, cc = c + dc;
                        if (rr < 0 || cc < 0 || rr >= out.rows || cc >= out.columns)
                            continue;
                        const int32_t h = bakeTerrainGroup(out.cells[rr][cc]);
                        if (h != 0 && h != g)
                            return fail(mapLines[r], "two terrain materials touch at column " + std::to_string(c));
                    }
            }
        // A single open cell between two terrain cells gets edge pieces from both sides that do
        // not meet: flat unoutlined edges and a square notch.
        for (int32_t r = 0; r < out.rows; ++r)
            for (int32_t c = 0; c < out.columns; ++c) {
                // Fails when an open cell has terrain on both sides across or both sides down. In
                // "#.#" the middle cell is refused, while "#..#" passes.
                if (out.cells[r][c] != '.')
                    continue;
                const bool across =
                    c > 0 && c + 1 < out.columns && out.cells[r][c - 1] != '.' && out.cells[r][c + 1] != '.';
                const bool down = r > 0 && r + 1 < out.rows && out.cells[r - 1][c] != '.' && out.cells[r + 1][c] != '.';
                if (across || down)
                    return fail(mapLines[r], "a one-cell gap at column " + std::to_string(c) + ": widen it or fill it");
            }
        int players = 0, golds = 0;
        for (size_t i = 0; i < out.placements.size(); ++i) {
            const BakeLevelPlacement& p = out.placements[i];
            // The last column and row are terrain, so a placement there or beyond is outside the
            // playable interior. Negative positions cannot reach this point, because "at" refuses
            // them.
            if (p.column >= out.columns - 1 || p.row >= out.rows - 1)
                return fail(placementLines[i], "a placement outside the level");
            // Map letters always stand on '.' because mapRow stores them that way. This test
            // mainly catches "at" lines aimed at terrain.
            if (out.cells[p.row][p.column] != '.')
                return fail(placementLines[i], "a placement inside terrain");
            // Adding the bool counts type 0 (P) and type 5 (G) placements.
            players += p.type == 0;
            golds += p.type == 5;
        }
        if (players != 1)
            return fail(lastLine, "a level needs exactly one player start P");
        if (out.mode == 0 && golds != 5)
            return fail(lastLine, "an action level needs exactly five gold dolphins G");
        if (out.mode == 0 && out.exitColumn < 0)
            return fail(lastLine, "an action level needs an exit X");
        return true;
    }

    std::vector<int> mapLines, placementLines;

private:
    const std::string& name;
    BakeLevelSource& out;
    std::string& error;
};

} // namespace

// Each terrain character maps to its own group from 1 to 5. Every other character, including '.',
// gives 0, which callers read as "not terrain".
int32_t bakeTerrainGroup(char c)
{
    switch (c) {
    case 's':
        return 1;
    case '#':
        return 2;
    case '=':
        return 3;
    case 'c':
        return 4;
    case 'C':
        return 5;
    default:
        return 0;
    }
}

// A three-part state machine runs from headers, to the map block after "map:", to "at" lines after
// "end". It never goes back, so a second "map:" after the map fails as a line that is not "at".
// Resetting out first means nothing from an earlier parse survives.
bool bakeParseLevelSource(const std::string& text, const std::string& name, BakeLevelSource& out,
                          std::string& error)
{
    out = BakeLevelSource();
    Reader reader(name, out, error);
    enum { HEADER, MAP, AFTER } part = HEADER;
    int line = 0;
    size_t pos = 0;
    if (text.size() > 4 * 1024 * 1024)
        return reader.fail(0, "the file is too large");
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos)
            nl = text.size();
        std::string raw = text.substr(pos, nl - pos);
        // Moving past the newline ends the loop exactly at the text's end. A trailing newline
        // therefore adds no empty last line.
        pos = nl + 1;
        ++line;
        // An embedded NUL would cut the line short when read through c_str by strtol or strtod.
        if (raw.find('\0') != std::string::npos)
            return reader.fail(line, "a NUL character");
        // Map lines are only trimmed, with no '#' comment stripping and no skipping of empty
        // lines, because '#' is terrain and a blank line would break the rectangle.
        if (part == MAP) {
            const std::string row = trim(raw);
            if (row == "end")
                part = AFTER;
            else if (row.empty())
                return reader.fail(line, "an empty line inside the map");
            else if (!reader.mapRow(line, row))
                return false;
            continue;
        }
        // Outside the map, everything from '#' onward is a comment, and lines that are blank after
        // that are skipped.
        const size_t hash = raw.find('#');
        const std::string body = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (body.empty())
            continue;
        if (part == HEADER && body == "map:") {
            if (!out.cells.empty())
                return reader.fail(line, "a second map");
            part = MAP;
            continue;
        }
        if (part == AFTER) {
            const std::vector<std::string> w = words(body);
            // A non-empty trimmed body always yields at least one word, so w[0] exists.
            if (w[0] != "at")
                return reader.fail(line, "after the map only \"at\" lines may follow");
            if (!reader.at(line, w))
                return false;
            continue;
        }
        // Only the first colon splits, so later colons stay in the value.
        const size_t colon = body.find(':');
        if (colon == std::string::npos)
            return reader.fail(line, "expected \"key: value\"");
        if (!reader.header(line, trim(body.substr(0, colon)), trim(body.substr(colon + 1))))
            return false;
    }
    if (part == MAP)
        return reader.fail(line, "the map has no \"end\"");
    // The map must be closed by "end" before the whole-file checks run, and those checks use the
    // last line number read.
    return reader.check(line);
}
