// The 2D display list: groups, pictures, rectangles, texts, picture buttons and
// frame-sequence pictures, reached through handles.
//
// A handle names one object and one build of it: once the object is discarded
// (its view released, or removed) every call through the handle does nothing and
// every query answers a neutral value. A handle never reaches a later object that
// happens to reuse the slot.
//
// Geometry: an object's position is its centre, in its parent's coordinates; a
// group's position is the origin of its children. Rotation is in degrees,
// clockwise on screen (y grows downwards). x and y scale apart.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/types.hpp"

namespace engine {

class Display;

enum class NodeKind { Group, Image, Rect, Text, Button, Sprite };

enum class Phase { Began, Moved, Ended, Cancelled };

// One report of a touch, in content points.
struct Touch {
    int id = 0;
    Phase phase = Phase::Began;
    double x = 0, y = 0;            // current point
    double xStart = 0, yStart = 0;  // where the touch began
};

// A picture's touch listener returns true to claim the touch: a claimed phase goes
// no further (not to the pictures beneath, not to the stage listener).
using TouchListener = std::function<bool(const Touch&)>;

// A picture button's handler hears began, moved, ended (lifted on the button) and
// cancelled (lifted elsewhere, or the touch was cancelled).
using ButtonHandler = std::function<void(const Touch&)>;

class Node {
public:
    Node() = default;

    bool alive() const;
    explicit operator bool() const { return alive(); }
    bool operator==(const Node& o) const {
        return display_ == o.display_ && slot_ == o.slot_ && generation_ == o.generation_;
    }

    NodeKind kind() const;
    Node parent() const;

    // Geometry. Setters do nothing on a discarded object.
    Node& setPos(double x, double y);
    Node& setX(double x);
    Node& setY(double y);
    Node& setScale(double xScale, double yScale);
    Node& setXScale(double s);
    Node& setYScale(double s);
    Node& setRotation(double degrees);
    Node& setAlpha(double alpha);
    double x() const;
    double y() const;
    double xScale() const;
    double yScale() const;
    double rotation() const;
    double alpha() const;
    // Unscaled size: a picture's given or own size, a text's measured size, a group's
    // bounds of its children.
    double width() const;
    double height() const;
    Node& setSize(double width, double height);

    // Visibility of the object itself; it is drawn and takes touches only when it and
    // every ancestor are visible.
    Node& setVisible(bool visible);
    Node& show() { return setVisible(true); }
    Node& hide() { return setVisible(false); }
    bool visible() const;
    bool shownOnStage() const;  // visible, with every ancestor (a scene view off screen counts as hidden)

    // Fill tint; for a rectangle this is its fill colour.
    Node& setTint(Color c);
    Color tint() const;

    Node& toFront();
    Node& toBack();

    Node& setName(std::string name);
    const std::string& name() const;

    // Picture file (a button's normal picture, a sprite's current frame).
    const std::string& file() const;
    Node& setFile(std::string file);  // images only: another picture, size kept

    // Texts.
    Node& setText(std::string text);
    const std::string& text() const;
    double fontSize() const;

    // Touch. A listener set on a hidden object stays, but is not called.
    Node& setListener(TouchListener listener);
    Node& clearListener();
    bool hasListener() const;

    // Frame-sequence pictures. Frames are numbered from 1. A sequence keeps running
    // while hidden.
    Node& playRange(int firstFrame, int lastFrame, bool loop = true);
    Node& stopAtFrame(int frame);
    int frame() const;

    // Picture buttons: shows the pressed picture while a touch is on it.
    bool pressed() const;

    // Discards the object and its children now.
    void remove();

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }
    const Display* display() const { return display_; }

private:
    friend class Display;
    Node(Display* d, std::uint32_t slot, std::uint32_t generation)
        : display_(d), slot_(slot), generation_(generation) {}
    Display* display_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

struct ImageDef {
    std::string file;
    double x = 0, y = 0;
    double width = 0, height = 0;  // 0: the picture's own size
};

struct ButtonDef {
    std::string normal;
    std::string pressed;
    double x = 0, y = 0;
    double width = 0, height = 0;  // 0: the normal picture's own size
    ButtonHandler onEvent;
};

struct SpriteDef {
    std::vector<std::string> frames;
    double x = 0, y = 0;
    double width = 0, height = 0;  // 0: the first frame's own size
    int frameMs = 100;             // time each frame stays
};

struct TextDef {
    std::string text;
    double x = 0, y = 0;
    double size = 24;  // font size in points; the font is bold
    Color color{0, 0, 0};
};

// What the renderer and the state dump see of one drawn object, after the parents'
// transforms.
struct DrawItem {
    Node node;
    NodeKind kind;
    const std::string* file;  // picture file, or empty
    const std::string* text;
    double x, y;            // centre on screen
    double width, height;   // unscaled
    double xScale, yScale;  // including the parents'
    double rotation;        // degrees, including the parents'
    double alpha;           // including the parents'
    double fontSize;
    Color tint;
    Color textColor;
    bool shown;                // visible with every ancestor
    const std::string* owner;  // scene whose view holds it, or "stage"
    const std::string* name;
};

// Measures what a text will occupy; the SDL backend uses the real font, the headless
// backend an estimate.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual Point measure(const std::string& utf8, double size) = 0;
};

// Tells a picture's own size by its file name; a missing picture has a fixed
// placeholder size and is reported once on stderr.
class PictureSizes {
public:
    virtual ~PictureSizes() = default;
    virtual Point sizeOf(const std::string& file) = 0;
};

class Display {
public:
    Display(PictureSizes& sizes, TextMeasure& measure, std::function<TimeMs()> clock);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The stage root: objects put here are outside every scene view, drawn above the
    // scene layer, later above earlier. `toBack` on one of them puts it below the
    // whole scene layer.
    Node stage() const;
    // The group holding every scene view.
    Node sceneLayer() const;

    // Creation: a discarded or null parent makes nothing and returns a null handle.
    Node newGroup(Node parent);
    Node newImage(Node parent, const ImageDef& def);
    Node newImage(Node parent, const std::string& file, double x, double y, double width = 0, double height = 0);
    Node newRect(Node parent, double x, double y, double width, double height, Color fill = kWhite);
    Node newText(Node parent, const TextDef& def);
    Node newButton(Node parent, ButtonDef def);
    Node newSprite(Node parent, SpriteDef def);

    // Scene views: a group in the scene layer that belongs to `owner`. A view off
    // screen is kept but not drawn.
    Node newView(const std::string& owner);
    void setViewOnScreen(Node view, bool onScreen);

    // Every object that exists, in drawing order back to front (hidden ones too).
    void forEach(const std::function<void(const DrawItem&)>& visit) const;

    // Every picture file some object names, shown or not (each frame of a sequence, both
    // pictures of a button); a file may come more than once.
    void forEachPicture(const std::function<void(const std::string&)>& visit) const;

    // Objects whose listeners may take a touch at `p`, front to back.
    std::vector<Node> hitTest(Point p) const;

    // Advances frame-sequence pictures.
    void update(TimeMs now);
    // The earliest time after `now` at which `update` would change a picture shown
    // (at most `now` when the next update would); nothing when no shown sequence plays.
    // Sequences out of sight are left out: `update` catches them up whenever it runs.
    std::optional<TimeMs> nextChange(TimeMs now) const;

    std::size_t objectCount() const;

    struct Impl;
    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
