// A minimal PNG writer for the art pipeline: 8-bit RGBA, compressed by our own small deflate
// (greedy LZ77, fixed Huffman codes), so the same pixels always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

/// PNG file bytes of `rgba` (width * height * 4 bytes, rows top to bottom).
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
/// zlib stream of `data`.
std::vector<std::uint8_t> ZlibCompress(const std::vector<std::uint8_t>& data);

}  // namespace artgen
