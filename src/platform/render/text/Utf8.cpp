/*
 * Decodes in one pass: the lead byte gives the length and first bits, the continuation bytes add
 * six bits each, and the result is checked before it is accepted. Malformed input does not stop
 * the pass.
 */
#include "platform/render/text/Utf8.h"

namespace bopple {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

} // namespace

std::vector<Utf8Char> DecodeUtf8(std::string_view text) {
    std::vector<Utf8Char> chars;
    chars.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        // The smallest code that needs this length; C0 80 decodes to 0, below 0x80, and is
        // refused.
        char32_t least = 0;
        if (lead < 0x80u) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0u) == 0xC0u) {
            length = 2;
            code = lead & 0x1Fu;
            least = 0x80;
        } else if ((lead & 0xF0u) == 0xE0u) {
            length = 3;
            code = lead & 0x0Fu;
            least = 0x800;
        } else if ((lead & 0xF8u) == 0xF0u) {
            length = 4;
            code = lead & 0x07u;
            least = 0x10000;
        }
        // Length is still 0 for a stray continuation byte or a lead of F8 and up. The bounds test
        // keeps a sequence cut off by the end from being read past it.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            valid = IsContinuation(byte);
            // E2 82 AC builds up as 2, 0x82, 0x20AC.
            code = (code << 6) | (byte & 0x3Fu);
        }
        // Overlong forms, surrogates and values past Unicode are malformed too.
        valid = valid && code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            // Moves on by one byte only, so a good character after a broken one survives: E2 82 41
            // gives two replacements and then 'A'.
            chars.push_back({kReplacement, i, 1});
            ++i;
            continue;
        }
        chars.push_back({code, i, length});
        i += length;
    }
    return chars;
}

} // namespace bopple
