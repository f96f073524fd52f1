#include "platform/sdl/sprites.h"

#include "platform/core/log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <thread>
#include <utility>

namespace eng {

namespace {

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Bounds of what a sprite file may be: the game's largest art is about 140 kB with 13,000
// numbers in it. A file past them (a pipe, a device, a huge drawing) would hang or exhaust the
// game before the first frame, so it is refused.
constexpr std::uintmax_t kMaxSpriteBytes = 4 << 20;
constexpr size_t kMaxSvgNumbers = 200000;

/// The numbers (coordinates and the like) an SVG text holds, counted up to the bound.
size_t svgNumbers(std::string_view svg) {
    size_t n = 0;
    bool inNumber = false;
    for (char c : svg) {
        bool digit = c >= '0' && c <= '9';
        if (digit && !inNumber && ++n > kMaxSvgNumbers) break;
        inNumber = digit || (inNumber && c == '.');
    }
    return n;
}

/// The text of a sprite file, or why it is not read: it must be a regular file (a link to one
/// is fine) of a bounded size, and a drawing of bounded complexity.
std::optional<std::string> readSpriteFile(const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (!fs::exists(status)) {
        why = "no file " + path;
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        why = path + " is not a regular file";
        return std::nullopt;
    }
    if (fs::file_size(path, ec) > kMaxSpriteBytes) {
        why = path + " is larger than " + std::to_string(kMaxSpriteBytes >> 20) + " MB";
        return std::nullopt;
    }
    auto text = readFile(path);
    if (!text) why = "cannot read " + path;
    if (text && svgNumbers(*text) > kMaxSvgNumbers) {
        why = path + " is too complex a drawing (more than " + std::to_string(kMaxSvgNumbers) +
              " numbers)";
        return std::nullopt;
    }
    return text;
}

/// Worker threads for rasterising: most of the machine, leaving a core for the game.
int workerCount() {
    unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 8u));
}

/// Whether the raster is close enough to the size wanted to be drawn unscaled.
bool snaps(const SpriteCache::Raster& r, float w, float h) {
    return std::fabs(static_cast<float>(r.w) - w) <= SpriteCache::kSnapPixels &&
           std::fabs(static_cast<float>(r.h) - h) <= SpriteCache::kSnapPixels;
}

/// How far apart two sizes are, in octaves on the worse axis.
float mismatch(float w, float h, int tw, int th) {
    return std::max(std::fabs(std::log2(static_cast<float>(tw) / w)),
                    std::fabs(std::log2(static_cast<float>(th) / h)));
}

} // namespace

std::string findAssetsDir(const std::string& given, const char* argv0) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    fs::path dir = exe.parent_path();
    for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path())
        if (fs::is_directory(dir / "assets" / "sprites", ec)) return (dir / "assets").string();
    return std::string(AXLE_SOURCE_DIR) + "/assets";
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, Log& log, std::string assetsDir)
    : renderer_(renderer), log_(log), dir_(std::move(assetsDir)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) || std::string_view(info.name) == "software";
    scaleMode_ = software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    // Rasters of several megabytes come and go as the camera zooms: a fixed threshold keeps
    // such buffers out of the heap, so that their memory goes back to the system when they go
    // (glibc would otherwise raise it after the first one is freed).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Rasterising a detailed picture makes many small allocations; threads sharing two heaps
    // reuse each other's freed memory instead of each keeping a heap of its own that large.
    mallopt(M_ARENA_MAX, 2);
    rasteriser_ = std::make_unique<Rasteriser>(workerCount());
    wants_.reserve(64);
    ahead_.reserve(256);
    spareJobs_.reserve(256);
    spareRasters_.reserve(kRasterRecords * 2);
    // Records for every raster a busy scene keeps (a computer match keeps about 200), so that
    // taking in a raster in play makes none.
    for (size_t i = 0; i < kRasterRecords; ++i) spareRasters_.push_back(std::make_unique<Raster>());
}

SpriteCache::~SpriteCache() {
    rasteriser_.reset();
    for (auto& [name, e] : entries_)
        for (auto& r : e.rasters) {
            if (r->texture) SDL_DestroyTexture(r->texture);
            if (r->opaqueTexture) SDL_DestroyTexture(r->opaqueTexture);
        }
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
}

SpriteCache::Entry& SpriteCache::entry(const std::string& name) {
    auto it = entries_.find(name);
    if (it != entries_.end()) return it->second;
    Entry& e = entries_[name];
    e.rasters.reserve(kMostRasters);
    load(name, e);
    return e;
}

