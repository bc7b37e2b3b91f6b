/*
 * Makes the giraffe's stage objects and switches between them. The looping giraffe is the usual
 * one; a reaction picture or the running giraffe takes its place by a change of visibility, and a
 * timer changes it back. Timed steps fetch the stage from the frame again, so they act on the
 * latest title load's objects.
 */
#include "frame/mascot.hpp"

namespace frame {

namespace {
constexpr double kReactionWidth = 280, kReactionHeight = 600;
constexpr int kFrameMs = 100;
constexpr int kRunMs = 1000;
// Longer than the run itself: the move ends after 1000 ms and the runner stays at its end point
// for the other 4000.
constexpr int kRunHandOverMs = 5000;
// The running giraffe stops 15 points right of the lesson pose.
constexpr double kRunEndX = kLessonPoseX + 15;

// Stands in the lesson pose from the start, so a reaction only has to show and hide it.
engine::Node reactionPicture(engine::Display& display, const std::string& file, const std::string& name) {
    engine::Node n =
        display.newImage(display.stage(), file, kLessonPoseX, kLessonPoseY, kReactionWidth, kReactionHeight);
    n.setScale(kLessonPoseXScale, kLessonPoseYScale).hide().setName(name);
    return n;
}

// A move to the lesson pose's height and scales, ending at `x`.
engine::TweenDef towardsLessonPose(double x, int ms) {
    engine::TweenDef t;
    t.x = x;
    t.y = kLessonPoseY;
    t.xScale = kLessonPoseXScale;
    t.yScale = kLessonPoseYScale;
    t.ms = ms;
    return t;
}
}  // namespace

StageLayer makeMascot(engine::Display& display) {
    StageLayer s;
    s.giraffebomb = reactionPicture(display, "giraffebomb1.png", "giraffebomb");
    s.giraffe11end = reactionPicture(display, "giraffe11end.png", "giraffe11end");
    s.giraffefailure = reactionPicture(display, "giraffefailure.png", "giraffefailure");

    // Two strides, then standing still for seven frames.
    engine::SpriteDef walk;
    walk.frames = {"giraffe1.png", "giraffe2.png", "giraffe1.png", "giraffe2.png"};
    // 4 + 7 = 11 frames of 100 ms make a cycle of 1100 ms. `stopAtFrame(11)` below rests on the
    // last, standing frame and must follow this count.
    walk.frames.insert(walk.frames.end(), 7, "giraffe1.png");
    walk.frameMs = kFrameMs;
    s.giraffeAnimation = display.newSprite(display.stage(), walk);
    s.giraffeAnimation.stopAtFrame(11).setName("giraffeAnimation");

    engine::SpriteDef run;
    run.frames = {"girafferun2.png", "girafferun3.png"};
    run.frameMs = kFrameMs;
    s.giraffeAnimation2 = display.newSprite(display.stage(), run);
    s.giraffeAnimation2.stopAtFrame(2).hide().setName("giraffeAnimation2");
    return s;
}

void putInTitlePose(engine::Node giraffe) {
    giraffe.setPos(kTitlePoseX, kTitlePoseY).setScale(kTitlePoseScale, kTitlePoseScale).toBack();
}

void walkToLessonPose(engine::Engine& engine, engine::Node giraffe) {
    engine.tween(giraffe, towardsLessonPose(kLessonPoseX, kMascotWalkMs));
}

void showReaction(Frame& frame, Node StageLayer::*reaction, int ms) {
    frame.stage().giraffeAnimation.hide();
    (frame.stage().*reaction).show();
    // An earlier `endReaction` does not cancel this timer, which then sets the same visibility
    // again. `frame` is held by reference and must outlive it.
    frame.engine().after(ms, [&frame, reaction] { endReaction(frame, reaction); });
}

void endReaction(Frame& frame, Node StageLayer::*reaction) {
    frame.stage().giraffeAnimation.show();
    (frame.stage().*reaction).hide();
}

void runningIntro(Frame& frame) {
    StageLayer& s = frame.stage();
    s.giraffeAnimation.hide();
    s.giraffeAnimation2.setPos(kTitlePoseX, kTitlePoseY)
        .setScale(kTitlePoseScale, kTitlePoseScale)
        .show()
        .playRange(1, 2, true);
    frame.engine().tween(s.giraffeAnimation2, towardsLessonPose(kRunEndX, kRunMs));
    // The names are read when the step runs: a later title load may have made new objects.
    frame.engine().after(kRunHandOverMs, [&frame] {
        StageLayer& now = frame.stage();
        // Sets the pose outright, wherever the giraffe stood: it appears at x 130, 15 points left
        // of the runner's stop at 145.
        now.giraffeAnimation.setPos(kLessonPoseX, kLessonPoseY).setScale(kLessonPoseXScale, kLessonPoseYScale).show();
        now.giraffeAnimation2.hide();
    });
}

}  // namespace frame
