/*
 * Keeps the 2D object tree in one pool of slots and turns it into draw items, touch hits and
 * sequence timing. Node calls look their slot up through `Impl::get`, which matches display and
 * generation, so a call on a discarded object falls through to a neutral answer. Creation checks
 * the parent, takes a slot and fills it; removal wipes a whole subtree and raises the generations.
 * Drawing and hit testing both walk down from the root, combining transforms and visibility, and
 * child order is drawing order. Sequence pages are worked out from the start time that `playRange`
 * stores, so `update` and `nextChange` need times from the same clock.
 */
#include "engine/display.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display_impl.hpp"

namespace engine {

namespace {

// Accessors return references to this on a dead handle and draw items may point at it, so it has
// to outlive every call; a local string would leave them dangling.
const std::string kEmpty;
const std::string kStageOwner = "stage";
constexpr double kPi = 3.14159265358979323846;

// Maps an object's own coordinates to the screen. The matrix gives positions and hit tests; scale,
// rotation and alpha are also accumulated apart because a draw item reports those values, not the
// matrix.
struct Transform {
    // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    double xScale = 1, yScale = 1, rotation = 0, alpha = 1;

    // Applies a child inside this transform, parent on the left: the child's position passes
    // through the parent's matrix, but its own scale and rotation do not move its centre. With a
    // parent at (100, 50) scaled by 2, a child at (10, 0) lands at x = 2 * 10 + 100 = 120, y = 50.
    Transform then(const NodeData& n) const {
        const double r = n.rotation * kPi / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        // local = translate(x, y) * rotate(r) * scale(sx, sy)
        const double la = cs * n.xScale, lb = sn * n.xScale, lc = -sn * n.yScale, ld = cs * n.yScale;
        Transform t;
        t.a = a * la + c * lb;
        t.b = b * la + d * lb;
        t.c = a * lc + c * ld;
        t.d = b * lc + d * ld;
        t.tx = a * n.x + c * n.y + tx;
        t.ty = b * n.x + d * n.y + ty;
        t.xScale = xScale * n.xScale;
        t.yScale = yScale * n.yScale;
        t.rotation = rotation + n.rotation;
        t.alpha = alpha * n.alpha;
        return t;
    }

    // Takes the screen point back into the object's unscaled, centred coordinates by inverting the
    // matrix, then compares with half the size, edges included. For width 40 at x = 100 and scale
    // 2, point 140 gives 2 * 40 / 4 = 20, a hit; 141 gives 20.5, a miss.
    bool containsLocal(Point p, double w, double h) const {
        const double det = a * d - b * c;
        // A zero scale flattens the object and leaves no inverse; it takes no touches, and the
        // divisions below are avoided.
        if (det == 0) return false;
        const double px = p.x - tx, py = p.y - ty;
        const double lx = (d * px - c * py) / det;
        const double ly = (-b * px + a * py) / det;
        return std::fabs(lx) <= w / 2 && std::fabs(ly) <= h / 2;
    }
};

}  // namespace

// ---- Impl -------------------------------------------------------------------

NodeData* Display::Impl::get(const Node& n, const Display* d) {
    // Slot 0 is the null handle. The range check must come before the indexing on the next line.
    if (n.display() != d || n.slot() == 0 || n.slot() >= nodes.size()) return nullptr;
    NodeData& data = nodes[n.slot()];
    // A reused slot is in use again but has a higher generation, so both tests are needed to turn
    // away a handle to the earlier object.
    if (!data.used || data.generation != n.generation()) return nullptr;
    return &data;
}

// Takes the most recently freed slot, or grows the pool. A non-zero `parent` must be a live slot;
// the new object becomes its last child and so is drawn above its siblings. Parent 0 means no
// parent, as for the root.
std::uint32_t Display::Impl::allocate(NodeKind kind, std::uint32_t parent) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(nodes.size());
        nodes.emplace_back();
    }
    // The generation has to survive the reset to defaults; starting it over would let old handles
    // match the new object.
    const std::uint32_t generation = nodes[slot].generation;
    nodes[slot] = NodeData{};
    nodes[slot].generation = generation;
    nodes[slot].used = true;
    nodes[slot].kind = kind;
    nodes[slot].parent = parent;
    if (parent != 0) nodes[parent].children.push_back(slot);
    ++count;
    return slot;
}

