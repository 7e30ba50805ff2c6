// The progress rule of the loops over the result arrays: before each
// element the loop ends when a cancel was asked for; otherwise, when the
// count of elements left (this one included) is a multiple of 10, the
// loop's text shows that count in the status line and the waiting messages
// run. So 30 elements show 30, 20 and 10; 25 show 20 and 10; 9 show nothing.
//
//     ProgressLoop loop(progress, ids::kLinkingDLLs, count);
//     while (loop.Next()) {
//         ... element loop.Index() ...
//     }
#pragma once

#include <cstdint>

class SearchProgress;

// String textId formatted with the count ("%li") in the status line, then
// the waiting messages.
void ShowProgress(SearchProgress& progress, uint16_t textId, int32_t count);

class ProgressLoop {
public:
    ProgressLoop(SearchProgress& progress, uint16_t textId, int32_t count);
    // Before each element: false when no element is left or a cancel was
    // asked for; otherwise shows the progress when it is due and moves on
    // to the next element.
    bool Next();
    // The element Next moved on to, counted from 0.
    int32_t Index() const { return Count - Remaining - 1; }
    // Elements not yet begun.
    int32_t Left() const { return Remaining; }
    // The loop ended on a cancel.
    bool Cancelled() const { return Stopped; }

private:
    SearchProgress& Progress;
    uint16_t TextId;
    int32_t Count;
    int32_t Remaining;
    bool Stopped = false;
};
