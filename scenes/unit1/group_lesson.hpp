// The group lesson: the child drags the group picture onto the nine table pictures in
// order, building the table of N as a repeated sum. One implementation serves every
// table; the table's differences are fields of its `LessonRow`.
#pragma once

#include <array>

#include "scenes/unit1/board_parts.hpp"
#include "scenes/unit1/lesson_rows.hpp"

namespace unit1 {

class GroupLesson : public TableBoard<LessonRow> {
public:
    using TableBoard::TableBoard;

    void create(Node view) override;

    // What tests and tools read back.
    int dropStep() const { return dropStep_; }
    Node sumTextNode() const { return text_; }
    Node stepArrow() const { return stepArrow_; }
    Node hintBubble() const { return hintBubble_; }
    Node stepGroup(int k) const { return stepGroup_[k]; }
    Node countLabel(int k) const { return countLabel_[k]; }

private:
    void checkPosition(Node chick);
    void runStep(int k);
    void writeSum(int k);
    void flipPicture(Node oldPicture, Node newPicture, bool withSound);

    int dropStep_ = 1;

    Node stepArrow_, hintBubble_;
    Node text_;                                    // the newest sum text
    std::array<Node, 2> headerFactor_;             // "n0.png", then the factor picture
    std::array<Node, 10> headerCount_;             // "n0.png" to "n9.png"
    std::array<Node, 10> headerProduct_;           // "sum0.png", then the products of steps 1 to 9
    std::array<Node, 10> countLabel_;              // 1 to 9
    std::array<Node, 10> stepGroup_;               // 1 to 9
    std::array<engine::SoundId, 10> factVoice_{};  // 1 to 9
    engine::SoundId magicSound_ = engine::kNoSound;
};

}  // namespace unit1
