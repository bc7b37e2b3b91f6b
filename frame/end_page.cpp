// The end page "index100": a closing picture, then back to the title by itself.
#include "frame/frame.hpp"
#include "frame/register.hpp"

namespace frame {

namespace {

constexpr int kBackToTitleMs = 4000;

class EndPage : public FrameScene {
public:
    explicit EndPage(Frame& frame) : FrameScene(frame, "index100") {}

    void create(Node view) override {
        frame_.engine().display.newImage(view, "bigend.png", 683, 384, 1366, 768).setName("bigend");
        engine::Engine* e = &frame_.engine();
        // Never cancelled: the title slides in over whatever scene is shown by then.
        e->after(kBackToTitleMs, [e] { e->scenes.enter("index", Frame::changeSceneLeft); });
        frame_.stage().giraffeAnimation.hide();
    }
};

}  // namespace

void registerEndPage(Frame& frame) {
    frame.addScene("index100", true, [&frame] { return std::make_shared<EndPage>(frame); });
}

}  // namespace frame
