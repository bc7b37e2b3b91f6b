// The group lesson: the child drags the group picture onto the nine table pictures in
// order, building the table of N as a repeated sum. One implementation serves every
// table; the table's differences are fields of its `LessonRow`.
#pragma once

#include <array>

#include "frame/frame.hpp"
#include "lesson_rows.hpp"

namespace unit1 {

class GroupLesson : public frame::FrameScene {
public:
    GroupLesson(frame::Frame& frame, const LessonRow& row);

    void create(engine::Node view) override;

    // What tests and tools read back.
    const LessonRow& row() const { return row_; }
    int dropStep() const { return dropStep_; }
    engine::Node dragChick() const { return dragChick_; }
    engine::Node sumTextNode() const { return text_; }
    engine::Node stepArrow() const { return stepArrow_; }
    engine::Node passBubble() const { return passBubble_; }
    engine::Node hintBubble() const { return hintBubble_; }
    engine::Node stepGroup(int k) const { return stepGroup_[k]; }
    engine::Node countLabel(int k) const { return countLabel_[k]; }

private:
    void checkPosition(engine::Node chick);
    void runStep(int k);
    void writeSum(int k);
    void flipPicture(engine::Node oldPicture, engine::Node newPicture, bool withSound);

    engine::Engine& engine_;
    const LessonRow& row_;
    engine::Node view_;

    int dropStep_ = 1;

    engine::Node stepArrow_, dragChick_, passBubble_, hintBubble_;
    engine::Node text_;  // the newest sum text
    std::array<engine::Node, 2> headerFactor_;      // "n0.png", then the factor picture
    std::array<engine::Node, 10> headerCount_;      // "n0.png" to "n9.png"
    std::array<engine::Node, 10> headerProduct_;    // "sum0.png", then the products of steps 1 to 9
    std::array<engine::Node, 10> countLabel_;       // 1 to 9
    std::array<engine::Node, 10> stepGroup_;        // 1 to 9
    std::array<engine::SoundId, 10> factVoice_{};   // 1 to 9
    engine::SoundId putDownSound_ = engine::kNoSound, magicSound_ = engine::kNoSound,
                    passSound_ = engine::kNoSound;
};

}  // namespace unit1
