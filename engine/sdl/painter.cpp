/*
 * Paints a Display through an SDL renderer, over a backdrop, either whole or only inside given
 * areas. A paint lists the items on screen, decodes the pictures it still lacks in batches, then
 * draws the backdrop and the items in the order the display gives them. Pictures and texts are
 * kept as textures in caches, where a null texture records a failure so that it is not tried again
 * at every paint. The paint counter, raised as a paint begins, stamps whatever is drawn, and after
 * a whole paint those stamps decide what the caches give up.
 */
#include "engine/sdl/painter.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string_view>
#include <unordered_set>

#include "engine/sdl/fonts.hpp"
#include "engine/sdl/pictures_ahead.hpp"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Texts change (counters, answers); past this many textures the ones not drawn in the
// latest frame are dropped.
constexpr std::size_t kTextCacheLimit = 256;

SDL_Surface* makePlaceholderSurface() {
    // Magenta and white checks inside a dark border: impossible to mistake for art.
    constexpr int kSize = 32, kCheck = 8, kBorder = 2;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    const Uint32 white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    const Uint32 border = SDL_MapRGBA(s->format, 40, 40, 40, 255);
    SDL_FillRect(s, nullptr, border);
    // The checks start at 2, 10, 18 and 26 both ways. The last would run past the border, so it is
    // cut to 4 pixels (32 - 2 - 26), which leaves the frame 2 wide on each side.
    for (int y = kBorder; y < kSize - kBorder; y += kCheck)
        for (int x = kBorder; x < kSize - kBorder; x += kCheck) {
            SDL_Rect r{x, y, std::min(kCheck, kSize - kBorder - x), std::min(kCheck, kSize - kBorder - y)};
            SDL_FillRect(s, &r, ((x / kCheck + y / kCheck) % 2) ? white : magenta);
        }
    return s;
}

// A negative scale mirrors the item. Only the sign is used here; the size is taken from the
// scale's absolute value in copyCentred.
SDL_RendererFlip flipOf(const DrawItem& item) {
    int flip = SDL_FLIP_NONE;
    if (item.xScale < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (item.yScale < 0) flip |= SDL_FLIP_VERTICAL;
    return static_cast<SDL_RendererFlip>(flip);
}

// Both values stay on the texture, which items showing the same file share, so they must be set
// before each copy or one item would be drawn in another's tint.
void applyTintAndAlpha(SDL_Texture* texture, Color tint, double alpha) {
    SDL_SetTextureColorMod(texture, colorByte(tint.r), colorByte(tint.g), colorByte(tint.b));
    SDL_SetTextureAlphaMod(texture, colorByte(alpha));
}

// The item's x and y are its centre: a picture 100 wide with xScale -0.5 at x 200 covers 175 to
// 225, mirrored. A scale of zero draws nothing.
void copyCentred(SDL_Renderer* renderer, SDL_Texture* texture, const DrawItem& item, double width, double height) {
    const double w = width * std::fabs(item.xScale);
    const double h = height * std::fabs(item.yScale);
    if (w <= 0 || h <= 0) return;
    const SDL_FRect dst{static_cast<float>(item.x - w / 2), static_cast<float>(item.y - h / 2), static_cast<float>(w),
                        static_cast<float>(h)};
    // With a null centre SDL turns the copy about the middle of `dst`, which is the item's own
    // position.
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, item.rotation, nullptr, flipOf(item));
}

// Only what lies on screen: an object wholly off it is neither decoded nor drawn.
struct OnScreen {
    DrawItem item;
    Box box;
};

// Keeps the display's order, on which the overlapping of items depends. File and text are still
// pointers in the copied items, so the strings must outlive the list.
std::vector<OnScreen> onScreen(const Display& display) {
    std::vector<OnScreen> items;
    display.forEach([&](const DrawItem& item) {
        if (!isDrawn(item)) return;
        const Box box = screenBoxOf(item);
        if (box.overlaps(kContentBox)) items.push_back({item, box});
    });
    return items;
}

bool showsPicture(const DrawItem& item) { return item.kind != NodeKind::Rect && item.kind != NodeKind::Text; }

}  // namespace

