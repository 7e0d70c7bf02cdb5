#pragma once

#include <string>
#include <vector>

// The sections of a menu layout file, in the order they are read and written.
enum class MenuSection {
    Buttons,
    DropDowns,
    TextBoxes,
    Sprites,
    Buttons3D,
    Plain,
    Heading,
    CheckBoxes,
    Sliders,
    Count
};

constexpr int MenuSectionCount = static_cast<int>(MenuSection::Count);

// One widget row of a layout file. Positions are fractions of the screen size; sizes are pixels,
// or the picture scale of a sprite with pictures.
struct MenuLayoutRow {
    MenuSection section = MenuSection::Buttons;
    int group = 0;
    int id = 0;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    bool hidden = false;
    std::string text;                // button, text box, plain and heading text; drop-down caption
    std::vector<std::string> items;  // drop-down items, sprite pictures, check box labels
    int bars = 0;                    // slider steps
    int line = 0;                    // where the row stood in the file read, from 1
};

// What a layout text held that its reading passed over: the line (from 1; 0 for the text as a whole)
// and why.
struct MenuLayoutFault {
    int line = 0;
    std::string reason;
};

// Reads the rows of every section, section by section in the fixed order, each found by its name
// line from the start of the text. The first section that is missing ends the reading. Returns
// false when something the text holds was passed over: a section after the missing one, a row too
// long or too short to read, a count line too long, a text with no section at all, a line that
// names a section in another spelling (case, blanks around it), or a position or size that is no
// number a float holds ("nan", "inf", "1e999", "abc": the row is read with the number the text starts
// with, or 0). Writing such a layout back would
// lose it; fault, when given, tells the first such thing. Sections of names the game does not know
// (a name line, a count line, a heading and rows up to the count or an empty line) are not passed
// over: otherSections, when given, gets them as read, each after an empty line, to be written back.
bool ReadMenuLayout(const std::string& text, std::vector<MenuLayoutRow>& rows, MenuLayoutFault* fault = nullptr,
                    std::string* otherSections = nullptr);

// All nine sections with their count and column header lines; each section's rows in the order
// given; then the other sections as read. An empty text box is written as "<NONE>", which reads back
// as empty.
std::string WriteMenuLayout(const std::vector<MenuLayoutRow>& rows, const std::string& otherSections = {});
