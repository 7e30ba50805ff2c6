// The seam through which tests make a chosen call fail.
#include "platform/dos/internal.h"

#include <algorithm>

namespace dos {

namespace {

struct Pending {
    Call kind;
    int remaining;  // calls of the kind still to pass, counting the failing one
    int error;
};

std::vector<Pending> g_pending;

} // namespace

void FailNthCall(Call kind, int n, int error)
{
    if (n >= 1)
        g_pending.push_back({kind, n, error});
}

void ClearInjectedFailures()
{
    g_pending.clear();
}

namespace detail {

int InjectedFailure(Call kind)
{
    int error = 0;
    for (Pending& p : g_pending) {
        if (p.kind == kind && --p.remaining == 0 && error == 0)
            error = p.error;
    }
    std::erase_if(g_pending, [](const Pending& p) { return p.remaining <= 0; });
    return error;
}

} // namespace detail
} // namespace dos
