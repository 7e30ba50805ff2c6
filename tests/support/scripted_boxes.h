// Scripted message boxes whose failures are test failures: a box nobody
// expected, a text that does not match, an answer that is no button of the
// box, or an expected box never shown.
//
//     TestBoxes boxes;
//     boxes.Expect(IDNO, "Do you really want to quit");
//     ... the code under test shows its box ...
#pragma once

#include "platform/win/message_box.h"

#include <gtest/gtest.h>

class TestBoxes : public win::ScriptedBoxes {
public:
    TestBoxes() : ScriptedBoxes([](const string& message) { ADD_FAILURE() << message; }) {}
};
