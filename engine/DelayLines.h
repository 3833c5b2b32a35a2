// Every delay type of the engine in one include, for the files that still ask for them together.
#pragma once

#include "AllpassDiffuser.h"
#include "DelayLine.h"
#include "EarlyReflections.h"
#include "LateNetwork.h"
