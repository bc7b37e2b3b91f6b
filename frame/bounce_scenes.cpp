// The replay bounce scenes "changepage" .. "changepage9": each re-enters its unit-1
// review at once, and its show step releases the review in between, so the review is
// built afresh. The child never sees a bounce.
#include "frame/register.hpp"
#include "frame/release_lists.hpp"
#include "frame/title_page.hpp"

namespace frame {

namespace {

class ReplayBounce : public FrameScene {
public:
    ReplayBounce(Frame& frame, std::string name, std::string review, TitleSounds sounds)
        : FrameScene(frame, std::move(name)), review_(std::move(review)), sounds_(sounds) {}

    void create(Node view) override {
        // The scene manager starts this entry once the bounce's own entry is complete.
        frame_.engine().scenes.enter(review_, engine::kNoTransition);
        Frame* frame = &frame_;
        makeTitlePage(frame_, view, false, sounds_, [frame] { startCourseWalking(*frame); });
    }

private:
    std::string review_;
    TitleSounds sounds_;
};

}  // namespace

void registerBounceScenes(Frame& frame) {
    for (const auto& bounce : bounceScenes()) {
        frame.addScene(bounce, false, [&frame, bounce] {
            return std::make_shared<ReplayBounce>(frame, bounce, reviewOfBounce(bounce),
                                                  TitleSounds::load(frame.engine().audio));
        });
    }
}

}  // namespace frame
