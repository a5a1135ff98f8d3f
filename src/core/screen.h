#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/palette.h"

namespace crewdesk {

inline constexpr int pageWidth = 640;
inline constexpr int pageHeight = 480;
inline constexpr int textRows = 30;
inline constexpr int textColumns = 80;
inline constexpr int scrollingRows = 29;  // rows 1..29 scroll; row 30 never does

// The drawing-language pen, the screen's pen(). Its pixel is (x, y), where plotPoint puts
// it too. Fractions are 1/256 pixel, 128 being the pixel's centre.
struct Pen {
    int x = 0;
    int y = 0;
    int fractionX = 128;
    int fractionY = 128;
    int colour = 0;
    int turnAngle = 0;  // degrees, counter-clockwise on screen
};

// A rectangle of page pixels, corners included; empty when x1 > x2.
struct PageRectangle {
    int x1 = pageWidth;
    int y1 = pageHeight;
    int x2 = -1;
    int y2 = -1;
    bool empty() const { return x1 > x2; }
    long area() const { return empty() ? 0 : long{x2 - x1 + 1} * (y2 - y1 + 1); }
    void include(int left, int top, int right, int bottom);  // grows to cover them too
};

// What changed since the window last looked: for each text row's band of 16 pixel rows
// the rectangle changed within it, and whether the palette changed. Bands keep changes
// far apart (the header and the key hints) from joining into one rectangle round both.
struct ScreenChanges {
    bool paletteChanged = false;
    std::array<PageRectangle, textRows> bands;
    bool pageChanged() const;
    bool any() const { return paletteChanged || pageChanged(); }
    PageRectangle bounds() const;
};

// A number as printNumber writes it: a sign cell (blank or "-"), the digits, a blank.
std::string numberText(int value);

// The value as printPicture writes it: the run of '#' in the picture replaced by the value
// right-aligned in as many cells, or by "%" and all its digits when it does not fit.
std::string pictureText(std::string_view picture, int value);

// The page of 640x480 attributes with its palette, the 80x30 text grid laid over it,
// and the pen. Every picture and text of the program goes through these operations; the
// page reaches the display through Platform::readKey, which looks at what changed.
class Screen {
  public:
    Screen();

    // Text.
    void setCursor(int row, int column);
    void setCursorRow(int row);  // the column stays as it was
    void setColour(int attribute);
    void printText(std::string_view text, bool endLine);
    void printNumber(int value, bool endLine);
    void printPicture(std::string_view picture, int value, bool endLine);
    void clearScreen();

    // Palette.
    void setPaletteEntry(int attribute, int red, int green, int blue);
    void resetPalette();

    // Graphics.
    void fillRectangle(int x1, int y1, int x2, int y2, int attribute);
    void plotPoint(int x, int y);
    void paint(int x, int y, int fillAttribute, int borderAttribute);
    void drawLine(int x1, int y1, int x2, int y2, int attribute);
    void drawArc(int x, int y, int radius, int attribute, double startAngle, double endAngle);

    // State, for the pictures, the platform and tests.
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    int colour() const { return colour_; }
    Pen& pen() { return pen_; }
    const Pen& pen() const { return pen_; }
    std::uint8_t pixel(int x, int y) const { return page_[y * pageWidth + x]; }
    const std::vector<std::uint8_t>& page() const { return page_; }
    const Palette& palette() const { return palette_; }
    ScreenChanges takeChanges();

  private:
    void putCharacter(std::uint8_t code);
    void lineEnd();
    void scrollTextArea();
    void setPixel(int x, int y, int attribute);
    void markChanged(int x1, int y1, int x2, int y2);

    std::vector<std::uint8_t> page_;
    Palette palette_;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    int colour_ = 15;
    Pen pen_;
    ScreenChanges changes_;
    // Pixels the fill of generation fillGeneration_ has reached: a new fill takes the next
    // generation instead of clearing the page-sized map.
    std::vector<std::uint8_t> fillVisited_;
    std::uint8_t fillGeneration_ = 0;
    std::vector<std::uint32_t> fillStack_;
};

}  // namespace crewdesk
