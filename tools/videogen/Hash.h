// Hash: a 64-bit FNV-1a digest, fed piece by piece, to tell whether frames, sound or a file changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace videogen {

class Hash {
public:
    void Add(const std::uint8_t* data, size_t size);
    void Add(const std::vector<std::uint8_t>& bytes) { Add(bytes.data(), bytes.size()); }
    /// Sixteen lower-case hex digits.
    std::string Hex() const;

private:
    std::uint64_t state = 0xcbf29ce484222325ull;
};

/// The digest of a whole file; empty when it cannot be read.
std::string HashFile(const std::string& path);

}  // namespace videogen
