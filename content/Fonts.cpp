#include "content/Generators.h"
#include "content/Output.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace content {

namespace {

constexpr const char* DejaVuFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* DejaVuCopyright = "/usr/share/doc/fonts-dejavu-core/copyright";

struct FontCopy {
    const char* source;
    const char* gamePath;
    const char* family;
    const char* style;
};

// font1/font2 carry the interface face in two weights; the heading face is a separate file.
constexpr FontCopy Fonts[] = {
    {"DejaVuSans.ttf", "data\\fonts\\font1.ttf", "VavadUvavu", "Regular"},
    {"DejaVuSans-Bold.ttf", "data\\fonts\\font2.ttf", "VavadUvavu", "Bold"},
    {"DejaVuSerifCondensed-Bold.ttf", "data\\fonts\\Zuvozovaruv.TTF", "Zuvozovaruv", "Bold"},
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

void WriteLicence(Output& output) {
    std::ifstream copyright(DejaVuCopyright);
    std::stringstream text;
    text << "The fonts font1.ttf, font2.ttf and Zuvozovaruv.TTF are renamed copies of DejaVu fonts\n"
            "(DejaVuSans.ttf, DejaVuSans-Bold.ttf, DejaVuSerifCondensed-Bold.ttf), taken from Debian's\n"
            "fonts-dejavu-core package. Their glyphs are unchanged; the family names were changed to\n"
            "\"VavadUvavu\" and \"Zuvozovaruv\" as the licence below requires of modified copies.\n\n"
         << copyright.rdbuf();
    output.WriteText("data\\fonts\\FONT-LICENCE.txt", text.str());
}

// The renamed fonts are made beside their final names and taken from there, so a font that came
// out the same as before is not written again.
std::filesystem::path MadeFontPath(Output& output, const FontCopy& font) {
    return output.Prepare(font.gamePath).string() + ".made";
}

}  // namespace

void GenerateFonts(Output& output) {
    std::string command = Quoted(KEXO_CONTENT_PYTHON) + " " + Quoted(KEXO_CONTENT_SCRIPTS "/rename_fonts.py");
    for (const FontCopy& font : Fonts) {
        command += " " + Quoted(std::string(DejaVuFolder) + font.source) + " " +
                   Quoted(MadeFontPath(output, font).string()) + " " + Quoted(font.family) + " " + Quoted(font.style);
    }
    if (std::system(command.c_str()) != 0) {
        output.RecordFailure("font renaming failed: " + command);
        return;
    }
    for (const FontCopy& font : Fonts) {
        output.TakeFile(font.gamePath, MadeFontPath(output, font));
    }
    WriteLicence(output);
}

}  // namespace content
