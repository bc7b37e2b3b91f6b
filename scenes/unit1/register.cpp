/*
 * Hands the frame one factory per row; each call builds a new scene object.
 */
#include "scenes/unit1/register.hpp"

#include "scenes/unit1/group_lesson.hpp"
#include "scenes/unit1/review_board.hpp"

namespace frame {

void registerUnit1Scenes(Frame& frame) {
    // Both captures are references: the rows have static storage, but `frame` must outlive the
    // factories.
    for (const unit1::LessonRow& row : unit1::kLessonRows)
        frame.addScene(row.scene, true, [&frame, &row] { return std::make_shared<unit1::GroupLesson>(frame, row); });
    for (const unit1::ReviewRow& row : unit1::kReviewRows)
        frame.addScene(row.scene, true, [&frame, &row] { return std::make_shared<unit1::ReviewBoard>(frame, row); });
}

}  // namespace frame
