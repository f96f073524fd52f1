/*
 * Makes a font's glyph pictures on a worker thread and lets the frame thread build a text's
 * coverage from them. prepare() puts a key in queue_, work() takes it off, make() renders the set,
 * and the finished pointer goes into sets_, which ready() reads without the mutex. A published set
 * is not withdrawn before the destructor runs. A text goes through shape(), then place() with the
 * pens it gave, then row() for each line of the picture. Outlined text needs the plain set too,
 * because only that one can shape.
 */
#include "platform/sdl/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb.h>

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace eng {

namespace {

// Shared by the advance lookup and the glyph loading, so that spacing and pictures come from the
// same hinting.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// Takes 26.6 fixed point down to whole pixels. The shift rounds down below zero too, where a
// division would round toward it: -1 gives -1, not 0.
int floor26(long v) {
    return static_cast<int>(v >> 6);
}

// Rounds up: 65, just over one pixel, gives (65 + 63) >> 6 = 2, while 64 stays 1.
int ceil26(long v) {
    return static_cast<int>((v + 63) >> 6);
}

/// A glyph's coverage as FreeType renders it, stroked when outline > 0.
struct Bitmap {
    int left = 0, top = 0, w = 0, h = 0, pitch = 0;
    const unsigned char* rows = nullptr;
    // Owns the memory rows points into. A copy of the struct would free it twice, hence no
    // copying.
    FT_Glyph owner = nullptr;
    Bitmap() = default;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap() {
        if (owner) FT_Done_Glyph(owner);
    }
};

// Works on a copy of the slot's glyph, so one FT_Load_Glyph serves both the plain and the stroked
// picture. out.owner holds that copy from the first step on, so the destructor frees it after a
// later failure too.
bool render(FT_GlyphSlot slot, FT_Stroker stroker, int outline, Bitmap& out) {
    if (FT_Get_Glyph(slot, &out.owner) != 0) return false;
    if (outline > 0 && FT_Glyph_Stroke(&out.owner, stroker, 1) != 0) return false;
    if (FT_Glyph_To_Bitmap(&out.owner, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) return false;
    const auto* b = reinterpret_cast<FT_BitmapGlyph>(out.owner);
    out.left = b->left;
    out.top = b->top;
    out.w = static_cast<int>(b->bitmap.width);
    out.h = static_cast<int>(b->bitmap.rows);
    out.pitch = b->bitmap.pitch;
    out.rows = b->bitmap.buffer;
    return true;
}

} // namespace

// glyphs runs parallel to ids. A pen's index is found in the plain set but also used in the
// outlined one, so both need the same ids in the same order.
struct GlyphAtlas::Set {
    int ascent = 0, height = 0, outline = 0; // the outline's included
    std::vector<hb_codepoint_t> ids;         // sorted; the same for every outline of a size
    std::vector<hb_position_t> advances;     // 26.6, hinted, by glyph id
    std::vector<Glyph> glyphs;
    std::vector<std::uint8_t> pixels;
    hb_font_t* font = nullptr; // the plain set's, for shaping
    ~Set() {
        if (font) hb_font_destroy(font);
    }
    int find(hb_codepoint_t id) const {
        auto it = std::lower_bound(ids.begin(), ids.end(), id);
        return it != ids.end() && *it == id ? static_cast<int>(it - ids.begin()) : -1;
    }
};

struct GlyphAtlas::Fonts {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    hb_buffer_t* buffer = nullptr; // the worker's, to warm a new size up
    // The stroker and face belong to the library and must go before it. Each is tested because
    // work() can give up halfway through opening them.
    ~Fonts() {
        if (buffer) hb_buffer_destroy(buffer);
        if (stroker) FT_Stroker_Done(stroker);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

/// A glyph's hinted advance, from the table of its size (by glyph id).
hb_position_t advanceOf(hb_font_t*, void* table, hb_codepoint_t id, void*) {
    const auto& advances = *static_cast<const std::vector<hb_position_t>*>(table);
    return id < advances.size() ? advances[id] : 0;
}

/// Shapes as the text library does: left to right, kerning on.
void shapeInto(hb_font_t* font, hb_buffer_t* buffer, std::string_view text) {
    // Clearing keeps the buffer's storage but forgets direction and script, so both are set again
    // for each text.
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0,
                       static_cast<int>(text.size()));
    static const hb_feature_t kKerning{HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START,
                                       HB_FEATURE_GLOBAL_END};
    hb_shape(font, buffer, &kKerning, 1);
}

} // namespace

// Without font data no thread is started; prepare() then sees that the worker is not joinable and
// refuses, and shape() and place() return false.
GlyphAtlas::GlyphAtlas(const unsigned char* fontData, size_t size) : data_(fontData), size_(size) {
    if (!data_ || size_ == 0) return;
    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(data_), static_cast<unsigned>(size_),
                       HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    face_ = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    buffer_ = hb_buffer_create();
    // Room for 4 * 256 = 1024 entries, while shape() accepts at most 256 bytes of text.
    hb_buffer_pre_allocate(buffer_, 4 * kMaxGlyphs);
    owned_.reserve(kKeys);
    worker_ = std::thread([this] { work(); });
}

// The worker is joined before anything it uses is freed. stop_ is set under the mutex so that it
// cannot change between the worker's test and its going to sleep, which would lose the wake-up.
GlyphAtlas::~GlyphAtlas() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    owned_.clear();
    fonts_.reset();
    if (buffer_) hb_buffer_destroy(buffer_);
    if (face_) hb_face_destroy(face_);
}

// The range test comes first because key() would otherwise hit another size's slot: 20 pixels with
// outline 13 gives 20 * 13 + 13 = 273, the plain set of 21 pixels. The acquire pairs with the
// release in work(), so a pointer seen here leads to a fully built set.
const GlyphAtlas::Set* GlyphAtlas::ready(int pixelSize, int outline) const {
    if (pixelSize <= 0 || pixelSize > kMaxPixels || outline < 0 || outline > kMaxOutline)
        return nullptr;
    return sets_[static_cast<size_t>(key(pixelSize, outline))].load(std::memory_order_acquire);
}

// asked_ stays true once a key is queued, even if making it fails, so a failed size is not tried
// again.
bool GlyphAtlas::prepare(int pixelSize, int outline, bool now) {
    if (ready(pixelSize, outline)) return true;
    if (!worker_.joinable() || pixelSize <= 0 || pixelSize > kMaxPixels || outline < 0 ||
        outline > kMaxOutline)
        return false;
    // The plain set first: shaping needs its advances.
    for (int o : {0, outline}) {
        const int k = key(pixelSize, o);
        auto& asked = asked_[static_cast<size_t>(k)];
        // A request already made ends here without the mutex, unless it is needed now: its key may
        // still be waiting and can be moved forward.
        if (asked.load(std::memory_order_relaxed) && !now) continue;
        std::lock_guard lock(mutex_);
        auto end = queue_.begin() + queued_;
        auto at = std::find(queue_.begin(), end, k);
        if (asked.load(std::memory_order_relaxed) && at == end) continue; // made or being made
        if (at == end) {
            if (queued_ == static_cast<int>(queue_.size())) return false; // asked again later
            asked.store(true, std::memory_order_relaxed);
            *end = k;
            ++queued_;
        }
        // Needed now: to the front of the queue, after the plain set of its size.
        const auto front = queue_.begin() + std::min<std::ptrdiff_t>(o > 0, at - queue_.begin());
        // Shifts the keys passed over back by one: with C wanted, A B C becomes C A B for a plain
        // set and A C B for an outlined one.
        if (now) std::rotate(front, at, at + 1);
        wake_.notify_one();
    }
    return false;
}

// work() lowers queued_ and raises busy_ in one locked stretch, so a size just taken off the queue
// still counts here.
bool GlyphAtlas::idle() const {
    std::lock_guard lock(mutex_);
    return queued_ == 0 && !busy_;
}

void GlyphAtlas::work() {
    // FreeType of the worker's own, opened here so that starting costs the frame nothing.
    fonts_ = std::make_unique<Fonts>();
    if (FT_Init_FreeType(&fonts_->library) != 0 ||
        FT_New_Memory_Face(fonts_->library, data_, static_cast<FT_Long>(size_), 0, &fonts_->face) !=
            0 ||
        FT_Stroker_New(fonts_->library, &fonts_->stroker) != 0)
        return; // nothing is made: every text is drawn the old way
    fonts_->buffer = hb_buffer_create();
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stop_ || queued_ > 0; });
        if (stop_) return;
        const int k = queue_[0];
        std::copy(queue_.begin() + 1, queue_.begin() + queued_, queue_.begin());
        --queued_;
        busy_ = true;
        // Once 4u << 20 = 4194304 bytes are held, further keys are taken off the queue without
        // giving a set.
        const bool room = bytes_ < kBudget;
        lock.unlock();
        // Undoes key(): 262 means 262 / 13 = 20 pixels and outline 262 % 13 = 2. The mutex is free
        // meanwhile, so prepare() does not wait for the rendering.
        std::unique_ptr<Set> set =
            room ? make(k / (kMaxOutline + 1), k % (kMaxOutline + 1)) : nullptr;
        lock.lock();
        if (set) {
            bytes_ += set->pixels.size();
            sets_[static_cast<size_t>(k)].store(set.get(), std::memory_order_release);
            owned_.push_back(std::move(set));
        }
        busy_ = false;
        // Rendering left FreeType's scratch memory free in this thread's heap: handed back
        // once there is nothing more to make.
        if (queued_ == 0) {
            // Unlocked so that the trim does not hold up the frame thread. A key queued meanwhile
            // is found by the wait's test before it sleeps.
            lock.unlock();
            malloc_trim(0);
            lock.lock();
        }
    }
}