// Maps 0..1 to 0..255, rounded: 0.5 gives 127.5 and so 128. The test is written as a negation so
// that NaN also ends as 0 instead of reaching lround.
std::uint8_t colorByte(double component) {
    if (!(component > 0)) return 0;
    if (component >= 1) return 255;
    return static_cast<std::uint8_t>(std::lround(component * 255));
}

Painter::Painter(SDL_Renderer* renderer, const AssetFolders& folders, FontLibrary& fonts)
    : renderer_(renderer), folders_(folders), fonts_(fonts) {}

// The renderer must still exist here, as SDL destroys a renderer's textures along with it. Null
// entries stand for files and texts that gave no texture.
Painter::~Painter() {
    for (auto& [file, texture] : pictures_)
        if (texture) SDL_DestroyTexture(texture);
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
    if (backdrop_) SDL_DestroyTexture(backdrop_);
}

void Painter::paint(const Display& display) { paintInside(display, nullptr); }

void Painter::paint(const Display& display, const std::vector<Box>& areas) { paintInside(display, &areas); }

void Painter::paintInside(const Display& display, const std::vector<Box>* inside) {
    // Raised before anything is drawn, so that the stamps on pictures and texts equal to this
    // number mean "drawn in this paint".
    ++paintCount_;
    const bool whole = inside == nullptr;
    static const std::vector<Box> kNone;
    const std::vector<Box>& areas = whole ? kNone : *inside;
    const std::vector<OnScreen> items = onScreen(display);
    // Only pictures this paint will really draw: in a partial one, an item that touches none of
    // the areas is not decoded.
    std::vector<const std::string*> files;
    for (const OnScreen& o : items)
        if (showsPicture(o.item) &&
            (whole || std::any_of(areas.begin(), areas.end(), [&o](const Box& a) { return o.box.overlaps(a); })))
            files.push_back(o.item.file);
    decodeAhead(files);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // The caches are cleared out after whole paints only. A partial paint leaves the items outside
    // its areas with old stamps though they are still on screen, and their textures would be
    // dropped as stale.
    if (whole) {
        drawBackdrop();
        for (const OnScreen& o : items) drawItem(o.item);
        dropStaleTexts();
        dropUnusedPictures(display);
        return;
    }
    for (const Box& area : areas) {
        // Rounded outwards to whole pixels, so that no edge of the area is left unpainted: 10.4 to
        // 20.2 becomes a clip from 10, 11 wide.
        const int left = static_cast<int>(std::floor(area.left)), top = static_cast<int>(std::floor(area.top));
        const SDL_Rect clip{left, top, static_cast<int>(std::ceil(area.right)) - left,
                            static_cast<int>(std::ceil(area.bottom)) - top};
        SDL_RenderSetClipRect(renderer_, &clip);
        drawBackdrop();
        // An item that overlaps the area is drawn in full and cut by the clip. Everything beneath
        // it was wiped by the backdrop, so the items under and over it have to be drawn again too.
        for (const OnScreen& o : items)
            if (o.box.overlaps(area)) drawItem(o.item);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

std::size_t Painter::pictureTextures() const {
    std::size_t n = 0;
    for (const auto& [file, texture] : pictures_) n += texture != nullptr;
    return n;
}

// Finds where two pictures differ, as fractions of their size. Gives no value when either cannot
// be decoded or their sizes differ, and a default Box when they are equal. The answer is kept for
// each ordered pair, the failures too, so a pair is decoded once.
std::optional<Box> Painter::difference(const std::string& before, const std::string& after) {
    const auto key = std::make_pair(before, after);
    if (auto it = differences_.find(key); it != differences_.end()) return it->second;
    auto load = [this](const std::string& file) { return decodePicture(folders_, file, SDL_PIXELFORMAT_RGBA32); };
    std::optional<Box> result;
    SDL_Surface* a = load(before);
    SDL_Surface* b = load(after);
    if (a && b && a->w == b->w && a->h == b->h) {
        // Starts inside out, so the first differing row sets every edge; `right` still at -1 after
        // the loop means that no pixel differed.
        int left = a->w, top = a->h, right = -1, bottom = -1;
        for (int y = 0; y < a->h; ++y) {
            // Rows are reached through the pitch, since a surface may pad them. In RGBA32 a pixel
            // is four bytes, so one comparison covers all its channels.
            const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
            const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
            int x0 = 0;
            while (x0 < a->w && ra[x0] == rb[x0]) ++x0;
            if (x0 == a->w) continue;
            // Needs no bounds check: the pixel at x0 differs, so the search from the right stops
            // there at the latest.
            int x1 = a->w - 1;
            while (ra[x1] == rb[x1]) --x1;
            left = std::min(left, x0), right = std::max(right, x1);
            top = std::min(top, y), bottom = y;
        }
        const double w = a->w, h = a->h;
        // One pixel of margin is added on each side, kept within the picture. With a width of 100
        // and differences in columns 10 to 19, the box runs from 0.09 to 0.21, as the right edge
        // is exclusive.
        result = right < 0 ? Box{}
                           : Box{std::max(0, left - 1) / w, std::max(0, top - 1) / h, std::min(a->w, right + 2) / w,
                                 std::min(a->h, bottom + 2) / h};
    }
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    ++churn_;
    differences_[key] = result;
    return result;
}

// Takes over `decoded` and frees it in either case. The first call settles the backdrop for good,
// even with null: a later surface is discarded, and drawBackdrop does not look for the file again.
void Painter::takeBackdrop(SDL_Surface* decoded) {
    if (backdropLooked_) {
        if (decoded) SDL_FreeSurface(decoded);
        return;
    }
    backdropLooked_ = true;
    if (decoded) {
        backdrop_ = SDL_CreateTextureFromSurface(renderer_, decoded);
        SDL_FreeSurface(decoded);
    }
}

void Painter::drawBackdrop() {
    if (!backdropLooked_) {
        // No backdrop file means no backdrop, without a word: black is the fallback.
        takeBackdrop(decodePicture(folders_, kBackdropFile));
    }
    const SDL_Rect all{0, 0, static_cast<int>(kContentWidth), static_cast<int>(kContentHeight)};
    if (backdrop_) {
        // Copied, not blended: it covers whatever was there.
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, backdrop_, nullptr, &all);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &all);
    }
    // Items drawn next rely on this: geometry without a texture blends by the renderer's draw
    // mode, so a half-transparent rectangle would come out solid if the mode stayed at NONE.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::drawItem(const DrawItem& item) {
    switch (item.kind) {
    case NodeKind::Group:
        break;
    case NodeKind::Image:
    case NodeKind::Button:
    case NodeKind::Sprite:
        drawPicture(item);
        break;
    case NodeKind::Rect:
        drawRect(item);
        break;
    case NodeKind::Text:
        drawText(item);
        break;
    }
}