// Unlinks the slot from its parent and keeps the order of the remaining siblings. The object
// itself stays allocated.
void Display::Impl::detach(std::uint32_t slot) {
    const std::uint32_t p = nodes[slot].parent;
    if (p == 0) return;
    auto& siblings = nodes[p].children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), slot), siblings.end());
    nodes[slot].parent = 0;
}

// Frees a whole subtree with an explicit stack. Only the top object needs detaching: the child
// lists that name its descendants are wiped along with their owners.
void Display::Impl::destroy(std::uint32_t slot) {
    detach(slot);
    std::vector<std::uint32_t> stack{slot};
    while (!stack.empty()) {
        const std::uint32_t s = stack.back();
        stack.pop_back();
        // Children must be stacked before the reset below, which empties the list.
        for (std::uint32_t c : nodes[s].children) stack.push_back(c);
        // Raising the generation is what kills existing handles: `get` compares it with the one
        // stored in the handle.
        const std::uint32_t generation = nodes[s].generation + 1;
        nodes[s] = NodeData{};
        nodes[s].generation = generation;
        freeSlots.push_back(s);
        --count;
    }
}

// Climbs to the root, whose parent is 0. One hidden ancestor, or a view that is off screen, is
// enough to hide the object.
bool Display::Impl::shownOnStage(std::uint32_t slot) const {
    for (std::uint32_t s = slot; s != 0; s = nodes[s].parent) {
        if (!nodes[s].visible) return false;
        if (nodes[s].isView && !nodes[s].viewOnScreen) return false;
    }
    return true;
}

// The nearest enclosing view decides the owner, the object itself included. The result refers into
// the pool or to the constant, so it must not be kept past the removal of that view.
const std::string& Display::Impl::ownerOf(std::uint32_t slot) const {
    for (std::uint32_t s = slot; s != 0; s = nodes[s].parent)
        if (nodes[s].isView) return nodes[s].owner;
    return kStageOwner;
}

// For a group, joins the boxes of its children, each scaled and centred on its position. Hidden
// children count and rotation is not applied. Children at x = 0 with width 10 and at x = 20 with
// width 20 span -5 to 30, so the width is 35. An empty group measures 0 by 0.
void Display::Impl::boundsOf(std::uint32_t slot, double& w, double& h) const {
    const NodeData& n = nodes[slot];
    if (n.kind != NodeKind::Group) {
        w = n.width;
        h = n.height;
        return;
    }
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (std::uint32_t c : n.children) {
        const NodeData& k = nodes[c];
        double cw = 0, ch = 0;
        boundsOf(c, cw, ch);
        const double hw = std::fabs(cw * k.xScale) / 2, hh = std::fabs(ch * k.yScale) / 2;
        const double l = k.x - hw, r = k.x + hw, t = k.y - hh, b = k.y + hh;
        // The first child sets the box outright; starting from zeros would always pull the origin
        // into it.
        if (!any) {
            minX = l, maxX = r, minY = t, maxY = b;
            any = true;
        } else {
            minX = std::min(minX, l), maxX = std::max(maxX, r);
            minY = std::min(minY, t), maxY = std::max(maxY, b);
        }
    }
    w = any ? maxX - minX : 0;
    h = any ? maxY - minY : 0;
}

// ---- Node -------------------------------------------------------------------

#define NODE_DATA(ret)                                                        \
    NodeData* n = display_ ? display_->impl().get(*this, display_) : nullptr; \
    if (!n) return ret

// Tests without `NODE_DATA`, since the answer is the lookup itself.
bool Node::alive() const { return display_ && display_->impl().get(*this, display_) != nullptr; }

// `NODE_DATA` declares `n`, the live data behind the handle, or returns its argument when there is
// none. The accessors below start with it, and setters pass `*this` so that a chain of calls on a
// dead handle still runs through.
NodeKind Node::kind() const {
    NODE_DATA(NodeKind::Group);
    return n->kind;
}

// The new handle carries the parent's current generation, so it is alive now and dies with the
// parent. The root answers with a null handle.
Node Node::parent() const {
    NODE_DATA(Node());
    if (n->parent == 0) return Node();
    return Node(display_, n->parent, display_->impl().nodes[n->parent].generation);
}