// Gives the whole set or null: leaving out one failed glyph would shift the indices after it and
// break the match between plain and outlined sets.
std::unique_ptr<GlyphAtlas::Set> GlyphAtlas::make(int pixelSize, int outline) {
    FT_Face face = fonts_->face;
    if (FT_Set_Char_Size(face, 0, pixelSize * 64, 0, 0) != 0) return nullptr;
    auto set = std::make_unique<Set>();
    const FT_Size_Metrics& m = face->size->metrics;
    set->outline = outline;
    set->ascent = ceil26(FT_MulFix(face->ascender, m.y_scale)) + outline;
    set->height = ceil26(FT_MulFix(face->ascender - face->descender, m.y_scale)) + 2 * outline;
    for (FT_ULong c = 32; c < 127; ++c)
        if (FT_UInt id = FT_Get_Char_Index(face, c)) set->ids.push_back(id);
    std::sort(set->ids.begin(), set->ids.end());
    // Several characters may share a glyph; each id is kept once, in order, for find().
    set->ids.erase(std::unique(set->ids.begin(), set->ids.end()), set->ids.end());
    FT_Stroker_Set(fonts_->stroker, outline * 64, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    if (set->ids.empty()) return nullptr;
    set->advances.assign(set->ids.back() + 1, 0);
    for (hb_codepoint_t id : set->ids) {
        // Lets the destructor's join return after the glyph in hand, not after the whole size.
        if (stop_) return nullptr;
        FT_Fixed advance = 0;
        FT_Get_Advance(face, id, kLoadFlags, &advance);
        // From 16.16 to 26.6, rounded: 10 pixels are 655360, and (655360 + 512) >> 10 = 640 = 10 *
        // 64.
        set->advances[id] = static_cast<hb_position_t>((advance + (1 << 9)) >> 10);
        Bitmap fill, ink;
        if (FT_Load_Glyph(face, id, kLoadFlags) != 0 || !render(face->glyph, nullptr, 0, fill) ||
            (outline > 0 && !render(face->glyph, fonts_->stroker, outline, ink)))
            return nullptr;
        // An outlined glyph keeps the plain glyph's box, wider by the outline on both sides,
        // with the stroked coverage moved right by the outline and cut to the box.
        const Bitmap& src = outline > 0 ? ink : fill;
        Glyph g{fill.left, src.top, fill.w + 2 * outline, src.h, set->pixels.size()};
        // With outline 2, a plain left of 1 and a stroked left of -2, the shift is -2 + 2 - 1 =
        // -1, so the first stroked column falls outside the box and is cut.
        const int shift = outline > 0 ? src.left + outline - fill.left : 0;
        set->pixels.resize(g.at + static_cast<size_t>(g.w) * static_cast<size_t>(g.h));
        for (int y = 0; y < src.h; ++y)
            for (int x = std::max(0, -shift); x < src.w && x + shift < g.w; ++x)
                set->pixels[g.at + static_cast<size_t>(y * g.w + x + shift)] =
                    src.rows[y * src.pitch + x];
        set->glyphs.push_back(g);
    }
    if (outline > 0) return set;
    // The shaping font: the face's own layout tables at the text library's scale, with the
    // hinted advances measured above.
    static hb_font_funcs_t* funcs = [] {
        hb_font_funcs_t* f = hb_font_funcs_create();
        hb_font_funcs_set_glyph_h_advance_func(f, advanceOf, nullptr, nullptr);
        hb_font_funcs_make_immutable(f);
        return f;
    }();
    hb_font_t* parent = hb_font_create(face_);
    auto scale = [&](FT_Fixed s) {
        // The em in 26.6. Rounding matters: 83886 * 1000 units is just below 1280 * 65536, so a
        // bare shift would give 1279 instead of 1280.
        return static_cast<int>((static_cast<std::uint64_t>(s) * face->units_per_EM + (1u << 15)) >>
                                16);
    };
    hb_font_set_scale(parent, scale(m.x_scale), scale(m.y_scale));
    hb_font_set_ppem(parent, m.x_ppem, m.y_ppem);
    set->font = hb_font_create_sub_font(parent);
    hb_font_destroy(parent);
    // The font keeps a pointer to advances. That stays valid when the unique_ptr moves, since the
    // set itself stays where it is.
    hb_font_set_funcs(set->font, funcs, &set->advances, nullptr);
    // Shaped once here, so that the face's tables and the shaping plan are made on this thread.
    shapeInto(set->font, fonts_->buffer, "AVTo 0123456789:");
    return set;
}

bool GlyphAtlas::shape(std::string_view text, int pixelSize, std::vector<Pen>& pens) {
    const Set* set = ready(pixelSize, 0);
    if (!set) prepare(pixelSize, 0);
    if (!set || text.size() > static_cast<size_t>(kMaxGlyphs)) return false;
    shapeInto(set->font, buffer_, text);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &n);
    // A glyph outside the set takes back this text's pens only, not those the caller already had.
    const size_t first = pens.size();
    int x = 0, y = 0;
    for (unsigned i = 0; i < n; ++i) {
        const int glyph = set->find(info[i].codepoint);
        if (glyph < 0) {
            pens.resize(first);
            return false;
        }
        pens.push_back({x + pos[i].x_offset, y - pos[i].y_offset, glyph});
        x += pos[i].x_advance;
        y += pos[i].y_advance;
    }
    pens.push_back({x, y, -1}); // where the text ends
    return true;
}

