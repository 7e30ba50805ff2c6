// Everything of the Windows layer in one include.
#pragma once

#include "platform/win/cursor.h"
#include "platform/win/exceptions.h"
#include "platform/win/help.h"
#include "platform/win/message_box.h"
#include "platform/win/messages.h"
#include "platform/win/strings.h"
#include "platform/win/system.h"
#include "platform/win/types.h"
