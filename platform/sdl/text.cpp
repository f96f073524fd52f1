/*
 * Renders text through one shared font and hands back the same texture for as long as its entry
 * stays in the map. A hit in get only stamps the entry with the current frame number. A miss
 * renders, adds the texture's area to a running pixel total and stores the entry. endFrame
 * advances that frame number and uses the stamps and the total to decide what goes. Textures stay
 * the cache's own, so a caller may hold one only until endFrame.
 */
#include "platform/sdl/text.h"

#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace eng {

TextCache::TextCache(SDL_Renderer* renderer, Log& log, std::string fontPath, bool withAtlas)
    : renderer_(renderer), log_(log) {
    stale_.reserve(2 * kMaxEntries);
    if (TTF_Init() != 0) {
        log_.line(std::string("text: SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    initialised_ = true;
    std::ifstream in(fontPath, std::ios::binary);
    fontData_.assign(std::istreambuf_iterator<char>(in), {});
    // SDL reads these bytes in place without copying them, so fontData_ must stay unchanged for as
    // long as the font is open.
    SDL_RWops* src = fontData_.empty()
                         ? nullptr
                         : SDL_RWFromConstMem(fontData_.data(), static_cast<int>(fontData_.size()));
    font_ = src ? TTF_OpenFontRW(src, 1, 32) : nullptr;
    if (!font_) {
        log_.line("text: no font at " + fontPath +
                  " (install fonts-dejavu-core); labels stay blank");
        return;
    }
    if (withAtlas) atlas_ = std::make_unique<GlyphAtlas>(fontData_.data(), fontData_.size());
}

TextCache::~TextCache() {
    // The atlas, the textures and the font all go before TTF_Quit, and the renderer must still
    // exist here, since destroying it would already have freed its textures.
    atlas_.reset();
    for (auto& [key, e] : entries_)
        if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
    if (font_) TTF_CloseFont(font_);
    if (initialised_) TTF_Quit();
}

// fontOutline_ starts at -1, so the first call sets the outline even when it is 0.
void TextCache::useSize(int pixelSize, int outline) {
    if (pixelSize != fontSize_) TTF_SetFontSize(font_, pixelSize);
    if (outline != fontOutline_) TTF_SetFontOutline(font_, outline);
    fontSize_ = pixelSize;
    fontOutline_ = outline;
}

int TextCache::lineHeight(int pixelSize) {
    if (!font_) return pixelSize;
    useSize(std::max(1, pixelSize), 0);
    return TTF_FontLineSkip(font_);
}

TextCache::Rendered TextCache::get(std::string_view text, int pixelSize, int outline, int tinting) {
    if (!font_ || text.empty() || pixelSize <= 0) return {};
    auto it = entries_.find(KeyView{text, pixelSize, outline, tinting});
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.rendered;
    }
    useSize(pixelSize, outline);
    std::string utf8(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, utf8.c_str(), {255, 255, 255, 255});
    Rendered r;
    if (surface) {
        r.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        r.width = surface->w;
        r.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (r.texture) {
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
    } else {
        r = {};
    }
    pixels_ += static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
    // A failed rendering is stored too, as an empty entry of 0 pixels, so the same text is not
    // tried again each frame.
    entries_.insert_or_assign(Key{std::string(text), pixelSize, outline, tinting},
                              Entry{r, frame_});
    return r;
}

void TextCache::endFrame() {
    ++frame_;
    if (!overBudget()) return;
    stale_.clear();
    // An entry last used in frame 10 qualifies once frame_ reaches 13 (10 + 2 < 13), after two
    // full frames without use. The key pointers hold because erasing one map entry does not move
    // the others.
    for (auto& [key, e] : entries_)
        if (e.lastUsed + kGraceFrames < frame_) stale_.push_back({e.lastUsed, &key});
    std::sort(stale_.begin(), stale_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < stale_.size() && overBudget(); ++i) {
        auto it = entries_.find(KeyView(*stale_[i].second));
        const Rendered& r = it->second.rendered;
        pixels_ -= static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
        if (r.texture) SDL_DestroyTexture(r.texture);
        entries_.erase(it);
    }
}

} // namespace eng
