// Registers unit 2's basketball scenes with the frame: the nine lessons and the review,
// all sharing the one physics world of the run.
#pragma once

#include <memory>

#include "frame/frame.hpp"

namespace unit2 {

class CourtWorld;

// Its parts: the lessons, one scene per row, and the review.
void registerLessons(frame::Frame& frame, const std::shared_ptr<CourtWorld>& world);
void registerReview(frame::Frame& frame, const std::shared_ptr<CourtWorld>& world);

}  // namespace unit2

namespace frame {

void registerUnit2Scenes(Frame& frame);

}  // namespace frame
