// Small value types shared by every layer of the engine.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The logical content area: every position and size is in these points.
inline constexpr double kContentWidth = 1366.0;
inline constexpr double kContentHeight = 768.0;
inline constexpr int kFramesPerSecond = 30;

struct Point {
    double x = 0;
    double y = 0;
};

// Red, green and blue from 0 to 1; a component above 1 counts as 1 when drawn.
struct Color {
    double r = 1;
    double g = 1;
    double b = 1;
};

inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kGoldTint{1, 0.8431372549019608, 0};

enum class TransitionKind { None, Fade, SlideFromRight, SlideFromLeft };

struct Transition {
    TransitionKind kind = TransitionKind::None;
    int ms = 0;
};

inline constexpr Transition kNoTransition{TransitionKind::None, 0};

// Virtual time in milliseconds since the engine started.
using TimeMs = std::int64_t;

}  // namespace engine
