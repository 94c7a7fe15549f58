#pragma once
// The program's additional windows, in the order of their View items.

#include "app/windows/AdditionalWindow.h"

TWindowKinds AdditionalWindowKinds();