Node& Node::setPos(double x, double y) {
    NODE_DATA(*this);
    n->x = x;
    n->y = y;
    return *this;
}
Node& Node::setX(double v) {
    NODE_DATA(*this);
    n->x = v;
    return *this;
}
Node& Node::setY(double v) {
    NODE_DATA(*this);
    n->y = v;
    return *this;
}
Node& Node::setScale(double sx, double sy) {
    NODE_DATA(*this);
    n->xScale = sx;
    n->yScale = sy;
    return *this;
}
Node& Node::setXScale(double s) {
    NODE_DATA(*this);
    n->xScale = s;
    return *this;
}
Node& Node::setYScale(double s) {
    NODE_DATA(*this);
    n->yScale = s;
    return *this;
}
Node& Node::setRotation(double d) {
    NODE_DATA(*this);
    n->rotation = d;
    return *this;
}
// Holds the object's own value within 0 to 1, so 1.5 is stored as 1. The parents' alpha is
// multiplied in only when drawing.
Node& Node::setAlpha(double a) {
    NODE_DATA(*this);
    n->alpha = std::clamp(a, 0.0, 1.0);
    return *this;
}
double Node::x() const {
    NODE_DATA(0);
    return n->x;
}
double Node::y() const {
    NODE_DATA(0);
    return n->y;
}
double Node::xScale() const {
    NODE_DATA(1);
    return n->xScale;
}
double Node::yScale() const {
    NODE_DATA(1);
    return n->yScale;
}
double Node::rotation() const {
    NODE_DATA(0);
    return n->rotation;
}
double Node::alpha() const {
    NODE_DATA(1);
    return n->alpha;
}
// A group's size is computed afresh from its whole subtree on each call; the object's own scale is
// not included.
double Node::width() const {
    NODE_DATA(0);
    double w = 0, h = 0;
    display_->impl().boundsOf(slot_, w, h);
    return w;
}
double Node::height() const {
    NODE_DATA(0);
    double w = 0, h = 0;
    display_->impl().boundsOf(slot_, w, h);
    return h;
}
Node& Node::setSize(double w, double h) {
    NODE_DATA(*this);
    // A group's size comes from its children, so a stored one would have no effect.
    if (n->kind == NodeKind::Group) return *this;
    n->width = w;
    n->height = h;
    return *this;
}
Node& Node::setVisible(bool v) {
    NODE_DATA(*this);
    n->visible = v;
    return *this;
}
bool Node::visible() const {
    NODE_DATA(false);
    return n->visible;
}
bool Node::shownOnStage() const {
    NODE_DATA(false);
    return display_->impl().shownOnStage(slot_);
}
Node& Node::setTint(Color c) {
    NODE_DATA(*this);
    n->tint = c;
    return *this;
}
Color Node::tint() const {
    NODE_DATA(kWhite);
    return n->tint;
}
// The last child is drawn on top, so the object is taken out of its parent's list and appended.
// Only the order among siblings changes.
Node& Node::toFront() {
    NODE_DATA(*this);
    if (n->parent == 0) return *this;
    auto& siblings = display_->impl().nodes[n->parent].children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), slot_), siblings.end());
    siblings.push_back(slot_);
    return *this;
}
Node& Node::toBack() {
    NODE_DATA(*this);
    if (n->parent == 0) return *this;
    auto& siblings = display_->impl().nodes[n->parent].children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), slot_), siblings.end());
    siblings.insert(siblings.begin(), slot_);
    return *this;
}
Node& Node::setName(std::string name) {
    NODE_DATA(*this);
    n->name = std::move(name);
    return *this;
}
const std::string& Node::name() const {
    NODE_DATA(kEmpty);
    return n->name;
}
// A button answers with its normal picture even while pressed; `forEach` is where the pressed one
// is chosen. The reference points into the object, so copy the string if it must outlast a change
// or removal.
const std::string& Node::file() const {
    NODE_DATA(kEmpty);
    if (n->kind == NodeKind::Sprite) {
        if (n->frames.empty()) return kEmpty;
        // Frames count from 1 and the list from 0; the clamp keeps the index inside the list.
        const int i = std::clamp(n->frame, 1, static_cast<int>(n->frames.size()));
        return n->frames[static_cast<std::size_t>(i - 1)];
    }
    return n->file;
}
Node& Node::setFile(std::string file) {
    NODE_DATA(*this);
    if (n->kind == NodeKind::Image) n->file = std::move(file);
    return *this;
}
Node& Node::setText(std::string text) {
    NODE_DATA(*this);
    if (n->kind != NodeKind::Text) return *this;
    n->text = std::move(text);
    // Hit tests and group bounds use the stored size, so it must follow the text. The position is
    // the centre and stays, so a longer text grows to both sides.
    const Point size = display_->impl().measure.measure(n->text, n->fontSize);
    n->width = size.x;
    n->height = size.y;
    return *this;
}
const std::string& Node::text() const {
    NODE_DATA(kEmpty);
    return n->text;
}
double Node::fontSize() const {
    NODE_DATA(0);
    return n->fontSize;
}
Node& Node::setListener(TouchListener listener) {
    NODE_DATA(*this);
    n->listener = std::move(listener);
    return *this;
}
// Clears only the touch listener. A button's handler is held separately, so `hasListener` can
// still be true afterwards.
Node& Node::clearListener() {
    NODE_DATA(*this);
    n->listener = nullptr;
    return *this;
}
bool Node::hasListener() const {
    NODE_DATA(false);
    return static_cast<bool>(n->listener) || static_cast<bool>(n->buttonHandler);
}
// Starts the range over from its first page, even if it is already playing. Does nothing for other
// kinds or for a sequence without frames.
Node& Node::playRange(int first, int last, bool loop) {
    NODE_DATA(*this);
    if (n->kind != NodeKind::Sprite || n->frames.empty()) return *this;
    const int count = static_cast<int>(n->frames.size());
    n->firstFrame = std::clamp(first, 1, count);
    // The lower limit is the clamped first page, so the range holds at least one page and `update`
    // never divides by a zero span. With 5 frames, (4, 9) plays 4 to 5 and (4, 2) plays 4 alone.
    n->lastFrame = std::clamp(last, n->firstFrame, count);
    n->loop = loop;
    n->playing = true;
    n->playStart = display_->impl().clock();
    n->frame = n->firstFrame;
    return *this;
}
Node& Node::stopAtFrame(int frame) {
    NODE_DATA(*this);
    if (n->kind != NodeKind::Sprite || n->frames.empty()) return *this;
    // Playing must end here, or the next `update` would overwrite the chosen frame.
    n->playing = false;
    n->frame = std::clamp(frame, 1, static_cast<int>(n->frames.size()));
    return *this;
}
int Node::frame() const {
    NODE_DATA(0);
    return n->frame;
}
bool Node::pressed() const {
    NODE_DATA(false);
    return n->pressed;
}
void Node::remove() {
    NODE_DATA();
    auto& impl = display_->impl();
    // The display keeps these two slots for its whole life: `stage` and `sceneLayer` build handles
    // from them and new views are attached there.
    if (slot_ == impl.root || slot_ == impl.sceneLayer) return;
    impl.destroy(slot_);
}

