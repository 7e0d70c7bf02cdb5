#pragma once

#include <charconv>
#include <cstddef>
#include <ostream>
#include <system_error>
#include <type_traits>

// A number as the stream's defaults write it in the C locale (a float as printf's %g, six
// significant digits), made without the stream's formatting, which the large caches of a first start
// spent most of their writing time in.
class CacheNumber {
public:
    explicit CacheNumber(float value) : length(Format(static_cast<double>(value), std::chars_format::general, 6)) {}
    template <typename Integer, std::enable_if_t<std::is_integral_v<Integer>, int> = 0>
    explicit CacheNumber(Integer value) : length(Format(value)) {}

    // The number that reading the text gives back (false for text that is no number).
    bool Read(float& value) const {
        const std::from_chars_result read = std::from_chars(text, text + length, value);
        return read.ec == std::errc() && read.ptr == text + length;
    }

    friend std::ostream& operator<<(std::ostream& out, const CacheNumber& number) {
        return out.write(number.text, static_cast<std::streamsize>(number.length));
    }

private:
    template <typename T, typename... Options>
    std::size_t Format(T value, Options... options) {
        return static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value, options...).ptr - text);
    }

    char text[32];
    std::size_t length;
};
