#pragma once

#include "core/Matrix3.h"
#include "core/Vec3.h"

#include <string>
#include <utility>

// Splits a text model into words separated by white space; braces are ordinary words. Numbers are
// read as the C library reads them in the C locale (atoi, atof): a word that is no number reads 0;
// a whole number beyond int is held at its bounds.
class MbmTokenizer {
public:
    explicit MbmTokenizer(std::string source);

    // The pushed-back word if there is one, else the next word; at the end the empty word (and
    // endFlag is set).
    std::string Next();
    // Reads a word, keeps it as the push-back word and tells whether it is "{" or "}".
    bool PeekBrace();
    // The next Next returns word.
    void PushBack(std::string word) { pushBack = std::move(word); }
    // Drops exactly one word, whatever it is.
    bool Skip();
    // Skips one braced value, nested braces included. A "}" before any "{" (consumed) or the end of
    // the text before any "{" sets errorFlag and gives false.
    bool SkipValue();
    // No pushed-back word and nothing but white space left (or a read already found the end).
    bool AtEnd() const;

    // A number beyond int sets errorFlag and notes the fault.
    int ReadInt();
    float ReadFloat();
    Vec3 ReadVec3();
    Matrix3 ReadMatrix3();  // nine numbers, row by row

    bool errorFlag = false;
    bool endFlag = false;
    // The first fault that is more than a word out of place, with its line (from 1); empty when none.
    std::string fault;
    int faultLine = 0;

private:
    std::string text;
    std::size_t position = 0;
    std::string pushBack;
};