void SpriteCache::load(const std::string& name, Entry& e) {
    std::string path = dir_ + "/sprites/" + name + ".svg";
    std::string why;
    auto text = readSpriteFile(path, why);
    if (!text) return markBroken(name, e, why);
    auto size = svgSize(*text);
    if (!size) return markBroken(name, e, path + " is not an SVG image with a size");
    e.svg = std::move(*text);
    e.size = *size;
}

void SpriteCache::markBroken(const std::string& name, Entry& e, const std::string& why) {
    e.broken = true;
    e.svg.clear();
    std::string line = "sprite '" + name + "' cannot be drawn (" + why + "); showing a placeholder";
    log_.line(line);
    // Once per sprite, where the player sees it even without the debug log.
    if (!log_.echo) std::fprintf(stderr, "axleball: %s\n", line.c_str());
}

Vec2 SpriteCache::nominalSize(const std::string& name) {
    return entry(name).size;
}

bool SpriteCache::isPlaceholder(const std::string& name) {
    return entry(name).broken;
}

size_t SpriteCache::rasterCount() const {
    size_t n = 0;
    for (const auto& [name, e] : entries_) n += e.rasters.size();
    return n;
}

bool SpriteCache::making() const {
    return !ahead_.empty() || std::any_of(entries_.begin(), entries_.end(), [](const auto& named) {
        return named.second.job != nullptr;
    });
}

int SpriteCache::exact(float pixels) {
    return static_cast<int>(std::lround(std::clamp(pixels, 1.0f, static_cast<float>(kMaxSide))));
}

int SpriteCache::bucket(float pixels) {
    float p = std::clamp(pixels, 1.0f, static_cast<float>(kMaxSide));
    float stepped = std::exp2(std::ceil(std::log2(p) * 8 - 1e-4f) / 8);
    return std::min(kMaxSide, static_cast<int>(std::ceil(stepped - 1e-3f)));
}

SpriteCache::Raster* SpriteCache::find(Entry& e, int w, int h, bool mirrored) {
    for (auto& r : e.rasters)
        if (r->w == w && r->h == h && r->mirrored == mirrored) return r.get();
    return nullptr;
}

SpriteCache::Raster* SpriteCache::nearest(Entry& e, float w, float h, bool mirrored) {
    // A bigger raster scaled down loses little, a smaller one scaled up blurs: the least
    // bigger one that is not too big, else the closest of the others.
    Raster* best = nullptr;
    float bestScore = 0;
    for (auto& r : e.rasters) {
        if (r->mirrored != mirrored) continue;
        const float down = std::min(static_cast<float>(r->w) / w, static_cast<float>(r->h) / h);
        const float off = mismatch(w, h, r->w, r->h);
        const float score = down >= 1 && down <= kMostDown ? off : 10 + off;
        if (!best || score < bestScore) best = r.get(), bestScore = score;
    }
    return best;
}

bool SpriteCache::goodEnough(const Raster& r, float w, float h) {
    const float down = std::min(static_cast<float>(r.w) / w, static_cast<float>(r.h) / h);
    const float up = std::max(w / static_cast<float>(r.w), h / static_cast<float>(r.h));
    return down >= 1
               ? std::max(static_cast<float>(r.w) / w, static_cast<float>(r.h) / h) <= kMostDown
               : up <= kStep;
}

void SpriteCache::want(const std::string& name, float w, float h, bool mirrored) {
    Entry& e = entry(name);
    if (e.broken) return;
    const int ew = exact(w), eh = exact(h);
    for (const Want& x : wants_)
        if (x.entry == &e && x.w == ew && x.h == eh && x.mirrored == mirrored) return;
    wants_.push_back({&e, &entries_.find(name)->first, ew, eh, w, h, mirrored});
    // Whether this size has been asked for running: the same slot kept, else the stalest
    // one taken over.
    Asked* slot = nullptr;
    for (Asked& a : e.asked)
        if (a.w == ew && a.h == eh && a.mirrored == mirrored && a.last + 1 >= frame_) slot = &a;
    if (slot) {
        slot->last = frame_;
        return;
    }
    slot = &*std::min_element(e.asked.begin(), e.asked.end(),
                              [](const Asked& a, const Asked& b) { return a.last < b.last; });
    *slot = {ew, eh, mirrored, frame_, frame_};
}