#undef NODE_DATA

// ---- Display ----------------------------------------------------------------

Display::Display(PictureSizes& sizes, TextMeasure& measure, std::function<TimeMs()> clock)
    : impl_(std::make_unique<Impl>(sizes, measure, std::move(clock))) {
    // The order matters: the placeholder takes index 0 so that 0 can mean "none", then comes the
    // root, then the scene layer as the root's first child, which puts it behind objects added to
    // the stage later.
    impl_->nodes.emplace_back();  // slot 0 is never used
    impl_->root = impl_->allocate(NodeKind::Group, 0);
    impl_->sceneLayer = impl_->allocate(NodeKind::Group, impl_->root);
}

// Defined here because destroying the `unique_ptr` needs the complete `Impl`, which the header
// only declares.
Display::~Display() = default;

Node Display::stage() const {
    return Node(const_cast<Display*>(this), impl_->root, impl_->nodes[impl_->root].generation);
}

Node Display::sceneLayer() const {
    return Node(const_cast<Display*>(this), impl_->sceneLayer, impl_->nodes[impl_->sceneLayer].generation);
}

namespace {
// Accepts only a live group of this same display, and writes `slot` only on success. Every
// creation call for a given parent runs it before allocating, so a refused parent leaves no stray
// object.
bool usableParent(Display::Impl& impl, const Node& parent, const Display* d, std::uint32_t& slot) {
    NodeData* p = impl.get(parent, d);
    if (!p || p->kind != NodeKind::Group) return false;
    slot = parent.slot();
    return true;
}
}  // namespace

