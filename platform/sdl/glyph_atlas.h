#pragma once
// Text laid out and composed from glyphs made ahead, so that a text never shown before costs
// the frame no allocation. A worker thread of its own renders, for each pixel size and outline
// asked for, the glyphs of the printable ASCII characters with FreeType, exactly as the text
// library renders them (placement, outline, boxes), into alpha-only storage; the frame thread
// only shapes (HarfBuzz, with the worker's advances: kerning as the text library kerns) and ORs
// the glyphs' coverage row by row, as the text library combines them. A size not ready yet, or a
// glyph outside the set, is reported so that the caller draws the text the old way; the frame
// never waits for the worker.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

typedef struct hb_face_t hb_face_t;
typedef struct hb_buffer_t hb_buffer_t;

namespace eng {

class GlyphAtlas {
  public:
    /// Sizes and outlines that can be made ahead; others are always drawn the old way.
    static constexpr int kMaxPixels = 160, kMaxOutline = 12;
    /// Bytes of glyph coverage kept at most, over all sizes.
    static constexpr size_t kBudget = 4u << 20;
    /// Glyphs of one text at most (longer ones are drawn the old way).
    static constexpr int kMaxGlyphs = 256;

    /// Font data is read, not copied: it must outlive the atlas.
    GlyphAtlas(const unsigned char* fontData, size_t size);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// Asks the worker for a size and outline (without waiting); true when it is ready. Sizes
    /// needed now (drawn, not only known of) go before the others.
    bool prepare(int pixelSize, int outline, bool now = true);
    /// Whether a size and outline is ready, without asking for it.
    bool has(int pixelSize, int outline) const { return ready(pixelSize, outline) != nullptr; }
    /// True once every size asked for is ready (for tests and benchmarks).
    bool idle() const;

    /// One glyph of a shaped text: its pen position (26.6) and its place in the size's set
    /// (-1: where the text ends).
    struct Pen {
        int x = 0, y = 0;
        int glyph = 0;
    };
    /// Shapes text at a pixel size and appends its pens, the end included, to the caller's
    /// storage (kept between calls); false, appending nothing, when the size is not ready or a
    /// glyph is not in its set.
    bool shape(std::string_view text, int pixelSize, std::vector<Pen>& pens);

    /// A shaped text placed as the text library places it at an outline: its picture's size and
    /// where the first pen's origin lies in it.
    struct Placed {
        int width = 0, height = 0;
        int left = 0, top = 0; // where the pen's origin lies in it
    };
    /// False when the size and outline are not ready.
    bool place(const Pen* pens, int count, int pixelSize, int outline, Placed& out);
    /// Row y of the placed text's coverage (width bytes), glyphs ORed where they overlap.
    void row(const Pen* pens, int count, int pixelSize, int outline, const Placed& placed, int y,
             std::uint8_t* out) const;

  private:
    struct Glyph {
        int left = 0, top = 0, w = 0, h = 0; // box: left of the pen, rows above the baseline
        size_t at = 0;                       // first byte of its coverage
    };
    struct Set;   // one size and outline
    struct Fonts; // the worker's FreeType
    const Set* ready(int pixelSize, int outline) const;
    static int key(int pixelSize, int outline) { return pixelSize * (kMaxOutline + 1) + outline; }
    void work();
    std::unique_ptr<Set> make(int pixelSize, int outline);

    const unsigned char* data_;
    size_t size_;
    hb_face_t* face_ = nullptr;
    hb_buffer_t* buffer_ = nullptr; // the frame thread's
    static constexpr int kKeys = (kMaxPixels + 1) * (kMaxOutline + 1);
    std::array<std::atomic<const Set*>, kKeys> sets_{};
    std::array<std::atomic<bool>, kKeys> asked_{};
    std::vector<std::unique_ptr<Set>> owned_; // the worker's
    std::unique_ptr<Fonts> fonts_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::array<int, 256> queue_{};
    int queued_ = 0;
    bool busy_ = false;
    std::atomic<bool> stop_{false}; // also ends a size being made
    size_t bytes_ = 0;
    std::thread worker_;
};

} // namespace eng