void Painter::dropUnusedPictures(const Display& display) {
    // After pictures were added, and now and then: a scene that went leaves no new ones.
    if (pictures_.size() <= picturesAtSweep_ && paintCount_ % 16 != 0) return;
    std::unordered_set<std::string_view> named;
    display.forEachPicture([&named](const std::string& file) { named.insert(file); });
    // Named by no object: gone. Named only by objects out of sight (a kept scene, a
    // picture hidden for now): the ones drawn last stay within a budget, the rest are
    // decoded again when next drawn.
    struct Resting {
        std::uint64_t lastDrawn;
        std::string file;
        std::size_t bytes;
    };
    std::vector<Resting> resting;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        const auto drawn = lastDrawn_.find(it->first);
        // A picture decoded but not drawn yet has no stamp and counts as 0, the oldest, so it is
        // the first to go when the budget is short.
        const std::uint64_t last = drawn == lastDrawn_.end() ? 0 : drawn->second;
        if (!named.count(it->first)) {
            if (it->second) SDL_DestroyTexture(it->second);
            ++churn_;
            if (drawn != lastDrawn_.end()) lastDrawn_.erase(drawn);
            it = pictures_.erase(it);
            continue;
        }
        // Pictures drawn in this paint are outside the budget. An entry with a null texture stays
        // as long as an object names it, which keeps a missing file from being looked for and
        // reported again.
        if (it->second && last != paintCount_) {
            int w = 0, h = 0;
            SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
            // Size reckoned at four bytes a pixel: 256 by 256 counts as 262144 bytes.
            resting.push_back({last, it->first, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4});
        }
        ++it;
    }
    std::sort(resting.begin(), resting.end(),
              [](const Resting& a, const Resting& b) { return a.lastDrawn > b.lastDrawn; });
    std::size_t kept = 0;
    for (const Resting& r : resting) {
        // The sum also grows by what is dropped, so once the budget is passed all older pictures
        // go, small ones included. With a budget of 100 and sizes 60, 50 and 10, only the first
        // stays.
        kept += r.bytes;
        if (kept <= kRestingPictureBytes) continue;
        auto it = pictures_.find(r.file);
        SDL_DestroyTexture(it->second);
        ++churn_;
        pictures_.erase(it);
        lastDrawn_.erase(r.file);
    }
    // Remembered after the drops, so that the next sweep comes as soon as a picture is added
    // beyond this number.
    picturesAtSweep_ = pictures_.size();
}

