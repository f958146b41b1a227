/*
 * Decodes a label's UTF-8, breaks it into lines and assigns each character a pen position. Widths
 * are measured at the whole pixel size the atlas will use and scaled back to canvas units, so
 * layout matches the drawn glyphs. layoutAt does this for one font size; layoutText calls it once,
 * or repeatedly in a binary search when best fit is on.
 */
#include "platform/engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/FontSource.h"
#include "platform/engine/ui/Text.h"

namespace q3d {

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = -1;
        char32_t c = 0;
        if (b < 0x80)
            extra = 0, c = b;
        else if ((b >> 5) == 0x6)
            extra = 1, c = b & 0x1F;
        else if ((b >> 4) == 0xE)
            extra = 2, c = b & 0x0F;
        else if ((b >> 3) == 0x1E)
            extra = 3, c = b & 0x07;
        // False for a byte that cannot start a sequence and for a sequence cut off by the end of
        // the string.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            ok = (cb & 0xC0) == 0x80;
            c = (c << 6) | (cb & 0x3F);
        }
        static constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};  // shorter forms are invalid
        // !ok must be tested first: extra is -1 for a bad lead byte and would index outside
        // kLeast. The bytes C1 81 decode to 0x41, below the least value 0x80 for two bytes, so
        // they are rejected.
        if (!ok || c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            // Skipping a single byte keeps a good character that follows a broken sequence: E2 41
            // gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The lead byte holds the top bits and each further byte six more. U+20AC becomes E2 82 AC.
std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

namespace {

struct Line {
    std::u32string chars;
    float width = 0.0f;
};

struct Measure {
    FontSource& font;
    int px;
    bool bold;
    float upp;
    float of(char32_t c) const { return font.advance(c, px, bold) * upp; }
    // A plain sum of advances, matching how layoutAt moves the pen, so line widths and glyph
    // positions agree.
    float of(const std::u32string& s) const {
        float w = 0.0f;
        for (char32_t c : s) w += of(c);
        return w;
    }
};

// Greedy breaking at spaces; a word longer than the line is broken between characters.
std::vector<Line> breakLines(const std::u32string& text, const Measure& m, float maxWidth, bool wrap) {
    // There is at least one line, so empty text still has the height of one line and lines.back()
    // is valid.
    std::vector<Line> lines(1);
    std::size_t i = 0;
    while (i <= text.size()) {
        if (i == text.size()) break;
        if (text[i] == U'\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != U' ' && text[end] != U'\n') ++end;
        // Empty when i stands on a space; the space is then added below, which keeps runs of
        // spaces and still moves i forward.
        std::u32string word = text.substr(i, end - i);
        const bool spaceAfter = end < text.size() && text[end] == U' ';
        const float ww = m.of(word);
        Line* line = &lines.back();
        if (wrap && !line->chars.empty() && line->width + ww > maxWidth) {
            // Drop the trailing space of the full line, start a new one.
            if (!line->chars.empty() && line->chars.back() == U' ') {
                line->chars.pop_back();
                line->width -= m.of(U' ');
            }
            lines.emplace_back();
            line = &lines.back();
        }
        if (wrap && ww > maxWidth) {
            for (char32_t c : word) {
                const float cw = m.of(c);
                // The test for an empty line puts at least one character on each line, even in a
                // box narrower than a glyph. Ten characters 1 wide at width 4 split into 4, 4 and
                // 2.
                if (!line->chars.empty() && line->width + cw > maxWidth) {
                    lines.emplace_back();
                    line = &lines.back();
                }
                line->chars.push_back(c);
                line->width += cw;
            }
        } else {
            line->chars += word;
            line->width += ww;
        }
        // The space is added without a width check, so it may hang over the edge.
        if (spaceAfter) {
            line->chars.push_back(U' ');
            line->width += m.of(U' ');
            end += 1;
        }
        i = end;
    }
    return lines;
}

TextLayout layoutAt(const Text& t, const std::u32string& chars, const UiRect& box, float fontSize,
                    float canvasScale, bool clip) {
    TextLayout out;
    out.fontSize = fontSize;
    // Rounding to whole pixels is undone by unitsPerPixel: size 10 at scale 1.25 gives 13 pixels
    // and 10 / 13 units each. The minimum of 1 avoids a division by zero.
    out.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * canvasScale)));
    out.unitsPerPixel = fontSize / static_cast<float>(out.pixelSize);
    const bool bold = t.fontStyle == FontStyle::Bold;
    FontSource& font = fontSource();
    const FaceMetrics face = font.face(out.pixelSize, bold);
    const Measure m{font, out.pixelSize, bold, out.unitsPerPixel};
    const float ascent = face.ascent * out.unitsPerPixel;
    const float descent = face.descent * out.unitsPerPixel;
    out.lineHeight = face.lineHeight * out.unitsPerPixel * t.lineSpacing;

    std::vector<Line> lines = breakLines(chars, m, box.width(), t.wrap);
    // Line spacing applies only between baselines: ascent 40, descent 10 and line height 60 give
    // 170 for three lines.
    auto blockHeight = [&](std::size_t n) {
        return n == 0 ? 0.0f : ascent + descent + static_cast<float>(n - 1) * out.lineHeight;
    };
    float maxWidth = 0.0f;
    for (const Line& l : lines) maxWidth = std::max(maxWidth, l.width);
    // Taken before clipping, so fits and size describe the whole text and best fit cannot pass by
    // dropping lines.
    const float full = blockHeight(lines.size());
    const float eps = 0.01f;
    out.fits = full <= box.height() + eps && (t.wrap || maxWidth <= box.width() + eps);
    if (clip) {
        std::size_t keep = lines.size();
        while (keep > 0 && blockHeight(keep) > box.height() + eps) --keep;
        lines.resize(keep);
    }
    const float height = blockHeight(lines.size());
    const int align = static_cast<int>(t.alignment);
    // MiddleRight is 5, giving column 2 and row 1.
    const int col = align % 3, row = align / 3;
    const float top = row == 0 ? box.max.y : row == 1 ? box.center().y + height * 0.5f : box.min.y + height;

    float baseline = top - ascent;
    // Stands only if clipping left no lines; otherwise each line overwrites it and the last one
    // wins.
    out.endPen = glm::vec2(col == 0 ? box.min.x : col == 1 ? box.center().x : box.max.x, baseline);
    for (const Line& l : lines) {
        float x = col == 0 ? box.min.x : col == 1 ? box.center().x - l.width * 0.5f : box.max.x - l.width;
        for (char32_t c : l.chars) {
            out.glyphs.push_back({c, {x, baseline}});
            x += m.of(c);
        }
        out.endPen = glm::vec2(x, baseline);
        baseline -= out.lineHeight;
    }
    out.lineCount = static_cast<int>(lines.size());
    out.size = glm::vec2(maxWidth, full);
    return out;
}

}  // namespace

