/*
 * Computes a SHA-256 digest incrementally. add cuts the input into 64-byte blocks, buffering only
 * what does not fill one, and compress folds each block into the running state h_. hex pads the
 * remainder by feeding it through add again and then prints the state, so it must be the last call
 * on an object: nothing resets the state for another message.
 */
#include "io/sha256.h"

#include <bit>
#include <cstring>

namespace {

// The first 32 bits of the fractional parts of the cube roots of the first 64 primes.
constexpr std::array<std::uint32_t, 64> kRoundConstants{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// The first 32 bits of the fractional parts of the square roots of the first 8 primes.
constexpr std::array<std::uint32_t, 8> kInitialHash{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

std::uint32_t bigEndianWord(const std::uint8_t* bytes) {
    // The bytes are widened before shifting; as a plain int, a top byte of 0x80 or more would
    // shift into the sign bit.
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

}  // namespace

TSha256::TSha256() : h_(kInitialHash) {}

void TSha256::compress(const std::uint8_t* block) {
    std::array<std::uint32_t, 64> w{};
    for (std::size_t t = 0; t < 16; ++t) w[t] = bigEndianWord(block + 4 * t);
    // Every later word depends on the words 2, 7, 15 and 16 places back, so the schedule must be
    // filled in ascending order.
    for (std::size_t t = 16; t < 64; ++t) {
        const std::uint32_t s0 = std::rotr(w[t - 15], 7) ^ std::rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 = std::rotr(w[t - 2], 17) ^ std::rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    auto [a, b, c, d, e, f, g, h] = h_;
    for (std::size_t t = 0; t < 64; ++t) {
        const std::uint32_t S1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        const std::uint32_t ch = (e & f) ^ (~e & g);
        const std::uint32_t T1 = h + S1 + ch + kRoundConstants[t] + w[t];
        const std::uint32_t S0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t T2 = S0 + maj;
        // The shift runs from h down so that each old value is read before it is overwritten.
        h = g;
        g = f;
        f = e;
        e = d + T1;
        d = c;
        c = b;
        b = a;
        a = T1 + T2;
    }
    const std::array<std::uint32_t, 8> worked{a, b, c, d, e, f, g, h};
    // Addition wraps modulo 2^32, as the algorithm requires.
    for (std::size_t k = 0; k < 8; ++k) h_[k] += worked[k];
}

void TSha256::add(std::string_view bytes) {
    totalBytes_ += bytes.size();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t left = bytes.size();
    while (left > 0) {
        // With an empty buffer, whole blocks are compressed straight from the caller's bytes
        // without copying.
        if (blockBytes_ == 0 && left >= block_.size()) {
            compress(data);
            data += block_.size();
            left -= block_.size();
            continue;
        }
        const std::size_t taken = std::min(left, block_.size() - blockBytes_);
        std::memcpy(block_.data() + blockBytes_, data, taken);
        blockBytes_ += taken;
        data += taken;
        left -= taken;
        // A full buffer is compressed at once, so blockBytes_ is below 64 whenever add returns,
        // which the padding in hex relies on.
        if (blockBytes_ == block_.size()) {
            compress(block_.data());
            blockBytes_ = 0;
        }
    }
}

std::string TSha256::hex() {
    // Taken before add(tail), which increases totalBytes_ by the padding too.
    const std::uint64_t bits = totalBytes_ * 8;
    // A one bit, zeros up to 56 bytes of a block, then the length in bits.
    const std::size_t padding = (blockBytes_ < 56 ? 56 : 120) - blockBytes_;
    // With 3 bytes buffered, padding is 53 and the tail 61, filling one block; with 56 buffered,
    // padding is 64 and the tail 72, filling two.
    std::string tail(padding + 8, '\0');
    tail[0] = '\x80';
    for (std::size_t k = 0; k < 8; ++k) tail[padding + k] = static_cast<char>(bits >> (56 - 8 * k));
    add(tail);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint32_t word : h_)
        for (int shift = 28; shift >= 0; shift -= 4) text += kDigits[(word >> shift) & 0xF];
    return text;
}
