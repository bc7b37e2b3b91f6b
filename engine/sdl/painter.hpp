// Draws the display list on an SDL renderer whose current target is the 1366 x 768
// content area: the stage backdrop, then pictures (one texture per file), filled
// rectangles and texts. The app's window and the offscreen shot share this code, so a
// shot shows what a child sees.
//
// A picture is decoded the first time it is drawn on screen (an object lying wholly
// off screen is never drawn), and its texture is freed once no object of the display
// list names it any more. Pictures that only objects out of sight name (a kept scene's)
// stay within a budget, the ones drawn last first; so memory follows what is shown.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"
#include "engine/display.hpp"
#include "engine/display_changes.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class FontLibrary;
class PicturesAhead;

class Painter {
public:
    Painter(SDL_Renderer* renderer, const AssetFolders& folders, FontLibrary& fonts);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Draws the whole content area: the backdrop (black without one), then every shown
    // object, back to front.
    void paint(const Display& display);
    // The same, inside `areas` only (content points); what lies outside is left as it is.
    void paint(const Display& display, const std::vector<Box>& areas);

    // The picture drawn below everything, stretched over the content area.
    static constexpr const char* kBackdropFile = "stagebackdrop.png";
    // The backdrop decoded elsewhere (null: there is none): the painter takes the
    // surface and reads no file for it. Before the first paint only.
    void takeBackdrop(SDL_Surface* decoded);

    // The pictures a paint of `display` as it stands would draw (those of shown objects
    // on screen), each once, in drawing order.
    static std::vector<std::string> picturesShown(const Display& display);
    // Pictures decoded ahead of this painter (see pictures_ahead.hpp) become textures,
    // so that the next paint finds them ready.
    void take(PicturesAhead& decoded);

    // Texts are made this many times their size (the renderer's scale when it draws the
    // content area larger than 1366 x 768), so that they are sharp where shown.
    void setTextScale(double scale) { textScale_ = scale > 0 ? scale : 1; }

    // Bytes of pictures kept as textures although nothing shown draws them.
    static constexpr std::size_t kRestingPictureBytes = 8u << 20;

    // Counts pictures decoded, compared and freed: memory came and went when it moved.
    std::uint64_t churn() const { return churn_; }

    // Pictures decoded and held as textures now.
    std::size_t pictureTextures() const;

    // Where two picture files differ, as fractions of their size, a pixel wider on each
    // side for the smoothing; nothing when they cannot both be read at one size. Worked
    // out once per pair.
    std::optional<Box> difference(const std::string& before, const std::string& after);

private:
    struct TextKey {
        std::string text;
        int points;
        std::uint32_t rgb;
        bool operator<(const TextKey& o) const {
            return std::tie(points, rgb, text) < std::tie(o.points, o.rgb, o.text);
        }
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };

    void paintInside(const Display& display, const std::vector<Box>* areas);  // null: all
    void drawBackdrop();
    void drawItem(const DrawItem& item);
    void drawPicture(const DrawItem& item);
    void drawRect(const DrawItem& item);
    void drawText(const DrawItem& item);
    SDL_Texture* picture(const std::string& file);
    void decodeAhead(const std::vector<const std::string*>& files);
    SDL_Texture* made(const std::string& file, SDL_Surface* surface);
    SDL_Texture* placeholder();
    TextTexture& text(const std::string& utf8, double size, Color color);
    void dropStaleTexts();
    void dropUnusedPictures(const Display& display);

    SDL_Renderer* renderer_;
    const AssetFolders& folders_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, SDL_Texture*> pictures_;    // null: missing, drawn as the placeholder
    std::unordered_map<std::string, std::uint64_t> lastDrawn_;  // the paint that last drew each picture
    SDL_Texture* placeholder_ = nullptr;
    SDL_Texture* backdrop_ = nullptr;
    bool backdropLooked_ = false;
    std::size_t picturesAtSweep_ = 0;
    std::map<std::pair<std::string, std::string>, std::optional<Box>> differences_;
    std::map<TextKey, TextTexture> texts_;
    std::uint64_t paintCount_ = 0;
    double textScale_ = 1;
    std::uint64_t churn_ = 0;
};

// A colour component from 0..1 (above 1 counts as 1) to 0..255.
std::uint8_t colorByte(double component);

}  // namespace engine
