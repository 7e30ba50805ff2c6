// The result of a search: emptying the lists and making the six result
// arrays afresh.
#include "app/main_window.h"

namespace {

// Initial limits and growth steps of the result arrays.
constexpr uint32_t kReferenceLimit = 101;
constexpr uint32_t kReferenceDelta = 25;
constexpr uint32_t kKeyLimit = 51;
constexpr uint32_t kKeyDelta = 10;
constexpr uint32_t kConfigurationLimit = 11;
constexpr uint32_t kConfigurationDelta = 10;

template <class Array>
void Renew(Array*& array, uint32_t limit, uint32_t delta)
{
    delete array;
    array = nullptr;
    array = new Array(limit, delta);
}

} // namespace

void quelbinWindow::ResetSearchData()
{
    ClearLists();
    ClearInformation();
    ClearCounts();

    // The post-processing switches redrawing on again once it has filled them.
    FileList->SetRedraw(false);
    DLLList->SetRedraw(false);

    Renew(FileInformation, kReferenceLimit, kReferenceDelta);
    Renew(DLLInformation, kReferenceLimit, kReferenceDelta);
    Renew(SortedDLLInformation, kReferenceLimit, kReferenceDelta);
    Renew(DLLKeyInformation, kKeyLimit, kKeyDelta);
    Renew(INIConfigurationInformation, kConfigurationLimit, kConfigurationDelta);
    Renew(DLLConfigurationInformation, kConfigurationLimit, kConfigurationDelta);
    ResultFull = 0;
}
