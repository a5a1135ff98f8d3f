/*
 * Interprets short drawing texts: letters that move the pen, set its colour or turn angle, or
 * paint an area. run reads a text from left to right and carries out each command at once, passing
 * moves to move, which turns them, draws the line and updates the pen. The pen belongs to the
 * screen, so place, colour and angle carry over from one text to the next. A malformed text throws
 * InternalError, and whatever stood before the bad command has already been drawn.
 */
#include "pictures/draw_macro.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "core/errors.h"

namespace crewdesk {

namespace {

constexpr int largestNumber = 32767;

[[noreturn]] void malformed(std::string_view text, std::size_t at, std::string_view why) {
    throw InternalError("drawing text \"" + std::string(text) + "\" at " + std::to_string(at) +
                        ": " + std::string(why));
}

struct Displacement {
    int dx;
    int dy;
};

// Diagonal letters step on both axes, so "e3" goes 3 right and 3 up, not a length of 3. For any
// other letter unit is left as it was.
bool moveDirection(char letter, Displacement& unit) {
    switch (letter) {
        case 'u':
            unit = {0, -1};
            return true;
        case 'd':
            unit = {0, 1};
            return true;
        case 'l':
            unit = {-1, 0};
            return true;
        case 'r':
            unit = {1, 0};
            return true;
        case 'e':
            unit = {1, -1};
            return true;
        case 'f':
            unit = {1, 1};
            return true;
        case 'g':
            unit = {-1, 1};
            return true;
        case 'h':
            unit = {-1, -1};
            return true;
        default:
            return false;
    }
}

// Reads the decimal number at text[at]; a ";" right after it is consumed with it.
class NumberReader {
  public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    int read(std::size_t& at) const {
        const std::size_t start = at;
        long value = 0;
        while (at < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at])) != 0) {
            value = value * 10 + (text_[at] - '0');
            // Checked after each digit, so value cannot overflow however long the run of digits
            // is.
            if (value > largestNumber) {
                malformed(text_, start, "number too large");
            }
            ++at;
        }
        if (at == start) {
            // There is no sign to read: "-" ends up here, and direction comes from the letter
            // alone.
            malformed(text_, start, "number expected");
        }
        if (at < text_.size() && text_[at] == ';') {
            ++at;
        }
        return static_cast<int>(value);
    }

  private:
    std::string_view text_;
};

int colourArgument(std::string_view text, std::size_t& at, const NumberReader& numbers) {
    const std::size_t start = at;
    const int colour = numbers.read(at);
    if (colour > 15) {
        malformed(text, start, "colour outside 0..15");
    }
    return colour;
}

}  // namespace

void DrawMacro::placePen(int x, int y) {
    Pen& pen = screen_.pen();
    pen.x = x;
    pen.y = y;
    // 128 of 256 is the middle of the pixel. Starting there makes the rounding down in move act as
    // rounding to the nearest pixel.
    pen.fractionX = 128;
    pen.fractionY = 128;
}