void SpriteCache::wantAhead(const std::string& name, float w, float h, bool mirrored) {
    const int ew = exact(w), eh = exact(h);
    if (static_cast<size_t>(ew) * static_cast<size_t>(eh) * 4 > kAheadMostBytes) return;
    Entry& e = entry(name);
    if (e.broken) return;
    ahead_.push_back({&e, &entries_.find(name)->first, ew, eh, w, h, mirrored});
    wantSiblingsAhead(name, w, h, mirrored);
}

void SpriteCache::wantSiblingsAhead(const std::string& name, float w, float h, bool mirrored) {
    const size_t digits = name.find_last_not_of("0123456789") + 1;
    if (digits == name.size() || digits == 0) return;
    const std::string stem = name.substr(0, digits);
    if (std::find(aheadFamilies_.begin(), aheadFamilies_.end(), stem) != aheadFamilies_.end())
        return;
    aheadFamilies_.push_back(stem);
    std::error_code ec;
    for (int k = 0; k < kAheadSiblings; ++k) {
        const std::string sibling = stem + std::to_string(k);
        if (sibling != name &&
            std::filesystem::is_regular_file(dir_ + "/sprites/" + sibling + ".svg", ec))
            wantAhead(sibling, w, h, mirrored);
    }
}

bool SpriteCache::held(const Entry& e, int w, int h, bool mirrored) const {
    for (const Asked& a : e.asked)
        if (a.w == w && a.h == h && a.mirrored == mirrored && a.last == frame_)
            return frame_ - a.first + 1 >= kHoldFrames;
    return false;
}

std::unique_ptr<RasterJob> SpriteCache::job(const Entry& e, int w, int h, bool mirrored) {
    std::unique_ptr<RasterJob> j;
    if (spareJobs_.empty()) {
        j = std::make_unique<RasterJob>();
    } else {
        j = std::move(spareJobs_.back());
        spareJobs_.pop_back();
    }
    j->svg = &e.svg;
    j->nominal = e.size;
    j->w = w;
    j->h = h;
    j->mirrored = mirrored;
    return j;
}

void SpriteCache::recycle(std::unique_ptr<RasterJob> job) {
    job->reset();
    spareJobs_.push_back(std::move(job));
}

std::unique_ptr<SpriteCache::Raster> SpriteCache::takeRaster() {
    if (spareRasters_.empty()) return std::make_unique<Raster>();
    std::unique_ptr<Raster> r = std::move(spareRasters_.back());
    spareRasters_.pop_back();
    return r;
}

bool SpriteCache::adopt(const std::string& name, Entry& e, RasterJob& job) {
    if (!job.pixels) {
        if (e.rasters.empty())
            markBroken(name, e, job.error.empty() ? "the picture could not be made" : job.error);
        return false;
    }
    if (e.rasters.size() == e.rasters.capacity()) {
        // The room kept is full: the one drawn longest ago goes (unless all were drawn now).
        size_t stalest = e.rasters.size();
        for (size_t i = 0; i < e.rasters.size(); ++i)
            if (e.rasters[i]->lastUsed < frame_ &&
                (stalest == e.rasters.size() ||
                 e.rasters[i]->lastUsed < e.rasters[stalest]->lastUsed))
                stalest = i;
        if (stalest < e.rasters.size()) release(e, stalest);
    }
    std::unique_ptr<Raster> r = takeRaster();
    r->pixels = std::move(job.pixels);
    r->w = job.w;
    r->h = job.h;
    r->mirrored = job.mirrored;
    r->ahead = job.ahead;
    r->spans = std::move(job.spans);
    r->opaque = r->spans.size() == 1 && r->spans[0].opaque && r->spans[0].rect.w == r->w &&
                r->spans[0].rect.h == r->h;
    if (!software_ && !makeTextures(*r)) {
        const std::string why = SDL_GetError();
        *r = Raster{};
        spareRasters_.push_back(std::move(r));
        if (e.rasters.empty()) markBroken(name, e, why);
        return false;
    }
    r->lastUsed = frame_;
    bytes_ += r->bytes();
    e.rasters.push_back(std::move(r));
    return true;
}

