// The title scene "index" and the home page "index0".
#include "frame/frame_impl.hpp"
#include "frame/mascot.hpp"
#include "frame/register.hpp"
#include "frame/title_page.hpp"

namespace frame {

namespace {

// The course's title scene. Besides the shared page it sets the progress records and puts the
// stage's mascot in its title pose, so building it changes state outside its own view.
class TitleScene : public FrameScene {
public:
    TitleScene(Frame& frame, TitleSounds sounds) : FrameScene(frame, "index"), sounds_(sounds) {}

    void create(Node view) override {
        // Every build marks the whole course passed before anything is shown.
        for (int k : recordNumbers()) {
            // The value in memory and the saved file are set together so that they agree; whatever
            // these records held before is overwritten on each build.
            frame_.setRecordValue(k, RecordValue{1.0});
            frame_.saveRecord(recordFileName(k), "1");
        }
        // The callback captures the frame and not this scene, because it runs after a delay and
        // should not depend on the scene object.
        Frame* frame = &frame_;
        makeTitlePage(frame_, view, true, sounds_, [frame] {
            frame->engine().scenes.enter("index11", Frame::changeSceneLeft);
            runningIntro(*frame);
        });
        Node giraffe = frame_.stage().giraffeAnimation;
        putInTitlePose(giraffe);
        giraffe.playRange(1, 11, true);
    }

private:
    TitleSounds sounds_;
};

// Shows the same page but leaves records and mascot alone until the start button is used.
class HomePage : public FrameScene {
public:
    HomePage(Frame& frame, TitleSounds sounds) : FrameScene(frame, "index0"), sounds_(sounds) {}

    void create(Node view) override {
        Frame* frame = &frame_;
        makeTitlePage(frame_, view, true, sounds_, [frame] { startCourseWalking(*frame); });
    }

private:
    TitleSounds sounds_;
};

}  // namespace

void registerTitleScenes(Frame& frame) {
    frame.addScene("index", false, [&frame] {
        const TitleSounds sounds = Frame::Impl::loadTitleModule(frame);
        return std::make_shared<TitleScene>(frame, sounds);
    });
    frame.addScene("index0", false,
                   [&frame] { return std::make_shared<HomePage>(frame, TitleSounds::load(frame.engine().audio)); });
}

}  // namespace frame
