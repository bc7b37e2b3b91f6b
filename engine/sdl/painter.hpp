// Draws the display list on an SDL renderer whose current target is the 1366 x 768
// content area: pictures (one texture per file), filled rectangles and texts. The app's
// window and the offscreen shot share this code, so a shot shows what a child sees.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/assets.hpp"
#include "engine/display.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;

class Painter {
public:
    Painter(SDL_Renderer* renderer, const AssetFolders& folders, FontLibrary& fonts);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Clears the target to black and draws every shown object, back to front.
    void paint(const Display& display);

private:
    struct TextKey {
        std::string text;
        int points;
        std::uint32_t rgb;
        bool operator<(const TextKey& o) const { return std::tie(points, rgb, text) < std::tie(o.points, o.rgb, o.text); }
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };

    void drawPicture(const DrawItem& item);
    void drawRect(const DrawItem& item);
    void drawText(const DrawItem& item);
    SDL_Texture* picture(const std::string& file);
    SDL_Texture* placeholder();
    TextTexture& text(const std::string& utf8, double size, Color color);
    void dropStaleTexts();

    SDL_Renderer* renderer_;
    const AssetFolders& folders_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, SDL_Texture*> pictures_;  // null: missing, drawn as the placeholder
    SDL_Texture* placeholder_ = nullptr;
    std::map<TextKey, TextTexture> texts_;
    std::uint64_t paintCount_ = 0;
};

// A colour component from 0..1 (above 1 counts as 1) to 0..255.
std::uint8_t colorByte(double component);

}  // namespace engine