SDL_Texture* SpriteCache::upload(const Raster& r) const {
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, r.w, r.h);
    if (!tex || SDL_UpdateTexture(tex, nullptr, r.pixels.get(), r.pitch()) != 0) {
        if (tex) SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureScaleMode(tex, scaleMode_);
    SDL_SetTextureBlendMode(tex, r.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return tex;
}

bool SpriteCache::makeTextures(Raster& r) {
    SDL_Texture* tex = upload(r);
    if (!tex) return false;
    r.texture = tex;
    if (!r.opaque) addOpaquePart(r);
    r.pixels.reset(); // drawn from the texture alone
    return true;
}

SDL_Texture* SpriteCache::texture(const Raster& r) {
    if (r.texture || !r.pixels) return r.texture;
    SDL_Texture* tex = upload(r);
    if (!tex) return nullptr;
    // The rasters are the cache's own (raster() hands them out read-only).
    const_cast<Raster&>(r).texture = tex;
    if (&r != &placeholder_) bytes_ += static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4;
    return tex;
}

void SpriteCache::addOpaquePart(Raster& r) {
    constexpr long kWorthIt = 128 * 128; // opaque pixels below which blending them is fine
    SDL_Rect box{0, 0, 0, 0};
    long area = 0;
    for (const RasterSpan& span : r.spans)
        if (span.opaque) {
            SDL_Rect joined;
            SDL_UnionRect(&box, &span.rect, &joined);
            box = area ? joined : span.rect;
            area += static_cast<long>(span.rect.w) * span.rect.h;
        }
    if (area < kWorthIt) return;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, box.w, box.h);
    const std::uint32_t* corner = r.pixels.get() + static_cast<ptrdiff_t>(box.y) * r.w + box.x;
    if (!tex || SDL_UpdateTexture(tex, nullptr, corner, r.pitch()) != 0) {
        if (tex) SDL_DestroyTexture(tex);
        return;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(tex, scaleMode_);
    r.opaqueTexture = tex;
    r.opaqueBox = box;
}

void SpriteCache::collectFinished() {
    bool any = false;
    for (auto& [name, e] : entries_)
        if (e.job && e.job->done()) {
            // A size made on the frame meanwhile (see prepare) is not taken twice.
            if (!find(e, e.job->w, e.job->h, e.job->mirrored)) adopt(name, e, *e.job);
            recycle(std::move(e.job));
            any = true;
        }
    if (any) malloc_trim(0); // what the rasteriser's work left free goes back to the system
}

void SpriteCache::prepare() {
    collectFinished();
    now_.clear();
    nowList_.clear();
    nowNames_.clear();
    for (const Want& w : wants_) {
        Entry& e = *w.entry;
        if (e.broken || find(e, w.w, w.h, w.mirrored)) continue;
        Raster* close = nearest(e, w.exactW, w.exactH, w.mirrored);
        if (close && snaps(*close, w.exactW, w.exactH)) continue;
        if (exactAtOnce_ || !close) {
            // Nothing to draw it with (the first frame, or a sprite the scene did not tell
            // ahead): made now, side by side with the others.
            now_.push_back(job(e, w.w, w.h, w.mirrored));
            nowNames_.push_back(w.name);
            continue;
        }
        if (e.job) continue; // one at a time in the background
        if (close->ahead) {
            // Made at a guessed size: the size it is shown at, as it would have been made had
            // it been made on this frame.
            e.job = job(e, w.w, w.h, w.mirrored);
        } else if (!goodEnough(*close, w.exactW, w.exactH)) {
            // A step up, which serves for a while as the size keeps changing.
            int bw = bucket(w.exactW), bh = bucket(w.exactH);
            if (!find(e, bw, bh, w.mirrored)) e.job = job(e, bw, bh, w.mirrored);
        } else if (held(e, w.w, w.h, w.mirrored) &&
                   mismatch(w.exactW, w.exactH, close->w, close->h) > std::log2(kStep)) {
            // Settled at a size the raster drawn is well off: one of its own.
            e.job = job(e, w.w, w.h, w.mirrored);
        }
        if (e.job) rasteriser_->start(*e.job);
    }
    wants_.clear();
    if (!now_.empty()) {
        for (auto& j : now_) nowList_.push_back(j.get());
        rasteriser_->runNow(nowList_);
        malloc_trim(0);
        for (size_t i = 0; i < now_.size(); ++i) {
            Entry& e = entries_.find(*nowNames_[i])->second;
            // The same sprite may have been wanted twice at one size (mirrored and not, say).
            if (!find(e, now_[i]->w, now_[i]->h, now_[i]->mirrored))
                adopt(*nowNames_[i], e, *now_[i]);
            recycle(std::move(now_[i]));
        }
        now_.clear();
        nowList_.clear();
    }
    // From the second frame on: a cold start that saves its first frame and exits does not
    // wait for them.
    if (frame_ > 0) startAhead();
}

void SpriteCache::startAhead() {
    // One job at a time for a sprite: what waits for its sprite's job is started in a later
    // frame (the mirrored raster after the plain one).
    size_t waiting = 0;
    for (const Want& w : ahead_) {
        Entry& e = *w.entry;
        if (e.broken || nearest(e, w.exactW, w.exactH, w.mirrored)) continue;
        if (e.job) {
            ahead_[waiting++] = w;
            continue;
        }
        e.job = job(e, w.w, w.h, w.mirrored);
        e.job->ahead = true;
        rasteriser_->start(*e.job);
    }
    ahead_.erase(ahead_.begin() + static_cast<long>(waiting), ahead_.end());
    aheadFamilies_.clear();
}

const SpriteCache::Raster* SpriteCache::raster(const std::string& name, float w, float h,
                                               bool mirrored) {
    Entry& e = entry(name);
    if (e.broken) return placeholder();
    Raster* r = find(e, exact(w), exact(h), mirrored);
    if (!r) r = nearest(e, w, h, mirrored);
    if (!r) {
        // Not wanted before drawing: made now, on its own.
        want(name, w, h, mirrored);
        prepare();
        if (e.broken) return placeholder();
        r = nearest(e, w, h, mirrored);
    }
    if (r) r->lastUsed = frame_, r->drawn = true;
    return r;
}

void SpriteCache::release(Entry& e, size_t index) {
    std::unique_ptr<Raster> r = std::move(e.rasters[index]);
    if (r->texture) SDL_DestroyTexture(r->texture);
    if (r->opaqueTexture) SDL_DestroyTexture(r->opaqueTexture);
    bytes_ -= r->bytes();
    e.rasters.erase(e.rasters.begin() + static_cast<long>(index));
    *r = Raster{};
    spareRasters_.push_back(std::move(r));
}

bool SpriteCache::needed(const Entry& e, size_t index) {
    const Raster& r = *e.rasters[index];
    if (r.ahead && !r.drawn) return true;
    if (r.bytes() > kAheadMostBytes) return false;
    const long area = static_cast<long>(r.w) * r.h;
    return std::none_of(e.rasters.begin(), e.rasters.end(), [&](const auto& other) {
        return other->mirrored == r.mirrored && static_cast<long>(other->w) * other->h < area;
    });
}

void SpriteCache::endFrame() {
    // Idle rasters go, but not those a sprite needs (see needed); then, over the budget, the
    // least recently drawn of the others that were not drawn in this frame.
    for (auto& [name, e] : entries_)
        for (size_t i = e.rasters.size(); i-- > 0;)
            if (e.rasters[i]->lastUsed + kIdleFrames < frame_ && !needed(e, i)) release(e, i);
    size_t making = 0;
    for (auto& [name, e] : entries_)
        if (e.job) making += static_cast<size_t>(e.job->w) * static_cast<size_t>(e.job->h) * 4;
    while (bytes_ + making > kBudgetBytes) {
        Entry* oldestEntry = nullptr;
        size_t oldest = 0;
        for (auto& [name, e] : entries_)
            for (size_t i = 0; i < e.rasters.size(); ++i)
                if (e.rasters[i]->lastUsed < frame_ && !needed(e, i) &&
                    (!oldestEntry ||
                     e.rasters[i]->lastUsed < oldestEntry->rasters[oldest]->lastUsed))
                    oldestEntry = &e, oldest = i;
        if (!oldestEntry) break;
        release(*oldestEntry, oldest);
    }
    ++frame_;
}

const SpriteCache::Raster* SpriteCache::placeholder() {
    if (placeholder_.drawable()) return &placeholder_;
    constexpr int kSide = 8;
    constexpr std::uint32_t kMagenta = 0xffff00ff, kBlack = 0xff000000;
    placeholder_.w = placeholder_.h = kSide;
    placeholder_.pixels.reset(new std::uint32_t[kSide * kSide]);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            placeholder_.pixels[y * kSide + x] = ((x / 2 + y / 2) % 2) ? kBlack : kMagenta;
    placeholder_.spans = {{{0, 0, kSide, kSide}, true}};
    placeholder_.opaque = true;
    if (!software_) {
        SDL_Texture* tex = texture(placeholder_);
        if (!tex) return nullptr;
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    }
    return &placeholder_;
}

} // namespace eng
