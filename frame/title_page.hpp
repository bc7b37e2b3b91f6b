// The title page that the title scene, the home page and the bounce scenes share.
#pragma once

#include "frame/frame.hpp"

namespace frame {

struct TitleSounds {
    engine::SoundId putDown = engine::kNoSound;
    engine::SoundId pageFlip = engine::kNoSound;
    static TitleSounds load(engine::Audio& audio);
};

// Corner badge, hint strip (unless `withHint` is false), title picture and the start
// button `Buttonstart`, in that order, in `view`. The start button plays both press
// sounds when a touch begins and runs `onStart` 300 ms after it ends on the button.
void makeTitlePage(Frame& frame, Node view, bool withHint, TitleSounds sounds, std::function<void()> onStart);

// The home page's start: "index11" slides in and the mascot walks to the lesson pose.
void startCourseWalking(Frame& frame);

}  // namespace frame