Node Display::newGroup(Node parent) {
    std::uint32_t p;
    if (!usableParent(*impl_, parent, this, p)) return Node();
    const std::uint32_t s = impl_->allocate(NodeKind::Group, p);
    return Node(this, s, impl_->nodes[s].generation);
}

Node Display::newImage(Node parent, const ImageDef& def) {
    std::uint32_t p;
    if (!usableParent(*impl_, parent, this, p)) return Node();
    const std::uint32_t s = impl_->allocate(NodeKind::Image, p);
    NodeData& n = impl_->nodes[s];
    n.file = def.file;
    n.x = def.x;
    n.y = def.y;
    // Both sizes must be positive to count. A width of 50 with height 0 takes the picture's own
    // size for both.
    if (def.width > 0 && def.height > 0) {
        n.width = def.width;
        n.height = def.height;
    } else {
        const Point own = impl_->sizes.sizeOf(def.file);
        // The node is looked up by slot again after the outside call, so nothing rests on `n`
        // still being valid.
        impl_->nodes[s].width = own.x;
        impl_->nodes[s].height = own.y;
    }
    return Node(this, s, impl_->nodes[s].generation);
}

Node Display::newImage(Node parent, const std::string& file, double x, double y, double width, double height) {
    return newImage(parent, ImageDef{file, x, y, width, height});
}

Node Display::newRect(Node parent, double x, double y, double width, double height, Color fill) {
    std::uint32_t p;
    if (!usableParent(*impl_, parent, this, p)) return Node();
    const std::uint32_t s = impl_->allocate(NodeKind::Rect, p);
    NodeData& n = impl_->nodes[s];
    n.x = x;
    n.y = y;
    n.width = width;
    n.height = height;
    n.tint = fill;
    return Node(this, s, n.generation);
}

Node Display::newText(Node parent, const TextDef& def) {
    std::uint32_t p;
    if (!usableParent(*impl_, parent, this, p)) return Node();
    const Point size = impl_->measure.measure(def.text, def.size);
    const std::uint32_t s = impl_->allocate(NodeKind::Text, p);
    NodeData& n = impl_->nodes[s];
    n.text = def.text;
    n.x = def.x;
    n.y = def.y;
    n.fontSize = def.size;
    n.textColor = def.color;
    n.width = size.x;
    n.height = size.y;
    return Node(this, s, n.generation);
}

Node Display::newButton(Node parent, ButtonDef def) {
    std::uint32_t p;
    if (!usableParent(*impl_, parent, this, p)) return Node();
    Point size{def.width, def.height};
    // The picture name is read here before it is moved into the node below.
    if (!(def.width > 0 && def.height > 0)) size = impl_->sizes.sizeOf(def.normal);
    const std::uint32_t s = impl_->allocate(NodeKind::Button, p);
    NodeData& n = impl_->nodes[s];
    n.file = std::move(def.normal);
    n.pressedFile = std::move(def.pressed);
    n.x = def.x;
    n.y = def.y;
    n.width = size.x;
    n.height = size.y;
    n.buttonHandler = std::move(def.onEvent);
    return Node(this, s, n.generation);
}

Node Display::newSprite(Node parent, SpriteDef def) {
    std::uint32_t p;
    if (!usableParent(*impl_, parent, this, p)) return Node();
    Point size{def.width, def.height};
    if (!(def.width > 0 && def.height > 0))
        size = def.frames.empty() ? Point{} : impl_->sizes.sizeOf(def.frames.front());
    const std::uint32_t s = impl_->allocate(NodeKind::Sprite, p);
    NodeData& n = impl_->nodes[s];
    n.frames = std::move(def.frames);
    // At least 1 ms, because `update` and `nextChange` divide by it.
    n.frameMs = std::max(1, def.frameMs);
    n.x = def.x;
    n.y = def.y;
    n.width = size.x;
    n.height = size.y;
    n.frame = 1;
    return Node(this, s, n.generation);
}

