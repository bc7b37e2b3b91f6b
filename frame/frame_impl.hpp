// The frame's private state: the level board of the latest title load and the sounds
// the title module loads. Only the frame's own sources include this.
#pragma once

#include <memory>

#include "frame/frame.hpp"
#include "frame/level_board.hpp"
#include "frame/title_page.hpp"

namespace frame {

struct Frame::Impl {
    std::shared_ptr<LevelBoard> board;
    engine::SoundId putDown = engine::kNoSound;
    engine::SoundId pageFlip = engine::kNoSound;

    // The title module's set-up: its sounds, the mascot, the level board and the dialog.
    // Returns the press sounds of the title page.
    static TitleSounds loadTitleModule(Frame& frame);
};

}  // namespace frame
