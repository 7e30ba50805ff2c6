// Menu 200, the frame's menu.
#pragma once

#include "platform/framework/resource_data.h"

extern const MenuResource kMenu200;
