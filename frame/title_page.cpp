/*
 * Builds the shared title page and the home page's way into the course. The start button answers a
 * touch in two parts: the sounds play on the press, and the caller's onStart is scheduled on the
 * release, so what happens next is up to the scene that made the page.
 */
#include "frame/title_page.hpp"

#include "frame/mascot.hpp"

namespace frame {

namespace {
constexpr int kStartDelayMs = 300;
}

TitleSounds TitleSounds::load(engine::Audio& audio) {
    return {audio.load("PutDown.mp3", engine::SoundKind::Sound), audio.load("PageFlip.mp3", engine::SoundKind::Sound)};
}

void makeTitlePage(Frame& frame, Node view, bool withHint, TitleSounds sounds, std::function<void()> onStart) {
    engine::Engine& e = frame.engine();
    e.display.newImage(view, "tamsel.png", 1320, 720, 66, 66).setName("tamsel");
    if (withHint) e.display.newImage(view, "showmenu.png", 850, 735, 670, 70).setName("showmenu");
    e.display.newImage(view, "title.png", 820, 330, 1000, 500).setName("title");

    engine::Engine* ep = &e;
    // Keeps a pointer to the engine and its own copies of the sounds and onStart, because it runs
    // long after makeTitlePage has returned. Phases other than Began and Ended do nothing.
    auto pressed = [ep, sounds, onStart = std::move(onStart)](const engine::Touch& t) {
        if (t.phase == engine::Phase::Began) {
            ep->audio.play(sounds.putDown);
            ep->audio.play(sounds.pageFlip);
        } else if (t.phase == engine::Phase::Ended) {
            ep->after(kStartDelayMs, onStart);
        }
    };
    e.display
        .newButton(view, {.normal = "start.png",
                          .pressed = "start1.png",
                          .x = 1255,
                          .y = 75,
                          .width = 160,
                          .height = 114,
                          .onEvent = std::move(pressed)})
        .setScale(1.2, 1.2)
        .setName("Buttonstart");
}

void startCourseWalking(Frame& frame) {
    // The mascot belongs to the stage and not to the title page's view, so it can walk while the
    // scenes change.
    frame.engine().scenes.enter("index11", Frame::changeSceneLeft);
    walkToLessonPose(frame.engine(), frame.stage().giraffeAnimation);
}

}  // namespace frame