TextLayout layoutText(const Text& t, const UiRect& box, float canvasScale, bool measuring) {
    const std::u32string chars = decodeUtf8(t.text);
    const bool clip = t.clipOverflow && !measuring;
    // Measuring ignores best fit, so preferred sizes depend on fontSize.
    if (!t.bestFit || measuring) return layoutAt(t, chars, box, t.fontSize, canvasScale, clip);
    // Largest whole size that fits (fitting shrinks as the size grows).
    int lo = static_cast<int>(std::ceil(t.minSize)), hi = static_cast<int>(std::floor(t.maxSize));
    // If no whole size lies in the range, the rounded-up minimum is used: 20.2 to 20.8 gives 21.
    if (hi < lo) hi = lo;
    // The smallest size is the fallback even when the text does not fit at it.
    TextLayout best = layoutAt(t, chars, box, static_cast<float>(lo), canvasScale, clip);
    while (lo < hi) {
        // Rounding up guarantees progress: with lo 20 and hi 21, rounding down would try 20
        // forever if it fits.
        const int mid = (lo + hi + 1) / 2;
        TextLayout l = layoutAt(t, chars, box, static_cast<float>(mid), canvasScale, clip);
        if (l.fits) {
            lo = mid;
            best = std::move(l);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace q3d
