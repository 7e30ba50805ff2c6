// A loop of the progress rule run over n elements, and the indexes a whole
// loop would give, for the tests of progress and cancel.
#pragma once

#include "engine/progress.h"
#include "engine/search_host.h"
#include "ids/string_ids.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace progress_test {

// The elements the loop worked on; body(index) works on each.
inline std::vector<int> RunLoop(SearchProgress& progress, int n, const std::function<void(int)>& body = {},
                                uint16_t textId = ids::kLinkingDLLs)
{
    std::vector<int> done;
    ProgressLoop loop(progress, textId, n);
    while (loop.Next()) {
        done.push_back(loop.Index());
        if (body)
            body(loop.Index());
    }
    return done;
}

inline std::vector<int> Upto(int n)
{
    std::vector<int> all;
    for (int i = 0; i < n; ++i)
        all.push_back(i);
    return all;
}

} // namespace progress_test
