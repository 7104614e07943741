#pragma once
// SHA-256 (FIPS 180-4) of bytes given in pieces: a digest of a file's bytes
// that any edit changes. TSha256 is not thread-safe; one per digest.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TSha256 {
public:
    TSha256();
    void add(std::string_view bytes);
    // The digest as 64 lower-case hexadecimal digits; ends the digest.
    std::string hex();

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> h_;
    std::array<std::uint8_t, 64> block_{};
    std::size_t blockBytes_ = 0;
    std::uint64_t totalBytes_ = 0;
};
