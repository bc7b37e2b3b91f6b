/*
 * Holds the state that outlives single scenes: pass flags, progress records, the raised state of
 * the level board and the flip sound. A scene's show step installs justTouchScreen as the stage
 * listener, which turns finished touches into board pulls or a swipe to the next scene. Such a
 * swipe needs a pass flag that is set and uses it up. The board and the mascot come from
 * loadTitleModule; until it has run, board calls do nothing.
 */
#include "frame/frame.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "frame/course.hpp"
#include "frame/frame_impl.hpp"
#include "frame/mascot.hpp"
#include "frame/release_lists.hpp"
#include "frame/stage_strips.hpp"
#include "frame/swipe_chain.hpp"

namespace frame {

Frame::Frame(engine::Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    // Every known flag and record gets an entry now, so dumpInto lists them all even before
    // anything is won.
    for (const auto& f : passFlagNames()) flags_[f] = false;
    for (int k : recordNumbers()) records_[k] = RecordValue{};
    // The title module loads it again; having it from the start lets a scene that is
    // entered without the title (a test) still hear its swipes.
    flipSound_ = engine_.audio.load("Flip.mp3", engine::SoundKind::Sound);
    // Nothing under the raised board is grabbed: a finger that starts on it pulls it
    // down (or taps through to the cards), it never drags a piece unseen beneath it.
    engine_.input.setGrabBlocker([this](engine::Point p) { return onRaisedBoard(p); });
    // The bottom strip is the board's pull: no piece is grabbed there or rests on it.
    engine_.input.setPullStrip(kPullStripTop);
}

// The listener and the grab blocker capture this frame, and the engine outlives it, so both must
// be taken out before the frame goes.
Frame::~Frame() {
    engine_.input.clearStageListener();
    engine_.input.setGrabBlocker(nullptr);
    engine_.input.setPullStrip(engine::kContentHeight);
}

void Frame::startUp() {
    engine_.platform.hideStatusBar();
    engine_.scenes.enter("index", engine::kNoTransition);
}

void Frame::addScene(const std::string& name, bool stopsSoundOnLoad,
                     std::function<std::shared_ptr<engine::Scene>()> make) {
    engine_.scenes.add(engine::SceneModule{name, stopsSoundOnLoad, std::move(make)});
}

const std::vector<std::string>& Frame::releaseList(const std::string& scene) const {
    // Static, so that the reference returned for a scene without a list stays valid.
    static const std::vector<std::string> none;
    auto it = releaseLists().find(scene);
    return it == releaseLists().end() ? none : it->second;
}

void Frame::standardShow(const std::string& scene) {
    // standardHide makes the same test, so a scene that installs no listener does not remove one
    // either.
    if (!installsNoListener(scene))
        engine_.input.setStageListener([this](const engine::Touch& t) { justTouchScreen(t); });
    for (const auto& name : releaseList(scene)) engine_.scenes.release(name);
}

void Frame::standardHide(const std::string& scene) {
    if (!installsNoListener(scene)) engine_.input.clearStageListener();
    for (const auto& name : releaseList(scene)) engine_.scenes.release(name);
}

void Frame::setPassFlag(const std::string& flag) { flags_[flag] = true; }

// An unknown name reads as false and, unlike with operator[], adds no entry that would then show
// up in the dump.
bool Frame::passFlag(const std::string& flag) const {
    auto it = flags_.find(flag);
    return it != flags_.end() && it->second;
}

void Frame::clearPassFlag(const std::string& flag) { flags_[flag] = false; }

Node Frame::makePassBubble(Node view) {
    return engine_.display.newImage(view, "talkpass.png", 210, 400, 130, 70).hide().setName("passBubble");
}

void Frame::totalup() {
    if (!impl_->board) return;
    impl_->board->totalup();
    uppage_ = true;
}

void Frame::totaldown() {
    // Without a board uppage_ is left alone; as totalup also returns early then, the flag cannot
    // turn true before a board exists.
    if (!impl_->board) return;
    uppage_ = false;
    impl_->board->totaldown();
}

bool Frame::onRaisedBoard(engine::Point p) const {
    if (!uppage_) return false;
    const Node board = levelBoardObject("billboard");
    if (!board.alive()) return false;
    // The position is taken as the board's centre and the size is scaled first: a width of 1000 at
    // scale 0.5 around x 683 covers 433 to 933.
    const double halfW = board.width() * board.xScale() / 2, halfH = board.height() * board.yScale() / 2;
    return std::abs(p.x - board.x()) <= halfW && std::abs(p.y - board.y()) <= halfH;
}

Node Frame::levelBoardObject(const std::string& name) const {
    return impl_->board ? impl_->board->object(name) : Node();
}

// Judges the whole gesture at its end, from start point to last point; cancelled touches do
// nothing. The vertical pulls are tested first, so a diagonal stroke that counts as a pull never
// changes the scene as well.
void Frame::justTouchScreen(const engine::Touch& t) {
    if (t.phase != engine::Phase::Ended) return;
    if (t.yStart > kPullStripTop && t.yStart - t.y >= kSwipeLength) {
        totalup();
        return;
    }
    if (t.yStart > kLowerStripTop && t.y - t.yStart >= kSwipeLength && uppage_) {
        totaldown();
        return;
    }
    // Positive when the finger went left; a stroke to the right gives a negative distance and
    // stops here.
    if (t.xStart - t.x < kSwipeLength) return;
    // The first entry in chain order whose flag is set and whose records have all passed wins, so
    // the order of the table matters where several could apply. An entry without records needs the
    // flag alone.
    for (const SwipeEntry& e : swipeChain()) {
        const std::string flag = passFlagOf(e.scene);
        if (!passFlag(flag)) continue;
        bool holds = true;
        for (int k : e.records) holds = holds && record(k).passed();
        if (!holds) continue;
        engine_.scenes.enter(e.successor, changeSceneLeft);
        engine_.audio.play(flipSound_);
        if (e.hidesMascot) stage_.giraffeAnimation.hide();
        // Clearing the flag keeps a second swipe from entering the same successor again before the
        // scene is won anew.
        clearPassFlag(flag);
        return;
    }
}

void Frame::dumpInto(nlohmann::json& out) const {
    nlohmann::json flags = nlohmann::json::object();
    for (const auto& [name, on] : flags_) flags[name] = on;
    nlohmann::json records = nlohmann::json::object();
    for (const auto& [k, v] : records_) {
        const std::string name = "passa" + std::to_string(k);
        if (!v.number)
            records[name] = nullptr;
        else if (std::fabs(*v.number) < 1e15 && std::floor(*v.number) == *v.number)
            records[name] = static_cast<long long>(*v.number);
        else
            records[name] = *v.number;  // an infinity dumps as null
    }
    out["flags"] = std::move(flags);
    out["records"] = std::move(records);
    out["uppage"] = uppage_;
    out["listener"] = engine_.input.hasStageListener();
}

TitleSounds Frame::Impl::loadTitleModule(Frame& frame) {
    engine::Engine& e = frame.engine_;
    frame.flipSound_ = e.audio.load("Flip.mp3", engine::SoundKind::Sound);
    frame.impl_->putDown = e.audio.load("PutDown.mp3", engine::SoundKind::Sound);
    frame.impl_->pageFlip = e.audio.load("PageFlip.mp3", engine::SoundKind::Sound);
    frame.stage_ = makeMascot(e.display);
    // Must follow the loads above, since the board is handed both sounds as they are at this
    // moment.
    frame.impl_->board = LevelBoard::make(frame, frame.impl_->putDown, frame.flipSound_);
    return {frame.impl_->putDown, frame.impl_->pageFlip};
}

}  // namespace frame
