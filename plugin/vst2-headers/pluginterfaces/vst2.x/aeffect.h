// Forwards JUCE's VST 2.x include to the free FST header set (Debian's fst-dev).
#pragma once
#include "aeffectx.h"
