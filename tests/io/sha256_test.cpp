// SHA-256 against the published test vectors (FIPS 180-4 examples), with the
// bytes given whole and in uneven pieces across block boundaries.

#include <gtest/gtest.h>

#include <string>

#include "io/sha256.h"

namespace {

TEST(Sha256, PublishedVectorsWholeAndInPieces) {
    struct TCase {
        std::string bytes, digest;
    };
    // The 56-byte text fills one block so far that the padding and length need a second one.
    const TCase cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const TCase& c : cases) {
        TSha256 whole;
        whole.add(c.bytes);
        EXPECT_EQ(whole.hex(), c.digest) << c.bytes.size() << " bytes";
        TSha256 pieces;
        // Piece sizes run 1, 4, 13, 40, 24, 73 and so on up to 97, so some pieces end inside a
        // 64-byte block and others span more than one. substr cuts the last piece to what is left.
        // For the empty text add is not called at all.
        for (std::size_t at = 0, piece = 1; at < c.bytes.size(); at += piece, piece = piece * 3 % 97 + 1)
            pieces.add(std::string_view(c.bytes).substr(at, piece));
        EXPECT_EQ(pieces.hex(), c.digest) << c.bytes.size() << " bytes in pieces";
    }
}

}  // namespace