// A view is an ordinary group with a mark: `isView` makes `ownerOf` stop at it and lets
// `setViewOnScreen` hide it without touching its own visible flag.
Node Display::newView(const std::string& owner) {
    const std::uint32_t s = impl_->allocate(NodeKind::Group, impl_->sceneLayer);
    impl_->nodes[s].isView = true;
    impl_->nodes[s].owner = owner;
    return Node(this, s, impl_->nodes[s].generation);
}

void Display::setViewOnScreen(Node view, bool onScreen) {
    NodeData* n = impl_->get(view, this);
    if (n && n->isView) n->viewOnScreen = onScreen;
}

// Walks depth first with its own stack, so a parent comes before its children and is drawn behind
// them. The root only lends its transform and visibility and is not reported. The visitor must not
// create or remove objects: the node's children are read after it returns, and stacked slots carry
// no generation.
void Display::forEach(const std::function<void(const DrawItem&)>& visit) const {
    const auto& nodes = impl_->nodes;
    struct Frame {
        std::uint32_t slot;
        Transform t;
        bool shown;
    };
    std::vector<Frame> stack;
    // Children are visited in order, so push them reversed.
    Transform rootT = Transform{}.then(nodes[impl_->root]);
    const bool rootShown = nodes[impl_->root].visible;
    for (auto it = nodes[impl_->root].children.rbegin(); it != nodes[impl_->root].children.rend(); ++it)
        stack.push_back({*it, rootT, rootShown});
    while (!stack.empty()) {
        const Frame f = stack.back();
        stack.pop_back();
        const NodeData& n = nodes[f.slot];
        const Transform t = f.t.then(n);
        // Hidden objects are still reported, marked as not shown, and pass that on to their whole
        // subtree.
        const bool shown = f.shown && n.visible && !(n.isView && !n.viewOnScreen);
        double w = n.width, h = n.height;
        if (n.kind == NodeKind::Group) impl_->boundsOf(f.slot, w, h);
        const std::string* file = &n.file;
        if (n.kind == NodeKind::Sprite) {
            file = n.frames.empty() ? &kEmpty
                                    : &n.frames[static_cast<std::size_t>(
                                          std::clamp(n.frame, 1, static_cast<int>(n.frames.size())) - 1)];
        } else if (n.kind == NodeKind::Button && n.pressed && !n.pressedFile.empty()) {
            file = &n.pressedFile;
        }
        // The item holds pointers into the node's strings, good only while the display stays
        // unchanged; copy what must be kept.
        DrawItem item{Node(const_cast<Display*>(this), f.slot, n.generation),
                      n.kind,
                      file,
                      &n.text,
                      t.tx,
                      t.ty,
                      w,
                      h,
                      t.xScale,
                      t.yScale,
                      t.rotation,
                      t.alpha,
                      n.fontSize,
                      n.tint,
                      n.textColor,
                      shown,
                      &impl_->ownerOf(f.slot),
                      &n.name};
        visit(item);
        for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) stack.push_back({*it, t, shown});
    }
}

// Goes through the pool rather than the tree, since order does not matter here. Free slots and the
// placeholder are skipped by `used`.
void Display::forEachPicture(const std::function<void(const std::string&)>& visit) const {
    for (const NodeData& n : impl_->nodes) {
        if (!n.used) continue;
        if (!n.file.empty()) visit(n.file);
        if (!n.pressedFile.empty()) visit(n.pressedFile);
        for (const std::string& f : n.frames) visit(f);
    }
}

