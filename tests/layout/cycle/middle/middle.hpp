#pragma once
#include "ground/ground.hpp"
