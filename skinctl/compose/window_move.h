// Moving the window from its menu, free of any toolkit: the arrow keys move it by a fixed
// step, the pointer moves it by as much as the pointer moved since the move began (so it
// never jumps to the pointer), Enter or a click leaves it there and Esc puts it back.
// Points are in whatever pixels the face places windows in.
#pragma once

#include "title_bar.h"

namespace skinctl::compose {

// Layout pixels an arrow key moves the window by.
inline constexpr std::int32_t moveStep = 8;

enum class MoveKey { Left, Right, Up, Down, Enter, Escape };

class WindowMove {
public:
    WindowMove(Point window, Point pointer, std::int32_t step = moveStep)
        : start_(window), pointer_(pointer), step_(step)
    {
    }

    enum class Outcome { Moving, Done, Undone };
    Outcome key(MoveKey key);
    void pointer(Point p) { pointerNow_ = p; }
    Outcome click() { return Outcome::Done; }

    // Where the window goes now.
    Point place() const
    {
        return {start_.x + keys_.x + pointerNow_.x - pointer_.x, start_.y + keys_.y + pointerNow_.y - pointer_.y};
    }
    Point start() const { return start_; }

private:
    Point start_, pointer_, pointerNow_ = pointer_, keys_;
    std::int32_t step_;
};

inline WindowMove::Outcome WindowMove::key(MoveKey key)
{
    switch (key) {
    case MoveKey::Left: keys_.x -= step_; break;
    case MoveKey::Right: keys_.x += step_; break;
    case MoveKey::Up: keys_.y -= step_; break;
    case MoveKey::Down: keys_.y += step_; break;
    case MoveKey::Enter: return Outcome::Done;
    case MoveKey::Escape:
        keys_ = {};
        pointer_ = pointerNow_;
        return Outcome::Undone;
    }
    return Outcome::Moving;
}

} // namespace skinctl::compose
