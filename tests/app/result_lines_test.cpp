// The main window's lists as the engine fills them: which keep their lines
// sorted, and the engine's stand-in list putting each line where the list
// box puts it.
#include "app/main_window.h"
#include "tests/app/main_window_test_support.h"
#include "tests/support/engine_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ResultLinesOfTheWindow = main_window_test::MainWindowTest;

} // namespace

TEST_F(ResultLinesOfTheWindow, OnlyTheExceptionsAreSortedAndTheStandInSortsAsTheListBox)
{
    Start();
    EXPECT_FALSE(window->FileLines().IsSorted());
    EXPECT_FALSE(window->DLLLines().IsSorted());
    EXPECT_TRUE(window->ExceptionLines().IsSorted());
    EXPECT_FALSE(enginetest::TestLines().IsSorted());

    // Equal texts in any case go after each other, in the order added.
    const std::vector<std::string> texts = {"mylib.dll", "A.DLL", "a.dll", "", "b\tDefined in", "B", "a.dll", "\xE9t\xE9"};
    enginetest::TestLines standIn(true);
    ASSERT_TRUE(standIn.IsSorted());
    std::vector<int> files;
    for (const std::string& text : texts) {
        EXPECT_EQ(standIn.Add(text, 7), window->ExceptionLines().Add(text, 7)) << text;
        files.push_back(window->FileLines().Add(text, 0));
    }
    for (int i = 0; i < window->ExceptionList->GetCount(); ++i)
        EXPECT_EQ(standIn.Texts()[static_cast<std::size_t>(i)], window->ExceptionList->GetString(i)) << i;
    EXPECT_EQ(files, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}
