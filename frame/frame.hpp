// The app frame: what every scene of the course shares.
//
// It holds the app-wide state (pass flags, progress records, the level board's
// `uppage`), the stage layer that the title module makes (mascot, reaction pictures,
// level board, exit dialog), the stage gesture listener `justTouchScreen` with its
// `swipeChain`, and the release list of every scene. Scenes register through
// `addScene` and derive from `FrameScene`, whose show and hide steps install or remove
// `justTouchScreen` and release the scene's `releaseList`.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace frame {

using engine::Node;

// The 57 record numbers: 1 to 10, 21 to 40, 41 to 49, 51 to 59, 71 to 79.
bool isRecordNumber(int k);
const std::vector<int>& recordNumbers();
std::string recordFileName(int k);  // "passa1.data"

// A record value: only 1 means passed; "not a number" is kept apart from 0.
struct RecordValue {
    std::optional<double> number;  // empty: not a number
    bool passed() const { return number && *number == 1.0; }
};

// Converts a record file's text to a number the way the level board does: leading and
// trailing white space ignored, a decimal number, or not a number.
RecordValue recordFromText(const std::string& text);

// The stage objects the title module makes; each load of the title module makes a new
// set, so read them through `Frame::stage()` at the moment of use.
struct StageLayer {
    Node giraffebomb;
    Node giraffe11end;
    Node giraffefailure;
    Node giraffeAnimation;
    Node giraffeAnimation2;
};

// The mascot's place in the game scenes.
inline constexpr double kLessonPoseX = 130, kLessonPoseY = 500, kLessonPoseXScale = 1, kLessonPoseYScale = 0.9;

class FrameScene;

class Frame {
public:
    explicit Frame(engine::Engine& engine);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    engine::Engine& engine() { return engine_; }

    // The start-up entry "changepage10": hides the status bar, enters "index". The
    // scenes are registered before: each folder's register.hpp, or all of them at once
    // with `registerAllScenes` (app/all_scenes.hpp).
    void startUp();

    // Scenes register here. `stopsSoundOnLoad` is the module's sound stop; `make` is
    // the module's set-up and returns the scene's state.
    void addScene(const std::string& name, bool stopsSoundOnLoad, std::function<std::shared_ptr<engine::Scene>()> make);

    // The fixed release list of a scene (empty for a name that is no scene).
    const std::vector<std::string>& releaseList(const std::string& scene) const;

    // The show and hide steps every scene shares.
    void standardShow(const std::string& scene);
    void standardHide(const std::string& scene);

    // Pass flags, by name ("pass11ok"): false at start, never stored.
    void setPassFlag(const std::string& flag);
    bool passFlag(const std::string& flag) const;
    void clearPassFlag(const std::string& flag);
    const std::map<std::string, bool>& passFlags() const { return flags_; }

    // Progress records.
    RecordValue record(int k) const;
    void setRecordValue(int k, RecordValue v);
    // Replaces the whole file in the documents folder at once; a file that cannot be
    // written keeps its old content, and the documents say so once a run.
    void saveRecord(const std::string& file, const std::string& text);
    // Sets record k to the value `text` reads as, and saves `text` in its file, as a win
    // saves "1"; for test tools that set a record after the title's reset. False for a
    // number that is not one of the course's records.
    bool setRecord(int k, const std::string& text);
    // The file's whole text. An absent file is created holding "0"; a file that exists
    // but cannot be read is left as it is. Both give "0".
    std::string loadRecord(const std::string& file);
    // The step a won scene performs: its pass flag first, then, when the scene saves a
    // record, the record value 1 and "1" saved in its file. Both follow from the name
    // (`passFlagOf`, `recordOf` in frame/course.hpp).
    void passScene(const std::string& scene);

    // The stage layer of the latest title load.
    StageLayer& stage() { return stage_; }

    // The pass bubble every game shows: "talkpass.png", 130 x 70 at (210, 400), in `view`.
    // It is made hidden (named "passBubble"); the scene shows it when the child wins.
    Node makePassBubble(Node view);

    // The page sound and the left slide, made when the title module loads.
    engine::SoundId flipSound() const { return flipSound_; }
    static constexpr engine::Transition changeSceneLeft{engine::TransitionKind::SlideFromRight, 500};

    // The level board is open.
    bool uppage() const { return uppage_; }
    // The board is open and `p` lies on its picture (where it stands now, sliding or not).
    bool onRaisedBoard(engine::Point p) const;

    // Raise and lower the level board of the latest title load (nothing before the first).
    void totalup();
    void totaldown();
    // An object of the latest level board or exit dialog by name ("Button45", "Button45b",
    // "billboard1"); a null handle for an unknown name or before the first title load.
    Node levelBoardObject(const std::string& name) const;

    // The stage listener, as installed by the show steps.
    void justTouchScreen(const engine::Touch& t);

    // Extra state for the scenario runner's dump (flags, records, uppage, listener).
    void dumpInto(nlohmann::json& out) const;

    struct Impl;

private:
    friend struct Impl;
    engine::Engine& engine_;
    std::map<std::string, bool> flags_;
    std::map<int, RecordValue> records_;
    StageLayer stage_;
    engine::SoundId flipSound_ = engine::kNoSound;
    bool uppage_ = false;
    std::unique_ptr<Impl> impl_;
};

// Base of every scene of the app: show and hide install or remove `justTouchScreen`
// and release the scene's list. Scenes that differ override them.
class FrameScene : public engine::Scene {
public:
    FrameScene(Frame& frame, std::string name) : frame_(frame), name_(std::move(name)) {}
    void show() override { frame_.standardShow(name_); }
    void hide() override { frame_.standardHide(name_); }
    const std::string& name() const { return name_; }

protected:
    Frame& frame_;
    std::string name_;
};

}  // namespace frame
