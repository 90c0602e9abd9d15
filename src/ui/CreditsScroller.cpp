/*
 * Advances the credits by glideStep, 20 × 16 / 1000 = 0.32 points per firing; credits of 500
 * characters take about 1563 firings, some 25 seconds, before the end pause.
 */
#include "ui/CreditsScroller.h"

void CreditsScroller::open(int characterCount, double now) {
    maxScrollHeight = characterCount;
    currentPosition = 0.0f;
    restartAtTop = false;
    startTime = now + firstPause;
}

CreditsScroller::Move CreditsScroller::fire(double now) {
    if (now < startTime)
        return {};
    if (restartAtTop) {
        restartAtTop = false;
        startTime = now + topPause;
        return {Move::ToTop, 0.0f};
    }
    if (currentPosition >= float(maxScrollHeight)) {
        // The view stays where it is for the pause at the end.
        restartAtTop = true;
        currentPosition = 0.0f;
        startTime = now + endPause;
        return {};
    }
    const Move move{Move::ToPosition, currentPosition};
    currentPosition += glideStep;
    return move;
}
