#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Little-endian fields of the binary cache files, written and read one by one.
inline void PutU8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }
inline void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}
inline void PutFloat(std::vector<uint8_t>& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    PutU32(out, bits);
}
// Copied as they lie in memory; the game only runs on little-endian machines.
inline void PutBytes(std::vector<uint8_t>& out, const void* data, std::size_t size) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// Reads fields in order; any read past the end leaves the reader failed and every later read
// yields zeros.
class ByteReader {
public:
    ByteReader(const uint8_t* bytes, std::size_t count) : data(bytes), size(count) {}
    bool Failed() const { return failed; }
    std::size_t Position() const { return position; }
    std::size_t Remaining() const { return size - position; }
    const uint8_t* Take(std::size_t count) {
        if (failed || count > size - position) {
            failed = true;
            return nullptr;
        }
        const uint8_t* at = data + position;
        position += count;
        return at;
    }
    uint8_t U8() {
        const uint8_t* p = Take(1);
        return p ? p[0] : 0;
    }
    uint16_t U16() {
        const uint8_t* p = Take(2);
        return p ? static_cast<uint16_t>(p[0] | p[1] << 8) : 0;
    }
    uint32_t U32() {
        const uint8_t* p = Take(4);
        return p ? static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                       static_cast<uint32_t>(p[3]) << 24
                 : 0;
    }
    float Float() {
        const uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

private:
    const uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
    bool failed = false;
};
