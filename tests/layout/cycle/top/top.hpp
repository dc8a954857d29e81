#pragma once
#include "middle/middle.hpp"
