// A person at the X suite's display: the mouse and the keys through xdotool
// (the server's own input, as a person's), while the program's events run.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace x11 {

// Runs the program's events until the condition holds; false when the time
// is up first.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000);
// Runs the program's events for a while, for what may still come.
void Settle(int milliseconds = 200);
// Runs xdotool with the arguments; false when it fails or does not end in
// a few seconds.
bool Xdotool(const std::vector<std::string>& args);

} // namespace x11
