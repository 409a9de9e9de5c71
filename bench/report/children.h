// The report's child processes: each runs the real program and prints its figures as lines of
// "name value value ...", which the report's parent collects.
#pragma once

namespace report {

// Start-up to the first painted frame, then a whole game that deals all 100 faces (every picture
// is then cached) and ends with the game-over dialog. Prints "first_paint_ns" and "pictures";
// the parent reads the peak memory of the process.
int RunGameChild(int argc, char** argv);

// Presses of Start (ten faces not yet loaded, then every picture cached) by a click on the
// button, each timed in its handler and up to the end of the frame that shows the ten faces; and
// timer ticks, while the prompt is revealed and after a click. Prints samples in microseconds.
int RunRoundsChild(int argc, char** argv);

}  // namespace report
