// Progress texts and the progress rule of the loops.
#include "engine/progress.h"

#include "ids/string_ids.h"
#include "tests/support/engine_window.h"
#include "tests/support/progress_loops.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Progress : public testing::Test {
protected:
    std::vector<int> Loop(int n, const std::function<void(int)>& body = {}, uint16_t textId = ids::kLinkingDLLs)
    {
        return progress_test::RunLoop(window, n, body, textId);
    }

    enginetest::TestSettings settings;   // the program's string table
    enginetest::TestWindow window;
};

} // namespace

TEST_F(Progress, ShowProgressShowsTheWholeTextThenRunsTheWaitingMessages)
{
    std::vector<std::string> order;
    window.OnStatus = [&](const std::string& text) { order.push_back("text " + text); };
    window.OnPump = [&] { order.push_back("pump"); };
    ShowProgress(window, ids::kProcessingFiles, 0);
    ShowProgress(window, ids::kLoadingFiles, 65535);
    ShowProgress(window, ids::kLoadingDLLConfiguration, -7);
    const std::string longText = std::string(300, '.') + " %li";
    win::AddString(40000, longText.c_str());
    ShowProgress(window, 40000, 123456);
    win::AddString(40000, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"text Processing Executable File:  0", "pump",
                                               "text Loading File Information:  65535", "pump",
                                               "text Loading DLL Configuration Information:  -7", "pump",
                                               "text " + std::string(300, '.') + " 123456", "pump"}));
}

TEST_F(Progress, ALoopShowsItsCountFallingByTensBeforeTheElements)
{
    const std::string text = "Linking DLL's to EXE's:  ";
    struct Case {
        int n;
        std::vector<int> counts;   // the counts shown
        std::vector<int> before;   // the elements they came before
    };
    const Case cases[] = {
        {30, {30, 20, 10}, {0, 10, 20}},
        {25, {20, 10}, {5, 15}},
        {9, {}, {}},
        {10, {10}, {0}},
        {11, {10}, {1}},
        {1, {}, {}},
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        window.Status.clear();
        std::vector<int> before;
        const std::vector<int> done = Loop(c.n, [&](int index) {
            if (window.Status.size() > before.size())
                before.push_back(index);
        });
        std::vector<std::string> shown;
        for (int count : c.counts)
            shown.push_back(text + std::to_string(count));
        EXPECT_EQ(done, progress_test::Upto(c.n)) << c.n;
        EXPECT_EQ(window.Status, shown) << c.n;
        EXPECT_EQ(before, c.before) << c.n;
    }
}

TEST_F(Progress, TheFlagIsTestedBeforeEveryElement)
{
    ProgressLoop loop(window, ids::kFinalizingReferences, 30);
    int done = 0;
    while (loop.Next()) {
        ++done;
        if (loop.Index() == 14)
            window.CancelFlag = 1;
    }
    EXPECT_EQ(done, 15);
    EXPECT_TRUE(loop.Cancelled());
    EXPECT_EQ(loop.Left(), 15);
    EXPECT_FALSE(loop.Next());
    EXPECT_EQ(window.Status, (std::vector<std::string>{"Finalizing References to EXE's:  30",
                                                   "Finalizing References to EXE's:  20"}));

    // A flag already up stops the loop before its first element.
    window.Status.clear();
    EXPECT_TRUE(Loop(30).empty());
    EXPECT_TRUE(window.Status.empty());
}
