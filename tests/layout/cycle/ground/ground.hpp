#pragma once
// The ground includes the top back: a cycle through three folders.
#include "top/top.hpp"
