// The giraffe mascot: the five stage objects and the poses only the frame sets.
#pragma once

#include "frame/frame.hpp"

namespace frame {

inline constexpr double kTitlePoseX = 250, kTitlePoseY = 600, kTitlePoseScale = 2;
inline constexpr int kMascotWalkMs = 1200;

// Makes the five objects on the stage, in their drawing order.
StageLayer makeMascot(engine::Display& display);

// At once to the title pose, behind every scene view; visibility and playing unchanged.
void putInTitlePose(engine::Node giraffe);
// A 1200 ms walk to the lesson pose; visibility, playing and draw order unchanged.
void walkToLessonPose(engine::Engine& engine, engine::Node giraffe);
// A reaction of the game scenes: the looping giraffe gives way to the stage picture
// `reaction` (`&StageLayer::giraffefailure`, ...) and comes back `ms` later. The
// pictures are looked up when each step runs, as a later title load makes new ones.
void showReaction(Frame& frame, Node StageLayer::*reaction, int ms);
// Ends a reaction at once: the looping giraffe shows, `reaction` hides.
void endReaction(Frame& frame, Node StageLayer::*reaction);
// The title start's running giraffe: runs from the title pose towards the lesson pose,
// and 5000 ms later the looping giraffe takes over in the lesson pose.
void runningIntro(Frame& frame);

}  // namespace frame
