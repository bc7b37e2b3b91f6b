/*
 * Creates the one `CourtWorld` and hands it to both registrations, whose scene factories keep it
 * alive.
 */
#include "scenes/unit2/register.hpp"

#include "scenes/unit2/lesson.hpp"
#include "scenes/unit2/review.hpp"

namespace frame {

void registerUnit2Scenes(Frame& frame) {
    auto world = std::make_shared<unit2::CourtWorld>(frame.engine());
    unit2::registerLessons(frame, world);
    unit2::registerReview(frame, world);
}

}  // namespace frame
