/*
 * Folds bytes one at a time into a running 64-bit state, so splitting the input differently gives
 * the same digest.
 */
#include "tools/videogen/Hash.h"

#include <cstdio>
#include <fstream>

namespace videogen {

void Hash::Add(const std::uint8_t* data, size_t size) {
    std::uint64_t h = state;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 0x100000001b3ull;
    state = h;
}

std::string Hash::Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(state));
    return text;
}

std::string HashFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    Hash h;
    std::vector<std::uint8_t> chunk(1 << 16);
    while (in) {
        in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
        // The last read usually comes up short; gcount keeps stale bytes from the previous chunk
        // out of the digest.
        h.Add(chunk.data(), static_cast<size_t>(in.gcount()));
    }
    return h.Hex();
}

}  // namespace videogen
