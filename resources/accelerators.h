// Accelerator table 200, the frame's.
#pragma once

#include "platform/framework/resource_data.h"

extern const AcceleratorResource kAccelerators200;