void DrawMacro::move(int dx, int dy, bool draw, bool returnAfter) {
    Pen& pen = screen_.pen();
    int newX = pen.x;
    int newY = pen.y;
    int newFractionX = pen.fractionX;
    int newFractionY = pen.fractionY;
    if (pen.turnAngle == 0) {
        // Whole-pixel moves leave the fractions alone, so what turned strokes have gathered is
        // kept.
        newX += dx;
        newY += dy;
    } else {
        // Counter-clockwise on a screen whose y grows downwards; the result is kept
        // to 1/256 pixel so that long runs of turned strokes do not drift.
        const double angle = pen.turnAngle * std::numbers::pi / 180.0;
        // At 90 degrees "d1" has dx 0 and dy 1, which gives turnedX 1 and turnedY 0: down becomes
        // right. For "d8" at 342 degrees from x 100 with fraction 128, the sum is 25600 + 128 -
        // 633 = 25095, so the new x is 98 and the fraction 7.
        const double turnedX = dx * std::cos(angle) + dy * std::sin(angle);
        const double turnedY = dy * std::cos(angle) - dx * std::sin(angle);
        const long exactX =
            static_cast<long>(pen.x) * 256 + pen.fractionX + std::lround(turnedX * 256);
        const long exactY =
            static_cast<long>(pen.y) * 256 + pen.fractionY + std::lround(turnedY * 256);
        // Plain division rounds towards zero. For -1 it would give pixel 0 and fraction -1;
        // rounding down gives pixel -1 and fraction 255, so fractions stay within 0..255 left of
        // or above the screen's origin too.
        const auto floorDiv = [](long value) {
            return value >= 0 ? value / 256 : -((-value + 255) / 256);
        };
        newX = static_cast<int>(floorDiv(exactX));
        newY = static_cast<int>(floorDiv(exactY));
        newFractionX = static_cast<int>(exactX - static_cast<long>(newX) * 256);
        newFractionY = static_cast<int>(exactY - static_cast<long>(newY) * 256);
    }
    if (draw) {
        screen_.drawLine(pen.x, pen.y, newX, newY, pen.colour);
    }
    // With the "n" prefix the line is drawn but the pen stays, fractions included: "nu2d2" draws
    // up 2 and then down 2 from the same pixel.
    if (!returnAfter) {
        pen.x = newX;
        pen.y = newY;
        pen.fractionX = newFractionX;
        pen.fractionY = newFractionY;
    }
}

void DrawMacro::run(std::string_view text) {
    const NumberReader numbers(text);
    Pen& pen = screen_.pen();
    bool noDraw = false;
    bool noUpdate = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t commandAt = at;
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
        ++at;
        Displacement unit{};
        if (moveDirection(letter, unit)) {
            const int distance = numbers.read(at);
            move(unit.dx * distance, unit.dy * distance, !noDraw, noUpdate);
            // Both prefixes hold for one move only, unlike colour and turn angle, which last until
            // they are set again.
            noDraw = false;
            noUpdate = false;
            continue;
        }
        if (noDraw || noUpdate) {
            // "b" and "n" may be combined in either order before a move. Anything else after a
            // prefix is refused, even a ";".
            if (letter != 'b' && letter != 'n') {
                malformed(text, commandAt, "a prefix must stand before a move");
            }
        }
        switch (letter) {
            case 'b':
                noDraw = true;
                break;
            case 'n':
                noUpdate = true;
                break;
            case 'c':
                pen.colour = colourArgument(text, at, numbers);
                break;
            case 't': {
                if (at >= text.size() ||
                    std::tolower(static_cast<unsigned char>(text[at])) != 'a') {
                    malformed(text, commandAt, "\"t\" must be followed by \"a\"");
                }
                ++at;
                const std::size_t angleAt = at;
                const int angle = numbers.read(at);
                if (angle > 360) {
                    malformed(text, angleAt, "turn angle above 360");
                }
                // An angle of 0 brings back the whole-pixel path in move; 360 points the same way
                // but still goes through the turned arithmetic.
                pen.turnAngle = angle;
                break;
            }
            case 'p': {
                const int fill = colourArgument(text, at, numbers);
                if (at >= text.size() || text[at] != ',') {
                    malformed(text, at, "comma expected after the fill colour");
                }
                ++at;
                const int border = colourArgument(text, at, numbers);
                // Fills from the pen's own pixel, so texts first step inside the shape with a "b"
                // move, as in "bd2p14,14".
                screen_.paint(pen.x, pen.y, fill, border);
                break;
            }
            case ';':
                break;
            default:
                malformed(text, commandAt, "unknown command");
        }
    }
    // The prefixes are local to this call, so one at the end of a text could not reach the first
    // move of the next.
    if (noDraw || noUpdate) {
        malformed(text, text.size(), "a prefix must stand before a move");
    }
}

}  // namespace crewdesk