// The box starts at the origin with the set's full height and only grows. A glyph beginning 2
// pixels left of the origin makes minX -2 and left 2, which row() adds back to reach column 0.
bool GlyphAtlas::place(const Pen* pens, int count, int pixelSize, int outline, Placed& out) {
    const Set* set = ready(pixelSize, outline);
    if (!set) {
        prepare(pixelSize, outline);
        return false;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = set->height;
    for (int i = 0; i < count; ++i) {
        const Pen& p = pens[i];
        if (p.glyph < 0) {
            // The end pen counts the last advance, so trailing spaces widen the picture.
            maxX = std::max(maxX, floor26(p.x) + 2 * outline);
            continue;
        }
        const Glyph& g = set->glyphs[static_cast<size_t>(p.glyph)];
        const int x = floor26(p.x) + g.left, y = floor26(p.y + set->ascent * 64) - g.top;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + g.w);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y + g.h);
    }
    out.width = maxX - minX;
    out.height = std::max(maxY - minY, set->height);
    out.left = -minX;
    out.top = -minY;
    return true;
}

void GlyphAtlas::row(const Pen* pens, int count, int pixelSize, int outline, const Placed& placed,
                     int y, std::uint8_t* out) const {
    std::memset(out, 0, static_cast<size_t>(placed.width));
    const Set* set = ready(pixelSize, outline);
    if (!set) return;
    for (int i = 0; i < count; ++i) {
        const Pen& p = pens[i];
        if (p.glyph < 0) continue;
        const Glyph& g = set->glyphs[static_cast<size_t>(p.glyph)];
        // The row inside the glyph: with ascent 16, g.top 12 and placed.top 0 the glyph starts at
        // row 4, so y = 6 reads its row 2.
        const int gy = y - (floor26(p.y + set->ascent * 64) - g.top + placed.top);
        if (gy < 0 || gy >= g.h) continue;
        const int gx = floor26(p.x) + g.left + placed.left;
        const std::uint8_t* src = set->pixels.data() + g.at + static_cast<size_t>(gy * g.w);
        // Cuts the glyph to the picture's columns, so nothing is written outside out's
        // placed.width bytes.
        const int x0 = std::max(0, -gx), x1 = std::min(g.w, placed.width - gx);
        for (int x = x0; x < x1; ++x) out[gx + x] |= src[x];
    }
}

} // namespace eng
