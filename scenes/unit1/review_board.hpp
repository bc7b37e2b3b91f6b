// The review board: the child picks a group size by tapping the group picture, places
// groups on the table pictures and confirms. One implementation serves every exercise
// of the series; each exercise is a `ReviewRow`.
#pragma once

#include <array>
#include <memory>

#include "scenes/unit1/board_parts.hpp"
#include "scenes/unit1/review_rows.hpp"

namespace unit1 {

class ReviewBoard : public TableBoard<ReviewRow> {
public:
    using TableBoard::TableBoard;

    void create(Node view) override;

    // Where the group picture waits: after every placed group it goes back here.
    static constexpr engine::Point kChickHome{1240, 85};

    // What tests and tools read back.
    int groupSize() const { return groupSize_; }
    int fillOrder() const { return fillOrder_; }
    int rightGroups() const { return rightGroups_; }
    int wrongGroups() const { return wrongGroups_; }
    bool slotFilled(int k) const { return slotFilled_[k]; }
    Node view() const { return view_; }
    Node confirmButton() const { return confirmButton_; }
    Node replayButton() const { return replayButton_; }
    Node reviewPrompt() const { return reviewPrompt_; }
    Node confirmPlate() const { return confirmPlate_; }
    Node introBubble() const { return introBubble_; }

private:
    // Each group picture is a drag piece of its own.
    Node makeDragChick(int size, double x, double y);
    void released(Node chick, const engine::Touch& t, bool tap);
    void checkPosition(Node released);
    void Button11Pressed(const engine::Touch& t);
    void Button12Pressed(const engine::Touch& t);
    void successSequence();
    void failureSequence();

    int groupSize_ = 1;
    int fillOrder_ = 1;
    int rightGroups_ = 0;
    int wrongGroups_ = 0;
    std::array<bool, 10> slotFilled_{};  // 1 to 9
    bool replayAsked_ = false;

    Node introBubble_, reviewPrompt_, confirmPlate_, replayButton_, confirmButton_;
    engine::SoundId wrongSound_ = engine::kNoSound, rightSound_ = engine::kNoSound;
};

}  // namespace unit1
