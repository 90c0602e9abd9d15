#pragma once

// The gliding credits of the about box as plain arithmetic over a clock in seconds: a pause after opening,
// a slow glide down, a rest at the end, a jump back to the top, a rest there, and the glide again.
//
// The scroller is fired by a frame timer of about 60 Hz and glides 20 points per second; firing it as fast
// as the event loop allows would keep a processor core busy for as long as the box is open.
struct CreditsScroller {
    static constexpr double firstPause = 8.0;
    static constexpr double endPause = 3.0;
    static constexpr double topPause = 3.0;
    static constexpr int frameIntervalMs = 16;
    static constexpr float pointsPerSecond = 20.0f;
    static constexpr float glideStep = pointsPerSecond * frameIntervalMs / 1000.0f;

    // What the view does after one firing.
    struct Move {
        enum Kind { Stay, ToTop, ToPosition };
        Kind kind = Stay;
        float position = 0.0f;
    };

    // Where the scroller turns back: the number of characters of the credits, counted as points whatever
    // the height of the laid-out text.
    int maxScrollHeight = 0;
    // The vertical position shown next, in points.
    float currentPosition = 0.0f;
    // Resting at the end before the jump back to the top.
    bool restartAtTop = false;
    // Nothing moves before this moment.
    double startTime = 0.0;

    // The box opens on credits of `characterCount` characters at time `now`.
    void open(int characterCount, double now);
    // One firing of the frame timer at time `now`.
    Move fire(double now);
};
