#include "model/MbmTokenizer.h"

#include <cstdlib>
#include <utility>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

MbmTokenizer::MbmTokenizer(std::string text) : m_text(std::move(text)) {}

std::string MbmTokenizer::Next() {
    if (!m_pushBack.empty()) {
        return std::exchange(m_pushBack, std::string());
    }
    while (m_position < m_text.size() && IsSpace(m_text[m_position])) {
        ++m_position;
    }
    const std::size_t start = m_position;
    while (m_position < m_text.size() && !IsSpace(m_text[m_position])) {
        ++m_position;
    }
    if (start == m_position) {
        endFlag = true;
    }
    return m_text.substr(start, m_position - start);
}

bool MbmTokenizer::PeekBrace() {
    m_pushBack = Next();
    return m_pushBack == "{" || m_pushBack == "}";
}

bool MbmTokenizer::Skip() {
    Next();
    return true;
}

bool MbmTokenizer::SkipValue() {
    int depth = 0;
    bool opened = false;
    for (;;) {
        const std::string word = Next();
        if (endFlag && word.empty()) {
            if (!opened) {
                errorFlag = true;
            }
            return opened;
        }
        if (word == "{") {
            opened = true;
            ++depth;
        } else if (word == "}") {
            if (!opened) {
                errorFlag = true;
                return false;
            }
            --depth;
        }
        if (opened && depth == 0) {
            return true;
        }
    }
}

bool MbmTokenizer::AtEnd() const {
    if (!m_pushBack.empty()) {
        return false;
    }
    if (endFlag) {
        return true;
    }
    for (std::size_t i = m_position; i < m_text.size(); ++i) {
        if (!IsSpace(m_text[i])) {
            return false;
        }
    }
    return true;
}

int MbmTokenizer::ReadInt() {
    const std::string word = Next();
    return static_cast<int>(std::strtol(word.c_str(), nullptr, 10));
}

float MbmTokenizer::ReadFloat() {
    const std::string word = Next();
    return static_cast<float>(std::strtod(word.c_str(), nullptr));
}

Vec3 MbmTokenizer::ReadVec3() {
    Vec3 v;
    v.x = ReadFloat();
    v.y = ReadFloat();
    v.z = ReadFloat();
    return v;
}

Matrix3 MbmTokenizer::ReadMatrix3() {
    Matrix3 m;
    for (float& element : m.m) {
        element = ReadFloat();
    }
    return m;
}
