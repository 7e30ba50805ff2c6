// The program's bitmaps, icon and cursor.
#pragma once

#include "platform/framework/resource_data.h"

#include <cstddef>

extern const ImageResource kImages[];
extern const std::size_t kImageCount;
