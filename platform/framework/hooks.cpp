// The chain of keyboard hooks.
#include "platform/framework/hooks.h"

#include <algorithm>
#include <vector>

struct HHOOK__ {
    HOOKPROC Proc;
};

namespace {

// Last installed last; run from the back.
std::vector<HHOOK__*>& Chain()
{
    static std::vector<HHOOK__*> chain;
    return chain;
}

} // namespace

HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE, void*)
{
    if (kind != WH_KEYBOARD || !proc)
        return nullptr;
    Chain().push_back(new HHOOK__{proc});
    return Chain().back();
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    auto& chain = Chain();
    const auto at = std::find(chain.begin(), chain.end(), hook);
    if (at == chain.end())
        return 0;
    chain.erase(at);
    delete hook;
    return 1;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    auto& chain = Chain();
    const auto at = std::find(chain.begin(), chain.end(), hook);
    if (at == chain.end() || at == chain.begin())
        return 0;
    HHOOK next = *(at - 1);
    return next->Proc(code, wParam, lParam);
}

namespace framework {

bool RunKeyboardHooks(WPARAM virtualKey, LPARAM keyData)
{
    if (Chain().empty())
        return false;
    return Chain().back()->Proc(HC_ACTION, virtualKey, keyData) != 0;
}

} // namespace framework
