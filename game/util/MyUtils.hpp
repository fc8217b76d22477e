#pragma once
// The whole utility library. Each topic lives in its own header; add new ones here.
#include "game/util/MyUtilsCore.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsTime.hpp"
#include "game/util/MyUtilsText.hpp"
#include "game/util/MyUtilsFiles.hpp"
#include "game/util/MyUtilsScreen.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsFactory.hpp"
