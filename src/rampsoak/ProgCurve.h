// The curve preview of a ramp/soak program: from the start pattern and step along the
// pattern chain, set value over time, with integer scales, drawn on a canvas.
#pragma once

#include "rampsoak/CurveCanvas.h"
#include "rampsoak/RampSoakProgram.h"

// Draws the preview into a width x height area at the canvas's top left. startPattern and
// startStep are the selected indices of the editor's start lists (-1: none selected).
// Returns false when there is nothing to draw (the canvas is left untouched); the caller
// then keeps whatever the image showed.
bool DrawProgCurve(const TRampSoakProgram& program, int startPattern, int startStep, int width,
                   int height, ICurveCanvas& canvas);
