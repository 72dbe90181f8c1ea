/*
 * Packs RGBA rows into PNG bytes. EncodePng puts a filter byte before each row, passes the result
 * to ZlibCompress and wraps the stream in chunks, each with its length and CRC. ZlibCompress walks
 * the data once, finds earlier repeats through hash chains and sends literals and matches through
 * one BitWriter. The writer's bit position carries over between calls, so the order of the writes
 * is part of the format.
 */
#include "tools/artgen/PngWriter.h"

#include <array>

namespace artgen {

namespace {

class BitWriter {
public:
    std::vector<std::uint8_t> bytes;
    // `used` is the next free bit in the last byte; at 0 a new byte is started, so fields run
    // across byte borders without padding. A count of 0 writes nothing, which Match relies on for
    // codes without extra bits.
    void Bits(std::uint32_t value, int count) {  // least significant bit first
        for (int i = 0; i < count; ++i) {
            if (used == 0) bytes.push_back(0);
            bytes.back() |= static_cast<std::uint8_t>(((value >> i) & 1u) << used);
            used = (used + 1) & 7;
        }
    }
    void Code(std::uint32_t code, int length) {  // Huffman codes go most significant bit first
        for (int i = length - 1; i >= 0; --i) Bits((code >> i) & 1u, 1);
    }

private:
    int used = 0;
};

// Takes length symbols as well as bytes, and 256 for the end of the block. The ranges are
// deflate's fixed code: 65 goes out as 0x71 in 8 bits, 256 as seven zero bits.
void Literal(BitWriter& w, int value) {
    if (value < 144) w.Code(0x30 + value, 8);
    else if (value < 256) w.Code(0x190 + value - 144, 9);
    else if (value < 280) w.Code(value - 256, 7);
    else w.Code(0xC0 + value - 280, 8);
}

constexpr std::array<int, 29> LENGTH_BASE{3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LENGTH_EXTRA{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DIST_BASE{1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DIST_EXTRA{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void Match(BitWriter& w, int length, int distance) {
    // Searching from the top finds the largest base that fits, so 258 gets its own symbol. Length
    // 20 gives base 19 at li 12, hence symbol 269 and the value 1 in two extra bits; distance 6
    // gives base 5 at di 4 and the value 1 in one extra bit.
    int li = 28;
    while (LENGTH_BASE[li] > length) --li;
    Literal(w, 257 + li);
    w.Bits(static_cast<std::uint32_t>(length - LENGTH_BASE[li]), LENGTH_EXTRA[li]);
    int di = 29;
    while (DIST_BASE[di] > distance) --di;
    w.Code(static_cast<std::uint32_t>(di), 5);
    w.Bits(static_cast<std::uint32_t>(distance - DIST_BASE[di]), DIST_EXTRA[di]);
}

std::uint32_t Crc32(const std::uint8_t* data, size_t size, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so it starts after the four length
    // bytes.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> ZlibCompress(const std::vector<std::uint8_t>& data) {
    constexpr int WINDOW = 32768, MAX_CHAIN = 48, HASH_SIZE = 1 << 15;
    BitWriter w;
    w.Bits(1, 1);  // the last block
    w.Bits(1, 2);  // fixed Huffman codes
    // `head` has the latest position for each hash, `prev` the one before it with the same hash;
    // -1 ends a chain.
    std::vector<int> head(HASH_SIZE, -1), prev(data.size(), -1);
    const int n = static_cast<int>(data.size());
    auto hashAt = [&](int i) { return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (HASH_SIZE - 1); };
    auto insert = [&](int i) {
        if (i + 2 >= n) return;
        const int h = hashAt(i);
        prev[i] = head[h];
        head[h] = i;
    };
    int i = 0;
    while (i < n) {
        int bestLength = 0, bestDistance = 0;
        if (i + 2 < n) {
            int candidate = head[hashAt(i)];
            for (int chain = 0; candidate >= 0 && i - candidate <= WINDOW && chain < MAX_CHAIN; ++chain) {
                // A match may run past i into the bytes it is itself producing: ten equal bytes
                // become one literal and a match of length 9 at distance 1.
                int length = 0;
                while (length < 258 && i + length < n && data[candidate + length] == data[i + length]) ++length;
                // Chains run from near to far, so on a tie the shorter distance stays.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = i - candidate;
                }
                candidate = prev[candidate];
            }
        }
        if (bestLength >= 3) {
            Match(w, bestLength, bestDistance);
            // Covered positions are inserted too, so later matches can start inside this one.
            for (int k = 0; k < bestLength; ++k) insert(i + k);
            i += bestLength;
        } else {
            Literal(w, data[i]);
            insert(i);
            ++i;
        }
    }
    Literal(w, 256);

    std::vector<std::uint8_t> out;
    out.reserve(w.bytes.size() + 6);
    out.push_back(0x78);  // deflate, 32 KiB window
    out.push_back(0xDA);  // best compression; the header checksum fits
    for (std::uint8_t b : w.bytes) out.push_back(b);
    // The Adler-32 checksum that ends a zlib stream, taken over the uncompressed data.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    Put32(out, (b << 16) | a);
    return out;
}

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (width * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter: flat pixel art repeats well as it is
        const auto* row = rgba.data() + static_cast<size_t>(y) * width * 4;
        raw.insert(raw.end(), row, row + width * 4);
    }
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", ZlibCompress(raw));
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace artgen
