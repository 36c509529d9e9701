/*
 * Two wrappers size an output buffer, run the codec and trim the result to the length it reports,
 * so the tests can compare whole strings. Fixed pairs, damaged text and random round trips all go
 * through these same two helpers.
 */
#include "common/math/Base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/Expect.h"

namespace {

std::string Encode(const std::string& bytes) {
    std::string out((4 * bytes.size()) / 3 + 2, '\0');
    int32_t len = -1;
    EncodeBase64(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()), out.data(), len);
    // The length starts at -1, so a codec that left it unset would make this resize throw.
    out.resize(size_t(len));
    return out;
}

std::string Decode(const std::string& text) {
    std::string out((text.size() / 4) * 3 + 2, '\0');
    int32_t len = -1;
    DecodeBase64(text.data(), int32_t(text.size()), reinterpret_cast<uint8_t*>(out.data()), len);
    out.resize(size_t(len));
    return out;
}

} // namespace

TEST(Base64, EncodesWithoutPadding) {
    const struct {
        std::string bytes, text;
    } cases[] = {{"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foob", "Zm9vYg"}, {"\xff\xfe\x01", "//4B"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Encode(c.bytes), c.text);
        EXPECT_EQ(Decode(c.text), c.bytes);
    }
}

TEST(Base64, DecodesPaddingAndDamageWithoutFailing) {
    // Padding does not end the text: four characters give three bytes, the two signs decoding as
    // zero bits.
    EXPECT_EQ(Decode("Zg=="), std::string("f\0\0", 3));
    // Five characters leave one over, and its six bits are too few for a byte.
    EXPECT_RAISES(Decode("Zm9vY"), EAssertionFailed, L"");
    EXPECT_EQ(Decode("!~\xff\x80").size(), 3u); // foreign bytes decode to something, never out of the table
}

TEST(Base64, RoundTripsRandomBytes) {
    std::mt19937 rng(7);
    for (int n = 0; n < 200; ++n) {
        std::string bytes(size_t(n), '\0');
        for (auto& b : bytes) b = char(rng());
        ASSERT_EQ(Decode(Encode(bytes)), bytes) << n;
    }
}
