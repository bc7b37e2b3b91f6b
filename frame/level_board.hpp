// The pull-up level board and its exit dialog: one build per load of the title module,
// made on the stage outside every scene view.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace frame {

class Frame;

// Where a board object stands lowered and raised (centres, content points).
struct BoardPlace {
    engine::Point down, up;
};

// A level or review button: its scene and the record that turns it gold.
struct LevelButtonRow {
    std::string name;  // "Button45", "Button11end"
    std::string normal, pressed;
    std::string twin, twinFile;  // locked twin, or empty
    std::string scene;
    int record = 0;
    BoardPlace place;
    bool shownAtStart = true;
};

// Every level and review button, rows in the order they are made: 1, 2, 3, special, 4, 5.
const std::vector<LevelButtonRow>& levelButtonRows();

// Enters `scene` as a level or review button does: a 500 ms fade, and the mascot's walk
// to its lesson pose.
void enterAsItsButtonDoes(Frame& frame, const std::string& scene);

class LevelBoard : public std::enable_shared_from_this<LevelBoard> {
public:
    static constexpr int kSlideMs = 300;
    static constexpr int kUnlockRules = 6;

    // Makes all 100 objects in drawing order, lowered.
    static std::shared_ptr<LevelBoard> make(Frame& frame, engine::SoundId putDown, engine::SoundId flip);

    // Raise: slide up, reload the records, tint passed levels gold, run the unlock rules.
    void totalup();
    // Lower: hide the dialog, slide down.
    void totaldown();

    // A board object by name ("billboard", "unit3", "Button45", "Button45b", "Buttonyes").
    engine::Node object(const std::string& name) const;

private:
    explicit LevelBoard(Frame& frame) : frame_(frame) {}
    void build(engine::SoundId putDown, engine::SoundId flip);
    engine::Node addImage(const std::string& name, const std::string& file, double w, double h, double scale,
                          const BoardPlace& place);
    engine::Node addButton(const std::string& name, const std::string& normal, const std::string& pressed, double w,
                           double h, double scale, engine::Point at, engine::ButtonHandler handler);
    void slide(bool up);
    void runUnlockRules();
    void swap(const std::string& twin, const std::string& button);

    Frame& frame_;
    engine::SoundId flip_ = engine::kNoSound;
    struct Mover {
        engine::Node node;
        BoardPlace place;
    };
    std::vector<Mover> movers_;
    std::map<std::string, engine::Node> byName_;
    std::array<bool, kUnlockRules> unlockDone_{};
};

}  // namespace frame