void Painter::drawPicture(const DrawItem& item) {
    SDL_Texture* texture = picture(*item.file);
    // Stamped even when the file gave no texture and the placeholder takes its place.
    if (auto drawn = lastDrawn_.find(*item.file); drawn != lastDrawn_.end())
        drawn->second = paintCount_;
    else
        lastDrawn_.emplace(*item.file, paintCount_);
    if (!texture) texture = placeholder();
    if (!texture) return;
    applyTintAndAlpha(texture, item.tint, item.alpha);
    copyCentred(renderer_, texture, item, item.width, item.height);
}

void Painter::drawRect(const DrawItem& item) {
    // As geometry rather than a fill, so that rotated and scaled rectangles come out right.
    const double hw = item.width * std::fabs(item.xScale) / 2;
    const double hh = item.height * std::fabs(item.yScale) / 2;
    if (hw <= 0 || hh <= 0) return;
    const double r = item.rotation * kPi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    const SDL_Color color{colorByte(item.tint.r), colorByte(item.tint.g), colorByte(item.tint.b),
                          colorByte(item.alpha)};
    const double corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const double x = corners[i][0], y = corners[i][1];
        // The corner is turned about the item's centre. As y grows downwards, a positive angle
        // turns clockwise, as SDL turns pictures: at 90 degrees the corner (-hw, -hh) lands at
        // (hh, -hw), the upper right.
        v[i].position = {static_cast<float>(item.x + x * cs - y * sn), static_cast<float>(item.y + x * sn + y * cs)};
        v[i].color = color;
        v[i].tex_coord = {0, 0};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void Painter::drawText(const DrawItem& item) {
    if (item.text->empty()) return;
    // Rendered textScale_ times larger and shrunk again when copied, for sharp letters on a dense
    // screen: at scale 2, size 20 is rendered at 40, and a texture 120 wide is drawn 60 wide.
    TextTexture& t = text(*item.text, item.fontSize * textScale_, item.textColor);
    if (!t.texture) return;
    applyTintAndAlpha(t.texture, item.tint, item.alpha);
    // Drawn at the font's own size: the measured size may be an estimate (headless).
    copyCentred(renderer_, t.texture, item, t.width / textScale_, t.height / textScale_);
}

// A null found in the cache is returned as it is: the file failed before, and the caller draws the
// placeholder.
SDL_Texture* Painter::picture(const std::string& file) {
    if (auto it = pictures_.find(file); it != pictures_.end()) return it->second;
    return made(file, decodePicture(folders_, file));
}

void Painter::decodeAhead(const std::vector<const std::string*>& files) {
    // Pictures a paint is about to need, decoded side by side (the decoder keeps no
    // shared state); textures are made on this thread, as the renderer wants.
    std::vector<std::string> wanted;
    for (const std::string* f : files)
        if (!f->empty() && !pictures_.count(*f) && std::find(wanted.begin(), wanted.end(), *f) == wanted.end())
            wanted.push_back(*f);
    // A single picture gains nothing from a batch; picture() decodes it when it is drawn.
    if (wanted.size() < 2) return;
    constexpr std::ptrdiff_t kAtOnce = 4;
    // Each batch is turned into textures before the next is made, so at most four decoded surfaces
    // wait at a time: ten files go as 4, 4 and 2.
    for (auto first = wanted.begin(); first != wanted.end();) {
        const auto end = first + std::min<std::ptrdiff_t>(kAtOnce, wanted.end() - first);
        PicturesAhead batch(folders_, std::vector<std::string>(first, end));
        take(batch);
        first = end;
    }
}

// Names each picture on screen once, in drawing order, leaving out empty names. The names are
// copies, so they stay valid when the display changes.
std::vector<std::string> Painter::picturesShown(const Display& display) {
    std::vector<std::string> files;
    for (const OnScreen& o : onScreen(display))
        if (showsPicture(o.item) && !o.item.file->empty() &&
            std::find(files.begin(), files.end(), *o.item.file) == files.end())
            files.push_back(*o.item.file);
    return files;
}

// Every surface handed over is either made into a texture or freed here. A file already in the
// cache keeps its entry, as an item may have had it decoded in the meantime.
void Painter::take(PicturesAhead& decoded) {
    for (auto& [file, surface] : decoded.take()) {
        if (!pictures_.count(file))
            made(file, surface);
        else if (surface)
            SDL_FreeSurface(surface);
    }
}

// Takes over `surface` and frees it; null means the file could not be decoded. The file must not
// be in the cache yet, as both callers check: the assignment below would lose an older texture
// without destroying it.
SDL_Texture* Painter::made(const std::string& file, SDL_Surface* surface) {
    ++churn_;
    SDL_Texture* texture = nullptr;
    if (surface) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (texture)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        else
            std::cerr << "picture cannot be drawn: " << file << ": " << SDL_GetError() << "\n";
    } else {
        reportMissingPicture(file);
    }
    pictures_[file] = texture;
    return texture;
}