// Alpha plays no part, so a fully transparent object is still hit. Children without listeners
// count towards their group's hit.
std::vector<Node> Display::hitTest(Point p) const {
    const auto& nodes = impl_->nodes;
    // Walk in drawing order, remembering for each listener-bearing object whether the
    // point lies on it (a group: on any shown descendant); then reverse.
    std::vector<std::uint32_t> order;  // listener-bearing objects hit, back to front

    // Recursive lambda over shown objects; returns whether the point lies on a shown leaf.
    std::function<bool(std::uint32_t, const Transform&)> walk = [&](std::uint32_t slot,
                                                                    const Transform& parentT) -> bool {
        const NodeData& n = nodes[slot];
        if (!n.visible || (n.isView && !n.viewOnScreen)) return false;
        const Transform t = parentT.then(n);
        bool hit = false;
        if (n.kind == NodeKind::Group) {
            // Marks where this group's children begin in the list. If children A and B are both
            // hit, the list goes from A, B to G, A, B, and the reversal at the end yields B, A, G.
            const std::size_t mark = order.size();
            // `walk` stands first so that every child is visited; the other way round, the first
            // hit would skip the remaining siblings.
            for (std::uint32_t c : n.children) hit = walk(c, t) || hit;
            if (hit && (n.listener || n.buttonHandler)) {
                // A group sits behind its children: insert it before what they added.
                order.insert(order.begin() + static_cast<long>(mark), slot);
            }
        } else {
            hit = t.containsLocal(p, n.width, n.height);
            if (hit && (n.listener || n.buttonHandler)) order.push_back(slot);
        }
        return hit;
    };
    walk(impl_->root, Transform{});
    std::vector<Node> result;
    result.reserve(order.size());
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        result.push_back(Node(const_cast<Display*>(this), *it, nodes[*it].generation));
    return result;
}

// Derives the page from the time since the start instead of counting calls, so late or missed
// updates do not slow a sequence. For pages 2 to 4 at 100 ms, 350 ms in gives step 3: a loop is
// back on page 2 (3 % 3 = 0), a single run stays on page 4.
void Display::update(TimeMs now) {
    for (auto& n : impl_->nodes) {
        if (!n.used || n.kind != NodeKind::Sprite || !n.playing) continue;
        const int span = n.lastFrame - n.firstFrame + 1;
        const TimeMs step = (now - n.playStart) / n.frameMs;
        if (n.loop) {
            n.frame = n.firstFrame + static_cast<int>(step % span);
        } else {
            n.frame = n.firstFrame + static_cast<int>(std::min<TimeMs>(step, span - 1));
            // A single run ends on reaching its last page, which then stays; a range of one page
            // ends with the first update.
            if (step >= span - 1) n.playing = false;
        }
    }
}

// For each shown, playing sequence, finds the first step whose picture differs from the one now
// showing, and keeps the earliest such time.
std::optional<TimeMs> Display::nextChange(TimeMs now) const {
    std::optional<TimeMs> due;
    for (std::uint32_t slot = 0; slot < impl_->nodes.size(); ++slot) {
        const auto& n = impl_->nodes[slot];
        // A sequence's page is a function of the time alone: one out of sight, or one
        // whose next pages show the same picture, may lag and catch up with the next
        // update. Only a different picture on screen needs a frame of its own.
        if (!n.used || n.kind != NodeKind::Sprite || !n.playing || !impl_->shownOnStage(slot)) continue;
        const int span = n.lastFrame - n.firstFrame + 1;
        const auto pageAt = [&n, span](TimeMs step) {
            return n.firstFrame + static_cast<int>(n.loop ? step % span : std::min<TimeMs>(step, span - 1));
        };
        const auto fileOf = [&n](int page) -> const std::string& {
            return n.frames[static_cast<std::size_t>(page - 1)];
        };
        // Before the start time the sequence counts as being on its first page.
        const TimeMs step = now < n.playStart ? 0 : (now - n.playStart) / n.frameMs;
        const std::string& shown = fileOf(n.frame);
        // One turn of a loop, or the rest of a run, shows every picture it will.
        const TimeMs last = n.loop ? step + span : std::max<TimeMs>(step, span - 1);
        // The search begins at the current step, not the one after, because the stored frame may
        // lag. With a start at 1000, 100 ms pages and page 1 still showing at 1250, step 2 already
        // differs and gives 1200, which tells the caller that an update is due at once.
        for (TimeMs next = step; next <= last; ++next) {
            if (fileOf(pageAt(next)) == shown) continue;
            const TimeMs at = n.playStart + next * n.frameMs;
            if (!due || at < *due) due = at;
            break;
        }
    }
    return due;
}

// Includes the root and the scene layer, so a new display answers 2.
std::size_t Display::objectCount() const { return impl_->count; }

}  // namespace engine
