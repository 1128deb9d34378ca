// The curve preview of a ramp/soak program: from the start pattern and step along the
// pattern chain, set value over time, with integer scales, drawn on a canvas.
#pragma once

#include "rampsoak/CurveCanvas.h"
#include "rampsoak/RampSoakProgram.h"

// Draws the preview into a width x height area at the canvas's top left. startPattern and
// startStep are the selected indices of the editor's start lists (-1: none selected).
// Returns false when there is nothing to draw (the canvas is left untouched); the caller
// then keeps whatever the image showed. Nothing is drawn either without a start point
// (a start pattern or step outside 0..7, none selected included) or without room.
// Out-of-range program values: a link outside 0..9 ends the chain, a step max above 7
// counts as 7, a loop count above 99 as 99.
bool DrawProgCurve(const TRampSoakProgram& program, int startPattern, int startStep, int width,
                   int height, ICurveCanvas& canvas);