// Made when first needed and shared by all missing pictures. Nearest scaling keeps the checks
// sharp when it is stretched to an item's size. May return null, and drawPicture then draws
// nothing.
SDL_Texture* Painter::placeholder() {
    if (placeholder_) return placeholder_;
    if (SDL_Surface* s = makePlaceholderSurface()) {
        placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (placeholder_) {
            SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
        }
    }
    return placeholder_;
}

Painter::TextTexture& Painter::text(const std::string& utf8, double size, Color color) {
    // Packed as 0xRRGGBB: (1, 0.5, 0) becomes 0xFF8000. Alpha is not part of the key, as it is
    // applied when the text is drawn.
    const std::uint32_t rgb =
        (std::uint32_t{colorByte(color.r)} << 16) | (std::uint32_t{colorByte(color.g)} << 8) | colorByte(color.b);
    TextKey key{utf8, pointSize(size), rgb};
    // Finds the entry or adds an empty one in a single step. If the font or the rendering then
    // fails, the empty entry stays and later calls return it without trying again.
    auto [it, made] = texts_.try_emplace(std::move(key));
    TextTexture& t = it->second;
    t.lastUsed = paintCount_;
    if (!made) return t;
    TTF_Font* font = fonts_.at(size);
    if (!font) return t;
    const SDL_Color fg{colorByte(color.r), colorByte(color.g), colorByte(color.b), 255};
    // The plain call does not break lines. The wrapped one with a width of 0 breaks at the
    // newlines alone.
    SDL_Surface* surface = utf8.find('\n') == std::string::npos
                               ? TTF_RenderUTF8_Blended(font, utf8.c_str(), fg)
                               : TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), fg, 0);
    if (!surface) return t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    t.width = surface->w;
    t.height = surface->h;
    SDL_FreeSurface(surface);
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return t;
}

// Texts of the latest paint stay whatever their number: of 300 entries with 40 just drawn, 40
// remain. A reference from text() must not be held past this point.
void Painter::dropStaleTexts() {
    if (texts_.size() <= kTextCacheLimit) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed != paintCount_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
